// What the pointer and the hints show: the crosshair only on the window's own surface, the hand
// over the button, each other control its usual pointer; hints are kept but never pop up.

#include <QMenu>
#include <QScrollBar>

#include <functional>
#include <string>

#include "DemoFixture.h"

namespace {

// The pointer tests move no mouse: they ask each widget for its cursor, which in Qt is the
// parent's when the widget has none of its own. A row pairs a widget with the shape it must
// report, and Where names it in a failure.
struct Pointer {
    std::string Where;
    // Called only when the row is checked, so the table holds no widget pointers.
    std::function<QWidget*()> Widget;
    Qt::CursorShape Shape;
};

TEST_F(DemoWindow, EachSurfaceShowsItsOwnPointer)
{
    const Pointer pointers[] = {
        {"the window's surface", [] { return Form1->ClientWidget(); }, Qt::CrossCursor},
        {"Button1", [] { return Form1->Button1->Widget(); }, Qt::PointingHandCursor},
        {"Panel1", [] { return Form1->Panel1->Widget(); }, Qt::ArrowCursor},
        {"CheckBox1", [] { return Form1->CheckBox1->Widget(); }, Qt::ArrowCursor},
        {"RadioButton1", [] { return Form1->RadioButton1->Widget(); }, Qt::ArrowCursor},
        {"RadioButton2", [] { return Form1->RadioButton2->Widget(); }, Qt::ArrowCursor},
        {"RadioButton3", [] { return Form1->RadioButton3->Widget(); }, Qt::ArrowCursor},
        {"the text of txtMemo", [] { return Form1->txtMemo->Editor()->viewport(); }, Qt::IBeamCursor},
        {"the scroll bar of txtMemo", [] { return Form1->txtMemo->Editor()->verticalScrollBar(); }, Qt::ArrowCursor},
        {"the text of the log", [] { return Form1->Memo1->Editor()->viewport(); }, Qt::IBeamCursor},
        {"the scroll bar of the log", [] { return Form1->Memo1->Editor()->verticalScrollBar(); }, Qt::ArrowCursor},
        {"the menu bar", [] { return static_cast<QWidget*>(Form1->MainMenu1->MenuBar()); }, Qt::ArrowCursor},
    };
    for (const Pointer& pointer : pointers)
        EXPECT_EQ(pointer.Widget()->cursor().shape(), pointer.Shape) << pointer.Where;
}

TEST_F(DemoWindow, NothingInsideTheWindowInheritsItsCrosshair)
{
    // The search is recursive, so viewports and scroll bars nested in a control are looked at too.
    for (QWidget* widget : Form1->Widget()->findChildren<QWidget*>()) {
        // The one surface that is meant to show the crosshair.
        if (widget == Form1->ClientWidget()) continue;
        EXPECT_NE(widget->cursor().shape(), Qt::CrossCursor)
            << widget->metaObject()->className() << " under " << widget->parentWidget()->metaObject()->className();
    }
}

TEST_F(DemoWindow, NoControlOrMenuHasATooltip)
{
    QList<QWidget*> widgets = Form1->Widget()->findChildren<QWidget*>();
    // findChildren leaves out the widget it is called on, so the window is added by hand, as are
    // the two top menus; one listed twice would only be checked twice.
    widgets << Form1->Widget() << Form1->File1->Action()->menu() << Form1->OtherMenu1->Action()->menu();
    for (QWidget* widget : widgets)
        EXPECT_TRUE(widget->toolTip().isEmpty())
            << widget->metaObject()->className() << ": " << widget->toolTip().toStdString();
    // An action with no tooltip of its own reports its text as one, so the menus must also keep
    // their items' tooltips switched off.
    for (TMenuItem* top : {Form1->File1, Form1->OtherMenu1})
        EXPECT_FALSE(top->Action()->menu()->toolTipsVisible()) << NameOf(top);
}

}  // namespace
