#include "platform/ui/Memo.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <limits>

#include "platform/core/Exceptions.h"

#include "platform/ui/delivery/Registration.h"
#include "platform/ui/memo/ControlPictures.h"

DEFINE_CLASS(TMemoLines)
DEFINE_CLASS(TMemo)

// -- lines ---------------------------------------------------------------------------------

int TMemoLines::TextCount() const
{
    // An empty document still has one block, so an empty text counts 1 - 1 = 0 lines, and "a" with
    // a line break after it has two blocks but counts as one line.
    const int blocks = FEditor->document()->blockCount();
    return FAppended.LastParagraphIsNoLine() ? blocks - 1 : blocks;
}

int TMemoLines::Count() const { return TextCount() + FAppended.Count(); }

AnsiString TMemoLines::Get(int index) const
{
    CheckIndex(index, Count() - 1);
    const int inText = TextCount();
    if (index >= inText) return FAppended.Get(index - inText);
    return FromQString(FEditor->document()->findBlockByNumber(index).text(), ControlChars::Pictures);
}

void TMemoLines::Insert(int index, const AnsiString& line)
{
    const int count = Count();
    CheckIndex(index, count);
    if (index == count) return FAppended.Append(line);
    QScrollBar* scroll = FEditor->verticalScrollBar();
    const bool atEnd = scroll->value() == scroll->maximum();
    QTextDocument* document = FEditor->document();
    // Text inserted before the caret moves it along with the text, as it should.
    FAppended.Edit([&](QTextCursor& cursor) {
        cursor.setPosition(document->findBlockByNumber(index).position());
        InsertShowingPictures(cursor, ToQString(line, ControlChars::Pictures) + QChar('\n'));
    });
    if (atEnd) scroll->setValue(scroll->maximum());
}

int TMemoLines::Add(const AnsiString& line)
{
    FAppended.Append(line);
    return Count() - 1;
}

void TMemoLines::Clear()
{
    FAppended.Discard();
    // An editor that never held text has nothing to clear, nor anything to undo: a memo's first
    // lines, as its layout gives them, cost no clearing.
    const QTextDocument* document = FEditor->document();
    if (document->isEmpty() && !document->isUndoAvailable() && !document->isRedoAvailable()) return;
    FEditor->clear();
}

// -- the memo ------------------------------------------------------------------------------

void TMemo::RegisterProperties(TPropertyTable& table)
{
    TProperties<TMemo>(table)
        .Strings("Lines", &TMemo::SetLines)
        .Enum("ScrollBars", &TMemo::SetScrollBars)
        .Boolean("ReadOnly", &TMemo::SetReadOnly)
        .Boolean("WordWrap", &TMemo::SetWordWrap)
        .Boolean("WantTabs", &TMemo::SetWantTabs)
        .Boolean("WantReturns", &TMemo::SetWantReturns)
        .Boolean("HideSelection", &TMemo::SetHideSelection)
        .Integer("MaxLength", &TMemo::SetMaxLength, {0, std::numeric_limits<Integer>::max()});
}

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* editor = new MemoEditor(NewWidgetParent());
    // The editor has the sunken panel for its frame already; set again, the frame would be measured
    // and laid out again.
    constexpr int frame = QFrame::StyledPanel | QFrame::Sunken;
    if (editor->frameStyle() != frame) editor->setFrameStyle(frame);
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
    // Wrapped lines fit the width, so ssBoth shows the horizontal bar only with word wrap off.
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
    // Wrapping decides whether the horizontal bar shows, so the stored style is applied again.
    SetScrollBars(FScrollBars);
}

void TMemo::SetWantTabs(bool value)
{
    FWantTabs = value;
    Editor()->setTabChangesFocus(!value);
}

void TMemo::SetWantReturns(bool value)
{
    FWantReturns = value;
    OwnEditor()->SetWantReturns(value);
}

void TMemo::SetMaxLength(Integer value)
{
    FMaxLength = value;
    OwnEditor()->SetMaxLength(value);
}

void TMemo::SetHideSelection(bool value)
{
    FHideSelection = value;
    OwnEditor()->SetHideSelection(value);
}

void TMemo::ApplyColor()
{
    if (!Widget()) return;  // attaching the editor shows the colour
    QPalette palette = WidgetPalette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    ShowPalette(palette);
}

// The editor keeps its selection's colours in its palette: given with the memo's colours, they
// spare it a second change of palette after each of the memo's.
QPalette TMemo::CompletedPalette(const QPalette& palette) const { return OwnEditor()->WithSelectionColors(palette); }
