#pragma once
// The layout text format.
//
//     # A comment runs to the end of the line.
//     Form1 : TForm1 {
//         Caption = "Events Demo"          # strings: any 8-bit character; \" \\ and \xHH escapes
//         Left = 291                       # integers, 32-bit, decimal or 0x hexadecimal
//         Color = clBtnFace                # identifiers
//         Font.Style = []                  # sets of identifiers: [fsBold, fsItalic]
//         Icon = <00 00 01 00 ...>         # binary data in hexadecimal
//         Memo1 : TMemo {                  # a component that the enclosing one holds
//             Lines = ("first" "second")   # lists of strings
//             OnClick = Button1Click       # an event bound to a handler, by name
//         }
//     }
//
// Properties stand in the order in which they are set; components in the order of creation.

#include <string_view>

#include "platform/core/LayoutData.h"

// Reads the whole text of the layout named `source` (used in messages). Raises EReadError with the
// line and column of the first fault: malformed data, a missing end, text after the end.
TLayoutObject ParseLayout(std::string_view text, const AnsiString& source);
