#include "platform/ui/memo/MemoEditor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/memo/ControlPictures.h"
#include "platform/ui/memo/ProgramEdits.h"

namespace {

// The length of text as the memo counts it: a line break counts two, as a carriage return and a
// line feed.
qsizetype CountedLength(const QString& text)
{
    return text.size() + std::count_if(text.begin(), text.end(), [](QChar c) {
               return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
           });
}

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

}  // namespace

MemoEditor::MemoEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        if (!FUserEditing) return;
        FEditedFrom = FEditedFrom < 0 ? from : std::min(FEditedFrom, from);
        FEditedTo = std::max(FEditedTo, from + added);
    });
    // Nothing is dropped into the memo; a press in the selection selects, as anywhere else.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
}

QString MemoEditor::Fitting(const QString& text) const
{
    if (FMaxLength <= 0) return text;
    const qsizetype used = CountedLength(toPlainText()) - CountedLength(textCursor().selectedText());
    qsizetype room = std::max<qsizetype>(0, FMaxLength - used), fits = 0;
    while (fits < text.size()) {
        const qsizetype length = text[fits].isHighSurrogate() && fits + 1 < text.size() ? 2 : 1;
        const qsizetype counted = CountedLength(text.mid(fits, length));
        if (counted > room) break;
        room -= counted;
        fits += length;
    }
    return text.left(fits);
}

void MemoEditor::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(*event) && !FWantReturns) return event->ignore();
    const QString typed = IsEnter(*event) ? QString(QLatin1Char('\n')) : event->text();
    const bool types = IsEnter(*event) || (!typed.isEmpty() && (typed[0].isPrint() || typed[0] == QLatin1Char('\t')));
    if (!isReadOnly() && types && Fitting(typed).size() < typed.size()) return event->accept();
    UsersEdit([&] { QPlainTextEdit::keyPressEvent(event); });
}

void MemoEditor::inputMethodEvent(QInputMethodEvent* event)
{
    if (FMaxLength > 0 && !event->commitString().isEmpty())
        event->setCommitString(Fitting(event->commitString()), event->replacementStart(), event->replacementLength());
    UsersEdit([&] { QPlainTextEdit::inputMethodEvent(event); });
}

void MemoEditor::insertFromMimeData(const QMimeData* source)
{
    UsersEdit([&] {
        if (FMaxLength <= 0) return QPlainTextEdit::insertFromMimeData(source);
        if (source->hasText()) insertPlainText(Fitting(source->text()));
    });
}

// Text typed at the caret takes the format of the character before it, which may be a picture's;
// what replaces a selection or comes some other way gets its formats after, in the same step of
// undo.
void MemoEditor::UsersEdit(const std::function<void()>& handle)
{
    const bool outer = !FUserEditing;
    bool atCaret = false;  // types at a caret, no selection, in a format of text
    if (const QTextCursor caret = textCursor(); outer && !caret.hasSelection()) {
        const QTextCharFormat before = caret.charFormat();
        if (!IsTextFormat(before)) setCurrentCharFormat(TextFormat(before));
        atCaret = true;
    }
    FUserEditing = true;
    handle();
    if (!outer) return;
    FUserEditing = false;
    const int from = std::exchange(FEditedFrom, -1), to = std::exchange(FEditedTo, -1);
    if (from < 0) return;
    // One character typed there, the most usual edit, took that format: it is right unless the
    // character is a picture. Reading the document's fragments for it would cost more than the rest.
    if (atCaret && to - from == 1 && !IsPicture(document()->characterAt(from))) return;
    const std::vector<FormatRun> runs = PicturesToFormat(*document(), from, to);
    if (runs.empty()) return;
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    ApplyFormats(cursor, runs);
    cursor.endEditBlock();
}

// The formats that a new font asks for are no edit of the user's: they go in without undo, which
// forgets what there was to undo, as the program's edits do. Only a font that crosses the
// pictures' readable size changes any.
void MemoEditor::ShowPicturesAnew()
{
    const std::vector<FormatRun> runs = PicturesToFormat(*document(), 0, document()->characterCount() - 1);
    if (!runs.empty()) EditWithoutUndo(this, [&](QTextCursor& cursor) { ApplyFormats(cursor, runs); });
}

// The toolkit would drag the selection that the press is in; the press starts a selection of its
// own instead, as a press elsewhere does.
void MemoEditor::mousePressEvent(QMouseEvent* event)
{
    QTextCursor cursor = textCursor();
    if (event->button() == Qt::LeftButton && cursor.hasSelection() && !(event->modifiers() & Qt::ShiftModifier)) {
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QPlainTextEdit::mousePressEvent(event);
}

// The blocks are placed as the editor paints them, each below the one before: asked for each
// block's place on its own, the editor would add up the heights of all those above it.
void MemoEditor::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    const QRectF area = event->rect();
    std::optional<QPainter> painter;
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        if (bounds.top() > area.bottom()) break;
        offset.ry() += bounds.height();
        if (!block.isVisible() || bounds.bottom() < area.top() || !HoldsPictures(block)) continue;
        if (!painter) painter.emplace(viewport());
        const QTextCursor cursor = textCursor();
        DrawPictures(*painter, block, bounds.topLeft(), area,
                     {palette(), hasFocus(), cursor.selectionStart(), cursor.selectionEnd()});
    }
}

void MemoEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) ShowPicturesAnew();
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
// A palette that has them already, as the memo's own colours bring them, is left as it is.
void MemoEditor::ApplySelectionColors()
{
    const QPalette colored = WithSelectionColors(palette());
    if (colored == palette()) return;
    FColoringSelection = true;
    setPalette(colored);
    FColoringSelection = false;
}

// Both colour groups get the colours the selection shows in: the editor reads the active group
// only while it takes the keys, and a palette whose groups differ has the toolkit paint the whole
// memo again each time the window is activated or deactivated.
QPalette MemoEditor::WithSelectionColors(QPalette palette) const
{
    const QPalette standard = QApplication::palette(this);
    const QPalette::ColorGroup shown = FFocused ? QPalette::Active : QPalette::Inactive;
    const bool hidden = FHideSelection && !FFocused;
    const QColor highlight =
        hidden ? palette.color(QPalette::Inactive, QPalette::Base) : standard.color(shown, QPalette::Highlight);
    const QColor highlightedText =
        hidden ? palette.color(QPalette::Inactive, QPalette::Text) : standard.color(shown, QPalette::HighlightedText);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, highlightedText);
    }
    return palette;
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
