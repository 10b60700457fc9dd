/*
 * Shows two units in a modal dialog and turns the button pressed into a result code. The pair
 * travels from the entry function to the dialog procedure through a file-level variable, which
 * must therefore be set before the dialog opens and stay unchanged while it is up. On creation the
 * procedure fills the labels, buttons and statics; later draw requests paint the statics again
 * from the same pair. The text line built for a unit serves both as the static's text and as the
 * source of the painted lead.
 */
#include "units/links/fixed_incompatible_dialog.h"

#include <array>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/list_drawing.h"
#include "ui/record_grid.h"

namespace units {
namespace {

using platform::Msg;

// The control ids come in consecutive pairs: the id itself belongs to the first unit and id + 1 to
// the second, so the unit texts are 131 and 132.
constexpr int kFirstNumberLabel = 120;
constexpr int kFirstUnitButton = 100;
constexpr int kFirstUnitText = 131;
constexpr int kColumnWidth = 5;
constexpr int kUnitListLayout = 158;

// The procedure gets nothing but messages, so the units reach it through this pair; index 0 is the
// first unit.
std::array<int, 2> fixedIncompatiblePair{};

// Yields exactly six characters, so neighbouring columns keep at least one space between them:
// "AB" is followed by four spaces, "ABCDEFG" becomes "ABCDE" and one space.
std::string Column(const std::string& text) {
  std::string cut = text.substr(0, kColumnWidth);
  return cut + std::string(static_cast<std::size_t>(kColumnWidth + 1) - cut.size(), ' ');
}

// The unit's fix letter, its day and period from 1 (0 0 unplaced) and the
// elements of its entries, in columns of five characters.
std::string FixedUnitLine(int unit) {
  const int placement = model::GetUnitPlacementWord(unit);
  const bool placed = model::IsPlacedHeader(placement);
  // Day and period are stored from 0, so day 0, period 2 shows as 1 3, which leaves 0 0 for an
  // unplaced unit. DrawFixedUnit cuts the lead at the first double space, so the two spaces after
  // the period must stay.
  std::string line = std::string(1, model::GetUnitCodeLetter(unit)) + " " +
                     std::to_string(placed ? model::DayOfPlacement(placement) + 1 : 0) + " " +
                     std::to_string(placed ? model::PeriodOfPlacement(placement) + 1 : 0) + "  ";
  for (model::ConstWords e = model::EntriesOfUnitOrBlock(unit, 6); model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
    line += Column(ui::ElementAbbreviation(model::kSubjects, model::EntrySubject(e)));
    line += Column(ui::ElementAbbreviation(model::kTeachers, model::EntryTeacher(e)));
    line += Column(ui::ElementAbbreviation(model::kRooms, model::EntryRoom(e)));
    for (model::ConstWords g = model::EntryGroups(e); model::WordAt(g, 0) != model::kEndWord; g += model::kWordBytes) {
      line += Column(ui::ElementAbbreviation(model::kGroups, model::WordAt(g, 0)));
    }
  }
  return line;
}

// The unit drawn in its static: the fix letter, day and period, then the
// elements of its entries in five-character cells with their colours, line
// after line; "»" when the static has no line left.
void DrawFixedUnit(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  // An id other than the first static's selects the second unit.
  const int unit = fixedIncompatiblePair[item.controlId == kFirstUnitText ? 0 : 1];
  const int cw = ui::ListCharWidth();
  const int lineHeight = ui::ListRowHeight(kUnitListLayout) + 1;
  const platform::Rect& r = item.rect;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, ui::kStyleWindow);
  canvas.FillRect(r, platform::SolidBrush(canvas.BackColour()));
  const std::string line = FixedUnitLine(unit);
  // The lead keeps its two closing spaces, so the first cell starts clear of the period.
  const std::string lead = line.substr(0, line.find("  ") + 2);
  platform::Rect leadRect{r.left, r.top, r.right, r.top + lineHeight};
  canvas.DrawText(leadRect, lead, ui::kRowTextFlags);
  int x = r.left + static_cast<int>(lead.size()) * cw;
  int y = r.top;
  const std::vector<ui::RecordCell> cells = ui::RecordCells(model::UnitEntryListAt(unit));
  for (std::size_t i = 1; i < cells.size(); ++i) {
    // The test uses the full pitch of six characters, gap included: with cw 8 a cell needs 48
    // pixels, so in a static from 0 to 200 a cell at x 152 still fits and one at 153 wraps.
    if (x + (kColumnWidth + 1) * cw > r.right) {
      x = r.left;
      y += lineHeight;
    }
    // The mark goes at the right end of the line above, the last one that fitted, over whatever
    // was painted there, and the remaining cells are dropped.
    if (y + lineHeight > r.bottom) {
      services::SetSystemColours(canvas, ui::kStyleWindow);
      platform::Rect mark{r.right - 2 * cw, y - lineHeight, r.right, y};
      canvas.DrawText(mark, "\xC2\xBB", ui::kRowTextFlags);
      break;
    }
    // The cell is five and a half characters wide on a pitch of six and one pixel lower than the
    // line, which leaves a narrow gap on both sides of the grid.
    ui::PaintRecordElementCell(canvas, {x, y, x + kColumnWidth * cw + cw / 2, y + lineHeight - 1}, cells[i], false);
    x += (kColumnWidth + 1) * cw;
  }
  services::SetSystemColours(canvas, ui::kStyleWindow);
}

std::intptr_t UniFijIncompDlgProc(const platform::Message& m) {
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(m.window);
      for (int i = 0; i < 2; ++i) {
        const int unit = fixedIncompatiblePair[static_cast<std::size_t>(i)];
        platform::SetItemText(m.window, kFirstNumberLabel + i, "Número de unidad " + std::to_string(unit));
        platform::SetItemText(m.window, kFirstUnitButton + i, std::to_string(unit));
        platform::SetItemText(m.window, kFirstUnitText + i, FixedUnitLine(unit));
      }
      return 1;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawFixedUnit(*m.drawItem);
      return 1;
    case Msg::Command:
      // The ids exclude one another, so at most one of these calls runs; other commands leave the
      // dialog open.
      if (m.commandId == kFirstUnitButton) platform::EndDialog(m.window, kUnplaceFirstUnit);
      if (m.commandId == kFirstUnitButton + 1) platform::EndDialog(m.window, kUnplaceSecondUnit);
      if (m.commandId == 1) platform::EndDialog(m.window, kKeepBothUnlinked);
      if (m.commandId == 2) platform::EndDialog(m.window, kFixedPairCancelled);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskWhichFixedUnitLeaves(platform::WindowHandle owner, int first, int second) {
  fixedIncompatiblePair = {first, second};
  const int result = services::RunDialogInModalLevel("UniFijIncomp", owner, UniFijIncompDlgProc);
  // A dialog that could not be opened counts as cancelled, so the caller never takes the failure
  // for a choice of unit.
  return result == platform::kDialogFailed ? kFixedPairCancelled : result;
}

}  // namespace units
