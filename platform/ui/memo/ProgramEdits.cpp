#include "platform/ui/memo/ProgramEdits.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

void EditWithoutUndo(QPlainTextEdit* editor, const std::function<void(QTextCursor&)>& edit)
{
    QTextDocument* document = editor->document();
    document->setUndoRedoEnabled(false);  // which also forgets what there was to undo
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    edit(cursor);
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
}

void KeepSelection(QPlainTextEdit* editor, int anchor, int caret)
{
    const QTextCursor now = editor->textCursor();
    if (now.anchor() == anchor && now.position() == caret) return;
    QTextCursor kept(editor->document());
    kept.setPosition(anchor);
    kept.setPosition(caret, QTextCursor::KeepAnchor);
    // Putting the caret back would scroll to it; the view stays where it was.
    QScrollBar* horizontal = editor->horizontalScrollBar();
    QScrollBar* vertical = editor->verticalScrollBar();
    const int left = horizontal->value(), top = vertical->value();
    editor->setTextCursor(kept);
    horizontal->setValue(left);
    vertical->setValue(top);
}
