#pragma once
// The lines appended to a memo's text while one event is handled, and while the events queued
// behind it are: they reach the editor together, once those events are done, so that the editor
// scrolls and paints once for them all instead of once for each line, and paints only the lines
// that changed. Until then they are part of the memo's lines, as if they were in the text already.

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "platform/core/AnsiString.h"

class MemoAppendBatch : public QObject {
public:
    explicit MemoAppendBatch(QPlainTextEdit* editor);

    // The lines waiting, in the order appended.
    int Count() const { return int(FStarts.size()); }
    AnsiString Get(int index) const;

    // Adds the line after the text and those waiting, as appending it to the text would.
    void Append(const AnsiString& line);
    // Puts the waiting lines into the text, then shows the end of the text, with one scroll, if
    // the view was there before.
    void Flush();
    // Forgets the waiting lines, for a text that is cleared.
    void Discard();
    // Any other edit that the program makes to the text, once the waiting lines are in.
    void Edit(const std::function<void(QTextCursor&)>& edit);

    // Whether the text's empty last paragraph, which a final line break leaves, is no line. It
    // is a line where the program gave an empty line there, until the user edits the text.
    bool LastParagraphIsNoLine() const;

protected:
    bool event(QEvent* event) override;
    // Input to the editor, and the focus arriving at it: what waits goes in first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RequestFlush();
    // Whether the waiting lines are more than the view shows at once.
    bool FillsTheView() const;
    void Insert(QTextCursor& cursor, bool atEnd) const;
    // Lets the waiting lines go, and their room.
    void Forget();
    // Where line number `index` of those waiting ends in the text waiting.
    qsizetype EndOf(std::size_t index) const;

    QPointer<QPlainTextEdit> FEditor;  // the flush is posted: the editor may have gone by then
    // The lines are converted for the editor once, as they are appended, straight into the text
    // that goes in: each after its line break (the first after one where the text needs it), its
    // control characters as their pictures. No line waits as a string of its own.
    QString FText;
    std::vector<qsizetype> FStarts;  // where each line begins in FText, after its line break
    bool FFlushRequested = false;
    bool FEmptyLineLast = false;  // the text's empty last paragraph is a line that was given
    bool FEditing = false;        // the text changes through the program, not through the user
};
