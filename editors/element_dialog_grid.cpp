// The preference grid of the element dialog: one cell per day and period
// with the element's mark (" ", "?", "!", "N") or, on a blank cell of a
// multiple group, its count of classes; keys and clicks set them.
#include <algorithm>
#include <string>

#include "editors/editor_state.h"
#include "editors/element_dialog.h"
#include "editors/field_helpers.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kStrPref = 664;   // "Pref.:"
constexpr int kStrType = 483;   // "Tipo"
constexpr int kNoClassMark = 4;
constexpr char kMarkLetters[] = " ?!N-F";
constexpr int kMaxCount = 15;

ElementDialogState& D() { return ElementDialog(); }
model::Record Record() { return model::ElementRecordAt(D().kind, Editors().elementDialogIndex); }
WindowHandle Grid() { return platform::DialogItem(D().dialog, kGridList); }
int Periods() { return model::PeriodsPerDay(); }
int CursorPeriod() { return D().topPeriod + D().cursorRow; }

int Multiplicity() { return D().kind == model::kGroups ? model::GroupMultiple(Record()) : 0; }

std::uint8_t* CountGrid() {
  const int extra = model::ExtraRecordOfMultipleGroup(D().kind, Editors().elementDialogIndex);
  return extra < 0 ? nullptr : model::ElementRecordAt(model::kGroups, extra);
}

int MarkAt(int day, int period) {
  if (model::IsNoClassCell(day, period)) return kNoClassMark;
  return model::GetGridMark(model::AvailabilityGrid(Record()), day, period);
}

int CountAt(int day, int period) {
  const std::uint8_t* counts = CountGrid();
  return counts == nullptr ? 0 : model::GetGridCount(counts, day, period);
}

void Repaint() { platform::InvalidateWindow(Grid(), false); }

void SetMark(int day, int period, int mark) {
  model::SetGridMark(model::AvailabilityGrid(Record()), day, period, mark);
  MarkModified();
  if (std::uint8_t* counts = CountGrid(); counts != nullptr) model::SetGridCount(counts, day, period, 0);
}

void SetCount(int day, int period, int count) {
  const int m = Multiplicity();
  if (m < 1 || m < count) return;
  SetMark(day, period, model::kMarkBlank);
  if (std::uint8_t* counts = CountGrid(); counts != nullptr) model::SetGridCount(counts, day, period, count);
}

// The periods of the cursor's half of the day (morning or afternoon).
void HalfOfCursor(int& first, int& last) {
  const auto& ranges = model::DayTables().dayHalfRanges;
  const int p = CursorPeriod();
  const int half = model::DayTables().dayHalfCount == 2 && p >= ranges[2] ? 1 : 0;
  first = ranges[2 * half];
  last = std::min(ranges[2 * half + 1], Periods() - 1);
}

void MarkRange(int firstPeriod, int lastPeriod, int mark, bool allDays) {
  for (int d = allDays ? 0 : D().cursorDay; d < (allDays ? model::DayCount() : D().cursorDay + 1); ++d) {
    for (int p = firstPeriod; p <= lastPeriod; ++p) SetMark(d, p, mark);
  }
}

// Space, a double click or Enter: the next mark (Ctrl: the previous), or on
// a blank cell of a multiple group the next count.
void StepCell(bool back) {
  const int day = D().cursorDay;
  const int period = CursorPeriod();
  const int mark = MarkAt(day, period);
  if (mark == kNoClassMark) return;
  const int m = std::min(Multiplicity(), kMaxCount);
  if (mark == model::kMarkBlank && m > 0) {
    const int c = CountAt(day, period);
    SetCount(day, period, back ? (c + m) % (m + 1) : (c + 1) % (m + 1));
  } else {
    SetMark(day, period, back ? (mark + 3) % 4 : (mark + 1) % 4);
  }
  Repaint();
}

void SetCursor(int day, int row) {
  D().cursorDay = std::clamp(day, 0, std::max(model::DayCount() - 1, 0));
  if (row < 0 && D().topPeriod > 0) {
    --D().topPeriod;
    row = 0;
  } else if (row >= D().visibleRows && D().topPeriod + D().visibleRows < Periods()) {
    ++D().topPeriod;
    row = D().visibleRows - 1;
  }
  D().cursorRow = std::clamp(row, 0, std::max(std::min(D().visibleRows, Periods()) - 1, 0));
  platform::SetScrollControlPosition(platform::DialogItem(D().dialog, kGridScrollBar), D().topPeriod);
  Repaint();
}

