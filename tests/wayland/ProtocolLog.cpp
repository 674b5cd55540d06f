#include "wayland/ProtocolLog.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace wayland {

namespace {

// "[1234567.890]  -> xdg_toplevel@14.set_app_id("org.quorvel.Quorvel")", the arrow only on
// requests; an event that arrives for an object already destroyed is printed as discarded, its
// interface and name unknown: "[1234567.890] discarded [unknown]@23.[event 0](0 fd, 8 byte)".
const std::regex MessageLine(
    R"(^\[\s*\d+\.\d+\]\s+(-> )?(discarded )?(\w+|\[unknown\])@(\d+)\.(\w+|\[event \d+\])\((.*)\)$)");

std::vector<int> Numbers(std::string_view arguments)
{
    std::vector<int> numbers;
    std::istringstream in{std::string(arguments)};
    for (std::string item; std::getline(in, item, ',');) {
        try {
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
        std::smatch match;
        if (std::regex_match(line, match, MessageLine))
            log.Messages.push_back({match[1].matched, match[3], unsigned(std::stoul(match[4])), match[5], match[6]});
        else if (!line.empty())
            log.OtherLines.push_back(line);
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
    return std::size_t(found - log.Messages.begin());
}

std::optional<std::string> FirstArguments(const ProtocolLog& log, std::string_view interface,
                                          std::string_view name)
{
    const std::size_t at = FirstIndex(log, interface, name);
    if (at == log.Messages.size()) return std::nullopt;
    return log.Messages[at].Arguments;
}

Size LeadingSize(std::string_view arguments)
{
    const std::vector<int> numbers = Numbers(arguments);
    if (numbers.size() < 2) throw std::invalid_argument("no size in \"" + std::string(arguments) + "\"");
    return {numbers[0], numbers[1]};
}

Size TrailingSize(std::string_view arguments)
{
    const std::vector<int> numbers = Numbers(arguments);
    if (numbers.size() < 2) throw std::invalid_argument("no size in \"" + std::string(arguments) + "\"");
    return {numbers[numbers.size() - 2], numbers[numbers.size() - 1]};
}

}  // namespace wayland
