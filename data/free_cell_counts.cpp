// The free-cell counts under the data window's preference grid: "B:" the
// blank cells of the week and "BI:" those usable together under the
// non-simultaneous sets and the element's half-day options; while the grid
// has the keyboard, the times of its cursor period instead.
#include <string>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "model/model.h"
#include "platform/window.h"

namespace data {
namespace {

// The explanation regions of the four status texts.
constexpr int kFreeCellsRegion = 4;
constexpr int kFreeWithOptionsRegion = 5;
constexpr int kEndTimeRegion = 6;
constexpr int kStartTimeRegion = 7;

void SetStatus(int id, const std::string& text) {
  platform::SetWindowTitle(platform::ChildById(DataWindow().window, id), text);
}

void Activate(int region) { DataWindow().regions[static_cast<std::size_t>(region)].active = true; }

std::string MinutesText(int minutes) {
  char text[8];
  model::FormatMinutesBlank(minutes, text);
  return text;
}

// The times of the grid's cursor period, when the grid has the keyboard and
// that period has a start time.
bool ShowCursorPeriodTimes() {
  const DataWindowState& w = DataWindow();
  const platform::WindowHandle grid = platform::ChildById(w.window, kGridPaneId);
  if (grid == platform::kNoWindow || platform::FocusedWindow() != grid) return false;
  const int period = w.gridFirstPeriod + w.gridCursorRow;
  if (period < 0 || period >= model::PeriodsPerDay() || model::PeriodStartMinute(period) == 0) return false;
  Activate(kEndTimeRegion);
  Activate(kStartTimeRegion);
  SetStatus(kStartTimeTextId, MinutesText(model::PeriodStartMinute(period)));
  SetStatus(kEndTimeTextId, MinutesText(model::PeriodEndMinute(period)));
  return true;
}

}  // namespace

void ShowFreeCellCounts(const std::uint8_t* grid) {
  DataWindowState& w = DataWindow();
  if (w.window == platform::kNoWindow) return;
  for (int region = kFreeCellsRegion; region <= kStartTimeRegion; ++region) {
    w.regions[static_cast<std::size_t>(region)].active = false;
  }
  if (ShowCursorPeriodTimes()) return;
  if (grid == nullptr) {
    SetStatus(kEndTimeTextId, "");
  } else {
    Activate(kFreeCellsRegion);
    SetStatus(kEndTimeTextId, "B:" + std::to_string(model::CountFreeCells(grid, nullptr)));
  }
  if (grid != nullptr && w.currentElement >= 0 && model::FreeCellOptionsApply(w.kind)) {
    Activate(kFreeWithOptionsRegion);
    SetStatus(kStartTimeTextId,
              "BI:" + std::to_string(model::CountGridFreeCellsWithOptions(grid, w.kind, w.currentElement, nullptr)));
  } else {
    SetStatus(kStartTimeTextId, "");
  }
}

}  // namespace data
