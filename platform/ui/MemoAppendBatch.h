#pragma once
// The lines appended to a memo's text while one event is handled, and while the events queued
// behind it are: they reach the editor together, once those events are done, so that the editor
// lays out and scrolls once for them all instead of once for each line. Until then they are
// part of the memo's lines, as if they were in the text already.

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <vector>

#include "platform/core/AnsiString.h"

class MemoAppendBatch : public QObject {
public:
    explicit MemoAppendBatch(QPlainTextEdit* editor);

    // The lines waiting, in the order appended.
    int Count() const { return int(FLines.size()); }
    const AnsiString& Get(int index) const { return FLines[std::size_t(index)]; }

    // Adds the line after the text and those waiting, as appending it to the text would.
    void Append(const AnsiString& line);
    // Puts the waiting lines into the text in one edit, then shows the end of the text if the
    // view was there before.
    void Flush();
    // Forgets the waiting lines, for a text that is cleared.
    void Discard();

protected:
    bool event(QEvent* event) override;
    // Input to the editor changes its text: what waits goes in first, so that nothing is reordered.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool LastLineEmpty() const;
    void RequestFlush();

    QPointer<QPlainTextEdit> FEditor;  // the flush is posted: the editor may have gone by then
    std::vector<AnsiString> FLines;
    QString FText;  // what goes after the text, line breaks included
    bool FFlushRequested = false;
};
