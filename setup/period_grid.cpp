// The grid of periods shared by the hours pages of the initial conditions.
#include "setup/period_grid.h"

#include <algorithm>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/model.h"
#include "model/records/period_columns.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "platform/canvas.h"
#include "services/message_boxes.h"
#include "services/system_colours.h"
#include "setup/conditions_frame.h"
#include "setup/parameter_access.h"
#include "ui/wheel_scrolling.h"

namespace setup {
namespace {

using platform::WindowHandle;

// Keeps the single scroll state of a 16-row window onto the day's periods and serves the pages
// that show it. A scroll message goes through ScrollPeriodGrid, which moves the first visible
// period; on true the page refills its rows, for which FillPeriodColumns turns a row into a period
// through the same state. UpdatePeriodGridState has to run again when the number of periods
// changes, since it brings that state back into range. The rest answers for the focused cell's
// help line, the messages on period order and placed units, and the height of the printed table.
constexpr int kPageRows = 15;
constexpr int kStrEndNotAfterStart = 6642;
constexpr int kStrNotOrdered = 6643;
constexpr int kStrOrderingNote = 302;
constexpr int kLastPlainHelpLine = 2110;

// With 20 periods the window can start at 0 to 4; with 16 or fewer it stays at 0.
int LastFirstVisible() { return std::max(0, Periods() - kGridRows); }

// Writes the period number over each letter of the message (the blank after
// the letter takes a second digit).
void PutNumber(std::string& text, char letter, int number) {
  const std::size_t at = text.find(letter);
  if (at == std::string::npos) return;
  const std::string digits = std::to_string(number);
  // The number 12 turns "X " into "12", so the message keeps its length; a single digit replaces
  // just the letter.
  text.replace(at, std::min(digits.size(), text.size() - at), digits);
}

// The message with period a + 1 in place of its X and b + 1 in place of its
// Y, and the note on why the periods must be ordered, as a notice.
void ShowPeriodOrderMessage(int stringId, int a, int b) {
  std::string text = services::LoadResString(stringId);
  PutNumber(text, 'X', a + 1);
  PutNumber(text, 'Y', b + 1);
  // The note is added after the numbers are in, so an X or Y of its own is left alone.
  services::ShowNoticeText(text + services::LoadResString(kStrOrderingNote));
}

}  // namespace

PeriodGridState& PeriodGrid() {
  static PeriodGridState state;
  return state;
}

int GridRowOfId(const PeriodGridLayout& layout, int id) {
  for (int first : layout.columnIds) {
    if (id >= first && id < first + kGridRows) return id - first;
  }
  return -1;
}

int GridPeriodOfRow(int row) { return PeriodGrid().firstVisible + row; }

void UpdatePeriodGridState(WindowHandle dialog, const PeriodGridLayout& layout) {
  PeriodGridState& grid = PeriodGrid();
  // The day may have lost periods since the last call, which would leave the window starting past
  // its end.
  grid.firstVisible = std::clamp(grid.firstVisible, 0, LastFirstVisible());
  const WindowHandle bar = platform::DialogItem(dialog, kPeriodScrollBar);
  platform::SetScrollControl(bar, 0, LastFirstVisible(), 1, grid.firstVisible);
  platform::EnableItem(dialog, kPeriodScrollBar, Periods() > kGridRows);
  for (int row = 0; row < kGridRows; ++row) {
    const bool inDay = GridPeriodOfRow(row) < Periods();
    for (int first : layout.columnIds) {
      if (platform::DialogItem(dialog, first + row) != platform::kNoWindow) platform::EnableItem(dialog, first + row, inDay);
    }
  }
}

bool ScrollPeriodGrid(WindowHandle dialog, const platform::Message& m) {
  PeriodGridState& grid = PeriodGrid();
  const WindowHandle bar = platform::DialogItem(dialog, kPeriodScrollBar);
  if (bar == platform::kNoWindow || Periods() <= kGridRows) return false;
  int position = grid.firstVisible;
  if (m.id == platform::Msg::MouseWheel) {
    position = ui::ScrollCtlByWheel(m.wheelDelta, bar, LastFirstVisible());
  } else if (m.id == platform::Msg::VScroll && m.control == bar) {
    switch (m.scrollCode) {
      case platform::ScrollCode::LineUp: --position; break;
      case platform::ScrollCode::LineDown: ++position; break;
      // The bar's ends move a page, as its page areas do.
      case platform::ScrollCode::PageUp:
      // Steps of 15 leave one of the 16 rows in view as a link; an overshoot is clamped below, so
      // from 3 a page up goes to -12 and then to 0.
      case platform::ScrollCode::Top: position -= kPageRows; break;
      case platform::ScrollCode::PageDown:
      case platform::ScrollCode::Bottom: position += kPageRows; break;
      case platform::ScrollCode::ThumbPosition:
      case platform::ScrollCode::ThumbTrack: position = m.scrollPosition; break;
      default: return false;
    }
  } else {
    return false;
  }
  position = std::clamp(position, 0, LastFirstVisible());
  platform::SetScrollControlPosition(bar, position);
  if (position == grid.firstVisible) return false;
  // currentPeriod moves by the same amount so that it stays on the same row: scrolling from 2 to 5
  // takes period 4 to 7, row 2 both times.
  grid.currentPeriod += position - grid.firstVisible;
  grid.firstVisible = position;
  return true;
}

std::string GridTimeText(int minutes) {
  char text[8] = {};
  model::FormatMinutesBlank(minutes, text);
  return text;
}

std::vector<std::string> PeriodColumnTexts(int p) {
  // The order must be that of kNumberColumn to kEndColumn, because FillPeriodColumns picks the
  // texts by column minus kNumberColumn.
  return {std::to_string(p + 1),
          platform::Utf8From1252(std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + p]))),
          GridTimeText(model::ParameterWord(model::kPeriodStartOffset + 2 * p)),
          GridTimeText(model::ParameterWord(model::kPeriodEndOffset + 2 * p))};
}

