#include "platform/ui/MemoAppendBatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/ui/MemoEdits.h"

namespace {

// Posted to the batch behind the events already queued, so that it comes once they are handled.
const QEvent::Type FlushEvent = QEvent::Type(QEvent::registerEventType());

bool ChangesText(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop: return true;
    default: return false;
    }
}

}  // namespace

MemoAppendBatch::MemoAppendBatch(QPlainTextEdit* editor) : FEditor(editor)
{
    FEditor->installEventFilter(this);
    FEditor->viewport()->installEventFilter(this);
}

bool MemoAppendBatch::LastLineEmpty() const
{
    if (!FText.isEmpty()) return FText.endsWith(QChar('\n'));
    return FEditor->document()->lastBlock().text().isEmpty();
}

void MemoAppendBatch::Append(const AnsiString& line)
{
    // As in the text itself, a line goes on a line of its own unless the last line is empty; an
    // empty line appended leaves just the break before it, which is no line of the text.
    if (!LastLineEmpty()) FText += QChar('\n');
    FText += ToQString(line, ControlChars::Pictures);
    if (!line.IsEmpty()) FLines.push_back(line);
    RequestFlush();
}

void MemoAppendBatch::RequestFlush()
{
    if (FFlushRequested) return;
    FFlushRequested = true;
    QCoreApplication::postEvent(this, new QEvent(FlushEvent));
}

void MemoAppendBatch::Flush()
{
    if (FText.isEmpty() || !FEditor) return;
    QScrollBar* scroll = FEditor->verticalScrollBar();
    const bool atEnd = scroll->value() == scroll->maximum();
    // Numbers, not a cursor, which would move with the edit.
    const int anchor = FEditor->textCursor().anchor(), caret = FEditor->textCursor().position();
    EditWithoutUndo(FEditor, [this](QTextCursor& cursor) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(FText);
    });
    Discard();
    KeepSelection(FEditor, anchor, caret);
    if (atEnd) scroll->setValue(scroll->maximum());
}

void MemoAppendBatch::Discard()
{
    FLines = {};  // a large batch leaves no room behind
    FText.clear();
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
    if (ChangesText(event->type())) Flush();
    return false;
}
