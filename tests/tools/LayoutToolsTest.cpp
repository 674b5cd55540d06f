// The build's layout tools: LayoutCompiler puts the named files into a layout where it writes
// <@file> for binary data, and <Module>LayoutCheck reads the result into the module's window class
// as the program does at start. A bad layout stops the build with one line that names the source
// file and the place in it, however long the icon put into it; and every build tool, given a
// folder or a file that cannot be read, says so in one line and exits 1.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"

namespace {

const std::string Tools = QUORVEL_TOOLS_DIR;
const std::string Icon = QUORVEL_GENERATED_DIR "/flask.ico";

struct TRun {
    int Status = -1;
    std::string Error;  // all of standard error
};

// Runs the tool, under a limit on its address space where one is given.
TRun RunTool(const std::string& tool, const std::vector<std::string>& args, rlim_t addressSpace = RLIM_INFINITY)
{
    QStringList arguments;
    for (const std::string& arg : args) arguments << QString::fromStdString(arg);
    QProcess process;
    process.setChildProcessModifier([addressSpace] {
        const rlimit limit{addressSpace, addressSpace};
        setrlimit(RLIMIT_AS, &limit);
    });
    process.start(QString::fromStdString(Tools + "/" + tool), arguments);
    if (!process.waitForFinished(60000)) return {};
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128 + process.exitCode();
    return {status, process.readAllStandardError().toStdString()};
}

class LayoutTools : public testing::Test {
protected:
    std::string Path(const std::string& name) const
    {
        return Folder.filePath(QString::fromStdString(name)).toStdString();
    }

    // Compiles `text` as events/Test.layout, with the flask icon to embed, and checks it against
    // the window class of `module`: the one line of the tool that failed, or "" when both pass.
    TRun Build(const std::string& text, const std::string& module = "Demo",
               const std::vector<std::string>& embeds = {Icon})
    {
        WriteFile(Path("Test.layout"), text);
        std::vector<std::string> args = {Path("Test.layout"), "events/Test.layout", Path("TFORM1")};
        args.insert(args.end(), embeds.begin(), embeds.end());
        TRun compiled = RunTool("LayoutCompiler", args);
        if (compiled.Status != 0) return compiled;
        return RunTool(module + "LayoutCheck", {Path("TFORM1"), Path("TFORM1.checked")});
    }

    QTemporaryDir Folder;
};

// A component for each field of the events window, on one line.
const std::string DemoFields =
    "    Memo1 : TMemo { } Panel1 : TPanel { txtMemo : TMemo { } Button1 : TButton { } CheckBox1 : TCheckBox { } "
    "RadioButton1 : TRadioButton { } RadioButton2 : TRadioButton { } RadioButton3 : TRadioButton { } } "
    "MainMenu1 : TMainMenu { File1 : TMenuItem { Exut1 : TMenuItem { } } OtherMenu1 : TMenuItem { "
    "Menuchoice11 : TMenuItem { } Menuchoice21 : TMenuItem { } } }\n";

// The window of the events demo with its icon on line 3, so that every fault after it lies past
// the 25 lines that the icon once took, and its fields' components after the given ones.
std::string DemoWindow(const std::string& properties, const std::string& components = "",
                       const std::string& fields = DemoFields)
{
    return "Form1 : TForm1 {\n"
           "    Caption = \"Events Demo\"\n"
           "    Icon = <@flask.ico>    # the program's icon\n" +
           properties + "\n" + components + "\n" + fields + "}\n";
}

// The fields' components with one of them renamed.
std::string DemoFieldsWith(const std::string& from, const std::string& to)
{
    std::string fields = DemoFields;
    fields.replace(fields.find(from), from.size(), to);
    return fields;
}

// The text with each line ended by `end` in place of LF.
std::string WithLineEnds(std::string text, const std::string& end)
{
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += end.size())
        text.replace(at, 1, end);
    return text;
}

struct TBadLayout {
    const char* What;
    std::string Text;
    std::string Message;  // the one line, tool name included
};

