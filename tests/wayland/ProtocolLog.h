#pragma once
// The Wayland protocol log that a client writes to standard error under WAYLAND_DEBUG=1: one
// line per message, requests marked "->", and what in it is no message at all (a warning).

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace wayland {

struct Message {
    bool Request = false;   // sent by the client, rather than an event it received
    std::string Interface;  // "xdg_toplevel"
    unsigned Id = 0;        // the object's id, 14 in xdg_toplevel@14
    std::string Name;       // "set_app_id"
    std::string Arguments;  // as printed: "\"org.quorvel.Quorvel\"", "1024, 608, array[4]"
};

struct ProtocolLog {
    std::vector<Message> Messages;
    std::vector<std::string> OtherLines;  // every line that is not a protocol message
};

ProtocolLog ReadProtocolLog(std::string_view text);
// How much the log holds, for the message of a wait that ran out.
std::ostream& operator<<(std::ostream& out, const ProtocolLog& log);

// The arguments of the first message of this interface and name, or nothing.
std::optional<std::string> FirstArguments(const ProtocolLog& log, std::string_view interface, std::string_view name);
// Where the first such message is in the log, or the number of messages when there is none.
std::size_t FirstIndex(const ProtocolLog& log, std::string_view interface, std::string_view name);

// A size argument pair "W, H" at the start of the arguments (configure, set_window_geometry's
// last two).
struct Size {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};
Size LeadingSize(std::string_view arguments);
Size TrailingSize(std::string_view arguments);

}  // namespace wayland
