// The readers of the X tools' output, on output as the tools print it and on output that is not:
// each fault is an OutputError that names the command, the line and column, and what is wrong.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/desktop/XOutput.h"

namespace desktop {
namespace {

// Returns the fault's message, or "no error" when the reader returns normally, so that a missing
// fault shows up as a plain mismatch of strings. Exceptions of other types are not caught here and
// fail the test.
std::string OutputErrorOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const xoutput::OutputError& error) {
        return error.what();
    }
    return "no error";
}

TEST(XOutput, ReadsWhatTheToolsPrint)
{
    // The relative position stands among the wanted lines to show that it is passed over, and the
    // negative top shows that a window may begin above the screen's origin.
    const std::string xwininfo =
        "\nxwininfo: Window id: 0x400007 \"Nothing\"\n\n"
        "  Absolute upper-left X:  712\n  Absolute upper-left Y:  -4\n"
        "  Relative upper-left X:  1\n  Width: 496\n  Height: 335\n";
    EXPECT_EQ(xoutput::Geometry(xwininfo, "xwininfo"), (Rect{712, -4, 496, 335}));

    // _NET_WM_NAMES comes first because it begins with the name asked for below. Its "not found"
    // must not be taken as the answer for _NET_WM_NAME.
    const std::string xprop =
        "_NET_WM_NAMES:  not found.\n_NET_WM_NAME(UTF8_STRING) = \"a \\\"b\\\" \\\\ \\011\"\n"
        "_NET_CLIENT_LIST(WINDOW): window id # 0x400007, 0x600001\n"
        "_NET_FRAME_EXTENTS:  not found.\n";
    // Covers the three escapes in one value: a quote, a backslash, and octal 011, which is 9, a
    // tab.
    EXPECT_EQ(xoutput::QuotedText(*xoutput::PropertyValue(xprop, "_NET_WM_NAME", "xprop"), "name"), "a \"b\" \\ \t");
    EXPECT_EQ(xoutput::WindowIds(*xoutput::PropertyValue(xprop, "_NET_CLIENT_LIST", "xprop"), "list"),
              (std::vector<WindowId>{0x400007, 0x600001}));
    EXPECT_EQ(xoutput::PropertyValue(xprop, "_NET_FRAME_EXTENTS", "xprop"), std::nullopt);
    // Blanks on either side of a comma are not part of a number.
    EXPECT_EQ(xoutput::Numbers("1, 2,3 , 40", "extents"), (std::vector<long>{1, 2, 3, 40}));
    EXPECT_EQ(xoutput::Atoms("_NET_WM_STATE_HIDDEN, _NET_WM_STATE_FOCUSED", "state"),
              (std::vector<std::string>{"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FOCUSED"}));
    // An empty value is an empty list, unlike an empty item between commas, which is a fault in
    // the cases below.
    EXPECT_TRUE(xoutput::Atoms("", "state").empty());
}

TEST(XOutput, EachFaultNamesTheCommandLineAndColumn)
{
    // Each case pairs a reader call with the whole message expected, so a change to the wording or
    // to how columns are counted shows here. Columns count from 1: in "0x1, 12" the second item is
    // at offset 5, hence column 6. The lone backslash is at offset 3 of the value, with the
    // opening quote counted, hence column 4.
    const struct {
        const char* What;
        std::function<void()> Read;
        const char* Message;
    } cases[] = {
        {"a bad number", [] { xoutput::Geometry("  Width: 4x6\n", "xwininfo -root"); },
         "xwininfo -root, line 1, column 10: \"4x6\" is not a number"},
        {"a missing line", [] { xoutput::Geometry("  Width: 4\n  Height: 6\n", "xwininfo -root"); },
         "xwininfo -root, line 3, column 1: the output ends without a \"Absolute upper-left X:\" line"},
        {"no line for the property", [] { xoutput::PropertyValue("OTHER(CARDINAL) = 1\n", "_NET_WM_NAME", "xprop"); },
         "xprop, line 2, column 1: the output ends without a line for _NET_WM_NAME"},
        {"no '=' after the type",
         [] { xoutput::PropertyValue("_NET_WM_NAME(UTF8_STRING) ~ 1\n", "_NET_WM_NAME", "xprop"); },
         "xprop, line 1, column 26: expected \" = \" after the type of _NET_WM_NAME"},
        {"an empty item", [] { xoutput::Numbers("1,,3", "extents"); },
         "extents, line 1, column 3: \"\" is not a number"},
        {"an atom with a blank", [] { xoutput::Atoms("A B", "state"); },
         "state, line 1, column 1: \"A B\" is not an atom name"},
        {"not a window id", [] { xoutput::WindowIds("0x1, 12", "list"); },
         "list, line 1, column 6: \"12\" is not a window id"},
        {"no quotes", [] { xoutput::QuotedText("abc", "name"); },
         "name, line 1, column 1: expected text in double quotes, found abc"},
        {"a lone backslash", [] { xoutput::QuotedText("\"ab\\\"", "name"); },
         "name, line 1, column 4: the text ends in a lone backslash"},
    };
    // The case's description is printed on a mismatch, as all cases share this one check.
    for (const auto& c : cases) EXPECT_EQ(OutputErrorOf(c.Read), c.Message) << c.What;
}

// Code that handles DesktopError also receives the readers' faults, without knowing their own
// type.
TEST(XOutput, AFaultIsADesktopError) { EXPECT_THROW(xoutput::Numbers("x", "extents"), DesktopError); }

}  // namespace
}  // namespace desktop
