#pragma once
// The model of keys that random input through an input method is checked against, on X11 and on
// Wayland alike, and the seed of that input: fixed, or another given in QUORVEL_RANDOM_SEED.

#include <string>
#include <vector>

namespace inputmethod {

// The seed of the random sequence: QUORVEL_RANDOM_SEED's value where it is set, else `fixed`.
unsigned RandomSeed(unsigned fixed);

// Where the model of keys is broken in the events window's log, or "" where it holds: every key
// that goes down goes up, in the control that has the focus; each character is pressed in the
// control with the focus; and the memo box holds what was pressed in it, less what the input
// method took back (its postfix engines delete characters that they committed). A Tab that moves
// the focus is heard only going up, at once in the control it reached. The log and the memo's
// text in one encoding, either the code page or UTF-8.
std::string BrokenKeyModel(const std::vector<std::string>& log, const std::string& memoText);

}  // namespace inputmethod
