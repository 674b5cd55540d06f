#include "platform/app/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>

ToolkitTranslation::ToolkitTranslation(const QLocale& locale)
{
    // The locale's languages in the desktop's order of preference (LANGUAGE, then LC_ALL,
    // LC_MESSAGES, LANG), each also without its country: de_DE finds qtbase_de.qm.
    if (!FTranslator.load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    QCoreApplication::installTranslator(&FTranslator);
    // A translation for a language written right to left would turn the toolkit's direction
    // with it and mirror the windows; their layouts place every control from the left.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}
