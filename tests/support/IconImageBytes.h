#pragma once
// For tests that compare icons by their image: the bytes of the one image of an icon file.

#include <vector>

#include "platform/core/AnsiString.h"
#include "platform/core/System.h"

// The image that the file's one directory entry points at, once DecodeIcon has accepted the
// file; raises DecodeIcon's EReadError for a file that it refuses.
std::vector<Byte> IconImageBytes(const std::vector<Byte>& file, const AnsiString& where);
