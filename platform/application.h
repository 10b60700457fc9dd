#pragma once
// The process-wide window-system application.

namespace platform {

// Starts the window system once per process (safe to call again). When the
// session offers X11 (also through XWayland) the xcb platform is preferred so
// that windows can be placed where the program asks.
void InitApplication(int& argc, char** argv);

// Ends the window system; called by main() before it returns.
void ShutdownApplication();

// True once InitApplication has run.
bool ApplicationStarted();

}  // namespace platform
