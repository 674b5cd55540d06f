// Every line of the memos stands as tall as any other, those with control pictures too, whatever
// the display's scale: the pictures come in a larger face than the text, whose own height would
// make their lines taller, and the lines would no longer be evenly spaced.

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <string>
#include <vector>

#include "DemoFixture.h"

namespace {

// The lines, each after its reason: one of plain text first, whose height every other must have.
const char* const Shown[] = {
    "CLICK on a TButton",           // plain text
    "KEY PRESS [ \r ] in a TMemo",  // a picture among the text, as Return is logged
    "\r",                           // a picture alone
    " ",                            // the separator
    "\x1B\b\t\x7F",                 // pictures only, of letters that reach below the line
    "gjpqy \r gjpqy",               // text that reaches below the line beside a picture
};

// The height of every line of the memo's layout, in the editor's own pixels.
std::vector<double> LineHeights(TMemo* memo)
{
    std::vector<double> heights;
    for (QTextBlock block = memo->Editor()->document()->begin(); block.isValid(); block = block.next())
        for (int i = 0; i < block.layout()->lineCount(); ++i) heights.push_back(block.layout()->lineAt(i).height());
    return heights;
}

class DemoLineHeights : public DemoWindow, public testing::WithParamInterface<const char*> {};

TEST_P(DemoLineHeights, EveryLineIsAsTallAsOneOfPlainText)
{
    auto* memo = static_cast<TMemo*>(Control(GetParam()));
    memo->Lines()->Clear();
    for (const char* line : Shown) memo->Lines()->Add(line);
    QCoreApplication::sendPostedEvents();  // the lines reach the editor
    const std::vector<double> heights = LineHeights(memo);
    ASSERT_EQ(heights.size(), std::size(Shown)) << "the memo wraps a line, or has not laid one out";
    for (std::size_t i = 1; i < heights.size(); ++i)
        EXPECT_EQ(heights[i], heights[0]) << "line " << i << " in " << GetParam() << " at QT_SCALE_FACTOR "
                                          << qEnvironmentVariable("QT_SCALE_FACTOR", "1").toStdString();
}

INSTANTIATE_TEST_SUITE_P(DemoWindow, DemoLineHeights, testing::Values("Memo1", "txtMemo"),
                         [](const auto& info) { return std::string(info.param); });

// The same lines at each scale of the display, each in a run of this program of its own: the
// toolkit reads the scale once, as it starts.
TEST(DemoLineHeightsAtScales, AreEvenAtEveryScale)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) GTEST_SKIP() << "this run is one of the scales";
    for (const char* scale : {"1", "1.5", "2"}) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_SCALE_FACTOR", scale);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DemoWindow/DemoLineHeights.*"});
        ASSERT_TRUE(run.waitForFinished(60000)) << "at scale " << scale;
        EXPECT_EQ(run.exitCode(), 0) << "at scale " << scale << ":\n" << run.readAll().toStdString();
    }
}

}  // namespace
