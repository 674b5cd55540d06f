// Keys that an input method of its own process answers on X11, as the toolkit's module does it:
// the X server's key is noted first, the module asks the input method, and the answer comes later
// as a D-Bus reply; a key that the answer lets through the module passes on through the toolkit's
// queue of the desktop's events, or at once while a click waits for the answers. Answers read
// together are handled together, ahead of that queue.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusError>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "DeliveryFixture.h"

namespace {

constexpr std::uint8_t LetterI = 31;  // the X key code of I on a US keyboard

// What the X server reports as the key goes down or up.
void ReportedByXServer(bool press, std::uint32_t time)
{
    xcb_key_press_event_t event{};
    event.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    event.detail = LetterI;
    event.time = time;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
}

struct AnswerCase {
    const char* Name;
    bool PressLetThrough;
    bool ReleaseLetThrough;
    bool AtOnce;  // what is let through is delivered as the answer is handled, not queued
    Notes Heard;
};

void PrintTo(const AnswerCase& answers, std::ostream* out) { *out << answers.Name; }

class InputMethodAnswers : public Delivery, public testing::WithParamInterface<AnswerCase> {
protected:
    // The input method's reply about one key, and the module's handling of it. What the reply says
    // is for the module alone (delivery sees only that it came): a key let through goes to the
    // toolkit as the X server's key did, with no time of its own.
    void Answer(QEvent::Type type, bool letThrough)
    {
        const bool atOnce = GetParam().AtOnce;
        auto* reply =
            new QDBusPendingCallWatcher(QDBusPendingCall::fromError(QDBusError(QDBusError::Other, "")), &FModule);
        if (!letThrough) return;
        QWindow* window = Window->Widget()->windowHandle();
        QObject::connect(reply, &QDBusPendingCallWatcher::finished, [window, type, atOnce] {
            const QString text = type == QEvent::KeyPress ? QStringLiteral("i") : QString();
            QWindowSystemInterface::setSynchronousWindowSystemEvents(atOnce);
            QWindowSystemInterface::handleExtendedKeyEvent(window, 0, type, Qt::Key_I, Qt::NoModifier, LetterI, 'i', 0,
                                                           text);
            QWindowSystemInterface::setSynchronousWindowSystemEvents(false);
        });
    }

    QPlatformInputContext FModule;  // the toolkit's module, which owns its replies
};

// A key that the input method took is heard going down and up as taken; one that it let through
// is heard as itself, once, in its place: not taken first and then again as the toolkit delivers it.
TEST_P(InputMethodAnswers, EachKeyIsHeardOnceAsTakenOrAsItArrives)
{
    ReportedByXServer(true, 1000);
    ReportedByXServer(false, 1050);
    Answer(QEvent::KeyPress, GetParam().PressLetThrough);
    Answer(QEvent::KeyRelease, GetParam().ReleaseLetThrough);
    // The replies and all that they set off first, while the keys passed on wait in the queue, as
    // they may when replies come together; then the queue.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 100);
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_EQ(Window->Noted, GetParam().Heard);
}

const AnswerCase AnswerCases[] = {
    {"BothTaken", false, false, false, {"KEY DOWN Memo1 229", "KEY UP Memo1 229"}},
    {"ReleaseLetThrough", false, true, false, {"KEY DOWN Memo1 229", "KEY UP Memo1 73"}},
    {"BothLetThrough", true, true, false, {"KEY DOWN Memo1 73", "KEY PRESS Memo1 i", "KEY UP Memo1 73"}},
    {"ReleaseLetThroughAtOnce", false, true, true, {"KEY DOWN Memo1 229", "KEY UP Memo1 73"}},
    {"BothLetThroughAtOnce", true, true, true, {"KEY DOWN Memo1 73", "KEY PRESS Memo1 i", "KEY UP Memo1 73"}},
};

INSTANTIATE_TEST_SUITE_P(Answers, InputMethodAnswers, testing::ValuesIn(AnswerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.Name); });

}  // namespace
