#pragma once
// "Grabar como versión 18...": the open timetable written in the layout of
// the previous version, for a colleague who still works with it.

namespace app {

constexpr int kCmdSaveAsVersion18 = 1599;

// Registers the command and the writer of the version 18 file kind.
void RegisterVersion18Command();

}  // namespace app
