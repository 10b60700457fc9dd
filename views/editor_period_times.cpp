// The period-times pane between the editor's grids (ProgHoIVerEdi): the
// start and end of each visible row's period, the cursor period in highlight,
// the periods that may not share a cell with it in the second colour, and a
// double line before the first afternoon row.
#include <string>

#include "model/model.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "views/editor_layout.h"
#include "views/editor_panes.h"
#include "views/editor_state.h"

namespace views {
namespace {

constexpr const char* kPeriodTimesClass = "ProgHoIVerEdi";
constexpr int kSecondColours = 6;

// The period table holds 16-bit words, hence the factor 2: period 3 is read 6 bytes past the start
// of each table.
std::string PeriodTimes(int period) {
  char start[16] = {};
  char end[16] = {};
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodStartOffset + 2 * period), start);
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), end);
  return std::string(start) + "-" + end;
}

void PaintPeriodTimes(platform::WindowHandle window) {
  const EditorState& e = Editor();
  platform::PaintInfo info;
  platform::Canvas dc = platform::BeginPaint(window, info);
  dc.SelectFont(services::ShellState().fonts.listFont);
  const int width = platform::ClientRect(window).Width();
  const int height = e.geometry.zoomedCellHeight;
  const int n = ShownPeriodCount();
  const model::DerivedDayTables& t = model::DayTables();
  // With fewer than two halves in the day there is no boundary to mark, so the flag starts out as
  // already seen.
  bool afternoonSeen = t.dayHalfCount < 2;
  for (int r = 0; r < e.visibleRows && e.firstRow + r < n; ++r) {
    const int period = ShownPeriod(e.firstRow + r);
    const platform::Rect row{0, r * height, width, (r + 1) * height};
    int style = 0;
    // The cursor period is tested first, so its highlight wins over the second colours.
    if (period == e.cursorPeriod) style = 1;
    else if (model::IsInNonSimultaneousSet(e.cursorPeriod, period) != 0) style = kSecondColours;
    services::SetSystemColours(dc, style);
    // The brush takes the back colour of the canvas, so the colours must be set before the row is
    // filled.
    dc.FillRect(row, platform::SolidBrush(dc.BackColour()));
    platform::Rect text = row;
    dc.SetBackMode(platform::BackMode::Transparent);
    dc.DrawText(text, PeriodTimes(period), platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
    // The period counts from 0 and the table value from 1: with firstAfternoonPeriod 5, the first
    // row whose period is 4 or later matches. The test is not for equality because the shown
    // periods may leave that one out.
    if (!afternoonSeen && period + 1 >= t.firstAfternoonPeriod) {
      afternoonSeen = true;
      // When the view already begins in the afternoon, no line is drawn, and the flag set above
      // keeps later rows from drawing one.
      if (r > 0) {
        for (int y : {row.top, row.top + 1}) {
          dc.MoveTo({0, y});
          dc.LineTo({width, y});
        }
      }
    }
  }
  platform::EndPaint(window, info);
}

std::intptr_t ProgHoIVerEdiWndProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Paint: PaintPeriodTimes(m.window); return 0;
    case platform::Msg::SetFocus:
      services::ShellState().helpContextId = kEditorCommand;
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

bool RegisterPeriodTimesClass() {
  // The early return lets the registration be called again without registering the class twice.
  if (platform::WindowClassRegistered(kPeriodTimesClass)) return true;
  platform::WindowClass c;
  c.name = kPeriodTimesClass;
  c.procedure = ProgHoIVerEdiWndProc;
  return platform::RegisterWindowClass(c);
}

}  // namespace views
