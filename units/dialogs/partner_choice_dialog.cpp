/*
 * Offers the caller's units as partners for a base unit and applies the chosen change to the
 * links. One dialog procedure serves two forms: a set of units to be incompatible with the base,
 * where the selection spreads over whole chains, and a single unit to follow it, to be split with
 * it or to stop being split. OpenSelDesdSeguUnidades fills a static record from which the handlers
 * read mode, base and units. AcceptIncompatibilities and AcceptOne take the undo snapshot before
 * touching a link and mark the data modified before closing.
 */
#include "units/dialogs/partner_choice_dialog.h"

#include <algorithm>
#include <string>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/record_grid.h"
#include "units/links/class_formats.h"
#include "units/links/class_links.h"
#include "units/links/split_days.h"
#include "units/links/unit_chains.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kPartnerUnitList = 200;
constexpr int kPartnerRowNumber = 201;
constexpr int kPartnerSelectedCount = 202;
constexpr int kAllMutually = 400;
constexpr int kPartnerListLayout = 158;
constexpr int kPartnerCellChars = 5;
constexpr int kPartnerStyleGreyText = 10;
constexpr int kStrFirstCaption = 4758;
constexpr int kPartnerStrCopyIncompatibilities = 4338;
constexpr int kPartnerUndoAddIncompatible = 156;
constexpr int kUndoFirstPartnerAction = 153;
constexpr int kPartnerUndoRemoveSplit = 144;
// Used by SplitWith when neither unit has a split of its own to take the days from.
constexpr int kProposedSplitDays = 3;
constexpr const char* kAllMutuallyText = "Poner incompatibles todas las seleccionadas, si no sobrepasan los días de clase";
constexpr const char* kIncompatibleCaptionTail = " a poner incompatibles con la resaltada (";
constexpr const char* kUnplaceNotice = "Se pondrán a 0-0 las unidades no fijas necesarias.";

struct PartnerChoice {
  int mode = kPartnersIncompatible;
  int base = 0;
  // The index in this vector is the row in the list; selection, drawing and accepting all rely on
  // it.
  std::vector<int> units;
  WindowHandle dialog = platform::kNoWindow;
};
PartnerChoice& Partners() {
  static PartnerChoice choice;
  return choice;
}

WindowHandle List() { return platform::DialogItem(Partners().dialog, kPartnerUnitList); }
// Gives 0 for a row outside the list, including the -1 of no selection, and callers take 0 as no
// unit.
int UnitAt(int row) { return row >= 0 && row < static_cast<int>(Partners().units.size()) ? Partners().units[static_cast<std::size_t>(row)] : 0; }
bool Valid(int unit) { return model::IsValidUnit(unit) != 0; }
bool SameChain(int unit) { return model::AreUnitsInSameChain(Partners().base, unit) != 0; }
// The sign matters: only a positive result is an incompatibility, while Linked accepts any result
// but 0, so an incompatible unit is also a linked one.
bool Incompatible(int unit) { return model::AreUnitsLinked(Partners().base, unit) > 0; }
bool Linked(int unit) { return model::AreUnitsLinked(Partners().base, unit) != 0; }
bool SplitPartner(int unit) { return model::GetUnitRelationKind(Partners().base, unit) != 0; }
bool SingleMode() { return Partners().mode != kPartnersIncompatible; }

int ShowSelectedCount(WindowHandle dialog) {
  const int count = platform::ListSelectedCount(List());
  platform::SetItemText(dialog, kPartnerSelectedCount, "TS:" + std::to_string(count));
  return count;
}

// Decides whether the accept button is enabled in the single form. For unsplitting, any listed
// unit but the base passes; the other modes refuse units already linked to the base or split with
// it.
bool Acceptable(int unit) {
  if (unit == 0 || unit == Partners().base) return false;
  if (Partners().mode == kPartnerUnsplit) return true;
  return Valid(unit) && !Linked(unit) && !SplitPartner(unit);
}

