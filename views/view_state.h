#pragma once
// The state of the timetable view: one record for the whole run, so that the
// next opening starts from the kind, element, zoom and options of the last.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace views {

// View kinds: 0-3 the timetable of one element of that kind; 9-11 the free
// groups, rooms or teachers of every cell.
constexpr int kFreeViewBase = 8;
constexpr int kLineFlagCount = 96;  // 48 days, then 48 periods
constexpr int kPeriodFlagBase = 48;
// ViewLineFlags bits.
constexpr std::uint8_t kLineChosen = 0x01;
constexpr std::uint8_t kLineShown = 0x02;
constexpr std::uint8_t kLineCompatible = 0x04;
constexpr std::uint8_t kLineIncompatible = 0x08;
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 20;  // zoom x 25 per cent

struct TimetableViewState {
  int viewKind = 3;
  int element = 0;
  int zoom = 4;
  int orientation = 0;  // 1: days down, periods across
  int daysShown = 0;
  int periodsShown = 0;
  std::array<std::uint8_t, kLineFlagCount> lineFlags{};
  std::vector<std::uint8_t> chosen;  // per element of a free view: bit 1 chosen

  // Layout, pixels unless said otherwise.
  int charWidth = 8;
  int lineHeight = 16;
  int leftMargin = 24;
  int topMargin = 16;
  int tableChars = 0;   // table width in characters
  int totalLines = 0;
  int rightEdge = 0;

  // Scrolling, in characters and lines.
  int scrollX = 0;
  int scrollXMax = 0;
  int scrollY = 0;
  int scrollYMax = 0;
  int visibleChars = 1;
  int visibleLines = 1;

  // The hit test of a right click: painting only looks for the cell under
  // the point (already divided by the zoom): the cell found, its colour
  // index and the colour index drawn there (255 when none is drawn).
  bool hitTest = false;
  platform::Point hitPoint;
  int hitCell = -1;
  int hitColourIndex = 0;
  int hitTableIndex = 0;

  bool viewOnly = false;  // the program shows only this view
  platform::WindowHandle frame = platform::kNoWindow;
  platform::WindowHandle list = platform::kNoWindow;
  platform::WindowHandle statusBar = platform::kNoWindow;
};

TimetableViewState& View();

inline bool IsFreeView(const TimetableViewState& v) { return v.viewKind > kFreeViewBase; }
inline std::uint8_t& DayFlag(TimetableViewState& v, int day) { return v.lineFlags[day]; }
inline std::uint8_t& PeriodFlag(TimetableViewState& v, int period) { return v.lineFlags[kPeriodFlagBase + period]; }

}  // namespace views
