// The event log handlers, without a window: a sender of a chosen class name and a list of lines.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/EventLog.h"

namespace {

// A sender whose class name is whatever the test needs, up to the 255 characters that a class
// name can hold.
class NamedSender : public TObject {
public:
    // The chosen name goes into a metaclass of the sender's own, so a test can have any class name
    // without declaring a class for it.
    explicit NamedSender(const std::string& name) : FClass(name, TObject::classid(), nullptr, nullptr, nullptr, nullptr)
    {
    }
    // The pointer leads into this object, so it is valid only while the sender lives.
    TClass ClassType() const override { return &FClass; }

private:
    TMetaClass FClass;
};

// Copies the whole list into plain strings, so that one comparison checks the number of lines,
// their order and their text.
std::vector<std::string> Lines(const TStrings& lines)
{
    std::vector<std::string> result;
    for (const AnsiString& line : lines.ToVector()) result.push_back(line.str());
    return result;
}

struct Kind {
    const char* Name;
    // Gives handlers with different parameters one signature, so that a single loop can raise them
    // all.
    std::function<void(TEventLog&, TObject*)> Raise;
    std::string Before;  // the fixed text in front of the class name
    bool Separator;      // followed by a line of one space
};

// The table is built on the first call and shared by later ones.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"click", [](TEventLog& log, TObject* s) { log.Click(s); }, "CLICK on a ", false},
        {"enter", [](TEventLog& log, TObject* s) { log.Enter(s); }, "ENTER in a ", false},
        {"exit", [](TEventLog& log, TObject* s) { log.Exit(s); }, "EXIT from a ", true},
        {"key down",
         [](TEventLog& log, TObject* s) {
             Word k = 65;
             log.KeyDown(s, k, {});
         },
         "KEY DOWN in a ", false},
        {"key press",
         [](TEventLog& log, TObject* s) {
             // This letter must match the one inside the brackets of the expected text below.
             Char k = 'q';
             log.KeyPress(s, k);
         },
         "KEY PRESS [ q ] in a ", false},
        {"key up",
         [](TEventLog& log, TObject* s) {
             Word k = 65;
             log.KeyUp(s, k, {});
         },
         "KEY UP in a ", true},
        {"mouse down", [](TEventLog& log, TObject* s) { log.MouseDown(s, TMouseButton::mbLeft, {}, 3, 4); },
         "MOUSE DOWN in a ", false},
        {"mouse up", [](TEventLog& log, TObject* s) { log.MouseUp(s, TMouseButton::mbLeft, {}, 3, 4); },
         "MOUSE UP in a ", false},
    };
    return kinds;
}

TEST(EventLog, EachKindAppendsItsLinesForEveryClassName)
{
    // The edge cases are an empty name, the longest one and one with a zero byte inside. The
    // explicit length 6 keeps all of "T\0Zero"; without it the string would end after the "T".
    const std::vector<std::string> names = {
        "TButton", "TMemo", "TRadioButton", "TMenuItem", "", std::string(255, 'X'), std::string("T\0Zero", 6)};
    for (const Kind& kind : Kinds()) {
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(kind.Name) + " from a class named '" + name + "'");
            NamedSender sender(name);
            TStringList lines;
            // A line already in the list shows that the handler appends and leaves what was there.
            lines.Add("earlier line");
            TEventLog log(lines);
            kind.Raise(log, &sender);
            // For "exit" and "TMemo" the list must be "earlier line", "EXIT from a TMemo" and then
            // the single space.
            std::vector<std::string> expected = {"earlier line", kind.Before + name};
            if (kind.Separator) expected.push_back(" ");
            EXPECT_EQ(Lines(lines), expected);
        }
    }
}

// One log hears from senders of many classes in turn, as the window's does; a class that has
// gone may leave its place to another of another name.
TEST(EventLog, OneLogGivesEachSenderTheLinesOfItsOwnClass)
{
    TStringList lines;
    TEventLog log(lines);
    std::vector<std::string> expected;
    // Two rounds of six names with three events each give 36 lines. Some names begin with another
    // whole name, such as "TMem" and "TMemo", so matching only the start of a name would show up
    // as a wrong line.
    for (int round = 0; round < 2; ++round)
        for (const std::string name : {"TButton", "TMemo", "TButtonX", "TMem", "", "TMemo"}) {
            // The sender and its metaclass end with each pass, so the next may lie at the same
            // address under another name. A log that remembered a name by address alone could then
            // write the wrong one.
            NamedSender sender(name);
            Word key = 65;
            Char character = char('a' + round);
            log.KeyDown(&sender, key, {});
            log.KeyPress(&sender, character);
            log.Click(&sender);
            expected.insert(expected.end(),
                            {"KEY DOWN in a " + name, "KEY PRESS [ " + std::string(1, character) + " ] in a " + name,
                             "CLICK on a " + name});
        }
    EXPECT_EQ(Lines(lines), expected);
}

TEST(EventLog, KeyPressCarriesEveryByteUnchanged)
{
    NamedSender sender("TMemo");
    // The counter is an int because an eight-bit one would wrap from 255 to 0 and the loop would
    // not end.
    for (int code = 0; code < 256; ++code) {
        TStringList lines;
        TEventLog log(lines);
        Char key = Char(code);
        log.KeyPress(&sender, key);
        // Building the character with a count of one keeps code 0 as a real byte, so that line is
        // still 26 characters long.
        std::string expected = "KEY PRESS [ " + std::string(1, char(code)) + " ] in a TMemo";
        ASSERT_EQ(lines[0].str(), expected) << "code " << code;
        EXPECT_EQ(key, Char(code)) << "the handler changed Key";
    }
}

TEST(EventLog, KeyHandlersLeaveKeyAsItCame)
{
    NamedSender sender("TCheckBox");
    TStringList lines;
    TEventLog log(lines);
    for (Word code : {Word(0), Word(13), Word(65), Word(0xFFFF)}) {
        // Each handler gets its own copy, so a change made by one can't be hidden or undone by the
        // other.
        Word down = code, up = code;
        log.KeyDown(&sender, down, TShiftState{TShiftFlag::ssShift, TShiftFlag::ssCtrl});
        log.KeyUp(&sender, up, {});
        EXPECT_EQ(down, code);
        EXPECT_EQ(up, code);
    }
}

TEST(EventLog, LinesDoNotDependOnKeyShiftButtonOrPosition)
{
    NamedSender sender("TRadioButton");
    TStringList lines;
    TEventLog log(lines);
    Word a = 1, b = 200;
    log.KeyDown(&sender, a, {});
    log.KeyDown(&sender, b, TShiftState{TShiftFlag::ssAlt});
    log.MouseDown(&sender, TMouseButton::mbLeft, {}, 0, 0);
    log.MouseDown(&sender, TMouseButton::mbRight, TShiftState{TShiftFlag::ssDouble}, -5, 99999);
    // The indexes rely on key down and mouse down adding one line each: 0 and 1 are the key lines,
    // 2 and 3 the mouse lines.
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[2], lines[3]);
}

TEST(EventLog, RepeatedEventsAppendRepeatedLinesAndTouchNoEarlierLine)
{
    NamedSender sender("TButton");
    TStringList lines;
    TEventLog log(lines);
    for (int i = 0; i < 3; ++i) log.Exit(&sender);
    // Three exits must give six lines, because equal neighbours are neither merged nor dropped and
    // each exit brings its own separator.
    EXPECT_EQ(Lines(lines), (std::vector<std::string>{"EXIT from a TButton", " ", "EXIT from a TButton", " ",
                                                      "EXIT from a TButton", " "}));
}

}  // namespace
