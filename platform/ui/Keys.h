#pragma once
// Keys as the platform's events give them: 16-bit virtual key codes, shift states and the 8-bit
// character of a key press.

#include <Qt>

#include "platform/core/Events.h"

class QKeyEvent;

constexpr Word VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
               VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
               VK_DELETE = 0x2E, VK_APPS = 0x5D /* the Menu key */, VK_F1 = 0x70, VK_F10 = 0x79,
               VK_PROCESSKEY = 0xE5;  // a key that the input method took

// The virtual key code of a Qt key, 0 for a key that has none.
Word VirtualKeyOf(int qtKey);
// The Qt key of a virtual key code, 0 for a code that has none.
int QtKeyOf(Word virtualKey);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = {});

// The character that a key press gives, in code page 1252: the typed character, Enter as 13,
// Backspace as 8, Escape as 27; with Ctrl, a letter its control code (1 to 26), [ \ ] ^ and _
// (or -) 27 to 31, Enter line feed (10), Backspace delete (127), Space a space, and any other key
// none. False for a key that gives none (Shift alone, the arrows, the function keys).
bool KeyCharacter(const QKeyEvent& event, Char& character);
