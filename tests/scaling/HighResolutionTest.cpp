// The events window at high resolution, on a real X server: whichever way the desktop asks for a
// larger scale, the toolkit's device pixels or a higher resolution with the toolkit's scaling off,
// the layout is scaled once. Its controls' frames in device pixels are the layout's values times
// the scale, and the menu bar, the pop-up menus and the scroll bars, drawn by the toolkit, grow
// with them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/LayoutParser.h"

#include "support/desktop/DesktopSession.h"

extern char** environ;

using namespace desktop;

namespace {

const std::filesystem::path Probe = QUORVEL_BIN_DIR "/geometry_probe";
// The layout that the probe was built with.
const std::filesystem::path DemoLayout = QUORVEL_GENERATED_DIR "/geometry_probe/TFORM1";

// Device pixels may differ by one from the exact product, as each value rounds on its own.
constexpr double Tolerance = 1.0;

struct Scaling {
    std::string Name;
    int XftDpi;                            // the X resources' Xft.dpi; 0 for none
    std::vector<std::string> Environment;  // of the program
    double Scale;                          // device pixels for each pixel of the layout
};

void PrintTo(const Scaling& scaling, std::ostream* out) { *out << scaling.Name; }

// What the probe printed: each name with its numbers.
using Measures = std::map<std::string, std::vector<double>>;

Measures ParseMeasures(const std::string& output)
{
    Measures measures;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        for (double value; fields >> value;) measures[name].push_back(value);
    }
    return measures;
}

// A component's Left, Top, Width and Height in its layout; 0 where one is not given.
std::vector<double> FrameOf(const TLayoutObject& object)
{
    static const std::vector<std::string> names{"Left", "Top", "Width", "Height"};
    std::vector<double> frame(names.size());
    for (const TLayoutProperty& property : object.Properties)
        for (std::size_t i = 0; i < names.size(); ++i)
            if (property.Path == names[i]) frame[i] = double(property.Value.Number);
    return frame;
}

// The layout's frames of Panel1 and of the controls on it.
Measures LayoutFrames()
{
    std::ifstream file(DemoLayout);
    std::stringstream text;
    text << file.rdbuf();
    const TLayoutObject form = ParseLayout(text.str(), DemoLayout.string());
    Measures frames;
    for (const TLayoutObject& child : form.Children) {
        if (child.Name != "Panel1") continue;
        frames[child.Name] = FrameOf(child);
        for (const TLayoutObject& control : child.Children) frames[control.Name] = FrameOf(control);
    }
    return frames;
}

class HighResolution : public testing::TestWithParam<Scaling> {
protected:
    static void SetUpTestSuite()
    {
        if (!MissingTools().empty() || !RunsHere("xrdb")) return;
        Session = std::make_unique<DesktopSession>();
        Unscaled = Measure({"unscaled", 0, {}, 1.0});
    }
    static void TearDownTestSuite() { Session.reset(); }

    void SetUp() override
    {
        if (!Session) GTEST_SKIP() << "needs a virtual X server, a window manager and xrdb";
    }

    static bool RunsHere(const std::string& tool)
    {
        return std::system(("command -v " + tool + " >/dev/null").c_str()) == 0;
    }

    // Runs the probe with the X resources and environment of the scaling, and reads what it
    // printed.
    static Measures Measure(const Scaling& scaling)
    {
        // Named after the display, which no other session has while this one runs.
        const std::filesystem::path resources = std::filesystem::temp_directory_path() /
                                                ("quorvel-scaling" + Session->DisplayName().substr(1) + ".Xresources");
        std::ofstream(resources) << (scaling.XftDpi ? "Xft.dpi: " + std::to_string(scaling.XftDpi) + "\n" : "");
        Session->Query({"xrdb", "-nocpp", "-load", resources.string()});
        std::filesystem::remove(resources);

        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
        environment.push_back("DISPLAY=" + Session->DisplayName());
        environment.push_back("QT_QPA_PLATFORM=xcb");
        environment.insert(environment.end(), scaling.Environment.begin(), scaling.Environment.end());
        const CommandResult result = RunCommand({Probe.string()}, environment, ProgramTimeout);
        if (result.Status != ExitStatus::Code(0))
            throw DesktopError("the probe ended with " + std::to_string(result.Status.Value) + ": " + result.Err);
        return ParseMeasures(result.Out);
    }

    static inline std::unique_ptr<DesktopSession> Session;
    static inline Measures Unscaled;
};

TEST_P(HighResolution, TheLayoutIsScaledOnceAndTheToolkitsPartsWithIt)
{
    const Scaling& scaling = GetParam();
    const Measures seen = Measure(scaling);
    ASSERT_TRUE(seen.count("scale")) << "the probe printed nothing";
    SCOPED_TRACE("device pixel ratio " + std::to_string(seen.at("scale").at(0)) + ", logical dpi " +
                 std::to_string(seen.at("scale").at(1)));

    const auto layout = LayoutFrames();
    ASSERT_FALSE(layout.empty()) << "no Panel1 in " << DemoLayout;
    EXPECT_NEAR(seen.at("Panel1").at(3), layout.at("Panel1").at(3) * scaling.Scale, Tolerance) << "Panel1's height";
    EXPECT_NEAR(seen.at("Memo1").at(1), layout.at("Panel1").at(3) * scaling.Scale, Tolerance) << "the log's top";
    for (const auto& [name, frame] : layout) {
        if (name == "Panel1") continue;
        ASSERT_TRUE(seen.count(name)) << name << " was not measured";
        for (std::size_t i = 0; i < frame.size(); ++i)
            EXPECT_NEAR(seen.at(name).at(i), frame[i] * scaling.Scale, Tolerance) << name << "'s frame, value " << i;
    }
    for (const char* part : {"menubar", "menu", "scrollbar"})
        EXPECT_NEAR(seen.at(part).at(0), Unscaled.at(part).at(0) * scaling.Scale, Tolerance)
            << "the " << part << " at the unscaled size " << Unscaled.at(part).at(0);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, HighResolution,
    testing::Values(Scaling{"XftDpi144", 144, {}, 1.5}, Scaling{"XftDpi192", 192, {}, 2.0},
                    Scaling{"ScaleFactor2", 0, {"QT_SCALE_FACTOR=2"}, 2.0},
                    Scaling{"XftDpi144ToolkitScalingOff", 144, {"QT_ENABLE_HIGHDPI_SCALING=0"}, 1.5},
                    Scaling{"XftDpi192ToolkitScalingOff", 192, {"QT_ENABLE_HIGHDPI_SCALING=0"}, 2.0},
                    // The scale factor multiplies whatever the resolution gives, as for every window.
                    Scaling{"XftDpi144ToolkitScalingOffScaleFactor2",
                            144,
                            {"QT_ENABLE_HIGHDPI_SCALING=0", "QT_SCALE_FACTOR=2"},
                            3.0}),
    [](const testing::TestParamInfo<Scaling>& info) { return info.param.Name; });

}  // namespace
