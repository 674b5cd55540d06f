#include "ManyControls.h"

#include <QFrame>
#include <QPushButton>

#include "PlainWindows.h"

DEFINE_CLASS(TManyControls)

namespace {

constexpr int ButtonsPerPanel = 7;
constexpr int ButtonSpacing = 80;

}  // namespace

std::string ManyControlsLayout(int controls)
{
    std::string text = "Window : TManyControls {\n";
    int made = 0;
    for (int panel = 1; made < controls; ++panel) {
        text += "  Panel" + std::to_string(panel) + " : TPanel { Top = " + std::to_string(panel) + "\n";
        ++made;
        for (int i = 0; i < ButtonsPerPanel && made < controls; ++i, ++made)
            text += "    Button" + std::to_string(made) + " : TButton { Left = " + std::to_string(i * ButtonSpacing) +
                    " TabOrder = " + std::to_string(i) + " Caption = \"Press\" }\n";
        text += "  }\n";
    }
    return text + "}\n";
}

// The panel's and the button's sizes are the controls' own defaults; the tab order is the order
// of creation, as the layout's tab orders give it. The window shows the font that a window of the
// library shows where its layout names none, as its controls do.
QWidget* BuildManyControlsInCode(int controls)
{
    auto* window = new QWidget;
    window->setFont(SansSerif(11));
    int made = 0;
    for (int panel = 1; made < controls; ++panel) {
        auto* frame = new QFrame(window);
        frame->setObjectName("Panel" + QString::number(panel));
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setGeometry(0, panel, 185, 41);
        ++made;
        for (int i = 0; i < ButtonsPerPanel && made < controls; ++i, ++made) {
            auto* button = new QPushButton("Press", frame);
            button->setObjectName("Button" + QString::number(made));
            button->setGeometry(i * ButtonSpacing, 0, 75, 25);
        }
    }
    return window;
}
