#include "platform/ui/Memo.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/ui/EventDelivery.h"
#include "platform/core/Exceptions.h"

DEFINE_CLASS(TMemoLines)
DEFINE_CLASS(TMemo)

namespace {

const TIdent ScrollStyleIdents[] = {
    {"ssNone", int(TScrollStyle::ssNone)},
    {"ssHorizontal", int(TScrollStyle::ssHorizontal)},
    {"ssVertical", int(TScrollStyle::ssVertical)},
    {"ssBoth", int(TScrollStyle::ssBoth)},
};

}  // namespace

// -- lines ---------------------------------------------------------------------------------

int TMemoLines::Count() const
{
    const QTextDocument* document = FEditor->document();
    int blocks = document->blockCount();
    return document->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

AnsiString TMemoLines::Get(int index) const
{
    CheckIndex(index, Count() - 1);
    return FromQString(FEditor->document()->findBlockByNumber(index).text(), ControlChars::Pictures);
}

// Lines that the program gives the memo are no edit of the user's: they cannot be undone, and
// neither can what the user did before them, which undoing would now apply to other text.
void TMemoLines::EditWithoutUndo(const std::function<void(QTextCursor&)>& edit)
{
    QTextDocument* document = FEditor->document();
    document->setUndoRedoEnabled(false);  // which also forgets what there was to undo
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    edit(cursor);
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
}

void TMemoLines::Insert(int index, const AnsiString& line)
{
    CheckIndex(index, Count());
    QScrollBar* scroll = FEditor->verticalScrollBar();
    const bool atEnd = scroll->value() == scroll->maximum();
    // Numbers, not a cursor, which would move with the edit.
    const int anchor = FEditor->textCursor().anchor(), caret = FEditor->textCursor().position();
    QTextDocument* document = FEditor->document();
    const bool appending = index == Count();
    EditWithoutUndo([&](QTextCursor& cursor) {
        if (appending) {
            cursor.movePosition(QTextCursor::End);
            if (!document->lastBlock().text().isEmpty()) cursor.insertBlock();
            cursor.insertText(ToQString(line, ControlChars::Pictures));
        } else {
            cursor.setPosition(document->findBlockByNumber(index).position());
            cursor.insertText(ToQString(line, ControlChars::Pictures));
            cursor.insertBlock();
        }
    });
    // Text inserted before the caret moves it along with the text, as it should; but a caret or
    // selection that ended where a line is appended would take the new line in.
    if (appending) KeepSelection(anchor, caret);
    if (atEnd) scroll->setValue(scroll->maximum());
}

void TMemoLines::KeepSelection(int anchor, int caret)
{
    const QTextCursor now = FEditor->textCursor();
    if (now.anchor() == anchor && now.position() == caret) return;
    QTextCursor kept(FEditor->document());
    kept.setPosition(anchor);
    kept.setPosition(caret, QTextCursor::KeepAnchor);
    // Putting the caret back would scroll to it; the view stays where it was.
    QScrollBar* horizontal = FEditor->horizontalScrollBar();
    QScrollBar* vertical = FEditor->verticalScrollBar();
    const int left = horizontal->value(), top = vertical->value();
    FEditor->setTextCursor(kept);
    horizontal->setValue(left);
    vertical->setValue(top);
}

void TMemoLines::Clear() { FEditor->clear(); }

// -- the memo ------------------------------------------------------------------------------

void TMemo::RegisterProperties(TPropertyTable& table)
{
    TProperties<TMemo>(table)
        .Strings("Lines", &TMemo::SetLines)
        .Enum("ScrollBars", &TMemo::SetScrollBars, ScrollStyleIdents)
        .Boolean("ReadOnly", &TMemo::SetReadOnly)
        .Boolean("WordWrap", &TMemo::SetWordWrap)
        .Boolean("WantTabs", &TMemo::SetWantTabs)
        .Boolean("WantReturns", &TMemo::SetWantReturns)
        .Boolean("HideSelection", &TMemo::SetHideSelection)
        .Integer("MaxLength", &TMemo::SetMaxLength);
}

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* editor = new MemoEditor;
    editor->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    editor->setTabChangesFocus(true);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FLines = std::make_unique<TMemoLines>(editor);
    AttachWidget(editor);
    // The mouse reaches the memo through the area that shows its text.
    EventDelivery::AddInputObject(this, editor->viewport());
    SetColor(clWindow);
    SetWidth(185);
    SetHeight(89);
    SetTabStop(true);
}

void TMemo::SetScrollBars(TScrollStyle value)
{
    FScrollBars = value;
    bool vertical = value == TScrollStyle::ssVertical || value == TScrollStyle::ssBoth;
    bool horizontal = value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth;
    Editor()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    Editor()->setHorizontalScrollBarPolicy(horizontal && !FWordWrap ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetReadOnly(bool value)
{
    FReadOnly = value;
    Editor()->setReadOnly(value);
}

void TMemo::SetWordWrap(bool value)
{
    FWordWrap = value;
    Editor()->setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    SetScrollBars(FScrollBars);
}

void TMemo::SetWantTabs(bool value)
{
    FWantTabs = value;
    Editor()->setTabChangesFocus(!value);
}

void TMemo::SetHideSelection(bool value)
{
    FHideSelection = value;
    OwnEditor()->SetHideSelection(value);
}

void TMemo::ApplyColor()
{
    QPalette palette = Editor()->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    Editor()->setPalette(palette);
    OwnEditor()->ApplySelectionColors();
}

void TMemo::ApplyFont()
{
    TWinControl::ApplyFont();
    OwnEditor()->ApplySelectionColors();
}
