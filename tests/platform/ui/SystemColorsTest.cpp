// Whatever follows the desktop's colours is told of each change of the application's palette,
// once, in the order in which the followers started; one that stopped, or went, is told no more.

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/SystemColors.h"

namespace {

class SystemColors : public testing::Test {
protected:
    ~SystemColors() override
    {
        QApplication::setPalette(FOriginal);
        QCoreApplication::sendPostedEvents();
    }

    // A change of the palette, as a switch of the desktop's colour scheme makes; the toolkit tells
    // the windows of it through the event loop.
    void ChangePalette()
    {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Window,
                         palette.color(QPalette::Window) == Qt::darkBlue ? Qt::darkRed : Qt::darkBlue);
        QApplication::setPalette(palette);
        QCoreApplication::sendPostedEvents();
    }
    std::unique_ptr<SystemColorsFollower> Follower(char name)
    {
        return std::make_unique<SystemColorsFollower>([this, name] { Told += name; });
    }

    std::string Told;

private:
    const QPalette FOriginal = QApplication::palette();
};

TEST_F(SystemColors, EachFollowerIsToldOnceInTheOrderInWhichItStarted)
{
    auto b = Follower('b'), a = Follower('a'), unstarted = Follower('x');
    b->Start();
    a->Start();
    b->Start();  // following already
    ChangePalette();
    EXPECT_EQ(Told, "ba");
    ChangePalette();
    EXPECT_EQ(Told, "baba");
}

TEST_F(SystemColors, AFollowerThatStoppedOrWentIsToldNoMore)
{
    auto first = Follower('1'), middle = Follower('2'), last = Follower('3');
    first->Start();
    middle->Start();
    last->Start();
    middle->Stop();
    ChangePalette();
    EXPECT_EQ(Told, "13");

    last.reset();
    middle->Start();  // starts again, now after the first
    ChangePalette();
    EXPECT_EQ(Told, "1312");

    first.reset();
    middle.reset();
    ChangePalette();
    EXPECT_EQ(Told, "1312");
}

}  // namespace
