#pragma once
// Data compiled into the executable and found by name: layouts (TFORM1), icons (MAINICON) and
// the version record (VERSION).

#include <vector>

#include "platform/core/AnsiString.h"
#include "platform/core/System.h"

bool ResourceExists(const AnsiString& name);
// Raises EResNotFound, naming the resource, when the executable holds none of that name.
std::vector<Byte> LoadResource(const AnsiString& name);
