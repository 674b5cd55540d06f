#pragma once
// A layout tree written back as layout text, for the parser's round trip: parsing what is written
// gives the same tree again.

#include <string>

#include "platform/core/LayoutData.h"

std::string WriteLayout(const TLayoutObject& layout);

// The same components, properties and values, wherever they stood in the text.
bool SameLayout(const TLayoutObject& a, const TLayoutObject& b);
