// The clock of the elapsed time of a long command, on line 19 of the main
// window: "Tiempo: " and the hours, minutes and seconds with their letters.
#include <string>

#include "services/message_boxes.h"
#include "services/system_colours.h"
#include "services/polling.h"
#include "services/shell_state.h"
#include "platform/os.h"
#include "platform/window.h"

namespace services {
namespace {

constexpr int kStrTime = 562;
constexpr int kStrUnitLetters = 563;   // "hmins": "h", "min", "s"
constexpr int kClockLine = 19;

// Places on the line, in average character widths.
struct ClockCell {
  int x;
  int width;
};
// Each cell ends where its letters begin (9 + 4 = 13, 17 + 3 = 20, 25 + 4 = 29), so clearing a
// cell for a new number leaves the letters drawn by DrawRunClock untouched.
constexpr ClockCell kHoursCell{9, 4};
constexpr ClockCell kMinutesCell{17, 3};
constexpr ClockCell kSecondsCell{25, 4};
constexpr int kHoursLetterX = 13;
constexpr int kMinutesLettersX = 20;
constexpr int kSecondsLetterX = 29;

struct ClockCanvas {
  platform::Canvas canvas;
  int charWidth;
  int lineHeight;
};

ClockCanvas MainCanvas() {
  platform::Canvas canvas = platform::WindowCanvas(ShellState().mainWindow);
  canvas.SelectFont(ShellState().fonts.listFont);
  SetSystemColours(canvas, 0);
  canvas.SetBackMode(platform::BackMode::Opaque);
  // Measured after the font is selected, as the cells are counted in this font's widths.
  const platform::TextMetrics m = canvas.Metrics();
  return {std::move(canvas), m.averageWidth, m.height};
}

void DrawCell(ClockCanvas& c, const ClockCell& cell, int value) {
  const int y = kClockLine * c.lineHeight;
  const platform::Rect box{cell.x * c.charWidth, y, (cell.x + cell.width) * c.charWidth, y + c.lineHeight};
  // Clears the whole cell first: a 0 after 59 would otherwise leave the 9 standing.
  c.canvas.FillRect(box, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  c.canvas.TextOut(box.left, y, std::to_string(value));
}

bool ClockCanBeDrawn() {
  const platform::WindowHandle main = ShellState().mainWindow;
  return main != platform::kNoWindow && platform::WindowExists(main);
}

}  // namespace

RunClockState& RunClock() {
  static RunClockState state;
  return state;
}

// With a wait from tick 5000 to 8000 it reads 5000 throughout the wait and 6000 at tick 9000.
// Unsigned subtraction keeps differences right when the tick count wraps.
std::uint32_t RunClockNow() {
  const RunClockState& clock = RunClock();
  return (clock.waiting ? clock.waitStart : platform::TickCount()) - clock.waited;
}

void NoteRunWaitBegins() {
  RunClockState& clock = RunClock();
  // A second begin must not move the start of the wait under way.
  if (clock.waiting) return;
  clock.waiting = true;
  clock.waitStart = platform::TickCount();
}

void NoteRunWaitEnds() {
  RunClockState& clock = RunClock();
  // SetRunActive(0) clears the wait, so an end that comes after it adds nothing.
  if (!clock.waiting) return;
  clock.waiting = false;
  clock.waited += platform::TickCount() - clock.waitStart;
}

// 3725 seconds give 1 hour, then 3725 % 3600 = 125 and 125 / 60 = 2 minutes, and 5 seconds.
ClockFields SplitElapsed(int elapsedSeconds) {
  return {elapsedSeconds / 3600, elapsedSeconds % 3600 / 60, elapsedSeconds % 60};
}

void DrawRunClock() {
  if (!ClockCanBeDrawn()) return;
  {
    // The block releases this canvas before UpdateRunClock takes its own for the same window.
    ClockCanvas c = MainCanvas();
    const int y = kClockLine * c.lineHeight;
    const std::string letters = LoadResString(kStrUnitLetters);
    c.canvas.TextOut(0, y, LoadResString(kStrTime));
    c.canvas.TextOut(kHoursLetterX * c.charWidth, y, letters.substr(0, 1));
    // substr throws when its start lies past the end, so a short string drops these letters
    // instead.
    if (letters.size() > 1) c.canvas.TextOut(kMinutesLettersX * c.charWidth, y, letters.substr(1, 3));
    if (letters.size() > 4) c.canvas.TextOut(kSecondsLetterX * c.charWidth, y, letters.substr(4, 1));
  }
  UpdateRunClock();
}

void UpdateRunClock() {
  RunClockState& clock = RunClock();
  const int elapsed = static_cast<int>((RunClockNow() - clock.start) / 1000);
  // Redraws only when the second changes; without a window lastShown stays as it is, so a later
  // call tries again.
  if (elapsed == clock.lastShown || !ClockCanBeDrawn()) return;
  clock.lastShown = elapsed;
  const ClockFields f = SplitElapsed(elapsed);
  ClockCanvas c = MainCanvas();
  DrawCell(c, kHoursCell, f.hours);
  DrawCell(c, kMinutesCell, f.minutes);
  DrawCell(c, kSecondsCell, f.seconds);
}

}  // namespace services
