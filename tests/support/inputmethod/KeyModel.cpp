/*
 * Replays a log of ENTER, KEY DOWN, KEY UP and KEY PRESS lines in one pass, tracking the control
 * entered last, and returns a message at the first mismatch. The key totals and the memo's text
 * are compared only after the whole log is read.
 */
#include "support/inputmethod/KeyModel.h"

#include <cstdlib>

namespace inputmethod {

unsigned RandomSeed(unsigned fixed)
{
    const char* given = std::getenv("QUORVEL_RANDOM_SEED");
    return given && *given ? unsigned(std::strtoul(given, nullptr, 10)) : fixed;
}

std::string BrokenKeyModel(const std::vector<std::string>& log, const std::string& memoText)
{
    int down = 0, up = 0, tabs = 0;
    std::string entered, pressedInMemo, previous;
    for (const std::string& line : log) {
        if (line == " ") continue;
        // A KEY UP straight after an ENTER is a Tab whose press was not logged; it is counted to
        // balance the totals below.
        if (line.starts_with("KEY UP in a ") && previous.starts_with("ENTER in a ")) ++tabs;
        previous = line;
        if (line.starts_with("ENTER in a ")) entered = line.substr(11);
        if (line.starts_with("KEY DOWN in a ")) {
            ++down;
            if (line.substr(14) != entered)
                return "a key went down in a " + line.substr(14) + " while the " + entered + " had the focus";
        }
        if (line.starts_with("KEY UP in a ")) ++up;
        if (line.starts_with("KEY PRESS [ ")) {
            const std::size_t end = line.rfind(" ] in a ");
            const std::string in = line.substr(end + 8);
            if (in != entered) return "a character reached a " + in + " while the " + entered + " had the focus";
            if (in == "TMemo") pressedInMemo += line.substr(12, end - 12);
        }
    }
    if (down + tabs != up)
        return std::to_string(down) + " keys went down and " + std::to_string(up) + " went up, with " +
               std::to_string(tabs) + " Tabs";
    // The memo's text must be a subsequence of what was pressed: "ac" fits "abc" (found at 0, then
    // 2), but "ca" fails, as nothing follows the c.
    std::size_t next = 0;
    for (const char character : memoText) {
        next = pressedInMemo.find(character, next);
        if (next == std::string::npos)
            return "the memo box holds \"" + memoText + "\" but heard only \"" + pressedInMemo + "\" pressed";
        ++next;
    }
    return "";
}

}  // namespace inputmethod
