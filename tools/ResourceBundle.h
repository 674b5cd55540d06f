#pragma once
// One file made a resource of the running program from memory, as if the program had been built
// with it: for reading a layout as the program reads its own, where the program is not built yet
// (the build's check of a layout) or its contents are made up (fuzzing).

#include <string>
#include <string_view>

#include "platform/core/AnsiString.h"

class TResourceBundle {
public:
    // Registers `contents` under the resource name `name` (ASCII). Raises Exception when the
    // toolkit refuses it.
    TResourceBundle(const AnsiString& name, std::string_view contents);
    ~TResourceBundle();
    TResourceBundle(const TResourceBundle&) = delete;
    TResourceBundle& operator=(const TResourceBundle&) = delete;

private:
    std::string FBytes;  // the bundle, which the toolkit reads in place while it is registered
};
