#pragma once
// The layout text format.
//
//     # A comment runs to the end of the line.
//     Form1 : TForm1 {
//         Caption = "Évents Démo"          # strings; \" \\ and \xHH (any byte) escapes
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
//
// The text is UTF-8, and a string holds characters of code page 1252, each as the byte that the
// code page gives it: any other character, or bytes that are not UTF-8, are an error at their
// place. CR, LF and CR LF each end a line; columns count characters.
//
// The source of a layout that the build compiles may also write binary data as `<@flask.ico>`:
// the bytes of a file that the build names for that layout. The compiled layout holds the bytes,
// on the line where the file was named, and begins with the line `#source <file>`, so that its
// messages name the source file and count its lines as that file does.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/LayoutData.h"

// Reads the whole text of the layout named `source` (used in messages). Raises EReadError with the
// line and column of the first fault: malformed data, a missing end, text after the end.
TLayoutObject ParseLayout(std::string_view text, const AnsiString& source);

// `<@name>` where a binary value stands in a layout's source: Begin and End delimit the whole of
// it in the text.
struct TLayoutEmbedding {
    std::string Name;
    TLayoutPosition Where;
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// Reads a layout's source as the build does: the embeddings are listed in `embeddings`, in the
// order of the text, and their values in the tree are empty.
TLayoutObject ParseLayoutSource(std::string_view text, const AnsiString& source,
                                std::vector<TLayoutEmbedding>& embeddings);

// A compiled layout's text without its `#source` line, and what its messages name: the source file
// when that line is there, `name` otherwise.
struct TLayoutText {
    std::string_view Text;
    AnsiString Source;
};
TLayoutText CompiledLayout(std::string_view text, const AnsiString& name);

// The line with which a compiled layout begins.
std::string SourceLine(const AnsiString& source);