TEST_F(LayoutTools, ABadLayoutStopsTheBuildWithOneLineNamingItsFileAndPlace)
{
    const std::string button = "    Button1 : TButton {\n";
    const TBadLayout cases[] = {
        // What only the real reader against the real classes finds
        {"out of range", DemoWindow("    Height = 2147483647"),
         "DemoLayoutCheck: layout events/Test.layout, line 4, column 14: 'Height' takes an integer from 0 to 32767, "
         "not 2147483647"},
        {"unknown handler", DemoWindow("", button + "        OnClick = NoSuchHandler\n    }"),
         "DemoLayoutCheck: layout events/Test.layout, line 6, column 19: TForm1 publishes no method 'NoSuchHandler'"},
        {"handler of another type", DemoWindow("", button + "        OnKeyDown = Button1Click\n    }"),
         "DemoLayoutCheck: layout events/Test.layout, line 6, column 21: Button1Click is a TNotifyEvent handler, but "
         "OnKeyDown is a TKeyEvent"},
        {"unknown class", DemoWindow("", "    Grid1 : TStringGrid { }"),
         "DemoLayoutCheck: layout events/Test.layout, line 5, column 5: class TStringGrid is not the class of any "
         "field of TForm1"},
        {"field of another class", DemoWindow("", "    Memo1 : TPanel { }"),
         "DemoLayoutCheck: layout events/Test.layout, line 5, column 5: field Memo1 of TForm1 is a TMemo, not a "
         "TPanel"},
        {"unknown property", DemoWindow("    Cursr = crCross"),
         "DemoLayoutCheck: layout events/Test.layout, line 4, column 5: TForm1 has no property 'Cursr'"},
        {"missing component", DemoWindow("    Menu = MainMenu2"),
         "DemoLayoutCheck: layout events/Test.layout, line 4, column 12: there is no component named 'MainMenu2'"},
        {"root of another class", "Form1 : TForm2 {\n}\n",
         "DemoLayoutCheck: layout events/Test.layout, line 1, column 1: the layout describes a TForm2, not a TForm1"},
        {"binary data for a string", DemoWindow("    Hint = <@flask.ico>"),
         "DemoLayoutCheck: layout events/Test.layout, line 4, column 12: 'Hint' takes a string, not binary data"},
        {"a field left unassigned: the log renamed", DemoWindow("", "", DemoFieldsWith("Memo1 :", "Memo7 :")),
         "DemoLayoutCheck: layout events/Test.layout, line 1, column 1: field Memo1 of TForm1 is a TMemo that the "
         "layout does not create: no component is named Memo1"},
        {"a field left unassigned: a menu item left out",
         DemoWindow("", "", DemoFieldsWith("Exut1 : TMenuItem { }", "")),
         "DemoLayoutCheck: layout events/Test.layout, line 1, column 1: field Exut1 of TForm1 is a TMenuItem that the "
         "layout does not create: no component is named Exut1"},
        {"a field given twice", DemoWindow("", "    Memo1 : TMemo { }"),
         "DemoLayoutCheck: layout events/Test.layout, line 6, column 5: Memo1: Memo1 (a TMemo) already has the name "
         "Memo1"},
        {"a field in another case given twice", DemoWindow("", "    memo1 : TMemo { }"),
         "DemoLayoutCheck: layout events/Test.layout, line 6, column 5: Memo1: memo1 (a TMemo) already has the name "
         "Memo1"},
        {"a component named like the window", DemoWindow("", "    Form1 : TButton { }"),
         "DemoLayoutCheck: layout events/Test.layout, line 5, column 5: a component cannot take the name Form1: the "
         "TForm1 itself has it"},
        {"a component named like a handler", DemoWindow("", "    Button1Click : TButton { }"),
         "DemoLayoutCheck: layout events/Test.layout, line 5, column 5: a component cannot take the name "
         "Button1Click: it names a handler of TForm1"},
        {"a component named like a handler in another case", DemoWindow("", "    exut1click : TMemo { }"),
         "DemoLayoutCheck: layout events/Test.layout, line 5, column 5: a component cannot take the name "
         "exut1click: it names a handler of TForm1"},
        {"a class that the other program's window has",
         "Form1 : TForm1 {\n    Caption = \"New Application\"\n    Button1 : TButton { }\n}\n",
         "NadaLayoutCheck: layout events/Test.layout, line 3, column 5: class TButton is not the class of any field "
         "of TForm1"},

        {"a 2 MB name", DemoWindow("    " + std::string(2000000, 'W') + " = 1"),
         "DemoLayoutCheck: layout events/Test.layout, line 4, column 5: TForm1 has no property '" +
             std::string(60, 'W') + "...' (cut after 60 of its 2000000 characters)"},

        // What the compiler finds, at the place in the source
        {"malformed after the icon", DemoWindow("    Width 300"),
         "LayoutCompiler: layout events/Test.layout, line 4, column 11: expected '=' after the property name Width, "
         "found '3'"},
        {"a path that leaves the generated files",
         "Form1 : TForm1 {\n    Caption = \"x\"\n    Icon = <@../../etc/hostname>\n}\n",
         "LayoutCompiler: layout events/Test.layout, line 3, column 12: <@../../etc/hostname> names no file that the "
         "build embeds in this layout (flask.ico)"},
        {"an empty embedding", "Form1 : TForm1 {\n    Icon = <@>\n}\n",
         "LayoutCompiler: layout events/Test.layout, line 2, column 12: <@> names no file"},
        {"an embedding without its end", "Form1 : TForm1 {\n    Icon = <@flask.ico\n}\n",
         "LayoutCompiler: layout events/Test.layout, line 2, column 12: '>' is missing after the file name in <@"},
        {"more on the embedding's line", "Form1 : TForm1 {\n    Icon = <@flask.ico> Caption = \"x\"\n}\n",
         "LayoutCompiler: layout events/Test.layout, line 2, column 25: only a comment may follow <@flask.ico> on "
         "its line"},
        {"a NUL in an embedded file's name", std::string("Form1 : TForm1 {\n    Icon = <@flask.ico\0x>\n}\n", 43),
         "LayoutCompiler: layout events/Test.layout, line 2, column 23: a file name in <@...> holds no control "
         "characters, found byte 0x00"},
        {"a character outside code page 1252", DemoWindow("    Hint = \"\xC4\x80\""),
         "LayoutCompiler: layout events/Test.layout, line 4, column 13: U+0100 in a string is not a character of code "
         "page 1252"},
        {"text that is not UTF-8", DemoWindow("    Hint = \"\xC3\x89vents D\xE9mo\""),
         "LayoutCompiler: layout events/Test.layout, line 4, column 21: byte 0xE9 in a string is not UTF-8"},
        {"lines ended by CR alone", WithLineEnds(DemoWindow("    Width 300"), "\r"),
         "LayoutCompiler: layout events/Test.layout, line 4, column 11: expected '=' after the property name Width, "
         "found '3'"},
        {"lines ended by CR alone, found by the check", WithLineEnds(DemoWindow("    Height = 2147483647"), "\r"),
         "DemoLayoutCheck: layout events/Test.layout, line 4, column 14: 'Height' takes an integer from 0 to 32767, "
         "not 2147483647"},
    };
    for (const TBadLayout& c : cases) {
        const std::string module = c.Message.starts_with("Nada") ? "Nada" : "Demo";
        const TRun run = Build(c.Text, module);
        EXPECT_EQ(run.Status, 1) << c.What;
        EXPECT_EQ(run.Error, c.Message + "\n") << c.What;
        EXPECT_FALSE(std::filesystem::exists(Path("TFORM1.checked"))) << c.What;
    }
}

