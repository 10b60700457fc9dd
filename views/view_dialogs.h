#pragma once
// The two dialogs of the timetable view.
#include "platform/types.h"

namespace views {

// "DatosVistaHor": the options of the view; 1 when accepted (the options,
// the chosen days and periods and the widths stored), -1 when cancelled.
int RunViewOptionsDialog(platform::WindowHandle owner);
// "ElijaZoom": the zoom chosen (1-20), or -1.
int RunZoomDialog(platform::WindowHandle owner, int zoom);

}  // namespace views
