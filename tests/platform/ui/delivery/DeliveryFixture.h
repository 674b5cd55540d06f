#pragma once
// The tests' own small window, shown and active, on an event delivery made afresh, with a host
// that notes the Exceptions that handlers raise; and the input that a person gives it, sent where
// a real mouse or keyboard would send it. Delivery's rules are tested here against the library
// alone, without a module's window.

#include <QCoreApplication>
#include <Qt>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ApplicationHost.h"
#include "platform/ui/delivery/EventDelivery.h"

#include "support/components/RecordingWindow.h"

class QPoint;

using Notes = std::vector<std::string>;

// The application's part for the windows: it notes what a handler raised, and nothing else.
class TNotingHost : public TApplicationHost {
public:
    void HandleException(const Exception& E) override;
    void AbandonRun(std::exception_ptr exception) override;
    void FormClosed(TCustomForm*) override {}
    void SetHint(const AnsiString&) override {}

    Notes Shown;  // the message of each Exception shown
    int Abandoned = 0;
};

class Delivery : public testing::Test {
protected:
    void SetUp() override;

    // A left click at the point, in the control's coordinates, on the widget that the mouse
    // reaches there.
    void Click(TControl* control, const QPoint& at);
    // A key pressed and released with the focus where it is; the release goes to whatever has
    // the focus after the press, as a real keyboard's does.
    static void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    TNotingHost Host;
    // Delivery made afresh for each test, before the window registers its controls with it and
    // gone after the window: nothing that an earlier test left in delivery reaches this one.
    TEventDelivery Fresh{*QCoreApplication::instance()};
    std::unique_ptr<TRecordingWindow> Window{new TRecordingWindow(nullptr)};
};
