#pragma once
// Drawing one row of a dialog's owner-drawn list on a recording canvas, as
// the window itself draws it.
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"

namespace setup_test {

// Row 0 of a list of the window, drawn by the window on the canvas.
inline void DrawRow0(platform::driver::DialogDriver& d, int id, platform::driver::RecordingCanvas& recording) {
  d.DrawRow(id, 0, platform::ClientRect(platform::DialogItem(d.Handle(), id)), recording.canvas());
}

}  // namespace setup_test
