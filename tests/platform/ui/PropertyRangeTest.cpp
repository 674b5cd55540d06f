// Every integer that a layout sets on a control is within what the control can honour, or a read
// error says which property, which value, the range and the place; values at the ends of the
// ranges give windows that align, scale, show and paint.

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"
#include "platform/core/LayoutReader.h"

#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Panel.h"

#include "support/components/LayoutWindow.h"

namespace {

// Reads the layout into a new window as the window's own reading does, without the resource:
// read, aligned, loaded.
std::unique_ptr<TLayoutWindow> ReadWindow(const std::string& text)
{
    // The window is made before the reader that fills it, so when a value is refused and the read
    // throws, the reader goes first and the window after it.
    auto window = std::make_unique<TLayoutWindow>(nullptr);
    TLayoutReader reader(window.get(), "TLAYOUTWINDOW");
    reader.Read(ParseLayout(text, "TLAYOUTWINDOW"));
    // Controls are aligned while no component has had its Loaded call yet. The window's own Loaded
    // comes last, after that of each component the reader created.
    window->AlignControls();
    for (TComponent* component : reader.Created()) component->Loaded();
    window->Loaded();
    return window;
}

// Gives the message of the read error, or "no error" when the layout is accepted. That text
// matches no expected message, so a value wrongly accepted fails its case. An exception of another
// type passes through and fails the test.
std::string ReadError(const std::string& text)
{
    try {
        ReadWindow(text);
    } catch (const EReadError& e) {
        return e.Message().str();
    }
    return "no error";
}

// The window's own properties on line 2; a component's on line 3.
std::string OnWindow(const std::string& property) { return "Form1 : TLayoutWindow {\n" + property + "\n}\n"; }
std::string On(const std::string& component, const std::string& property)
{
    return OnWindow(component + " {\n" + property + "\n}");
}
// Headers only, for On to add the braces and the property.
const std::string Panel = "Panel1 : TPanel", Memo = "Memo1 : TMemo", Menu = "MainMenu1 : TMainMenu";

// Message leaves out the opening "layout TLAYOUTWINDOW, ", which the comparison puts before each
// one. What only labels a failure.
struct TOutOfRange {
    const char* What;
    std::string Text;
    const char* Message;
};

TEST(PropertyRanges, AValueOutsideItsRangeIsAReadErrorNamingPropertyValueRangeAndPlace)
{
    // Several values would fall inside the range if they were cut down before the check:
    // 0xFFFFFFFF as a signed 32-bit number is -1, 0x8000 as a signed 16-bit number is -32768,
    // 65536 in 16 bits is 0, and 256 in a byte is 0. The messages repeat each value as the layout
    // writes it, hexadecimal included.
    const TOutOfRange cases[] = {
        {"left below", On(Panel, "Left = -32769"),
         "line 3, column 8: 'Left' takes an integer from -32768 to 32767, not -32769"},
        {"left above", On(Panel, "Left = 32768"),
         "line 3, column 8: 'Left' takes an integer from -32768 to 32767, not 32768"},
        {"top, hexadecimal", On(Panel, "Top = 0xFFFFFFFF"),
         "line 3, column 7: 'Top' takes an integer from -32768 to 32767, not 0xFFFFFFFF"},
        {"left, hexadecimal", On(Panel, "Left = 0x8000"),
         "line 3, column 8: 'Left' takes an integer from -32768 to 32767, not 0x8000"},
        {"width negative", On(Panel, "Width = -1"),
         "line 3, column 9: 'Width' takes an integer from 0 to 32767, not -1"},
        {"height at the 32-bit end", On(Panel, "Height = 2147483647"),
         "line 3, column 10: 'Height' takes an integer from 0 to 32767, not 2147483647"},
        {"window left at the 32-bit end", OnWindow("Left = -2147483648"),
         "line 2, column 8: 'Left' takes an integer from -32768 to 32767, not -2147483648"},
        {"window width", OnWindow("Width = 40000"),
         "line 2, column 9: 'Width' takes an integer from 0 to 32767, not 40000"},
        {"bevel width zero", On(Panel, "BevelWidth = 0"),
         "line 3, column 14: 'BevelWidth' takes an integer from 1 to 32767, not 0"},
        {"bevel width huge", On(Panel, "BevelWidth = 2147483647"),
         "line 3, column 14: 'BevelWidth' takes an integer from 1 to 32767, not 2147483647"},
        {"border width", On(Panel, "BorderWidth = -1"),
         "line 3, column 15: 'BorderWidth' takes an integer from 0 to 32767, not -1"},
        {"tab order", On(Panel, "TabOrder = 32768"),
         "line 3, column 12: 'TabOrder' takes an integer from 0 to 32767, not 32768"},
        {"font height", On(Memo, "Font.Height = -2147483648"),
         "line 3, column 15: 'Font.Height' takes an integer from -4096 to 4096, not -2147483648"},
        {"window font height", OnWindow("Font.Height = 4097"),
         "line 2, column 15: 'Font.Height' takes an integer from -4096 to 4096, not 4097"},
        {"maximum length", On(Memo, "MaxLength = -1"),
         "line 3, column 13: 'MaxLength' takes an integer from 0 to 2147483647, not -1"},
        {"resolution", OnWindow("PixelsPerInch = -96"),
         "line 2, column 17: 'PixelsPerInch' takes an integer from 0 to 32767, not -96"},
        {"text height", OnWindow("TextHeight = 32768"),
         "line 2, column 14: 'TextHeight' takes an integer from 0 to 32767, not 32768"},
        {"menu left", On(Menu, "Left = 65536"),
         "line 3, column 8: 'Left' takes an integer from -32768 to 32767, not 65536"},
        {"character set above a byte", On(Memo, "Font.Charset = 256"),
         "line 3, column 16: 'Font.Charset' takes one of ANSI_CHARSET, DEFAULT_CHARSET or an integer from 0 to 255, "
         "not 256"},
        {"character set negative", OnWindow("Font.Charset = -1"),
         "line 2, column 16: 'Font.Charset' takes one of ANSI_CHARSET, DEFAULT_CHARSET or an integer from 0 to 255, "
         "not -1"},
        {"character set as a word", On(Panel, "Font.Charset = 0xFFFFFFFF"),
         "line 3, column 16: 'Font.Charset' takes one of ANSI_CHARSET, DEFAULT_CHARSET or an integer from 0 to 255, "
         "not 0xFFFFFFFF"},
        {"pointer above 16 bits", On(Panel, "Cursor = 32768"),
         "line 3, column 10: 'Cursor' takes one of crDefault, crArrow, crCross, crIBeam, crHandPoint or an integer "
         "from -32768 to 32767, not 32768"},
        {"pointer below 16 bits", On(Memo, "Cursor = -2147483648"),
         "line 3, column 10: 'Cursor' takes one of crDefault, crArrow, crCross, crIBeam, crHandPoint or an integer "
         "from -32768 to 32767, not -2147483648"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each case that fails.
    for (const TOutOfRange& c : cases)
        EXPECT_EQ(ReadError(c.Text), "layout TLAYOUTWINDOW, " + std::string(c.Message)) << c.What;
}

TEST(PropertyRanges, TheEndsOfEachRangeAreTaken)
{
    // ReadWindow catches nothing, so a refused value ends the test with its read error. That is
    // the whole check for the values not read back below, such as BevelWidth, BorderWidth and
    // TabOrder.
    auto window =
        ReadWindow(OnWindow("Left = -32768 Top = 32767 Width = 0 Height = 32767 PixelsPerInch = 0\n"
                            "Panel1 : TPanel { Left = 32767 Top = -32768 Width = 32767 Height = 0 BevelWidth = 32767\n"
                            "    BorderWidth = 32767 TabOrder = 32767 Font.Height = -4096 }\n"
                            "Memo1 : TMemo { MaxLength = 2147483647 Font.Height = 4096 TabOrder = 0\n"
                            "    Font.Charset = 255 Cursor = -32768 Color = 0xFFFFFFFF Font.Color = -2147483648 }\n"
                            "Panel2 : TPanel { Font.Charset = 0 Cursor = 32767 Color = 0x80000005 }"));
    EXPECT_EQ(window->Left(), -32768);
    EXPECT_EQ(window->Height(), 32767);
    EXPECT_EQ(window->Panel1->Left(), 32767);
    EXPECT_EQ(window->Panel1->Width(), 32767);
    EXPECT_EQ(window->Memo1->MaxLength(), 2147483647);
    EXPECT_EQ(window->Memo1->Font()->Height(), 4096);
    EXPECT_EQ(window->Memo1->Font()->Charset(), 255);
    EXPECT_EQ(window->Memo1->Cursor(), -32768);
    EXPECT_EQ(window->Memo1->Color(), TColor(0xFFFFFFFF));  // colours are 32-bit words
    // The layout gives -2147483648, which has the same 32 bits as 0x80000000. A colour may thus be
    // written as a signed or an unsigned number.
    EXPECT_EQ(window->Memo1->Font()->Color(), TColor(0x80000000));
    EXPECT_EQ(window->Panel2->Cursor(), 32767);
    EXPECT_EQ(window->Panel2->Color(), clWindow);
}

// The control's bounds as one rectangle, for comparing.
QRect Bounds(const TControl* control)
{
    // QRect keeps its far edges as int, so even 32767 + 32767 = 65534 overflows nothing here.
    return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

TEST(PropertyRanges, AligningControlsAtTheEndsOfTheRangesKeepsEveryBoundInRange)
{
    auto window =
        ReadWindow(OnWindow("Width = 300 Height = 200\n"
                            "Panel1 : TPanel { Align = alBottom Height = 32767 }\n"
                            "Panel2 : TPanel { Align = alBottom Height = 32767 }\n"
                            "Memo1 : TMemo { Align = alRight Width = 32767 }"));
    // The height is read from the client area rather than taken as the layout's 200, since the two
    // need not be equal. Were it 200, Panel1 would start at 200 - 32767 = -32567, which is still
    // in range, and Panel2 at 200 - 65534 = -65334, which is held at -32768.
    const int client = window->ClientWidget()->height();
    EXPECT_EQ(Bounds(window->Panel1), QRect(0, client - 32767, window->ClientWidget()->width(), 32767));
    // The second panel would start at client - 65534, past the window system's coordinates.
    EXPECT_EQ(Bounds(window->Panel2), QRect(0, -32768, window->ClientWidget()->width(), 32767));
    // The two bottom panels take more than the whole height, and the remainder must end at 0, not
    // below it. The memo's width is its own and stays as given.
    EXPECT_EQ(window->Memo1->Height(), 0);  // nothing is left of the client area
    EXPECT_EQ(window->Memo1->Width(), 32767);
}

TEST(PropertyRanges, ScalingByTheLargestFactorKeepsEveryBoundInRange)
{
    auto window = ReadWindow(
        OnWindow("Panel1 : TPanel { Left = -32768 Top = 32767 Width = 32767 Height = 100 Font.Height = -4096 "
                 "ParentFont = False }"));
    // Each product passes its range and must stop at the end on its own side: Left would be -32768
    // * 32767 = -1073709056, Height 100 * 32767 = 3276700, and the font height -4096 * 32767 =
    // -134213632. The font keeps its negative sign.
    window->ChangeScale(32767, 1);
    EXPECT_EQ(Bounds(window->Panel1), QRect(-32768, 32767, 32767, 32767));
    EXPECT_EQ(window->Panel1->Font()->Height(), -4096);
}

TEST(PropertyRanges, AWindowAtTheEndsOfTheRangesShowsAndPaints)
{
    // An empty window holds a panel whose two bevels and border ask for 3 * 32767 = 98301 pixels
    // on a side, so what is left inside for the caption would be far below zero.
    auto window =
        ReadWindow(OnWindow("Left = -32768 Top = 32767 Width = 0 Height = 0 Position = poScreenCenter\n"
                            "Panel1 : TPanel { Align = alClient BevelWidth = 32767 BorderWidth = 32767 "
                            "BevelOuter = bvRaised BevelInner = bvLowered Caption = \"P\" }"));
    window->Show();
    QImage picture(64, 64, QImage::Format_ARGB32);
    // The region limits painting to a corner of 64 by 64 pixels, which is all that the picture
    // holds.
    window->Widget()->render(&picture, QPoint(), QRegion(0, 0, 64, 64));
    window->Hide();
    // Here the panel has room, but one bevel is about as wide as the whole window. This window is
    // never shown: render paints a hidden widget too, and a small corner avoids a picture of 32767
    // by 32767.
    auto wide =
        ReadWindow(OnWindow("Width = 32767 Height = 32767\n"
                            "Panel1 : TPanel { Align = alClient BevelWidth = 32767 Caption = \"P\" }"));
    wide->Panel1->Widget()->render(&picture, QPoint(), QRegion(0, 0, 64, 64));
    SUCCEED();  // what matters is that painting ends, without a sanitizer report
}

}  // namespace
