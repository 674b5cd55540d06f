#pragma once
// Part of event delivery (see EventDelivery.h): the answers of an input method of its own process
// (ibus, fcitx5) that a click waits for. The toolkit hands the input method each key and delivers
// it, or what it composed, only once the answer has come; an answer that came after a click would
// deliver its key where the click moved the focus. So a click first waits for the answers to the
// keys typed before it and delivers them at once, while the focus is still where they were typed.

#include <cstddef>
#include <optional>
#include <vector>

class QObject;

namespace EventDelivery {

// The input method's calls whose answers have not been handled yet.
std::vector<const QObject*> UnhandledCalls();
// A click arrives: the answers still to come to the keys typed before it are awaited, for a while
// at most, and delivered. Those keys are the oldest `keysBefore` calls', where the desktop's own
// events tell (X11); else all the calls made before the click is delivered (Wayland, where keys
// that reach the program together with the click count as typed before it).
void DeliverPendingAnswers(std::optional<std::size_t> keysBefore);
// Around the handling of each answer. What an answer that the click waits for lets through is
// delivered at once, while all else that the desktop sends meanwhile (keys typed after the click
// among it) waits its turn behind the click; AnswerHandled tells whether it was so.
void AnswerArriving(QObject* answer);
bool AnswerHandled();

}  // namespace EventDelivery