TEST_F(LayoutTools, AGoodLayoutPassesWithItsIconOnTheLineThatNamedIt)
{
    const TRun run = Build(DemoWindow("    Height = 342"));
    ASSERT_EQ(run.Status, 0) << run.Error;
    EXPECT_EQ(run.Error, "");
    EXPECT_TRUE(std::filesystem::exists(Path("TFORM1.checked")));
    const std::string compiled = ReadFile(Path("TFORM1"));
    const std::string icon = ReadFile(Icon);
    std::string hex;
    for (char byte : icon) hex += Hex(static_cast<unsigned char>(byte), 2);
    EXPECT_EQ(compiled, "#source events/Test.layout\nForm1 : TForm1 {\n    Caption = \"Events Demo\"\n    Icon = <" +
                            hex + ">    # the program's icon\n    Height = 342\n\n" + DemoFields + "}\n");
}

// A layout is UTF-8, with its lines ended in any of the three ways.
TEST_F(LayoutTools, AGoodLayoutInUtf8PassesWithAnyLineEnds)
{
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const TRun run = Build(WithLineEnds(DemoWindow("    Hint = \"\xC3\x89vents D\xC3\xA9mo \xE2\x82\xAC\""), end));
        EXPECT_EQ(run.Status, 0) << run.Error;
        EXPECT_EQ(run.Error, "");
    }
}

