#pragma once
// The auto-backup file left by an earlier run, and the end of the run.

namespace app {

// At start-up (true): asks what to do with an auto-backup file left behind;
// at the end (false): deletes it. False to end the start-up, or after a failed
// deletion.
bool AutoBackupCheck(bool atStartUp);

// Where the end of the run starts: after a normal end of the message loop
// (the window positions, preferences and colour values go back into the
// settings file first); after a failed start-up step (tables freed, temporary
// and auto-backup files deleted); or after a refused start-up question (the
// auto-backup file is left as it is).
enum class ShutDownFrom { WriteBack, Release, CloseOnly };

void ShutDown(ShutDownFrom from);

}  // namespace app
