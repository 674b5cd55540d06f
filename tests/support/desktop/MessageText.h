/*
 * Small builders of message text, returning strings by value for other code to put into its
 * errors.
 */
#pragma once
// Pieces of the fixture's messages.

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/desktop/DesktopError.h"

namespace desktop {

inline std::string Milliseconds(Duration duration) { return std::to_string(duration.count()) + " ms"; }

// The separator is left out while the text is still empty, so leading empty words leave no trace.
inline std::string Joined(const std::vector<std::string>& words, std::string_view separator = " ")
{
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += separator;
        text += word;
    }
    return text;
}

template <class T> std::string Text(const T& value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Reads errno itself, so call it before anything else can change it.
inline std::string ErrnoText(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace desktop
