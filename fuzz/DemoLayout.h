#pragma once
// A layout's source built as the events program's is, for the fuzz targets of the build's check
// and of a layout that runs: compiled with the program's icon to embed, then read into the events
// window class as the program reads its own at start.

#include <memory>
#include <string_view>

#include "platform/core/Component.h"

// What messages call the source.
inline constexpr char DemoLayoutName[] = "fuzz/Demo.layout";

// The window, or EReadError with the fault and its place.
std::unique_ptr<TComponent> ReadDemoLayout(std::string_view source);