// <@ is a file only where binary data stands: in a comment or a string it is text.
TEST_F(LayoutTools, AnEmbeddingMarkInACommentOrAStringIsText)
{
    const std::string text =
        "# an icon: <@../../etc/hostname>\nForm1 : TForm1 {\n"
        "    Caption = \"<@flask.ico>\"  # <@flask.ico>\n" +
        DemoFields + "}\n";
    const TRun run = Build(text, "Demo", {});
    ASSERT_EQ(run.Status, 0) << run.Error;
    EXPECT_EQ(ReadFile(Path("TFORM1")), "#source events/Test.layout\n" + text);
}

// Only the files that the build names may go in, however the layout names them.
TEST_F(LayoutTools, OnlyTheFilesThatTheBuildNamesGoIn)
{
    const TRun run = Build("Form1 : TForm1 {\n    Icon = <@flask.ico>\n}\n", "Demo", {});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Error,
              "LayoutCompiler: layout events/Test.layout, line 2, column 12: <@flask.ico> names no file "
              "that the build embeds in this layout (none)\n");
    WriteFile(Path("flask.ico"), "not an icon");
    const TRun bad = Build("Form1 : TForm1 {\n    Icon = <@flask.ico>\n}\n", "Demo", {Path("flask.ico")});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_TRUE(bad.Error.starts_with("DemoLayoutCheck: layout events/Test.layout, line 2, column 12: Icon: "))
        << bad.Error;
    const TRun gone = Build("Form1 : TForm1 {\n    Icon = <@missing.ico>\n}\n", "Demo", {Path("missing.ico")});
    EXPECT_EQ(gone.Error, "LayoutCompiler: layout events/Test.layout, line 2, column 12: cannot open " +
                              Path("missing.ico") + ": No such file or directory\n");
}

const std::string Endless = "it is longer than 64 MiB, the most that is read";

