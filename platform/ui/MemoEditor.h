#pragma once
// The editor that shows a memo's text. Without the focus, its selection shows or is hidden as
// the memo's HideSelection says; while a menu or a pop-up has the keys, the memo keeps the focus,
// so its selection shows as with the focus. Control characters show as their pictures, at a size
// at which they can be read.

#include <QPlainTextEdit>

class QSyntaxHighlighter;

class MemoEditor : public QPlainTextEdit {
public:
    MemoEditor();
    void SetHideSelection(bool value);
    // Colours the selection for the focus that the editor has; again after each palette change.
    void ApplySelectionColors();

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QSyntaxHighlighter* FPictures;  // the document's, which owns it
    bool FHideSelection = true;
    bool FFocused = false;
    bool FColoringSelection =
        false;  // the palette change is the editor's own  // has the focus, or has lent it to a menu or a pop-up
};
