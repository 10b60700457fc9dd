// The lines and labels of a day x period grid.
#include "model/model.h"
#include "ui/element_list.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"
#include "services/shell_state.h"

namespace ui {
namespace {

void Line(platform::Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo({x1, y1});
  canvas.LineTo({x2, y2});
}

// The label of a period on the left (side 0) or right (side 1) of the grid.
char PeriodLabel(int side, int period) {
  // Periods outside the day get a blank label, which also keeps the read below within the labels.
  if (period < 0 || period >= model::kMaxPeriods) return ' ';
  const int offset = side == 0 ? model::kPeriodLabelOffset : model::kPeriodLabel2Offset;
  return static_cast<char>(model::Parameters()[offset + period]);
}

void DrawLabel(platform::Canvas& canvas, const platform::Rect& cell, char label) {
  platform::Rect r = cell;
  canvas.DrawText(r, std::string(1, label),
                  platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoClip);
}

}  // namespace

// In the order of the declaration, a and b are the cell width and height, c and d the columns and
// rows, e the first day and f the first period.
void DrawDayHourGrid(platform::Canvas& canvas, int x, int y, int a, int b, int c, int d, int e, int f) {
  const auto& thickColumn = Notifications().crossTotalsThickColumn;
  const bool contrast = SelectContrastPen(canvas);
  const int cw = ElementLists().charWidth >> 1;
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  const int afternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  // Runs to c inclusive because c columns need c + 1 lines; the day label is therefore tested
  // against i < c.
  for (int i = 0; i <= c; ++i) {
    const int lx = x + a * i;
    Line(canvas, lx, y, lx, y + b * d);
    // The special values of e all lie below -99 and give no day labels. With e = -1 the first
    // column stays blank and the second one shows 1.
    if (e >= -99 && i < c && e + i >= 0 && e + i < days) {
      canvas.TextOut(lx + (a - cw) / 2, y + b * d + 1, std::string(1, static_cast<char>('1' + e + i)));
    }
    // Two more lines beside the normal one make it three pixels thick.
    if (e == kGridCrossTotals && i >= 1 && thickColumn && thickColumn(i)) {
      Line(canvas, lx + 1, y, lx + 1, y + b * d);
      Line(canvas, lx + 2, y, lx + 2, y + b * d);
    }
  }
  const int th = ElementLists().textHeight;
  for (int k = 0; k <= d; ++k) {
    const int ly = y + b * k;
    Line(canvas, x, ly, x + a * c, ly);
    if (f == kGridNoPeriods || k >= d || f + k < 0 || f + k >= periods) continue;
    // The stored afternoon period counts from 1: with f = 0 and a value of 6, the line above row k
    // = 5 is doubled.
    if (f + k + 1 == afternoon) Line(canvas, x, ly - 1, x + a * c, ly - 1);
    const int top = ly + (b - th) / 2;
    const int charWidth = ElementLists().charWidth;
    if (e != kGridNoLeftLabels) DrawLabel(canvas, {x - 1 - charWidth, top, x - 1, top + th}, PeriodLabel(0, f + k));
    DrawLabel(canvas, {x + a * c + 1, top, x + a * c + 1 + charWidth, top + th}, PeriodLabel(1, f + k));
  }
  // A pen that was already selected by an outer caller is left for that caller to restore.
  if (contrast) RestoreContrastPen(canvas);
}

}  // namespace ui
