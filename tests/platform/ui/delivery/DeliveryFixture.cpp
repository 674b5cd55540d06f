/*
 * Brings each test to the same start, the window active, Memo1 focused and nothing noted, then
 * turns clicks and keys into Qt test events on the widgets that take them.
 */
#include "DeliveryFixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include "platform/core/Exceptions.h"

void TNotingHost::HandleException(const Exception& E) { Shown.push_back(E.Message().str()); }

void TNotingHost::AbandonRun(std::exception_ptr) { ++Abandoned; }

void Delivery::SetUp()
{
    Window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window->Widget())) << "the window never became active";
    Window->Memo1->SetFocus();
    ASSERT_EQ(Window->ActiveControl(), Window->Memo1);
    // Tests compare the whole list, so whatever showing and focusing noted must go.
    Window->Noted.clear();
}

void Delivery::Click(TControl* control, const QPoint& at)
{
    // A memo's text is in its viewport, where the mouse reaches it.
    QWidget* target = control->Widget();
    if (auto* memo = dynamic_cast<TMemo*>(control)) target = memo->Editor()->viewport();
    // For a memo the point moves into the viewport's coordinates; otherwise both widgets are the
    // same and it stays unchanged.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(control->Widget(), at));
}

void Delivery::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* before = QApplication::focusWidget();
    ASSERT_NE(before, nullptr) << "no widget has the focus to take the key";
    QTest::keyPress(before, key, modifiers);
    // Asked again because the press may move the focus: Tab pressed in Memo1 is released in Memo2.
    QWidget* after = QApplication::focusWidget();
    ASSERT_NE(after, nullptr) << "the focus was lost while the key was down";
    QTest::keyRelease(after, key, modifiers);
}