std::intptr_t PartnerOnCreate(WindowHandle dialog) {
  PartnerChoice& c = Partners();
  // Stored before the rest, since List() finds the control through this handle.
  c.dialog = dialog;
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = List();
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(list, ui::ListRowHeight(kPartnerListLayout));
  int baseRow = 0;
  int widest = 0;
  for (std::size_t row = 0; row < c.units.size(); ++row) {
    const int unit = c.units[row];
    // Rows are added in the order of the vector, which is what lets UnitAt turn a row back into
    // its unit.
    platform::ListAddItem(list, std::to_string(unit), unit);
    if (unit == c.base) baseRow = static_cast<int>(row);
    // Units already incompatible start selected, so taking the selection off one is how the user
    // asks for its link to be removed.
    if (!SingleMode() && Incompatible(unit)) platform::SetListSelected(list, static_cast<int>(row), true);
    // The longest record bounds the horizontal scrolling, which moves by record cells.
    widest = std::max(widest, static_cast<int>(ui::RecordCells(model::UnitEntryListAt(unit)).size()));
  }
  ui::DialogListOffset().maximum = widest;
  ui::ResetDialogScroll(dialog);
  const std::string base = std::to_string(c.base);
  if (SingleMode()) {
    // The mode picks the caption: 1 loads string 4759, 2 loads 4760 and 4 loads 4762, followed by
    // the number of the base.
    platform::SetDialogCaption(dialog, services::LoadResString(kStrFirstCaption + c.mode) + base);
    platform::SetListCurrent(list, baseRow);
    // The row made current is the base's, or the first when the base is not listed. The button
    // stays disabled until OnSingleChoice finds an acceptable unit.
    platform::EnableItem(dialog, 1, false);
  } else {
    ShowSelectedCount(dialog);
    platform::SetListCaret(list, baseRow);
    platform::SetItemText(dialog, kAllMutually, kAllMutuallyText);
    platform::CheckItem(dialog, kAllMutually, platform::CheckState::Checked);
    platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + kIncompatibleCaptionTail + base + "). " + kUnplaceNotice);
  }
  platform::SetItemText(dialog, kPartnerRowNumber, std::to_string(baseRow + 1));
  return 1;
}

// Keeps the units of a chain selected or unselected together. If 7 and 8 are in one chain,
// selecting 7 selects 8 too, and taking 7 off takes off both.
void OnSetSelectionChange() {
  const WindowHandle list = List();
  const int row = platform::ListCaret(list);
  const int unit = UnitAt(row);
  if (row < 0) return;
  const bool on = platform::ListSelected(list, row);
  // Only turning a row on can be refused, and it is undone at once: the base, an invalid unit, one
  // in the base's chain or one split with it cannot be made incompatible with it.
  if (on && (unit == Partners().base || !Valid(unit) || SameChain(unit) || SplitPartner(unit))) {
    platform::SetListSelected(list, row, false);
  } else {
    for (int r = 0; r < static_cast<int>(Partners().units.size()); ++r) {
      if (r != row && model::AreUnitsInSameChain(unit, UnitAt(r)) != 0) platform::SetListSelected(list, r, on);
    }
    // Leaves the caret on the row the user changed, whatever the loop did to the other rows.
    platform::SetListCaret(list, row);
  }
  platform::SetItemText(Partners().dialog, kPartnerRowNumber, std::to_string(row + 1));
  ShowSelectedCount(Partners().dialog);
  platform::InvalidateWindow(list);
}

// The base and the selected valid units, one per chain and split, in list
// order; empty when they are more than the days.
std::vector<int> IndependentUnits() {
  std::vector<int> set;
  for (int row = 0; row < static_cast<int>(Partners().units.size()); ++row) {
    const int unit = UnitAt(row);
    // The base takes part although its row cannot stay selected.
    if (unit != Partners().base && !(platform::ListSelected(List(), row) && Valid(unit))) continue;
    // The first listed unit of a chain or split stands for the rest. With base 2 and 4, 5 and 9
    // selected, where 4 and 5 are chained, the set is 2, 4 and 9.
    const bool tied = std::any_of(set.begin(), set.end(), [unit](int earlier) {
      return model::AreUnitsInSameChain(earlier, unit) != 0 || model::GetUnitRelationKind(earlier, unit) != 0;
    });
    if (tied) continue;
    set.push_back(unit);
    // With five days a sixth independent unit empties the set, and the caller then links no
    // further pairs.
    if (static_cast<int>(set.size()) > model::DayCount()) return {};
  }
  return set;
}

// Works in three steps: removes the links of units no longer selected, links the newly selected
// ones to the base and, if the box is checked, links the selected units among themselves.
void AcceptIncompatibilities() {
  const PartnerChoice& c = Partners();
  model::TakeUndoSnapshot(kPartnerUndoAddIncompatible, c.base);
  for (int row = 0; row < static_cast<int>(c.units.size()); ++row) {
    const int unit = UnitAt(row);
    // Only listed units are looked at, so incompatibilities of the base with units outside the
    // list stay as they are.
    if (unit != c.base && Valid(unit) && Incompatible(unit) && !platform::ListSelected(List(), row)) UnlinkThroughChains(c.base, unit, false);
  }
  bool failed = false;
  for (int row : platform::ListSelectedItems(List())) {
    const int unit = UnitAt(row);
    // The link is tested afresh at each row, so a unit already linked by an earlier step is passed
    // over.
    if (unit == c.base || !Valid(unit) || Incompatible(unit) || SplitPartner(unit)) continue;
    if (LinkUnitPair(c.base, unit, kIncompatibleLink) < 0) {
      // A failure stops the linking but keeps the links already made, which is why the data is
      // still marked modified and the dialog still closes with 1.
      failed = true;
      break;
    }
  }
  if (!failed && platform::ItemCheck(c.dialog, kAllMutually) == platform::CheckState::Checked) {
    const std::vector<int> set = IndependentUnits();
    for (std::size_t a = 0; a < set.size() && !failed; ++a) {
      // Takes each pair once: the set 2, 4, 9 gives 2-4, 2-9 and 4-9.
      for (std::size_t b = a + 1; b < set.size(); ++b) {
        if (LinkUnitPair(set[a], set[b], kIncompatibleLink) < 0) {
          failed = true;
          break;
        }
      }
    }
  }
  model::MarkDataModified();
  platform::EndDialog(c.dialog, 1);
}

