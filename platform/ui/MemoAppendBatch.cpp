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
    // After a change that is not the program's, an empty last paragraph is the user's: no line.
    connect(editor->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!FEditing) FEmptyLineLast = false;
    });
}

bool MemoAppendBatch::LastParagraphIsNoLine() const
{
    return FEditor->document()->lastBlock().text().isEmpty() && !FEmptyLineLast;
}

void MemoAppendBatch::Append(const AnsiString& line)
{
    // Every line given is a line, empty ones too: it goes on a line of its own, except into an
    // empty last paragraph that is no line.
    if (!FLines.empty() || !LastParagraphIsNoLine()) FText += QChar('\n');
    FText += ToQString(line, ControlChars::Pictures);
    FLines.push_back(line);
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
    if (FLines.empty() || !FEditor) return;
    QScrollBar* scroll = FEditor->verticalScrollBar();
    const bool atEnd = scroll->value() == scroll->maximum();
    // Numbers, not a cursor, which would move with the edit.
    const int anchor = FEditor->textCursor().anchor(), caret = FEditor->textCursor().position();
    FEditing = true;
    EditWithoutUndo(FEditor, [this](QTextCursor& cursor) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(FText);
    });
    FEditing = false;
    FEmptyLineLast = FLines.back().IsEmpty();
    FLines = {};  // a large batch leaves no room behind
    FText.clear();
    KeepSelection(FEditor, anchor, caret);
    if (atEnd) scroll->setValue(scroll->maximum());
}

void MemoAppendBatch::Discard()
{
    FLines = {};
    FText.clear();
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
    if (ChangesText(event->type())) Flush();
    return false;
}
