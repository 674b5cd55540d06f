#pragma once
// A layout's source compiled for the program: where a binary value stands, the source may write
// <@flask.ico> for the bytes of one of the files that the build names for it (matched by file
// name), so that a layout holds its icon while the picture itself has one source, its art. The
// result begins with the line "#source <name>" and keeps every line of the source where it was,
// so that any message about it, at build time or when the program starts, names the source file
// and its own lines and columns.

#include <string>
#include <vector>

#include "platform/core/AnsiString.h"

// Raises EReadError naming the layout, the line and the column of the fault.
std::string CompileLayout(const std::string& text, const AnsiString& name, const std::vector<std::string>& files);