// A letter or digit typed on the grid.
bool OnLetter(int key, bool ctrl) {
  const int day = D().cursorDay;
  const int period = CursorPeriod();
  const int m = Multiplicity();
  int first = 0;
  int last = 0;
  switch (key) {
    case 'I': SetMark(day, period, model::kMarkQuestion); break;
    case 'N': SetMark(day, period, model::kMarkNo); break;
    case 'A':
      if (m >= 10 && !ctrl) {
        SetCount(day, period, 10);
      } else {
        SetMark(day, period, model::kMarkBang);
      }
      break;
    case 'B':
      if (m >= 11 && !ctrl) {
        SetCount(day, period, 11);
      } else {
        SetMark(day, period, model::kMarkBlank);
      }
      break;
    case 'C':
      HalfOfCursor(first, last);
      if (m < 1) {
        MarkRange(first, last, MarkAt(day, period) & 3, false);
      } else if (m < 12 || ctrl) {
        for (int p = first; p <= last; ++p) SetCount(day, p, CountAt(day, period));
      } else {
        SetCount(day, period, 12);
      }
      break;
    case 'D': SetCount(day, period, 13); break;
    case 'E': SetCount(day, period, 14); break;
    case 'F':
      if (m < 1) {
        for (int d = 0; d < model::DayCount(); ++d) SetMark(d, period, MarkAt(day, period) & 3);
      } else if (m < 15 || ctrl) {
        for (int d = 0; d < model::DayCount(); ++d) SetCount(d, period, CountAt(day, period));
      } else {
        SetCount(day, period, 15);
      }
      break;
    case 'M': {
      const auto& r = model::DayTables().dayHalfRanges;
      if (ctrl) {
        MarkRange(r[0], std::min(r[1], Periods() - 1), model::kMarkBlank, true);
      } else if (model::DayTables().dayHalfCount == 2) {
        MarkRange(r[2], std::min(r[3], Periods() - 1), model::kMarkNo, true);
      }
      break;
    }
    case 'T': {
      const auto& r = model::DayTables().dayHalfRanges;
      if (!ctrl) {
        MarkRange(r[0], std::min(r[1], Periods() - 1), model::kMarkNo, true);
      } else if (model::DayTables().dayHalfCount == 2) {
        MarkRange(r[2], std::min(r[3], Periods() - 1), model::kMarkBlank, true);
      }
      break;
    }
    default:
      if (key >= '0' && key <= '9') {
        if (m >= key - '0') SetCount(day, period, key - '0');
        break;
      }
      return false;
  }
  Repaint();
  return true;
}

void StepAllCounts(int step) {
  const int m = Multiplicity();
  if (m <= 0) return;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < Periods(); ++p) {
      if (MarkAt(d, p) != model::kMarkBlank) continue;
      const int c = std::clamp(CountAt(d, p) + step, 0, std::min(m, kMaxCount));
      if (c != CountAt(d, p)) SetCount(d, p, c);
    }
  }
  Repaint();
}

bool OnKey(const Message& m) {
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  switch (m.key) {
    case platform::key::kLeft: SetCursor(D().cursorDay - 1, D().cursorRow); return true;
    case platform::key::kRight: SetCursor(D().cursorDay + 1, D().cursorRow); return true;
    case platform::key::kUp: SetCursor(D().cursorDay, D().cursorRow - 1); return true;
    case platform::key::kDown: SetCursor(D().cursorDay, D().cursorRow + 1); return true;
    case platform::key::kSpace: StepCell(ctrl); return true;
    case platform::key::kAdd: StepAllCounts(1); return true;
    case platform::key::kSubtract: StepAllCounts(-1); return true;
    default: break;
  }
  if (m.key >= platform::key::kNumpad0 && m.key <= platform::key::kNumpad0 + 9) {
    return OnLetter('0' + m.key - platform::key::kNumpad0, ctrl);
  }
  if ((m.key >= 'A' && m.key <= 'Z') || (m.key >= '0' && m.key <= '9')) return OnLetter(m.key, ctrl);
  return false;
}

// "?" and "!" come as characters.
bool OnCharacter(const Message& m) {
  if (m.character == '?') return OnLetter('I', false);
  if (m.character == '!') {
    SetMark(D().cursorDay, CursorPeriod(), model::kMarkBang);
    Repaint();
    return true;
  }
  return false;
}

// The grid's keys, before the list box sees them.
bool GridKeys(Message& m) {
  if (m.id == platform::Msg::KeyDown) return OnKey(m);
  if (m.id == platform::Msg::Char) return OnCharacter(m);
  return false;
}

void OnClick(platform::Point point) {
  const int day = (point.x - D().leftMargin) / std::max(D().columnWidth, 1);
  const int row = (point.y - D().topMargin) / std::max(D().rowHeight, 1);
  if (day < 0 || day >= model::DayCount() || row < 0 || row >= D().visibleRows) return;
  SetCursor(day, row);
}

