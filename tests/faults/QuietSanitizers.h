#pragma once
// The programs that these tests start inherit the leak checker's options; this adds that it keep
// quiet about the toolkit's leaks that the suppressions name, so that anything a program writes
// is a report.

#include <cstdlib>
#include <string>

inline void QuietSuppressedLeaks()
{
    const char* options = std::getenv("LSAN_OPTIONS");
    const std::string quiet = std::string(options ? options : "") + (options ? ":" : "") + "print_suppressions=0";
    setenv("LSAN_OPTIONS", quiet.c_str(), 1);
}
