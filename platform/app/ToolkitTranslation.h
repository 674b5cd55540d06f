#pragma once
// The toolkit's own texts (a memo's context menu: Undo, Cut, Copy, Paste, Delete, Select All) in
// the desktop's language, from the translations that the distribution installs for the toolkit
// (Debian's qt6-translations-l10n). The programs' own texts, those of their layouts, stay as
// they are. Where no translation is installed for the language, the toolkit's texts stay English.

#include <QLocale>
#include <QTranslator>

class ToolkitTranslation {
public:
    // Installed into the running application for as long as it lives.
    explicit ToolkitTranslation(const QLocale& locale = QLocale::system());
    ToolkitTranslation(const ToolkitTranslation&) = delete;
    ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;

private:
    QTranslator FTranslator;  // removes itself from the application when it goes
};
