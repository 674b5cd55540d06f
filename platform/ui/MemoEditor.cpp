#include "platform/ui/MemoEditor.h"

#include <QApplication>
#include <QFocusEvent>

void MemoEditor::SetHideSelection(bool value)
{
    FHideSelection = value;
    ApplySelectionColors();
}

// The editor draws the selection in the palette's inactive colours whenever it does not take the
// keys itself. A hidden selection is drawn there as the text around it is.
void MemoEditor::ApplySelectionColors()
{
    QPalette palette = this->palette();
    const QPalette standard = QApplication::palette(this);
    const QPalette::ColorGroup shown = FFocused ? QPalette::Active : QPalette::Inactive;
    const bool hidden = FHideSelection && !FFocused;
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     hidden ? palette.color(QPalette::Inactive, QPalette::Base) : standard.color(shown, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     hidden ? palette.color(QPalette::Inactive, QPalette::Text)
                            : standard.color(shown, QPalette::HighlightedText));
    setPalette(palette);
}

void MemoEditor::focusInEvent(QFocusEvent* event)
{
    FFocused = true;
    ApplySelectionColors();
    QPlainTextEdit::focusInEvent(event);
}

void MemoEditor::focusOutEvent(QFocusEvent* event)
{
    FFocused = event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason;
    ApplySelectionColors();
    QPlainTextEdit::focusOutEvent(event);
}
