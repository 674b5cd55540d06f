#pragma once
// The one line with which a build tool fails, whatever stopped it, so that the build shows the
// file and the cause and never an abort:
//
//     <tool>: <message>                          the library's errors, which name their file
//     <tool>: <file>: out of memory              an allocation that failed, with the file worked on
//     <tool>: <file>: <what>                     any other exception of the standard library

#include <string>

// Prints the line for the exception being handled and returns the tool's status, 1. Call it only
// from inside a catch block.
int ReportToolFailure(const std::string& tool, const std::string& file);
