/*
 * Lets the user pick units from a list and records the pick as a mark on the units.
 * OpenSeleccionUnidades fills the single static Choice(), and the dialog procedure and its helpers
 * read the mode, units and clusters from there, so it has to be filled before the dialog runs.
 * Accepting turns the selected rows into flags per unit and returns their number; StoreChoiceMarks
 * then writes the marks, but only for a count above zero. In format-change mode whole clusters are
 * chosen, and a call naming an existing unit takes that unit's cluster without showing a dialog.
 */
#include "units/dialogs/unit_choice_dialog.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "setup/listed_unit_marks.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"
#include "ui/list_drawing.h"
#include "ui/record_choice_list.h"
#include "ui/record_grid.h"
#include "units/dialogs/unit_marks.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kUnitChoiceList = ui::kRecordChoiceList;
constexpr int kClusterMatesBox = 400;
// Row building, row height and the four resize commands use this one layout, so they have to stay
// on the same number.
constexpr int kListLayout = 158;
constexpr int kStyleGreyText = 10;
// The bit is shared with setup, because the flags go to StoreUnitMarkBits unchanged.
constexpr int kUnitChosen = setup::kConflictInSet;
constexpr int kSecondListMark = 2;
constexpr int kDaysPeriodsKind = 4;

// The clusters and the flags are indexed directly by unit number, counting from 1, while source is
// indexed by list position.
struct UnitChoice {
  int mode = kChooseSubselection;
  bool secondList = false;
  std::vector<int> source;                // the listed units in list order
  std::vector<std::int16_t> clusters;     // per unit
  std::vector<std::uint8_t> chosen;       // per unit, kUnitChosen
  int caretUnit = 0;
};
UnitChoice& Choice() {
  static UnitChoice choice;
  return choice;
}

WindowHandle UnitChoiceList(WindowHandle dialog) { return platform::DialogItem(dialog, kUnitChoiceList); }
int ClusterOf(int unit) { return Choice().clusters[static_cast<std::size_t>(unit)]; }
int UnitAtRow(WindowHandle dialog, int row) { return static_cast<int>(platform::ListItemData(UnitChoiceList(dialog), row)); }
bool IsInvalid(int unit) { return model::IsUnitInvalid(unit) != 0; }

// The second list is walked until it yields 0, so 0 can't stand for a unit there; the main list is
// bounded by its count.
std::vector<int> SourceUnits(bool secondList) {
  std::vector<int> units;
  if (secondList) {
    for (int p = 0, u = model::SecondListItemAt(0); u != 0; u = model::SecondListItemAt(++p)) units.push_back(u);
  } else {
    const model::SelectionList& list = model::UnitSelectionList();
    for (int p = 0; p < list.count; ++p) units.push_back(model::SelectedItemAt(p));
  }
  return units;
}

// Reads Choice().clusters at every index of chosen, so the clusters must be filled already and be
// at least as long.
void MarkCluster(std::vector<std::uint8_t>& chosen, int cluster) {
  for (std::size_t u = 1; u < chosen.size(); ++u) {
    if (Choice().clusters[u] == cluster) chosen[u] |= kUnitChosen;
  }
}

int CountChosen(const std::vector<std::uint8_t>& chosen) {
  return static_cast<int>(std::count_if(chosen.begin(), chosen.end(), [](std::uint8_t c) { return (c & kUnitChosen) != 0; }));
}

// The letter of a row: how its unit stands to the caret's unit.
std::string RelationLetter(int unit, int caret) {
  if (unit == caret || caret <= 0) return " ";
  // The chain test comes first, so a unit that is both in the caret's chain and related to it
  // shows S.
  if (model::AreUnitsInSameChain(unit, caret) != 0) return "S";
  const model::ConstWords words = model::GetUnitRelationWords(unit);
  for (int i = 1; i <= model::CountUnitRelations(unit); ++i) {
    const int word = model::WordAt(words, i);
    // The low 15 bits hold the related unit's number: 0x8005 and 0x0005 both match caret 5. The
    // split bit then decides between D and I, and the first matching word settles the letter.
    if ((word & 0x7FFF) == caret) return (word & model::kSplitRelation) != 0 ? "D" : "I";
  }
  return " ";
}

