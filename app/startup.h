#pragma once
// The program's start: screen check, settings file (the lock against a second
// run), main window, start-up questions, initial timetable, message loop, and
// the end of the run.
#include <string_view>

namespace app {

// Runs the program; returns the exit code (0 when the start-up stops early).
int RunProgram(int argc, char** argv);

// The start-up up to the message loop. False when it stopped (everything it
// made is released again).
bool StartUp(std::string_view commandLine);

// The message loop with the program's choice of accelerator table; returns
// the exit code, after writing the settings back and releasing everything.
int RunMessageLoopAndShutDown();

}  // namespace app
