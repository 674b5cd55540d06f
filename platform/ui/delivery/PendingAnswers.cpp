#include "platform/ui/delivery/PendingAnswers.h"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/ui/delivery/DeliveryState.h"

namespace EventDelivery {
namespace {

using namespace std::chrono_literals;

// How long a click waits at most: an input method that answers no sooner is hung, or still
// starting, and its keys go where the toolkit puts them.
constexpr auto AnswerTimeout = 2s;
// An answer reaches the input method's module through the toolkit's queue of calls, where the
// bus's thread may put it a moment after marking its call finished.
constexpr int MostPasses = 4;
// The module frees each call soon after its answer: the record of answers handled is cleared of
// those freed once it holds this many.
constexpr std::size_t FreedAnswersCheckedAfter = 32;

// The answers handled already whose calls the input method's module has not freed yet.
void ForgetFreedAnswers()
{
    auto& arrived = State().Composing.ArrivedAnswers;
    arrived.erase(std::remove(arrived.begin(), arrived.end(), nullptr), arrived.end());
}

// The input method's calls whose answers have not been handled yet, as its module keeps them.
QList<QDBusPendingCallWatcher*> PendingCalls()
{
    const QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    const QPlatformInputContext* context = integration ? integration->inputContext() : nullptr;
    if (!context) return {};
    QList<QDBusPendingCallWatcher*> calls = context->findChildren<QDBusPendingCallWatcher*>();
    ForgetFreedAnswers();
    const auto& arrived = State().Composing.ArrivedAnswers;
    calls.removeIf([&](QDBusPendingCallWatcher* call) {
        return std::find(arrived.begin(), arrived.end(), call) != arrived.end();
    });
    return calls;
}

// The answers come on the bus's own thread, which marks each call finished.
void AwaitAnswers(const QList<QDBusPendingCallWatcher*>& calls)
{
    const QDeadlineTimer deadline(AnswerTimeout);
    for (const QDBusPendingCallWatcher* call : calls)
        while (!call->isFinished() && !deadline.hasExpired()) std::this_thread::sleep_for(1ms);
}

// The calls for the keys typed before the click, of those pending, oldest first.
QList<QDBusPendingCallWatcher*> CallsBeforeClick(std::optional<std::size_t> keysBefore)
{
    const QList<QDBusPendingCallWatcher*> calls = PendingCalls();
    return keysBefore ? calls.mid(0, qsizetype(*keysBefore)) : calls;
}

}  // namespace

std::vector<const QObject*> UnhandledCalls()
{
    const QList<QDBusPendingCallWatcher*> calls = PendingCalls();
    return {calls.begin(), calls.end()};
}

void DeliverPendingAnswers(std::optional<std::size_t> keysBefore)
{
    const QList<QDBusPendingCallWatcher*> calls = CallsBeforeClick(keysBefore);
    if (calls.isEmpty()) return;
    // As the click came: keys typed since reach the program while the answers are delivered.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    AwaitAnswers(calls);
    // The answers, and the characters that the input method sent ahead of each, in their order;
    // those of keys typed after the click come after it, as the click does not wait for them.
    TComposing& composing = State().Composing;
    composing.AwaitedAnswers.assign(calls.begin(), calls.end());
    composing.HeldAtClick = held;
    for (int pass = 0; pass < MostPasses && CurrentState() && !composing.AwaitedAnswers.empty(); ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (!CurrentState()) return;
    composing.AwaitedAnswers.clear();
    composing.HeldAtClick.reset();
}

void AnswerArriving(QObject* answer)
{
    TComposing& composing = State().Composing;
    if (composing.ArrivedAnswers.size() >= FreedAnswersCheckedAfter) ForgetFreedAnswers();
    composing.ArrivedAnswers.emplace_back(answer);
    auto& awaited = composing.AwaitedAnswers;
    const auto found = std::find(awaited.begin(), awaited.end(), answer);
    if (found == awaited.end()) return;
    awaited.erase(found);
    // What the answer lets through the toolkit would queue behind the click.
    composing.DeliveringAnswer = true;
    composing.WasSynchronous = QWindowSystemInterfacePrivate::synchronousWindowSystemEvents;
    QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
}

bool AnswerHandled()
{
    TComposing& composing = State().Composing;
    if (!composing.DeliveringAnswer) return false;
    composing.DeliveringAnswer = false;
    QWindowSystemInterface::setSynchronousWindowSystemEvents(composing.WasSynchronous);
    return true;
}

}  // namespace EventDelivery
