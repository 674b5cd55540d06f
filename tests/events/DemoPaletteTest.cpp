// A switch of the desktop's palette while the events window is shown: every control that shows a
// system colour takes its new value, and one given a colour of its own keeps that.

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

#include "DemoFixture.h"

namespace {

// A dark scheme, unlike the light one that the tests start with in every role the controls use.
QPalette DarkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x34));
    palette.setColor(QPalette::Button, QColor(0x3a, 0x40, 0x48));
    palette.setColor(QPalette::Base, QColor(0x1c, 0x1e, 0x22));
    palette.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    palette.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    palette.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    palette.setColor(QPalette::Light, QColor(0x60, 0x68, 0x70));
    palette.setColor(QPalette::Dark, QColor(0x10, 0x10, 0x14));
    return palette;
}

// The colour that covers most of the control in a grab of the whole window: the face behind its
// caption, box or text.
QRgb BackgroundOf(const QImage& window, TControl* control)
{
    QWidget* widget = control->Widget();
    const QPoint origin = widget->mapTo(Form1->Widget(), QPoint(0, 0)) * window.devicePixelRatio();
    const QSize size = widget->size() * window.devicePixelRatio();
    std::map<QRgb, int> counts;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) ++counts[window.pixel(origin.x() + x, origin.y() + y)];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

class DemoPalette : public DemoWindow {
protected:
    void TearDown() override
    {
        QApplication::setPalette(FOriginal);
        DemoWindow::TearDown();
    }

    // Switches the application's palette as a desktop's colour scheme change does, and grabs the
    // window once it has painted with it.
    QImage SwitchToDark()
    {
        QApplication::setPalette(DarkPalette());
        QCoreApplication::processEvents();
        return Form1->Widget()->grab().toImage();
    }

    QPalette FOriginal = QApplication::palette();
};

std::string Name(QRgb colour) { return QColor(colour).name().toStdString(); }

TEST_F(DemoPalette, TheFaceBehindThePanelAndEachButtonIsTheNewOne)
{
    const QImage window = SwitchToDark();
    const QRgb face = DarkPalette().color(QPalette::Button).rgb();
    for (const char* name : {"Panel1", "CheckBox1", "RadioButton1", "RadioButton2", "RadioButton3"})
        EXPECT_EQ(Name(BackgroundOf(window, Control(name))), Name(face)) << "behind " << name;
    const QRgb textFace = DarkPalette().color(QPalette::Base).rgb();
    for (const char* name : {"Memo1", "txtMemo"})
        EXPECT_EQ(Name(BackgroundOf(window, Control(name))), Name(textFace)) << "behind the text of " << name;
}

TEST_F(DemoPalette, AColourOfTheControlsOwnStays)
{
    const TColor green = 0x00C000;
    Form1->CheckBox1->SetColor(green);
    Form1->txtMemo->SetColor(clWhite);
    const QImage window = SwitchToDark();
    EXPECT_EQ(Name(BackgroundOf(window, Form1->CheckBox1)), Name(ToQColor(green).rgb()));
    EXPECT_EQ(Name(BackgroundOf(window, Form1->txtMemo)), Name(QColor(Qt::white).rgb()));
    // Its neighbours still follow the switch.
    EXPECT_EQ(Name(BackgroundOf(window, Form1->RadioButton1)), Name(DarkPalette().color(QPalette::Button).rgb()));
}

}  // namespace
