/*
 * Reads and writes the fixed-size records of the shell's window position table and moves windows
 * to them. Saving subtracts the work area origin from a window's corner and placing adds it back,
 * so the records hold when the origin moves. Dialog positions for the run take another path: they
 * stay in a structure the caller owns, in screen coordinates, and never reach the table.
 */
#include "services/window_positions.h"

#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/shell_state.h"
#include "platform/window.h"

namespace services {
namespace {

// Offsets within a 10-byte record: signed 16-bit x, y, width, height, state.
constexpr int kX = 0;
constexpr int kY = 2;
constexpr int kWidth = 4;
constexpr int kHeight = 6;
constexpr int kState = 8;

bool ValidRecord(int k) { return k >= 0 && k < kWindowPositionCount; }

int Field(int k, int at) {
  const auto& t = ShellState().windowPositions;
  // The width of record 20 lies at 20 * 10 + 4 = 204. The index is not checked here, so callers
  // test it with ValidRecord first.
  const int o = k * kWindowPositionRecordSize + at;
  // The cast brings back the sign: 0xFFF6 reads as -10, as for a window left of the origin.
  return static_cast<std::int16_t>(services::ReadU16(&t[o]));
}

void SetField(int k, int at, int value) {
  auto& t = ShellState().windowPositions;
  const int o = k * kWindowPositionRecordSize + at;
  services::WriteU16(&t[o], value);
}

}  // namespace

WindowPlacement ReadWindowPlacement(int k) {
  if (!ValidRecord(k)) return {};
  return {Field(k, kX), Field(k, kY), Field(k, kWidth), Field(k, kHeight), Field(k, kState)};
}

void WriteWindowPlacement(int k, const WindowPlacement& placement) {
  if (!ValidRecord(k)) return;
  SetField(k, kX, placement.x);
  SetField(k, kY, placement.y);
  SetField(k, kWidth, placement.width);
  SetField(k, kHeight, placement.height);
  SetField(k, kState, placement.state);
}

void SaveWindowPlacement(int k, platform::WindowHandle window) {
  if (!ValidRecord(k)) return;
  // Stored before the minimised test, so the state is updated even when the rectangle is not.
  SetField(k, kState, platform::IsMaximised(window) ? 1 : 0);
  // A minimised window's rectangle is not its working size, so the one saved earlier stays in the
  // record.
  if (platform::IsMinimised(window)) return;
  const platform::Rect r = platform::WindowRect(window);
  const platform::Point origin = ShellState().workAreaOrigin;
  SetField(k, kX, r.left - origin.x);
  SetField(k, kY, r.top - origin.y);
  SetField(k, kWidth, r.Width());
  SetField(k, kHeight, r.Height());
}

void PlaceWindowAtRecord(platform::WindowHandle window, int k, bool repaint) {
  if (window == platform::kNoWindow) return;
  // Only the rectangle is used; the maximised state is left to the caller. An index outside the
  // table gives zeros, which would shrink the window to nothing at the origin.
  const WindowPlacement p = ReadWindowPlacement(k);
  const platform::Point o = ShellState().workAreaOrigin;
  // Origin (100, 50) with a record of 10, 20, 300, 200 gives left 110, top 70, right 410 and
  // bottom 270.
  platform::MoveWindowTo(window, {o.x + p.x, o.y + p.y, o.x + p.x + p.width, o.y + p.y + p.height},
                         repaint);
}

void PlaceNotesAndTwoListWindows() {
  PlaceWindowAtRecord(ShellState().notesEditor, kNotesEditorRecord, true);
  PlaceWindowAtRecord(ShellState().twoListWindow, kTwoListWindowRecord, false);
}

void PlaceAtRunPosition(platform::WindowHandle dialog, const RunDialogPosition& position) {
  if (!position.set) {
    CentreDialog(dialog);
    return;
  }
  const platform::Rect rect = platform::WindowRect(dialog);
  // Only the corner is remembered, so the dialog keeps its present size: right and bottom are the
  // stored corner plus its current width and height.
  platform::MoveWindowTo(dialog, {position.topLeft.x, position.topLeft.y, position.topLeft.x + rect.right - rect.left,
                                  position.topLeft.y + rect.bottom - rect.top});
}

void RememberRunPosition(platform::WindowHandle dialog, RunDialogPosition& position) {
  const platform::Rect rect = platform::WindowRect(dialog);
  // Setting the flag makes the next PlaceAtRunPosition use this corner instead of centring.
  position = {true, {rect.left, rect.top}};
}

}  // namespace services
