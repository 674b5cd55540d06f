// The programs as installed: started from the install tree and from the unpacked package, each
// on a real desktop of its own, they find everything they need there, show a window that names
// their desktop entry and has the class it gives, carry their icon in every size as whole-pixel
// scalings, and end cleanly when the window is closed.

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/desktop/DesktopSession.h"

using namespace desktop;

namespace {

struct InstalledProgram {
    const char* Tree;            // what the program was installed as
    std::filesystem::path Root;  // the folder that holds bin/ and share/
    const char* Program;         // the command, in bin/, which leads to the program
    const char* Id;              // the application id: the name of its desktop entry and icon
    const char* Caption;
};

std::ostream& operator<<(std::ostream& out, const InstalledProgram& program)
{
    return out << program.Program << " from the " << program.Tree;
}

const InstalledProgram Programs[] = {
    {"install tree", QUORVEL_INSTALL_PREFIX, "quorvel", "org.quorvel.Quorvel", "Events Demo"},
    {"install tree", QUORVEL_INSTALL_PREFIX, "quorvel-nothing", "org.quorvel.Nothing", "New Application"},
    {"unpacked package", QUORVEL_PACKAGE_ROOT "/usr", "quorvel", "org.quorvel.Quorvel", "Events Demo"},
};

// The value of a key in the [Desktop Entry] group of a desktop file.
std::string DesktopEntryValue(const std::filesystem::path& file, const std::string& key)
{
    std::ifstream in(file);
    if (!in) throw DesktopError("cannot read " + file.string());
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    throw DesktopError(file.string() + " has no " + key + " key");
}

// The class half of WM_CLASS, whose value xprop writes as "instance", "class".
std::string WindowClass(const DesktopSession& session, WindowId window)
{
    const std::string source = "WM_CLASS of " + HexId(window);
    const std::optional<std::string> value =
        xoutput::PropertyValue(session.Query({"xprop", "-id", HexId(window), "WM_CLASS"}), "WM_CLASS", source);
    const std::size_t separator = value ? value->find("\", \"") : std::string::npos;
    if (separator == std::string::npos) throw DesktopError(source + " is not two quoted names: " + value.value_or(""));
    return xoutput::QuotedText(value->substr(separator + 3), source);
}

// The images of _NET_WM_ICON: each is its width, its height, then its pixels as ARGB numbers.
std::vector<QImage> WindowIcons(const DesktopSession& session, WindowId window)
{
    const std::string source = "_NET_WM_ICON of " + HexId(window);
    // Read whole: the four sizes hold 87 040 pixels, more than xprop shows by default.
    const std::optional<std::string> value = xoutput::PropertyValue(
        session.Query({"xprop", "-len", "1000000", "-id", HexId(window), "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"}),
        "_NET_WM_ICON", source);
    if (!value) throw DesktopError(source + " is not set");
    const std::vector<long> numbers = xoutput::Numbers(*value, source);
    std::vector<QImage> icons;
    for (std::size_t at = 0; at + 2 <= numbers.size();) {
        const int width = static_cast<int>(numbers[at]);
        const int height = static_cast<int>(numbers[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || numbers.size() - at < std::size_t(width) * std::size_t(height))
            throw DesktopError(source + " is cut short in an image of " + std::to_string(width) + " x " +
                               std::to_string(height));
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.setPixel(x, y, static_cast<QRgb>(numbers[at++]));
        icons.push_back(image);
    }
    return icons;
}

// A window takes its two larger icons once it has painted, a moment after it maps: they are read
// once all four are there, or as they are after a few seconds.
std::vector<QImage> EveryWindowIcon(const DesktopSession& session, WindowId window)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        std::vector<QImage> icons = WindowIcons(session, window);
        if (icons.size() >= 4 || std::chrono::steady_clock::now() > deadline) return icons;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

class InstalledProgramTest : public testing::TestWithParam<InstalledProgram> {
protected:
    void SetUp() override
    {
        if (const std::string missing = MissingTools(); !missing.empty())
            GTEST_SKIP() << "needs a real desktop, but these are not installed: " << missing;
        FSession = std::make_unique<DesktopSession>();
        FProgram = &FSession->Start(GetParam().Root / "bin" / GetParam().Program);
        FWindow = FSession->FindWindow(GetParam().Caption);
    }

    void TearDown() override
    {
        if (HasFailure() && FProgram) std::cerr << GetParam().Program << " wrote:\n" << FProgram->Log() << "\n";
    }

    std::filesystem::path Share() const { return GetParam().Root / "share"; }

    std::unique_ptr<DesktopSession> FSession;
    ChildProcess* FProgram = nullptr;
    WindowId FWindow = 0;
};

// A quoted text property of the window, such as the desktop file it names.
std::string TextProperty(const DesktopSession& session, WindowId window, const std::string& property)
{
    const std::string source = property + " of " + HexId(window);
    const std::optional<std::string> value =
        xoutput::PropertyValue(session.Query({"xprop", "-id", HexId(window), property}), property, source);
    if (!value) throw DesktopError(source + " is not set");
    return xoutput::QuotedText(*value, source);
}

// The desktop finds a window's entry by the desktop file that the window names, or by its class.
TEST_P(InstalledProgramTest, ItsWindowNamesItsDesktopEntry)
{
    const std::filesystem::path entry = Share() / "applications" / (std::string(GetParam().Id) + ".desktop");
    ASSERT_TRUE(std::filesystem::exists(entry)) << entry;
    for (const char* property : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"})
        EXPECT_EQ(TextProperty(*FSession, FWindow, property), GetParam().Id) << property;
    EXPECT_EQ(WindowClass(*FSession, FWindow), DesktopEntryValue(entry, "StartupWMClass"));
    EXPECT_EQ(DesktopEntryValue(entry, "StartupWMClass"), GetParam().Id);
    EXPECT_EQ(DesktopEntryValue(entry, "Icon"), GetParam().Id);
    EXPECT_EQ(DesktopEntryValue(entry, "Exec"), GetParam().Program);
}

// A title bar or task bar at twice the scale picks the 64-pixel image; each must be the installed
// theme icon of its size, which the install tree's check shows is the art scaled by whole pixels.
// Quorvel's window takes its icon from its layout, Nothing's from the application (MAINICON).
TEST_P(InstalledProgramTest, ItsWindowIconComesInEveryThemeSize)
{
    const std::vector<QImage> icons = EveryWindowIcon(*FSession, FWindow);
    std::vector<int> sides;
    for (const QImage& icon : icons) sides.push_back(icon.width() == icon.height() ? icon.width() : -1);
    ASSERT_EQ(sides, (std::vector<int>{32, 64, 128, 256}));
    for (const QImage& icon : icons) {
        const int side = icon.width();
        const std::filesystem::path png = Share() / "icons/hicolor" /
                                          (std::to_string(side) + "x" + std::to_string(side)) / "apps" /
                                          (std::string(GetParam().Id) + ".png");
        const QImage installed(QString::fromStdString(png.string()));
        ASSERT_FALSE(installed.isNull()) << "cannot read " << png;
        EXPECT_EQ(icon, installed.convertToFormat(QImage::Format_ARGB32))
            << "the " << side << "-pixel window icon differs from " << png;
    }
}

TEST_P(InstalledProgramTest, ClosingTheWindowEndsItCleanly)
{
    FSession->Close(FWindow);
    EXPECT_EQ(FProgram->WaitForExit(), ExitStatus::Code(0)) << FProgram->Log();
}

INSTANTIATE_TEST_SUITE_P(, InstalledProgramTest, testing::ValuesIn(Programs));

}  // namespace
