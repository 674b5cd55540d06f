// Random sequences of letters, accents for the postfix engine, dead keys, Compose, Shift, Tab and
// clicks, typed through ibus into the events window and into a plain Qt window with a text box,
// a button and a check box (plain_text_box), and checked against the model of keys: every key
// that goes down goes up, each character committed to the memo box is one KEY PRESS there, keys
// are heard in the control that has the focus, and the memo box holds what the plain text box
// holds after the same input. The seed is fixed; QUORVEL_RANDOM_SEED gives another, and a failure
// prints the seed and the sequence.

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/core/AnsiString.h"

#include "events/Demo.h"
#include "events/inputmethod/InputMethodTest.h"
#include "support/inputmethod/KeyModel.h"

using namespace desktop;

namespace {

constexpr unsigned DefaultSeed = 24;
constexpr int Steps = 24;
// Keys a little apart, as a quick typist gives them, so that the input method answers each.
constexpr int KeyDelayMs = 40;

enum class Place { Memo, Button, Check };

// One step: keys by their X names, or a click on a control.
struct Step {
    std::vector<std::string> Keys;
    std::optional<Place> Click;
};

std::string Describe(const std::vector<Step>& steps)
{
    std::string text;
    for (const Step& step : steps) {
        if (!text.empty()) text += ", ";
        if (step.Click)
            text += *step.Click == Place::Memo     ? "click memo"
                    : *step.Click == Place::Button ? "click button"
                                                   : "click check box";
        for (std::size_t at = 0; at < step.Keys.size(); ++at) text += (at ? " " : "") + step.Keys[at];
    }
    return text;
}

// Tab only from the memo box, where both windows move the focus to the button; elsewhere their
// tab orders differ.
std::vector<Step> RandomSteps(unsigned seed)
{
    std::mt19937 random(seed);
    const std::vector<std::vector<std::string>> keys{{"a"},
                                                     {"e"},
                                                     {"o"},
                                                     {"u"},
                                                     {"c"},
                                                     {"n"},
                                                     {"apostrophe"},
                                                     {"quotedbl"},
                                                     {"grave"},
                                                     {"shift+e"},
                                                     {"shift+a"},
                                                     {"dead_acute"},
                                                     {"dead_diaeresis"},
                                                     {"Multi_key", "apostrophe"},
                                                     {"Multi_key", "quotedbl"},
                                                     {"space"}};
    std::vector<Step> steps{{{}, Place::Memo}};
    Place focus = Place::Memo;
    for (int at = 0; at < Steps; ++at) {
        const unsigned pick = random() % 20;
        if (pick < 15) {
            steps.push_back({keys[random() % keys.size()], std::nullopt});
        } else if (pick < 17 && focus == Place::Memo) {
            steps.push_back({{"Tab"}, std::nullopt});
            focus = Place::Button;
        } else {
            focus = Place(random() % 3);
            steps.push_back({{}, focus});
        }
    }
    // The last composition is committed as the focus leaves the memo box.
    steps.push_back({{}, Place::Button});
    return steps;
}

class RandomInput : public InputMethodTest {
protected:
    void SetUp() override
    {
        InputMethodTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A layout with dead keys, and Compose on the right Alt.
        FSession->Query({"setxkbmap", "-layout", "us", "-variant", "intl", "-option", "", "-option", "compose:ralt"});
        Engine("m17n:t:latn-post");
    }
    void TearDown() override
    {
        if (FSession) FSession->Query({"setxkbmap", "-layout", "us", "-option", ""});
        InputMethodTest::TearDown();
    }

    // Types the steps into the active window, clicking at the given points.
    void Type(const std::vector<Step>& steps, const std::function<QPoint(Place)>& at) const
    {
        for (const Step& step : steps) {
            if (step.Click) {
                const QPoint point = at(*step.Click);
                FSession->Query(
                    {"xdotool", "mousemove", std::to_string(point.x()), std::to_string(point.y()), "click", "1"});
            }
            if (!step.Keys.empty()) {
                std::vector<std::string> command{"xdotool", "key", "--delay", std::to_string(KeyDelayMs), "--"};
                command.insert(command.end(), step.Keys.begin(), step.Keys.end());
                FSession->Query(command);
            }
            QTest::qWait(KeyDelayMs);
        }
    }

    // What the plain text box holds after the steps.
    std::string PlainText(const std::vector<Step>& steps) const
    {
        ChildProcess& plain = FSession->Start(QUORVEL_PLAIN_TEXT_BOX);
        const WindowId window = FSession->FindWindow("Plain Text Box");
        const std::string places = Await([&] { return plain.Log(); },
                                         [](const std::string& log) { return log.find("check ") != std::string::npos; },
                                         "the plain text box tells where its controls are");
        std::map<std::string, QPoint> middle;
        std::istringstream lines(places);
        for (std::string name; lines >> name;) {
            int x = 0, y = 0;
            if (name == "memo" || name == "button" || name == "check") {
                lines >> x >> y;
                middle[name] = {x, y};
            }
        }
        FSession->Query({"xdotool", "windowactivate", "--sync", HexId(window)});
        Type(steps, [&](Place place) {
            return middle[place == Place::Memo ? "memo" : place == Place::Button ? "button" : "check"];
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(SettleMs));
        FSession->Close(window);
        plain.WaitForExit();
        const std::string log = plain.Log();
        const std::size_t text = log.find("text ");
        if (text == std::string::npos) throw DesktopError("the plain text box told no text; it wrote:\n" + log);
        return QByteArray::fromHex(QByteArray::fromStdString(log.substr(text + 5, log.find('\n', text) - text - 5)))
            .toStdString();
    }
};

TEST_F(RandomInput, TypingThroughTheInputMethodKeepsTheModelOfKeysAndTypesWhatPlainQtTypes)
{
    const unsigned seed = inputmethod::RandomSeed(DefaultSeed);
    const std::vector<Step> steps = RandomSteps(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (QUORVEL_RANDOM_SEED), sequence: " + Describe(steps));
    const std::string plain = PlainText(steps);

    Form1->txtMemo->Editor()->clear();
    FSession->Query({"xdotool", "windowactivate", "--sync", HexId(FWindow)});
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1->Widget()->isActiveWindow(); }, InputTimeoutMs));
    ClearLog();
    Type(steps, [](Place place) {
        TWinControl* control = place == Place::Memo     ? static_cast<TWinControl*>(Form1->txtMemo)
                               : place == Place::Button ? static_cast<TWinControl*>(Form1->Button1)
                                                        : static_cast<TWinControl*>(Form1->CheckBox1);
        return control->Widget()->mapToGlobal(control->Widget()->rect().center());
    });
    QTest::qWait(4 * SettleMs);
    const Lines log = Log();
    const QString memo = Form1->txtMemo->Editor()->toPlainText();
    std::string logged;
    for (const std::string& line : log)
        if (line != " ") logged += "\n  " + line;
    EXPECT_EQ(inputmethod::BrokenKeyModel(log, FromQString(memo).str()), "") << "the log:" << logged;
    EXPECT_EQ(memo.toStdString(), plain) << "the log:" << logged;
}

}  // namespace
