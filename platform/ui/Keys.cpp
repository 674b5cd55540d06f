/*
 * Translates Qt key events into virtual key codes, shift flags and 8-bit characters. VirtualKeyOf
 * and QtKeyOf are opposite directions of one mapping and share a table for the keys outside the
 * letter, digit and function-key ranges. KeyCharacter does not use those codes: it decides by the
 * Qt key and the modifiers first, and falls back on the event's text. No state is kept between
 * calls.
 */
#include "platform/ui/Keys.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace {

// Keys whose code is not simply their letter or digit.
constexpr std::array<std::pair<int, Word>, 34> NamedKeys = {{
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},     {Qt::Key_Backtab, VK_TAB},     {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, 0x13},        {Qt::Key_CapsLock, 0x14},  {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, 0x21},       {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},           {Qt::Key_Home, 0x24},
    {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},       {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, 0x2C},        {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Meta, 0x5B},
    {Qt::Key_Menu, 0x5D},         {Qt::Key_NumLock, 0x90},   {Qt::Key_ScrollLock, 0x91},    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Equal, 0xBB},        {Qt::Key_Comma, 0xBC},     {Qt::Key_Minus, 0xBD},         {Qt::Key_Period, 0xBE},
    {Qt::Key_Slash, 0xBF},        {Qt::Key_QuoteLeft, 0xC0},
}};

// Keys other than letters that give a character with Ctrl.
constexpr std::array<std::pair<int, unsigned char>, 10> CtrlCharacters = {{
    {Qt::Key_BracketLeft, 0x1B},
    {Qt::Key_Backslash, 0x1C},
    {Qt::Key_BracketRight, 0x1D},
    {Qt::Key_AsciiCircum, 0x1E},
    {Qt::Key_Minus, 0x1F},
    {Qt::Key_Underscore, 0x1F},
    {Qt::Key_Return, '\n'},
    {Qt::Key_Enter, '\n'},
    {Qt::Key_Backspace, 0x7F},
    {Qt::Key_Space, ' '},
}};

// The characters of keys held with Ctrl, as the desktop's convention gives them.
bool CtrlCharacter(int key, Char& character)
{
    // Qt numbers the letter keys in sequence, so the offset gives the control code: Ctrl+C is 2 +
    // 1 = 3.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        character = Char(key - Qt::Key_A + 1);
        return true;
    }
    for (auto [held, code] : CtrlCharacters) {
        if (held != key) continue;
        character = Char(code);
        return true;
    }
    // The caller's character is left unwritten here.
    return false;
}

}  // namespace

Word VirtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return Word(qtKey);  // the codes of letters and digits are their upper-case characters
    // Both numberings run without gaps: Key_F10 is 9 past Key_F1 and gives 0x70 + 9 = 0x79, which
    // is VK_F10.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return Word(VK_F1 + (qtKey - Qt::Key_F1));
    for (auto [key, code] : NamedKeys)
        if (key == qtKey) return code;
    return 0;
}

int QtKeyOf(Word virtualKey)
{
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) return virtualKey;
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24) return Qt::Key_F1 + (virtualKey - VK_F1);
    // The first entry with the code wins, so the table's order matters: VK_TAB gives Key_Tab, not
    // Key_Backtab, and VK_RETURN gives Key_Return, not Key_Enter.
    for (auto [key, code] : NamedKeys)
        if (code == virtualKey) return key;
    return 0;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Flags add up independently: Shift held with the left button gives both ssShift and ssLeft.
    // Modifiers and buttons not tested below are dropped.
    TShiftState state;
    if (modifiers & Qt::ShiftModifier) state << TShiftFlag::ssShift;
    if (modifiers & Qt::AltModifier) state << TShiftFlag::ssAlt;
    if (modifiers & Qt::ControlModifier) state << TShiftFlag::ssCtrl;
    if (buttons & Qt::LeftButton) state << TShiftFlag::ssLeft;
    if (buttons & Qt::RightButton) state << TShiftFlag::ssRight;
    if (buttons & Qt::MiddleButton) state << TShiftFlag::ssMiddle;
    return state;
}

bool KeyCharacter(const QKeyEvent& event, Char& character)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Ctrl together with Alt can be AltGr typing a character, so that pair goes on to the event's
    // text below.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) return CtrlCharacter(key, character);
    // Decided by key, before the text is looked at, so both Enter keys give 13 whatever text the
    // event carries.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: character = '\r'; return true;
    case Qt::Key_Backspace: character = '\b'; return true;
    case Qt::Key_Escape: character = '\x1B'; return true;
    case Qt::Key_Tab: character = '\t'; return true;
    default: break;
    }
    QString text = event.text();
    // Delete can carry 0x7F as its text but counts as giving no character. Past this test the text
    // is not empty, which the indexing below needs.
    if (text.isEmpty() || (text.size() == 1 && text[0].unicode() == 0x7F && key == Qt::Key_Delete)) return false;
    // A character of ASCII is the same byte in the code page: nothing to convert.
    if (text.size() == 1 && text[0].unicode() < 0x80) {
        character = char(text[0].unicode());
        return true;
    }
    // Only the first character counts. One outside the 16-bit range takes two QChars, and both
    // halves must be converted together.
    AnsiString converted = FromQString(text.left(text[0].isHighSurrogate() ? 2 : 1));
    character = converted[0];
    return true;
}
