#include "platform/ui/memo/MemoAppendBatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "platform/ui/memo/ControlPictures.h"
#include "platform/ui/memo/ProgramEdits.h"

namespace {

// Posted to the batch behind the events already queued, so that it comes once they are handled.
const QEvent::Type FlushEvent = QEvent::Type(QEvent::registerEventType());

// Input changes the text: what waits goes in first, so that nothing is reordered. The focus
// arriving: the lines logged as it left another control go in before assistive technology hears
// of the focus. Heard after it, they would be text inserted into the control with the focus just
// after the key that moved it there, which a screen reader speaks as that control's own completion
// of the key (for the separator line, a space, which shows as nothing).
bool WaitingLinesGoFirst(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
    case QEvent::FocusIn: return true;
    default: return false;
    }
}

}  // namespace

MemoAppendBatch::MemoAppendBatch(QPlainTextEdit* editor) : FEditor(editor)
{
    FEditor->installEventFilter(this);
    FEditor->viewport()->installEventFilter(this);
    // After a change that is not the program's, an empty last paragraph is the user's: no line.
    connect(editor->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!FEditing) FEmptyLineLast = false;
    });
}

bool MemoAppendBatch::LastParagraphIsNoLine() const
{
    // The length counts the paragraph's end: the text itself is not needed, and would be copied.
    return FEditor->document()->lastBlock().length() == 1 && !FEmptyLineLast;
}

AnsiString MemoAppendBatch::Get(int index) const
{
    const qsizetype start = FStarts[std::size_t(index)];
    return FromQString(FText.sliced(start, EndOf(std::size_t(index)) - start), ControlChars::Pictures);
}

void MemoAppendBatch::Append(const AnsiString& line)
{
    // Every line given is a line, empty ones too: it goes on a line of its own, except into an
    // empty last paragraph that is no line.
    if (!FStarts.empty() || !LastParagraphIsNoLine()) FText += QChar('\n');
    FStarts.push_back(FText.size());
    AppendToQString(FText, line, ControlChars::Pictures);
    RequestFlush();
}

void MemoAppendBatch::RequestFlush()
{
    if (FFlushRequested) return;
    FFlushRequested = true;
    QCoreApplication::postEvent(this, new QEvent(FlushEvent));
}

bool MemoAppendBatch::FillsTheView() const
{
    const int rows = FEditor->viewport()->height() / std::max(1, FEditor->fontMetrics().lineSpacing());
    return int(FStarts.size()) > rows;
}

qsizetype MemoAppendBatch::EndOf(std::size_t index) const
{
    return index + 1 < FStarts.size() ? FStarts[index + 1] - 1 : FText.size();
}

// A cursor that moves or inserts outside an edit block works out at once where it is on the screen,
// which lays out and shapes its line again: each piece goes in as an edit block of its own, which
// keeps it one edit, and the cursor finds the end inside the first.
void MemoAppendBatch::Insert(QTextCursor& cursor, bool atEnd) const
{
    // The editor repaints only the lines that an edit of one new line touches, but the whole view
    // after an edit of more; when the batch scrolls the whole view away, one edit is the cheaper.
    const bool asOne = atEnd && FillsTheView();
    for (std::size_t i = 0, from = 0; i < FStarts.size(); from = std::size_t(EndOf(i++))) {
        const qsizetype to = asOne ? FText.size() : EndOf(i);
        cursor.beginEditBlock();
        if (i == 0) cursor.movePosition(QTextCursor::End);
        // Read in place: the editor copies what it inserts.
        InsertShowingPictures(cursor, QString::fromRawData(FText.constData() + from, to - qsizetype(from)));
        cursor.endEditBlock();
        if (asOne) return;
    }
}

void MemoAppendBatch::Flush()
{
    if (FStarts.empty() || !FEditor) return;
    QScrollBar* scroll = FEditor->verticalScrollBar();
    const bool atEnd = scroll->value() == scroll->maximum();
    // Numbers, not a cursor, which would move with the edit.
    const int anchor = FEditor->textCursor().anchor(), caret = FEditor->textCursor().position();
    FEditing = true;
    // Not EditWithoutUndo's one block, which would make all the lines one edit. What the lines
    // cannot undo, neither can what went before them.
    QTextDocument* document = FEditor->document();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    Insert(cursor, atEnd);
    document->setUndoRedoEnabled(true);
    FEditing = false;
    FEmptyLineLast = FStarts.back() == FText.size();
    Forget();  // a large batch leaves no room behind
    KeepSelection(FEditor, anchor, caret);
    if (atEnd) scroll->setValue(scroll->maximum());
}

void MemoAppendBatch::Forget()
{
    FText = QString();
    FStarts = {};
}

void MemoAppendBatch::Discard()
{
    Forget();
    FEmptyLineLast = false;
}

void MemoAppendBatch::Edit(const std::function<void(QTextCursor&)>& edit)
{
    Flush();
    FEditing = true;
    EditWithoutUndo(FEditor, edit);
    FEditing = false;
}

bool MemoAppendBatch::event(QEvent* event)
{
    if (event->type() != FlushEvent) return QObject::event(event);
    FFlushRequested = false;
    Flush();
    return true;
}

bool MemoAppendBatch::eventFilter(QObject*, QEvent* event)
{
    if (WaitingLinesGoFirst(event->type())) Flush();
    return false;
}
