/*
 * Turns the text of a Wayland debug log into a ProtocolLog and answers questions about it.
 * ReadProtocolLog offers each line to ReadMessage, which takes it apart from the front with a
 * LineReader and gives nothing at the first piece that does not fit; such a line is kept as an
 * ordinary one. Messages stay in the order of the text, so indexes from FirstIndex can be compared
 * to tell which came first. The size functions work on the argument text of a single message.
 */
#include "wayland/ProtocolLog.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace wayland {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// A line read from the front, a piece at a time; a piece that is not there takes nothing.
class LineReader {
public:
    // Keeps only a view, as do the pieces that TakeWhile returns, so the line must outlive them.
    explicit LineReader(std::string_view line) : FRest(line) {}

    std::string_view Rest() const { return FRest; }
    bool Take(std::string_view text)
    {
        if (!FRest.starts_with(text)) return false;
        FRest.remove_prefix(text.size());
        return true;
    }
    // The longest start whose characters all pass the test; empty when the first does not.
    std::string_view TakeWhile(bool (*passes)(char))
    {
        std::size_t length = 0;
        while (length < FRest.size() && passes(FRest[length])) ++length;
        const std::string_view taken = FRest.substr(0, length);
        FRest.remove_prefix(length);
        return taken;
    }
    // A name, or the bracketed text that stands for one the client does not know.
    std::string TakeName(std::string_view unknownStart)
    {
        // The bracket is taken only after the given start: "[event 0](0 fd, 8 byte)" gives "[event
        // 0]", while a plain name is read as a word even if "array[4]" follows later in the line.
        if (const std::size_t end = FRest.find(']'); FRest.starts_with(unknownStart) && end != std::string_view::npos) {
            const std::string name(FRest.substr(0, end + 1));
            FRest.remove_prefix(end + 1);
            return name;
        }
        return std::string(TakeWhile(IsWordCharacter));
    }

private:
    std::string_view FRest;
};

// "[1234567.890]  -> xdg_toplevel@14.set_app_id("org.quorvel.Quorvel")", the arrow only on
// requests; an event that arrives for an object already destroyed is printed as discarded, its
// interface and name unknown: "[1234567.890] discarded [unknown]@23.[event 0](0 fd, 8 byte)".
std::optional<Message> ReadMessage(std::string_view line)
{
    LineReader reader(line);
    if (!reader.Take("[")) return std::nullopt;
    reader.TakeWhile([](char c) { return c == ' '; });
    if (reader.TakeWhile(IsDigit).empty() || !reader.Take(".") || reader.TakeWhile(IsDigit).empty() ||
        !reader.Take("]"))
        return std::nullopt;
    // At least one blank must follow the time, or the line is no message.
    if (reader.TakeWhile([](char c) { return c == ' ' || c == '\t'; }).empty()) return std::nullopt;
    Message message;
    message.Request = reader.Take("-> ");
    // The result is ignored because the word is optional; when absent, nothing is taken.
    reader.Take("discarded ");
    message.Interface = reader.TakeName("[unknown]");
    if (message.Interface.empty() || !reader.Take("@")) return std::nullopt;
    const std::string_view id = reader.TakeWhile(IsDigit);
    if (id.empty() || !reader.Take(".")) return std::nullopt;
    message.Id = unsigned(std::stoul(std::string(id)));
    message.Name = reader.TakeName("[event ");
    // The last character must be the closing parenthesis. Looking at the end of the line, not for
    // the first ')', leaves a parenthesis inside a string argument intact.
    if (message.Name.empty() || !reader.Take("(") || !reader.Rest().ends_with(')')) return std::nullopt;
    message.Arguments = reader.Rest().substr(0, reader.Rest().size() - 1);
    return message;
}

// One number for each piece between commas, so positions are kept: "1024, 608, array[4]" gives
// 1024, 608, 0. Empty arguments give an empty list. A comma inside a string argument splits it
// into two pieces.
std::vector<int> Numbers(std::string_view arguments)
{
    std::vector<int> numbers;
    std::istringstream in{std::string(arguments)};
    for (std::string item; std::getline(in, item, ',');) {
        try {
            // stoi skips the blank after the comma. A number too large for int throws as well and
            // becomes 0.
            numbers.push_back(std::stoi(item));
        } catch (const std::exception&) {
            numbers.push_back(0);  // not a number: an array, a string, an object
        }
    }
    return numbers;
}

}  // namespace

ProtocolLog ReadProtocolLog(std::string_view text)
{
    ProtocolLog log;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        // An empty line goes into neither list.
        if (std::optional<Message> message = ReadMessage(line)) log.Messages.push_back(std::move(*message));
        else if (!line.empty()) log.OtherLines.push_back(line);
    }
    return log;
}

std::ostream& operator<<(std::ostream& out, const ProtocolLog& log)
{
    return out << log.Messages.size() << " protocol messages and " << log.OtherLines.size() << " other lines";
}

std::size_t FirstIndex(const ProtocolLog& log, std::string_view interface, std::string_view name)
{
    auto found = std::find_if(log.Messages.begin(), log.Messages.end(),
                              [&](const Message& m) { return m.Interface == interface && m.Name == name; });
    // When nothing matches, found is the end, and the distance equals the number of messages,
    // which FirstArguments tests before it indexes.
    return std::size_t(found - log.Messages.begin());
}

std::optional<std::string> FirstArguments(const ProtocolLog& log, std::string_view interface, std::string_view name)
{
    const std::size_t at = FirstIndex(log, interface, name);
    if (at == log.Messages.size()) return std::nullopt;
    return log.Messages[at].Arguments;
}

// Throws when there are fewer than two arguments. An argument that is not a number counts as 0 and
// does not throw.
Size LeadingSize(std::string_view arguments)
{
    const std::vector<int> numbers = Numbers(arguments);
    if (numbers.size() < 2) throw std::invalid_argument("no size in \"" + std::string(arguments) + "\"");
    return {numbers[0], numbers[1]};
}

// Takes the last two, so "0, 0, 1024, 608" gives 1024 by 608. With exactly two arguments it agrees
// with LeadingSize.
Size TrailingSize(std::string_view arguments)
{
    const std::vector<int> numbers = Numbers(arguments);
    if (numbers.size() < 2) throw std::invalid_argument("no size in \"" + std::string(arguments) + "\"");
    return {numbers[numbers.size() - 2], numbers[numbers.size() - 1]};
}

}  // namespace wayland