std::string PeriodTimes(int period) {
  char start[8] = {};
  char end[8] = {};
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodStartOffset + 2 * period), start);
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), end);
  return std::to_string(period + 1) + ") " + start + "-" + end;
}

std::string PeriodTypes(int period) {
  const int bits = model::Parameters()[model::kPeriodOptionOffset + period];
  std::string text;
  for (int b = 0; b < 8; ++b) text += (bits & (1 << b)) != 0 ? static_cast<char>('1' + b) : ' ';
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

void PrepareElementGrid(WindowHandle dialog) {
  const WindowHandle grid = platform::DialogItem(dialog, kGridList);
  if (grid == platform::kNoWindow) return;
  platform::ListAddItem(grid, " ");
  const platform::Rect client = platform::ClientRect(grid);
  platform::SetListItemHeight(grid, std::max(client.Height(), 1));
  platform::Canvas canvas = platform::WindowCanvas(grid);
  const platform::TextMetrics tm = canvas.Metrics();
  const int charWidth = std::max(tm.averageWidth, 1);
  const int lineHeight = std::max(tm.height, 1);
  ElementDialogState& d = D();
  d.leftMargin = 12 * charWidth;
  d.columnWidth = std::max((client.Width() - 22 * charWidth) / std::max(model::DayCount(), 1), 1);
  d.topMargin = lineHeight + 3;
  d.rowHeight = lineHeight + 3;
  d.visibleRows = std::clamp(client.Height() / d.rowHeight - 2, 1, std::max(Periods(), 1));
  const WindowHandle bar = platform::DialogItem(dialog, kGridScrollBar);
  if (Periods() > d.visibleRows) {
    platform::SetScrollControl(bar, 0, Periods() - d.visibleRows, 1, 0);
  } else {
    platform::SetWindowEnabled(bar, false);
  }
  platform::SetControlKeyFilter(grid, GridKeys);
}

void ClickElementGrid(bool twice) {
  OnClick(platform::ToClient(Grid(), platform::MouseScreenPosition()));
  if (twice) StepCell(platform::IsKeyHeld(platform::key::kControl));
}

void DrawElementGrid(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const ElementDialogState& d = D();
  const platform::Rect area = platform::ClientRect(item.control);
  canvas.FillRect(area, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  canvas.TextOut(2, 1, services::LoadResString(kStrPref));
  const int days = model::DayCount();
  const int right = d.leftMargin + days * d.columnWidth;
  canvas.TextOut(right + 4, 1, services::LoadResString(kStrType));
  const int rows = std::min(d.visibleRows, Periods() - d.topPeriod);
  for (int row = 0; row < rows; ++row) {
    const int period = d.topPeriod + row;
    const int top = d.topMargin + row * d.rowHeight;
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
    canvas.TextOut(2, top + 1, PeriodTimes(period));
    canvas.TextOut(right + 4, top + 1, PeriodTypes(period));
    const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
    for (int day = 0; day < days; ++day) {
      platform::Rect cell{d.leftMargin + day * d.columnWidth + 1, top + 1, d.leftMargin + (day + 1) * d.columnWidth,
                          top + d.rowHeight};
      const int mark = MarkAt(day, period);
      const bool cursor = day == d.cursorDay && row == d.cursorRow;
      platform::ColourRef fill = ui::ColourValue(label == '-' ? 7 : 6 - std::min(mark, 3));
      platform::ColourRef text = platform::SystemColour(platform::SysColour::WindowText);
      if (cursor) {
        fill = platform::SystemColour(platform::SysColour::Highlight);
        text = platform::SystemColour(platform::SysColour::HighlightText);
      }
      canvas.FillRect(cell, platform::SolidBrush(fill));
      canvas.SetTextColour(text);
      std::string shown(1, kMarkLetters[mark]);
      if (mark == model::kMarkBlank && Multiplicity() > 0) shown = std::to_string(CountAt(day, period));
      canvas.DrawText(cell, shown, platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
    }
  }
  ui::DrawDayHourGrid(canvas, d.leftMargin, d.topMargin, d.columnWidth, d.rowHeight, days, rows, 0, d.topPeriod);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(area);
}

void ScrollElementGrid(const Message& m) {
  ElementDialogState& d = D();
  int top = d.topPeriod;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --top; break;
    case platform::ScrollCode::LineDown: ++top; break;
    case platform::ScrollCode::PageUp: top -= d.visibleRows; break;
    case platform::ScrollCode::PageDown: top += d.visibleRows; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: top = m.scrollPosition; break;
    default: return;
  }
  d.topPeriod = std::clamp(top, 0, std::max(Periods() - d.visibleRows, 0));
  platform::SetScrollControlPosition(platform::DialogItem(d.dialog, kGridScrollBar), d.topPeriod);
  Repaint();
}

void StepElementGridCell(bool back) { StepCell(back); }

}  // namespace editors
