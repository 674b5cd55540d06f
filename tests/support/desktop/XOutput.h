#pragma once
// Readers of the X tools' output (xwininfo, xprop), each throwing xoutput::OutputError when the
// output is not what the tool prints.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/desktop/DesktopError.h"
#include "support/desktop/WindowGeometry.h"

namespace desktop {

namespace xoutput {

// Output that is not what the tool prints. The message names the output (the command that printed
// it), the line and column, and what is wrong. A desktop fault like any other for the tests.
class OutputError : public DesktopError {
public:
    using DesktopError::DesktopError;
};

// The geometry in `xwininfo` output: the window's absolute position and its size.
Rect Geometry(std::string_view output, std::string_view source);

// The value of a property in `xprop` output ("NAME(TYPE) = value"); nothing when it is not set.
std::optional<std::string> PropertyValue(std::string_view output, std::string_view property, std::string_view source);

// Property values: a list of numbers, a list of atom names, window ids, a quoted string.
std::vector<long> Numbers(std::string_view value, std::string_view source);
std::vector<std::string> Atoms(std::string_view value, std::string_view source);
std::vector<WindowId> WindowIds(std::string_view value, std::string_view source);
std::string QuotedText(std::string_view value, std::string_view source);

}  // namespace xoutput

}  // namespace desktop