// Reaches only units that have a row; in format-change mode AcceptUnitChoice adds the cluster's
// remaining units.
void SelectClusterRows(WindowHandle dialog, int cluster, bool on) {
  const WindowHandle list = UnitChoiceList(dialog);
  for (int row = 0; row < platform::ListCount(list); ++row) {
    if (ClusterOf(UnitAtRow(dialog, row)) == cluster) platform::SetListSelected(list, row, on);
  }
}

std::intptr_t OnCreateUnitChoice(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const int caretRow = ui::AddRecordChoiceRows(dialog, kListLayout, Choice().source, Choice().caretUnit, model::UnitEntryListAt);
  if (Choice().mode == kChooseForFormatChange) {
    // Clusters go as a whole in this mode, so the box offering it is hidden and the caret's
    // cluster starts out selected.
    platform::ShowItem(dialog, kClusterMatesBox, false);
    if (Choice().caretUnit > 0) SelectClusterRows(dialog, ClusterOf(Choice().caretUnit), true);
  }
  ui::StartRecordChoiceList(dialog, caretRow);
  return 1;
}

void OnUnitSelectionChange(WindowHandle dialog) {
  const WindowHandle list = UnitChoiceList(dialog);
  const int row = platform::ListCaret(list);
  if (row < 0) return;
  const int unit = UnitAtRow(dialog, row);
  // The row is cleared before its state is read, so a click on an invalid unit in this mode clears
  // the rows of its whole cluster too.
  if (Choice().mode == kChooseForFormatChange && IsInvalid(unit)) platform::SetListSelected(list, row, false);
  const bool on = platform::ListSelected(list, row);
  // In subselection mode the checked box only matters when a row becomes selected; clearing a row
  // takes the ordinary range path below.
  if (Choice().mode == kChooseForFormatChange || (on && platform::ItemCheck(dialog, kClusterMatesBox) == platform::CheckState::Checked)) {
    SelectClusterRows(dialog, ClusterOf(unit), on);
    // This path bypasses ShiftSelectRange, so caret, anchor and count are set by hand; otherwise
    // the anchor would stay on an earlier row.
    platform::SetListCaret(list, row);
    ui::ElementLists().shift.anchor = row;
    ui::ElementLists().shift.lastCount = platform::ListSelectedCount(list);
  } else {
    ui::ShiftSelectRange(dialog, row, kUnitChoiceList);
  }
  ui::ShowRecordChoiceCounts(dialog);
}

// Rebuilds the flags from the selected rows. In format-change mode, marking by cluster also takes
// in units without a row, so the count can exceed the selected rows: one row whose cluster has
// three units ends the dialog with 3. With no row selected it ends with 0, distinct from the -1 of
// a cancel.
void AcceptUnitChoice(WindowHandle dialog) {
  std::vector<std::uint8_t>& chosen = Choice().chosen;
  std::fill(chosen.begin(), chosen.end(), 0);
  for (int row : platform::ListSelectedItems(UnitChoiceList(dialog))) {
    const int unit = UnitAtRow(dialog, row);
    chosen[static_cast<std::size_t>(unit)] |= kUnitChosen;
    if (Choice().mode == kChooseForFormatChange) MarkCluster(chosen, ClusterOf(unit));
  }
  platform::EndDialog(dialog, CountChosen(chosen));
}

// ---- Painting.

