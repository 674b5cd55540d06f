#pragma once
// What the entry point knows of the program's main window: its class, as a class reference, and
// the global that refers to its one instance. Each program's module defines both.

#include "platform/core/Component.h"

class TForm1;
extern TForm1* Form1;
extern const TClassOf<TForm1> TForm1Class;
