#pragma once
// The editor that shows a memo's text. Without the focus, its selection shows or is hidden as
// the memo's HideSelection says; while a menu or a pop-up has the keys, the memo keeps the focus,
// so its selection shows as with the focus. Control characters show as their pictures, at a size
// at which they can be read, also where the user types next to them or pastes them. The user's text stops at the memo's
// MaxLength, Enter starts a line only where WantReturns says so, and text is never dragged out of it or dropped into
// it.

#include <QPlainTextEdit>

#include <functional>

class MemoEditor : public QPlainTextEdit {
public:
    explicit MemoEditor(QWidget* parent = nullptr);
    void SetHideSelection(bool value);
    // Colours the selection for the focus that the editor has; again after each palette change.
    void ApplySelectionColors();
    // The palette with the selection's colours for the focus that the editor has: a palette given
    // from outside that has them already is the editor's last, with no second change after it.
    QPalette WithSelectionColors(QPalette palette) const;
    // The most characters that the user can give the text, a line break counting two; 0 for no
    // limit. What the program puts in is not limited.
    void SetMaxLength(int value) { FMaxLength = value; }
    // False: Enter goes to the window instead of starting a line.
    void SetWantReturns(bool value) { FWantReturns = value; }

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Draws the control pictures readable over the places that the text keeps for them.
    void paintEvent(QPaintEvent* event) override;

private:
    // The part of the text that fits under MaxLength in place of the selection.
    QString Fitting(const QString& text) const;
    // Runs a handler of the user's input; what it puts into the text shows its pictures as such.
    void UsersEdit(const std::function<void()>& handle);
    // After a change of font, which may make the pictures readable at their own size or not.
    void ShowPicturesAnew();

    int FEditedFrom = -1;  // what the user's input changed, while its handler runs
    int FEditedTo = -1;
    bool FUserEditing = false;
    bool FHideSelection = true;
    bool FFocused = false;            // has the focus, or has lent it to a menu or a pop-up
    bool FColoringSelection = false;  // the palette change is the editor's own
    int FMaxLength = 0;
    bool FWantReturns = true;
};