// Each tool, given a folder, a file that opens but does not read, or an output it cannot write:
// one line with the file and the cause, status 1. A folder once ended them with SIGABRT.
TEST_F(LayoutTools, EveryToolNamesAFileThatItCannotReadOrWriteAndExits1)
{
    const std::string folder = Folder.path().toStdString();
    const std::string unreadable = "/proc/self/mem";  // opens, and reading its first byte fails
    const std::string art = QUORVEL_SOURCE_DIR "/res/flask.art";
    const std::string version = QUORVEL_SOURCE_DIR "/res/version.txt";
    const std::string layout = QUORVEL_SOURCE_DIR "/blank/Nada.layout";
    const std::string out = Path("out");
    const std::string zeros = Path("zeros.layout");
    WriteFile(zeros, "Form1 : TForm1 {\n    Icon = <@zero>\n}\n");
    const struct {
        std::string Tool;
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {"LayoutCompiler", {folder, "x.layout", out}, "cannot read " + folder + ": Is a directory"},
        {"LayoutCompiler", {unreadable, "x.layout", out}, "cannot read /proc/self/mem: Input/output error"},
        {"LayoutCompiler", {layout, "x.layout", folder}, "cannot write " + folder + ": Is a directory"},
        {"VersionCompiler", {folder, out, Path("out.h")}, "cannot read " + folder + ": Is a directory"},
        {"VersionCompiler", {unreadable, out, Path("out.h")}, "cannot read /proc/self/mem: Input/output error"},
        {"VersionCompiler", {version, folder, Path("out.h")}, "cannot write " + folder + ": Is a directory"},
        {"IconCompiler", {folder, out}, "cannot read " + folder + ": Is a directory"},
        {"IconCompiler", {unreadable, out}, "cannot read /proc/self/mem: Input/output error"},
        {"IconCompiler", {art, folder}, "cannot write " + folder + ": Is a directory"},
        {"IconCompiler", {"--png", folder, out}, "cannot read " + folder + ": Is a directory"},
        {"IconThemeCompiler", {folder, out, "32"}, "cannot read " + folder + ": Is a directory"},
        {"IconThemeCompiler", {unreadable, out, "32"}, "cannot read /proc/self/mem: Input/output error"},
        {"IconThemeCompiler", {Icon, folder, "32"}, "cannot write " + folder + ": Is a directory"},
        {"IconSidesCompiler", {folder, out}, "cannot read " + folder + ": Is a directory"},
        {"IconSidesCompiler", {unreadable, out}, "cannot read /proc/self/mem: Input/output error"},
        {"IconSidesCompiler", {Icon, folder}, "cannot write " + folder + ": Is a directory"},
        {"DemoLayoutCheck", {folder, out}, "cannot read " + folder + ": Is a directory"},
        {"NadaLayoutCheck", {unreadable, out}, "cannot read /proc/self/mem: Input/output error"},
        // An endless input stops where no input of the build could reach.
        {"LayoutCompiler", {"/dev/zero", "x.layout", out}, "cannot read /dev/zero: " + Endless},
        {"LayoutCompiler",
         {zeros, "x.layout", out, "/dev/zero"},
         "layout x.layout, line 2, column 12: cannot read /dev/zero: " + Endless},
        {"VersionCompiler", {"/dev/zero", out, Path("out.h")}, "cannot read /dev/zero: " + Endless},
        {"IconCompiler", {"/dev/zero", out}, "cannot read /dev/zero: " + Endless},
        {"IconCompiler", {"--png", "/dev/zero", out}, "cannot read /dev/zero: " + Endless},
        {"IconThemeCompiler", {"/dev/zero", out, "32"}, "cannot read /dev/zero: " + Endless},
        {"IconThemeCompiler", {"--art", "/dev/zero", out, "16"}, "cannot read /dev/zero: " + Endless},
        {"IconSidesCompiler", {"/dev/zero", out}, "cannot read /dev/zero: " + Endless},
        {"DemoLayoutCheck", {"/dev/zero", out}, "cannot read /dev/zero: " + Endless},
        {"NadaLayoutCheck", {"/dev/zero", out}, "cannot read /dev/zero: " + Endless},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.Tool, c.Args);
        EXPECT_EQ(run.Status, 1) << c.Tool << " " << c.Args[0];
        EXPECT_EQ(run.Error, c.Tool + ": " + c.Message + "\n") << c.Tool << " " << c.Args[0];
    }
}

// The smallest limit on its address space, to a MiB, under which the tool starts and prints its
// usage.
rlim_t StartingAddressSpace(const std::string& tool)
{
    rlim_t fails = 0, starts = rlim_t{4} << 30;
    while (starts - fails > (rlim_t{1} << 20)) {
        const rlim_t middle = fails + (starts - fails) / 2;
        const TRun run = RunTool(tool, {}, middle);
        (run.Status == 1 || run.Status == 2) && run.Error.starts_with("usage:") ? starts = middle : fails = middle;
    }
    return starts;
}

