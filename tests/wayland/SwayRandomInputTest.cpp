// Random sequences of letters, accents for the postfix engine, dead keys, Compose, Shift, Tab and
// clicks, typed through ibus into Quorvel on sway with the German layout's keys, and checked
// against the model of keys (support/inputmethod/KeyModel.h). The seed is fixed;
// QUORVEL_RANDOM_SEED gives another, and a failure prints the seed and the sequence.

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>

#include "platform/core/AnsiString.h"

#include "support/inputmethod/KeyModel.h"
#include "wayland/SwayQuorvel.h"

namespace {

using namespace std::chrono_literals;

constexpr unsigned DefaultSeed = 24;
constexpr int Steps = 24;
// Keys a little apart, as a quick typist gives them, so that the input method answers each.
const std::string KeyPace = "40";
// Long enough for the input method to answer the last keys, and the program to log them.
constexpr auto SettleTime = 1000ms;

// One step: a key (bin/wayland_input's steps) with its name, or a click on a control.
struct Step {
    std::string Name;
    std::vector<std::string> Keys;
    const Place* Click = nullptr;
};

Step Key(const std::string& name, const std::string& code) { return {name, {"key", code}}; }
Step Shifted(const std::string& name, const std::string& code)
{
    return {name, {"down", "42", "key", code, "up", "42"}};
}

// The keys by their evdev codes on the German layout: ' and " are shifted there; the key right of
// ß is the dead acute, the one left of 1 the dead circumflex; Compose is the session's.
const std::vector<std::vector<Step>> Choices{{Key("a", "30")},
                                             {Key("e", "18")},
                                             {Key("o", "24")},
                                             {Key("u", "22")},
                                             {Key("c", "46")},
                                             {Key("n", "49")},
                                             {Shifted("'", "43")},
                                             {Shifted("\"", "3")},
                                             {Key(",", "51")},
                                             {Shifted("E", "18")},
                                             {Shifted("A", "30")},
                                             {Key("dead_acute", "13")},
                                             {Key("dead_circumflex", "41")},
                                             {Key("Compose", "126"), Shifted("'", "43")},
                                             {Key("Compose", "126"), Shifted("\"", "3")},
                                             {Key("space", "57")}};

std::string Describe(const std::vector<Step>& steps)
{
    std::string text;
    for (const Step& step : steps)
        text += (text.empty() ? "" : ", ") + (step.Click ? std::string("click ") + step.Click->Name : step.Name);
    return text;
}

// Tab only from the memo box, from which it moves the focus to the button.
std::vector<Step> RandomSteps(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Step> steps{{"", {}, &places::TxtMemo}};
    bool inMemo = true;
    for (int at = 0; at < Steps; ++at) {
        const unsigned pick = random() % 20;
        if (pick < 15) {
            const std::vector<Step>& keys = Choices[random() % Choices.size()];
            steps.insert(steps.end(), keys.begin(), keys.end());
        } else if (pick < 17 && inMemo) {
            steps.push_back(Key("Tab", "15"));
            inMemo = false;
        } else {
            const Place* places[] = {&places::TxtMemo, &places::Button1, &places::CheckBox1};
            const Place* place = places[random() % 3];
            steps.push_back({"", {}, place});
            inMemo = place == &places::TxtMemo;
        }
    }
    // The last composition is committed as the focus leaves the memo box.
    steps.push_back({"", {}, &places::Button1});
    return steps;
}

class SwayRandomInput : public SwayQuorvel {
protected:
    void SetUp() override
    {
        FTypedThrough = desktop::InputMethod::IBus;
        FEngine = "m17n:t:latn-post";
        ASSERT_NO_FATAL_FAILURE(StartOn(Platform::Wayland));
    }

    // The keys between two clicks through one keyboard, paced.
    void Type(const std::vector<Step>& steps) const
    {
        std::vector<std::string> keys;
        const auto flush = [&] {
            if (keys.empty()) return;
            keys.insert(keys.begin(), {"pace", KeyPace});
            FSession->RealKeys(keys);
            keys.clear();
        };
        for (const Step& step : steps) {
            if (!step.Click) {
                keys.insert(keys.end(), step.Keys.begin(), step.Keys.end());
                continue;
            }
            flush();
            Click(*step.Click);
        }
        flush();
    }
};

TEST_F(SwayRandomInput, TypingThroughTheInputMethodKeepsTheModelOfKeys)
{
    const unsigned seed = inputmethod::RandomSeed(DefaultSeed);
    const std::vector<Step> steps = RandomSteps(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (QUORVEL_RANDOM_SEED), sequence: " + Describe(steps));
    // The memo box emptied first: Ctrl+A and BackSpace in it.
    Click(places::TxtMemo);
    FSession->RealKeys({"pace", KeyPace, "down", "29", "key", "30", "up", "29", "key", "14"});
    Type(steps);
    std::this_thread::sleep_for(SettleTime);
    Click(places::Log);
    const Lines log = Log(1);
    Click(places::TxtMemo);
    FSession->ClearClipboard();
    Keys({"-M", "ctrl", "-k", "a", "-k", "c", "-m", "ctrl"});
    std::this_thread::sleep_for(SettleTime);
    // The log writes each character in the code page, a ? for one outside it: the memo's text is
    // compared as the log would write it.
    const std::string memo =
        ToQString(FromQString(QString::fromStdString(FSession->Clipboard().value_or("")))).toStdString();
    std::string logged;
    for (const std::string& line : log)
        if (line != " ") logged += "\n  " + line;
    EXPECT_EQ(inputmethod::BrokenKeyModel(log, memo), "") << "the log:" << logged << "\nthe memo box: " << memo;
    // Every key typed is heard going up, in one control or another.
    const auto keys = std::count_if(steps.begin(), steps.end(), [](const Step& step) { return !step.Click; });
    const auto ups =
        std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.starts_with("KEY UP in a "); });
    EXPECT_GE(ups, keys) << "the log:" << logged;
}

}  // namespace
