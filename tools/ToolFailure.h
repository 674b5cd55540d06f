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

// From here on, an allocation that fails ends the tool at once with the line for running out of
// memory and status 1, instead of raising std::bad_alloc: for a tool that runs the toolkit, whose
// state an allocation failing inside it may leave broken, so that unwinding through it could
// crash. The tool writes its outputs only once its work is done, and removes them before.
void EndAtOnceOutOfMemory(const std::string& tool, const std::string& file);

// The toolkit's own notes (a missing runtime folder, fonts, a picture it had no memory for) say
// nothing that the tool's one line does not: from here on only a fatal one, which ends the tool,
// is shown.
void SilenceToolkitNotes();

// The libraries under the toolkit do not all survive an allocation that fails: the font library
// crashes, the PNG library prints a line of its own. A tool starts work with them only with room
// to spare, far more than the few megabytes that a window or a picture takes, and raises
// std::bad_alloc otherwise.
void RequireRoomForToolkit();
