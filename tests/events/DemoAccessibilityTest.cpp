// What assistive technology is told of the events window while it runs: a panel's name follows
// its caption, and goes back to its component name when the caption is cleared.

#include <QAccessible>

#include <gtest/gtest.h>

#include "DemoFixture.h"

namespace {

std::string AccessibleName(TControl* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control->Widget());
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "(no interface)";
}

TEST_F(DemoWindow, APanelIsNamedByItsCaptionOrElseByItsComponentName)
{
    EXPECT_EQ(AccessibleName(Form1->Panel1), "Panel1");
    Form1->Panel1->SetCaption("&Samples");
    EXPECT_EQ(AccessibleName(Form1->Panel1), "Samples");
    Form1->Panel1->SetCaption("");
    EXPECT_EQ(AccessibleName(Form1->Panel1), "Panel1");
}

}  // namespace
