#pragma once
// The readable description of a version record (the format that res/version.txt explains), which
// the build turns into the record that the programs carry.

#include <string>

#include "platform/formats/VersionInfo.h"

// Reads the description. The strings come out in the standard order. Raises EReadError naming
// `where`, the line and column, and the fault.
TVersionInfo ParseVersionDescription(const std::string& text, const AnsiString& where);
