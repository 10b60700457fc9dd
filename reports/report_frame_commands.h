#pragma once
// The commands the report windows share: "Grabar" (1333), "Grabar como..."
// (1004), "Grabar .hod..." (1251), "Cerrar" (1851), "Salir" (1059), the help
// (1161) at the window's own topic, and the notes (999) the main window
// carries out.
#include "platform/types.h"

namespace reports {

// Carries out a shared command for the report frame; false when the
// command is not one of them.
bool OnReportFrameCommand(platform::WindowHandle frame, int id);
bool ReportFrameCommandBuilt(int id);

}  // namespace reports
