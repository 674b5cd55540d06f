// Each control shows its own pointer, never its parent's, though a widget that would show the
// same through its parent is left to do so: it keeps its own once the parent's pointer changes,
// once it moves to a parent with another, and once it leaves its parent.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"

namespace {

// A window with a panel in it, and in the panel a button and a panel with a button of its own:
// all of them in the arrow, the window's too, so that every widget could show its parent's.
struct Controls {
    template <class T> T* In(TWinControl* parent) const
    {
        auto* control = new T(Window.get());
        control->SetParent(parent);
        return control;
    }

    std::unique_ptr<TForm> Window{new TForm(nullptr)};
    TPanel* Panel = In<TPanel>(Window.get());
    TPanel* Inner = In<TPanel>(Panel);
    TButton* Button = In<TButton>(Panel);
    TButton* InInner = In<TButton>(Inner);
};

TEST(ControlPointer, AControlKeepsItsOwnPointerWhateverHappensAroundIt)
{
    struct Case {
        const char* What;
        std::function<void(Controls&)> Change;
    };
    const Case cases[] = {
        {"its parent's pointer changes", [](Controls& c) { c.Panel->SetCursor(crCross); }},
        {"its window's pointer changes", [](Controls& c) { c.Window->SetCursor(crCross); }},
        {"it moves to a parent with another pointer",
         [](Controls& c) {
             auto* other = c.In<TPanel>(c.Window.get());
             other->SetCursor(crHandPoint);
             c.Button->SetParent(other);
             c.InInner->SetParent(other);
         }},
        {"it leaves its parent, whose pointer is another",
         [](Controls& c) {
             c.Panel->SetCursor(crCross);
             c.Button->SetParent(nullptr);
         }},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.What);
        Controls c;
        change.Change(c);
        EXPECT_EQ(c.Button->Widget()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(c.InInner->Widget()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(c.Inner->Widget()->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST(ControlPointer, AControlShowsThePointerItIsGivenAndThoseInsideKeepTheirs)
{
    Controls c;
    c.Panel->SetCursor(crHandPoint);
    c.Inner->SetCursor(crIBeam);
    EXPECT_EQ(c.Panel->Widget()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(c.Inner->Widget()->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(c.Button->Widget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(c.InInner->Widget()->cursor().shape(), Qt::ArrowCursor);
    c.Inner->SetCursor(crDefault);
    EXPECT_EQ(c.Inner->Widget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(c.InInner->Widget()->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