// Under every limit on memory from one that leaves the running tool a little to one under which it
// reads an endless input up to its end, a tool says in one line that it ran out of memory or that
// the input is too long, naming the file, and exits 1. One once aborted (std::bad_alloc uncaught),
// the others printed "std::bad_alloc" alone.
TEST_F(LayoutTools, EveryToolOutOfMemoryOrGivenAnEndlessInputSaysSoInOneLineAndExits1)
{
    if (QUORVEL_SANITIZED) GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    const std::string out = Path("out");
    const struct {
        std::string Tool;
        std::vector<std::string> Args;
    } cases[] = {
        {"LayoutCompiler", {"/dev/zero", "x.layout", out}},
        {"VersionCompiler", {"/dev/zero", out, Path("out.h")}},
        {"IconCompiler", {"/dev/zero", out}},
        {"IconCompiler", {"--png", "/dev/zero", out}},
        {"IconThemeCompiler", {"/dev/zero", out, "32"}},
        {"IconThemeCompiler", {"--art", "/dev/zero", out, "16"}},
        {"IconSidesCompiler", {"/dev/zero", out}},
        {"DemoLayoutCheck", {"/dev/zero", out}},
        {"NadaLayoutCheck", {"/dev/zero", out}},
    };
    constexpr rlim_t step = rlim_t{8} << 20;
    for (const auto& c : cases) {
        const rlim_t start = StartingAddressSpace(c.Tool);
        int outOfMemory = 0;
        for (rlim_t limit = start + step;; limit += step) {
            const TRun run = RunTool(c.Tool, c.Args, limit);
            const std::string what = c.Tool + " under " + std::to_string(limit >> 20) + " MiB";
            EXPECT_EQ(run.Status, 1) << what;
            const bool memory = run.Error == c.Tool + ": /dev/zero: out of memory\n" ||
                                run.Error == c.Tool + ": cannot read /dev/zero: out of memory\n";
            if (memory) ++outOfMemory;
            else EXPECT_EQ(run.Error, c.Tool + ": cannot read /dev/zero: " + Endless + "\n") << what;
            if (!memory || limit > start + (rlim_t{1} << 30)) break;
        }
        EXPECT_GT(outOfMemory, 0) << c.Tool << " never ran out of memory";
    }
}

// Under every limit on memory from the least that the tool starts under to well above what its
// work takes, each tool given its real input either does its work, or says in one line that
// memory ran out, naming the file, and exits 1: never a crash inside the toolkit, whose font
// library once did so under the layout check.
TEST_F(LayoutTools, EveryToolUnderAnyLimitOnMemoryWorksOrSaysSoInOneLine)
{
    if (QUORVEL_SANITIZED) GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    const std::string generated = QUORVEL_GENERATED_DIR;
    const std::string out = Path("out");
    const struct {
        std::string Tool;
        std::vector<std::string> Args;  // the input first after any option
    } cases[] = {
        {"LayoutCompiler", {QUORVEL_SOURCE_DIR "/events/Demo.layout", "events/Demo.layout", out, Icon}},
        {"VersionCompiler", {QUORVEL_SOURCE_DIR "/res/version.txt", out, Path("out.h")}},
        {"IconCompiler", {QUORVEL_SOURCE_DIR "/res/flask.art", out}},
        {"IconCompiler", {"--png", QUORVEL_SOURCE_DIR "/res/flask.art", out}},
        {"IconThemeCompiler", {Icon, out, "256"}},
        {"IconThemeCompiler", {"--art", QUORVEL_SOURCE_DIR "/res/icons/flask-48.art", out, "48"}},
        {"IconSidesCompiler", {Icon, out}},
        {"DemoLayoutCheck", {generated + "/Quorvel/TFORM1", out}},
        {"NadaLayoutCheck", {generated + "/Nothing/TFORM1", out}},
    };
    constexpr rlim_t step = rlim_t{2} << 20;
    for (const auto& c : cases) {
        const std::string& input = c.Args[0].starts_with("--") ? c.Args[1] : c.Args[0];
        const rlim_t start = StartingAddressSpace(c.Tool);
        int worked = 0;
        for (rlim_t limit = start; worked < 2 && limit < start + (rlim_t{1} << 30); limit += step) {
            const TRun run = RunTool(c.Tool, c.Args, limit);
            const std::string what = c.Tool + " under " + std::to_string(limit >> 20) + " MiB";
            if (run.Status == 0) {
                EXPECT_EQ(run.Error, "") << what;
                ++worked;
                continue;
            }
            EXPECT_EQ(run.Status, 1) << what << ": " << run.Error;
            EXPECT_TRUE(run.Error == c.Tool + ": " + input + ": out of memory\n" ||
                        run.Error == c.Tool + ": cannot read " + input + ": out of memory\n")
                << what << ": " << run.Error;
        }
        EXPECT_EQ(worked, 2) << c.Tool << " never did its work";
    }
}

}  // namespace
