#pragma once
// The program's entry point, which each program provides and the start-up code calls once, after
// the application object has been made.

// The program's instance, as the start-up code knows it; the entry point reads none of it.
struct TInstance;
using HInstance = const TInstance*;

int WinMain(HInstance Instance, HInstance PrevInstance, const char* CmdLine, int CmdShow);

// The show command that the start-up code passes: show the window as it asks.
constexpr int SW_SHOWDEFAULT = 10;