void FillPeriodColumns(WindowHandle dialog, int row) {
  const int p = GridPeriodOfRow(row);
  if (p >= Periods()) {
    for (int column = kNumberColumn; column <= kEndColumn; ++column) platform::SetItemText(dialog, GridCellId(column, row), "");
    return;
  }
  const std::vector<std::string> texts = PeriodColumnTexts(p);
  for (int column = kNumberColumn; column <= kEndColumn; ++column) {
    platform::SetItemText(dialog, GridCellId(column, row), texts[static_cast<std::size_t>(column - kNumberColumn)]);
  }
}

void FilterTimeEdit(WindowHandle edit) {
  platform::SetControlKeyFilter(edit, [](platform::Message& m) {
    // True swallows the character. Codes below 32 pass because Backspace and the Ctrl shortcuts
    // arrive as characters too.
    return m.id == platform::Msg::Char && m.character >= 32 && m.character != ':' && (m.character < '0' || m.character > '9');
  });
  platform::SetControlMouseFilter(edit, [edit](const platform::Message& m) {
    if (m.id != platform::Msg::LeftButtonDoubleClick) return false;
    platform::SelectAllEditText(edit);
    return true;
  });
}

void UpdateGridHelpLine(WindowHandle dialog, const GridHelpResolver& resolve) {
  const WindowHandle focus = platform::FocusedWindow();
  if (focus == platform::kNoWindow) return;
  // The focus may be in a child inside a cell's control, as with the edit of a combo box; its
  // parent then carries the id.
  const WindowHandle control = platform::ParentOf(focus) == dialog ? focus : platform::ParentOf(focus);
  if (platform::ParentOf(control) != dialog) return;
  const int id = platform::WindowId(control);
  GridHelp help = resolve(dialog, id);
  if (help.stringId == 0) help.stringId = HelpLineIdOfButton(id);
  if (help.stringId == 0) return;
  ConditionsFrameState& f = ConditionsFrame();
  // The same plain string need not be written twice; one with a suffix or an id above 2110 is
  // written again although its id is unchanged.
  if (help.stringId == f.helpLineCache && help.stringId <= kLastPlainHelpLine && help.suffix.empty()) return;
  f.helpLineCache = help.stringId;
  platform::SetItemText(dialog, kHelpLine, services::LoadResString(help.stringId) + help.suffix);
}

void CheckPeriodsOrdered() {
  const model::PeriodOrderFault fault = model::FindPeriodOrderFault();
  if (fault.endNotAfterStart) {
    // A single period is at fault here, so it fills both the X and the Y.
    ShowPeriodOrderMessage(kStrEndNotAfterStart, fault.first, fault.first);
  } else if (fault.unordered) {
    ShowPeriodOrderMessage(kStrNotOrdered, fault.first, fault.second);
  }
}

int ConfirmPlacedUnitsChange(int messageId) {
  bool placed = false;
  for (int u = 1; u <= model::UnitCount() && !placed; ++u) {
    placed = model::IsValidUnit(u) && model::IsPlacedHeader(model::GetUnitPlacementWord(u));
  }
  if (!placed) return 0;
  return services::AskContinueById(messageId, '\n') == platform::kAnswerYes ? 0 : 1;
}

int HoursPrintHeight(int lineHeight) { return (Periods() + 3) * lineHeight * 3 / 2 + 2 * lineHeight; }

int HoursPrintLines() {
  constexpr int kUnit = 2;  // in half lines, so the formula stays whole
  // Takes off the two line heights HoursPrintHeight adds and rounds up: for 12 periods 15 * 3 + 4
  // = 49, less 4 is 45 half lines, giving 23 lines.
  return (HoursPrintHeight(kUnit) - 2 * kUnit + kUnit - 1) / kUnit;
}

}  // namespace setup

namespace setup {

void DrawPeriodListRow(const platform::DrawItemInfo& item, const std::string& text, bool grey) {
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, (item.state & platform::itemstate::kSelected) != 0 ? 1 : 0);
  // Set after the selection colours, so a greyed row keeps its grey text on the selected
  // background.
  if (grey) canvas.SetTextColour(platform::SystemColour(platform::SysColour::GreyText));
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  platform::Rect box = item.rect;
  box.left += 2;
  canvas.DrawText(box, text, platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

}  // namespace setup