// The days of both units and their plain links are read before LinkUnitPair changes the relations
// they describe.
void SplitWith(int base, int unit) {
  const int baseDays = model::GetUnitRelationKind(base, 0);
  const int unitDays = model::GetUnitRelationKind(unit, 0);
  // The base's days come first, then the other unit's, then the default. With 0 for the base and 4
  // for the unit, 4 is proposed and AskSplitDays receives 3.
  const int proposed = baseDays > 0 ? baseDays : unitDays > 0 ? unitDays : kProposedSplitDays;
  const int plainLinks = CountChainPlainLinks(base) + CountChainPlainLinks(unit);
  if (LinkUnitPair(base, unit, kSplitLink) != 1) return;
  AskSplitDays(base, proposed - 1);
  // Asked only when one of the chains had plain links before the split. The second button is the
  // default, so Enter alone copies nothing.
  if (plainLinks > 0 && services::AskYesNoById(kPartnerStrCopyIncompatibilities, services::kStyleQuestion | services::kStyleSecondDefault) ==
                            platform::kAnswerYes) {
    CopyIncompatibilities(base, unit);
  }
}

void AcceptOne() {
  const PartnerChoice& c = Partners();
  const int unit = UnitAt(platform::ListCurrent(List()));
  // Tested again because the command reads the current row itself; when the unit is refused the
  // dialog stays open and no snapshot is taken.
  if (!Acceptable(unit) || !Valid(unit) || Linked(unit)) return;
  // The undo number follows the mode: 1 gives 154 and 2 gives 155, while unsplitting has its own
  // number, 144.
  model::TakeUndoSnapshot(c.mode == kPartnerUnsplit ? kPartnerUndoRemoveSplit : c.mode + kUndoFirstPartnerAction, c.base);
  switch (c.mode) {
    case kPartnerConsecutive: JoinChainsAsConsecutive(c.base, unit); break;
    case kPartnerSplit: SplitWith(c.base, unit); break;
    default:
      if (SplitPartner(unit)) UnlinkThroughChains(c.base, unit, true);
      break;
  }
  model::MarkDataModified();
  platform::EndDialog(c.dialog, 1);
}

void OnSingleChoice(int notifyCode) {
  const int row = platform::ListCurrent(List());
  platform::SetItemText(Partners().dialog, kPartnerRowNumber, std::to_string(row + 1));
  const bool acceptable = Acceptable(UnitAt(row));
  platform::EnableItem(Partners().dialog, 1, acceptable);
  // A double click accepts at once, but only on a row for which the button would be enabled.
  if (notifyCode == platform::notify::kListDoubleClick && acceptable) AcceptOne();
}

// ---- Painting.

bool GreyRow(int unit) {
  // Greys the rows that the mode cannot use. A split partner is grey except when unsplitting,
  // where it is the one to choose; a chain mate is grey only in the set form, and a linked unit
  // only when joining or splitting.
  const int mode = Partners().mode;
  return !Valid(unit) || (mode != kPartnerUnsplit && SplitPartner(unit)) || (mode == kPartnersIncompatible && SameChain(unit)) ||
         ((mode == kPartnerConsecutive || mode == kPartnerSplit) && Linked(unit));
}

// The first relation that holds wins: split, then chain, then incompatibility. A split partner
// with relation value 3 shows "D3" even if it is also linked to the base.
std::string RelationMark(int unit) {
  if (unit == Partners().base) return "";
  if (SplitPartner(unit)) return "D" + std::to_string(model::GetUnitRelationKind(unit, 0));
  if (SameChain(unit)) return "S";
  return Incompatible(unit) ? "I" : "";
}

void DrawRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const int unit = UnitAt(item.item);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const bool base = unit == Partners().base;
  const int cw = ui::ListCharWidth();
  canvas.SelectFont(services::ShellState().fonts.listFont);
  // The base keeps its own colours even when its row is selected, so it stands out from the
  // possible partners.
  if (base) {
    canvas.SetBackColour(ui::ColourTableEntry(0, 0));
    canvas.SetTextColour(ui::ColourTableTextColour(0));
  } else {
    services::SetSystemColours(canvas, selected ? ui::kStyleHighlight : GreyRow(unit) ? kPartnerStyleGreyText : ui::kStyleWindow);
  }
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const platform::Rect& r = item.rect;
  int x = r.left;
  const int offset = ui::DialogListOffset().offset;
  // The number and the code letter are drawn only when the row is not scrolled. At offset 1 they
  // and record cell 0 are gone, and the row starts with cell 1.
  if (offset == 0) {
    ui::DrawNumberLeft(canvas, {x, r.top, x + kPartnerCellChars * cw, r.bottom}, static_cast<std::uint32_t>(unit));
    x += kPartnerCellChars * cw;
    platform::Rect fix{x, r.top, x + cw, r.bottom};
    canvas.DrawText(fix, std::string(1, model::GetUnitCodeLetter(unit)), ui::kRowTextFlags);
    x += cw;
  }
  const std::uint8_t* record = model::UnitEntryListAt(unit);
  const std::vector<ui::RecordCell> cells = ui::RecordCells(record);
  // Five and a half characters: 44 pixels when a character is 8 wide.
  const int pitch = kPartnerCellChars * cw + cw / 2;
  for (std::size_t i = static_cast<std::size_t>(std::max(offset, 0)); i < cells.size(); ++i) {
    // A cell that does not fit whole is not drawn; a » in its place tells that the record goes on.
    if (x + pitch > r.right) {
      platform::Rect rest{x, r.top, r.right, r.bottom};
      canvas.DrawText(rest, "\xC2\xBB", ui::kRowTextFlags);
      break;
    }
    // A negative kind is the header cell. The relation mark follows it and takes two more
    // characters, so the next cell starts further right than after an element.
    if (cells[i].kind < 0) {
      ui::PaintRecordHeaderCell(canvas, {x, r.top, x + pitch, r.bottom}, model::WordAt(record, 0), false);
      platform::Rect mark{x + pitch - cw / 2, r.top, x + pitch + 2 * cw, r.bottom};
      canvas.DrawText(mark, RelationMark(unit), ui::kRowTextFlags);
      x += pitch + 2 * cw;
      continue;
    }
    ui::PaintRecordElementCell(canvas, {x, r.top, x + pitch, r.bottom}, cells[i], selected && !base);
    // Restores the row's colours after the element cell, for the text that may follow it.
    if (!base) services::SetSystemColours(canvas, selected ? ui::kStyleHighlight : GreyRow(unit) ? kPartnerStyleGreyText : ui::kStyleWindow);
    x += pitch;
  }
  services::SetSystemColours(canvas, ui::kStyleWindow);
}

void PartnerOnCommand(const platform::Message& m) {
  PartnerChoice& c = Partners();
  switch (m.commandId) {
    case kPartnerUnitList:
      // The set form also reacts to the focus, which brings the row number and the counts up to
      // date; the single form reacts to the double click instead.
      if (!SingleMode() && (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListSetFocus)) {
        OnSetSelectionChange();
      } else if (SingleMode() && (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick)) {
        OnSingleChoice(m.notifyCode);
      }
      return;
    case 1:
      if (SingleMode()) {
        AcceptOne();
      } else {
        AcceptIncompatibilities();
      }
      return;
    case 2: platform::EndDialog(c.dialog, 0); return;
    case ui::kCmdTaller:
    case ui::kCmdLower: {
      // The first visible row is kept and put back, so that changing the row height does not move
      // the list under the user.
      const int top = platform::ListTopIndex(List());
      ui::HandleListLayoutCommandFor(c.dialog, m.commandId, kPartnerListLayout, !SingleMode(), 0, kPartnerUnitList, 0);
      platform::SetListTopIndex(List(), top);
      return;
    }
    default: return;
  }
}

std::intptr_t SelDesdSeguUnidadesDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return PartnerOnCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ListRowHeight(kPartnerListLayout);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll: ui::HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: PartnerOnCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

int OpenSelDesdSeguUnidades(platform::WindowHandle owner, int mode, int base, const std::vector<int>& units) {
  if (!model::IsValidUnit(base) || units.empty()) return 0;
  PartnerChoice& c = Partners();
  c = PartnerChoice{mode, base, units, platform::kNoWindow};
  ui::ElementLists().context = {kPartnerListLayout, kPartnerUnitList, 0};
  // The set form has its own dialog template, but both templates use the same control ids and the
  // same procedure.
  const char* name = mode == kPartnersIncompatible ? "SeleccionUnidades" : "SelDesdSeguUnidades";
  const int result = services::RunDialogInModalLevel(name, owner, SelDesdSeguUnidadesDlgProc);
  // Any result but 1 becomes 0, including that of a dialog that could not be opened.
  return result == 1 ? 1 : 0;
}

}  // namespace units
