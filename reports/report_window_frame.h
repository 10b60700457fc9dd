#pragma once
// What the work windows of the totals and possibilities reports share: their
// creation at their placement record as the work window of the main window,
// the messages every one of them answers alike (focus and help, move,
// minimise, the file tip, the menu help), and closing.
#include <cstdint>
#include <span>
#include <string>

#include "platform/message.h"
#include "platform/types.h"
#include "platform/window.h"

namespace reports {

struct ReportWindowSpec {
  const char* className = "";
  std::string caption;
  unsigned style = 0;
  int placementRecord = 0;  // of the WindowPositionTable; also the window kind
  int command = 0;          // the main-menu command that opens it: help context and reopen command
  const char* accelerators = "";
};

// A label over a report grid: its id, x and width in character widths of
// the grid's font, and its line.
struct ReportLabelPlace {
  int id;
  int x;
  int width;
  int line;
};
// The labels made in the frame at their places, in the grid's font.
void CreateReportLabels(platform::WindowHandle frame, std::span<const ReportLabelPlace> places);

// Registers a report's frame class with its menu once; true when it is
// registered (now or before).
bool RegisterReportFrameClass(const char* name, platform::WindowProcedure procedure, const char* menu);

// Creates the window, makes it the work window with its accelerators and
// shows it (maximised when its record says so). kNoWindow when it failed.
platform::WindowHandle CreateReportWindow(const ReportWindowSpec& spec);

// The messages handled alike; true when the message was one of them, with
// the procedure's result. A move or a resize keeps the placement; the
// window still lays itself out after a resize.
bool HandleReportWindowMessage(const platform::Message& m, const ReportWindowSpec& spec, std::intptr_t& result);

// The close message, sent to a window or posted to the main window.
platform::Message ReportCloseMessage();

// Closing: the placement saved, the main window active, the window destroyed.
void CloseReportWindow(platform::WindowHandle window, const ReportWindowSpec& spec);
// After the destruction: no work window and no reopen command.
void ForgetReportWindow();

}  // namespace reports
