#pragma once
// One window whose log the log benchmark measures, in a program of its own on the benchmark's
// desktop: the events window in the project's application, or a plain Qt window in a plain
// QApplication. The program takes the benchmark's commands on its standard input, one a line, and
// answers each on its standard output with one line of figures ("name=value ..."):
//
//   hold N      the log holds N lines, as earlier events would have left it
//   posted K    K keys, each pressed and released, all queued at once: one burst, handled together
//   keys K      K keys, each press and each release queued alone and handled until painted (the
//               2 lines of each per event-loop pass)
//   pairs K     K keys, each press queued with its release, handled until painted (4 lines a pass)
//   clicks C    C clicks of the button, each press queued with its release (3 lines a pass)
//   typed K     answers "ready", then takes K keys through the X server, sent by the benchmark,
//               until their lines are logged and painted
//   bytes L     the heap that logging L lines takes, four to an event-loop pass
//
// Every answer gives the wall and processor milliseconds (this process's, all its threads),
// the lines logged and the pixels of the log painted meanwhile; "ready" first, the window's id.

#include <QPlainTextEdit>
#include <QWidget>

#include <string>
#include <vector>

class LogSubject {
public:
    virtual ~LogSubject() = default;
    virtual QWidget* Window() const = 0;
    virtual QPlainTextEdit* Log() const = 0;  // nothing where the window logs nothing
    virtual QPlainTextEdit* KeyTarget() const = 0;
    virtual QWidget* Button() const = 0;
    // Puts lines into the log, as earlier events would have.
    virtual void Hold(int lines) = 0;
    // Logs a key's four lines as the log handlers do, the key numbered as given.
    virtual void Log4(int key) = 0;
};

// The lines that the log holds, as keys leave them, and those that key number `key` logs.
std::vector<std::string> HeldLines(int count);
std::vector<std::string> KeyLines(int key);

// Handles whatever is queued, and what that queues in turn, until nothing is left.
void HandleEverything();

// Shows the subject's window maximized, then answers the benchmark's commands until its input
// ends. Returns the program's exit status.
int RunLogSubject(LogSubject& subject);