// The header cell two characters wider, with the letter of how the unit
// stands to the caret's unit on every row but the caret's.
int PaintUnitHeader(WindowHandle dialog, const platform::DrawItemInfo& item, int unit, int textStyle, platform::Canvas& canvas, int x,
                    const platform::Rect& row, int pitch) {
  const int cw = ui::ListCharWidth();
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  // With a pitch of 48 and characters 8 wide the cell is 64 wide, and the letter starts at x + 48.
  const platform::Rect cell{x, row.top, x + pitch + 2 * cw, row.bottom};
  const bool dayColour = Choice().mode == kChooseSubselection && IsInvalid(unit) && !selected;
  // System colours serve ordinary rows and also step in when SetElementColours returns a negative
  // value. The colours have to be set before the fill, which takes its brush from the canvas
  // background.
  if (!dayColour || ui::SetElementColours(canvas, kDaysPeriodsKind, 0, ui::kViewDialogs) < 0) services::SetSystemColours(canvas, textStyle);
  canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
  ui::PaintRecordHeaderCell(canvas, {x, row.top, x + pitch, row.bottom}, model::WordAt(model::UnitEntryListAt(unit), 0), false);
  if (item.item != platform::ListCaret(UnitChoiceList(dialog))) {
    platform::Rect letter{x + pitch, row.top, cell.right, row.bottom};
    const int caret = UnitAtRow(dialog, platform::ListCaret(UnitChoiceList(dialog)));
    canvas.DrawText(letter, RelationLetter(unit, caret), platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  return cell.right;
}

void DrawUnitChoiceRow(WindowHandle dialog, const platform::DrawItemInfo& item) {
  // An owner-drawn list without items can ask for painting with a negative item number; there is
  // no unit to look up then.
  if (item.item < 0) return;
  const int unit = static_cast<int>(item.itemData);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  // Invalid units are grey only in format-change mode, where OnUnitSelectionChange deselects them;
  // in the other mode PaintUnitHeader colours just their header cell.
  const int textStyle = selected ? ui::kStyleHighlight : (IsInvalid(unit) && Choice().mode == kChooseForFormatChange ? kStyleGreyText : ui::kStyleWindow);
  ui::DrawRecordChoiceRow(item, unit, model::UnitEntryListAt(unit), textStyle,
                          [&](platform::Canvas& canvas, int x, const platform::Rect& row, int pitch) {
                            return PaintUnitHeader(dialog, item, unit, textStyle, canvas, x, row, pitch);
                          });
}

void OnCommandUnitChoice(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kUnitChoiceList:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListSetFocus) {
        OnUnitSelectionChange(dialog);
      }
      return;
    case 1: AcceptUnitChoice(dialog); return;
    case 2: platform::EndDialog(dialog, -1); return;
    case ui::kCmdTaller:
    case ui::kCmdLower:
    case ui::kCmdWider:
    case ui::kCmdNarrower: ui::HandleListLayoutCommandFor(dialog, m.commandId, kListLayout, true, 0, kUnitChoiceList, 0); return;
    default: return;
  }
}

std::intptr_t SeleccionUnidadesDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateUnitChoice(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ListRowHeight(kListLayout);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawUnitChoiceRow(m.window, *m.drawItem);
      return 1;
    case platform::Msg::HScroll: ui::HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: OnCommandUnitChoice(m.window, m); return 1;
    default: return 0;
  }
}

// The marks written: the chosen units carry the mark, every other unit not.
void StoreChoiceMarks() {
  if (!Choice().secondList) {
    setup::StoreUnitMarkBits(Choice().chosen);
    return;
  }
  const int bit = UnitMarkBit(kSecondListMark);
  // Sets or clears this one bit in each header word and keeps the others, so units outside the
  // choice lose an earlier mark.
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const model::Words header = model::UnitEntryListAt(unit);
    const int word = model::WordAt(header, 0);
    model::SetWordAt(header, 0, (Choice().chosen[static_cast<std::size_t>(unit)] & kUnitChosen) != 0 ? (word | bit) : (word & ~bit));
  }
  model::MarkDataModified();
}

}  // namespace

int OpenSeleccionUnidades(WindowHandle owner, int unit, int mode, int caretUnit) {
  UnitChoice& c = Choice();
  // Choice() outlives the dialog, so whatever the previous opening left is dropped first.
  c = UnitChoice{};
  c.mode = mode;
  c.secondList = unit < 0;
  c.clusters = model::ComputeUnitClusters();
  // One slot more than there are units, so that a unit number is its own index: 40 units need
  // slots 0 to 40.
  c.chosen.assign(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  int count = 0;
  // Needs clusters and chosen filled above. A unit beyond the count falls through to the dialog.
  if (mode == kChooseForFormatChange && unit >= 1 && unit <= model::UnitCount()) {
    MarkCluster(c.chosen, ClusterOf(unit));
    count = CountChosen(c.chosen);
  } else {
    c.source = SourceUnits(c.secondList);
    c.caretUnit = caretUnit;
    count = services::RunDialogInModalLevel("SeleccionUnidades", owner, SeleccionUnidadesDlgProc);
    if (count == platform::kDialogFailed) count = -1;
  }
  // Accepting with nothing selected gives 0 and, like a cancel, leaves the existing marks as they
  // were.
  if (count > 0) StoreChoiceMarks();
  // ClusterOf has nothing to read from here until the next opening.
  c.clusters.clear();
  return count;
}

}  // namespace units
