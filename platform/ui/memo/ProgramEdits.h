#pragma once
// The edits that the program, not the user, makes to a memo's text.

#include <functional>

class QPlainTextEdit;
class QTextCursor;

// Lines that the program gives the memo are no edit of the user's: the edit runs as one block
// that cannot be undone, and neither can what the user did before it, which undoing would now
// apply to other text.
void EditWithoutUndo(QPlainTextEdit* editor, const std::function<void(QTextCursor&)>& edit);

// Puts the user's caret and selection back where they were before text was appended: a caret or
// selection that ended where the text went in would otherwise take it in. The view stays put.
void KeepSelection(QPlainTextEdit* editor, int anchor, int caret);
