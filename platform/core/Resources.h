#pragma once
// Data compiled into the executable and found by name: layouts (TFORM1), icons (MAINICON, and
// ICONSIDES, the same at every side that it is shown at) and the version record (VERSION).

#include <span>
#include <vector>

#include "platform/core/AnsiString.h"
#include "platform/core/System.h"

bool ResourceExists(const AnsiString& name);
// Raises EResNotFound, naming the resource, when the executable holds none of that name.
std::vector<Byte> LoadResource(const AnsiString& name);
// The bytes of the resource as the executable holds them, compressed or not, without a copy or
// a decompression: while the same bytes are there, it is the same resource. Empty when there is
// none (or it is a folder).
std::span<const Byte> HeldResourceBytes(const AnsiString& name);
