#include "platform/ui/MemoEditor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSyntaxHighlighter>

namespace {

// The pictures of control characters (U+2400 and on) hold two or three letters each, drawn too
// small to read below the size that their font is made for; they show at that size at least.
class ControlPictures : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override
    {
        constexpr int ReadableSize = 16;
        const int size = QFontInfo(document()->defaultFont()).pixelSize();
        if (size >= ReadableSize) return;
        QTextCharFormat larger;
        larger.setProperty(QTextFormat::FontPixelSize, ReadableSize);
        for (int i = 0; i < text.size(); ++i)
            if (text[i].unicode() >= 0x2400 && text[i].unicode() <= 0x2421) setFormat(i, 1, larger);
    }
};

}  // namespace

MemoEditor::MemoEditor() : FPictures(new ControlPictures(document())) {}

void MemoEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) FPictures->rehighlight();
    // A palette given from outside, the memo's colours or the desktop's, loses the selection's.
    if (event->type() == QEvent::PaletteChange && !FColoringSelection) ApplySelectionColors();
}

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
    palette.setColor(
        QPalette::Inactive, QPalette::Highlight,
        hidden ? palette.color(QPalette::Inactive, QPalette::Base) : standard.color(shown, QPalette::Highlight));
    palette.setColor(
        QPalette::Inactive, QPalette::HighlightedText,
        hidden ? palette.color(QPalette::Inactive, QPalette::Text) : standard.color(shown, QPalette::HighlightedText));
    FColoringSelection = true;
    setPalette(palette);
    FColoringSelection = false;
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
