/*
 * Shows the cluster of a unit as a grid of linked chains above a detail list of its units, and
 * lets the user change links by double-clicking two units in turn. OpenLinksOverview resets the
 * shared state and runs the dialog, again in the other layout if the size was switched. The first
 * double click is remembered as pending; the second goes through ActOnPair to the model, after
 * which the grid and both lists are rebuilt. Painting the cell under the cursor also moves the
 * detail list to its unit, so the two lists stay in step through repainting.
 */
#include "units/dialogs/links_overview_dialog.h"

#include <algorithm>
#include <string>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "units/dialogs/links_overview.h"
#include "units/dialogs/unit_cell_list.h"
#include "units/links/class_formats.h"
#include "units/links/class_links.h"
#include "units/links/split_days.h"
#include "units/links/unit_chains.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

using platform::Point;
using platform::WindowHandle;

constexpr int kOverviewList = 100;
constexpr int kOverviewDetailList = 200;
constexpr int kOverviewRow = 99;
constexpr int kDetailRow = 199;
constexpr int kPendingText = 122;
constexpr int kRelationCellsBox = 405;
constexpr int kSizeButton = 11000;
constexpr int kSizeKey = 31122;
constexpr int kOverviewHelpTopic = 31182;
constexpr int kLayoutByte = 401;            // bit 1: the larger layout at its remembered place
constexpr std::uint8_t kOverviewLayoutBit = 0x02;
constexpr int kUnitListOptions = 81;        // bit 2: no chain and relation cells
constexpr std::uint8_t kNoRelationCellsBit = 0x04;
constexpr int kStrSplitRow = 4720;
constexpr int kStrPending = 5371;
constexpr int kStrDeleteChain = 154;
constexpr int kOverviewStrDeleteIncompatibility = 155;
constexpr int kOverviewStrDeleteSplit = 156;
constexpr int kStrCrossLink = 4236;
constexpr int kOverviewStrCopyIncompatibilities = 4338;
constexpr int kOverviewStrTooManyIncompatibilities = 4444;
constexpr int kUndoDeleteChain = 142;
constexpr int kUndoDeleteIncompatibility = 143;
constexpr int kUndoDeleteSplit = 144;
constexpr int kUndoAddConsecutive = 154;
constexpr int kUndoAddSplit = 155;
constexpr int kOverviewUndoAddIncompatible = 156;
// The second button is preselected, so pressing Enter at once answers no.
constexpr int kOverviewQuestion = services::kStyleQuestion | services::kStyleSecondDefault;
constexpr unsigned kOverviewCellText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// Outlives a single run of the dialog: when the layout is switched, the pending unit, the column
// cursor and the changed flag pass on to the next window.
struct OverviewDialog {
  LinksOverview overview;
  WindowHandle dialog = platform::kNoWindow;
  int columnCursor = 0;
  int columns = 1;
  int columnWidth = 1;
  // The unit double-clicked first, 0 while none is waiting for its partner.
  int pending = 0;
  int highlighted = 0;
  // -1 on the first run; after a layout switch, the row that was current in the closed window.
  int startRow = -1;
  bool changed = false;
  bool reopen = false;
  UnitCellList detail;
};
// There is one state for the program, because the dialog procedure and the list callbacks are
// plain functions with no place for an object. Two overviews cannot be open at once.
OverviewDialog& OverviewState() {
  static OverviewDialog state;
  return state;
}

int OverviewCw() { return ui::ListCharWidth(); }
WindowHandle Overview() { return platform::DialogItem(OverviewState().dialog, kOverviewList); }
WindowHandle OverviewDetail() { return platform::DialogItem(OverviewState().dialog, kOverviewDetailList); }
std::size_t OverviewAt(int i) { return static_cast<std::size_t>(i); }
// The preference bit means "hidden", so it is turned round here and again when the box is ticked.
bool RelationCellsShown() { return !services::pref::AnyBit(kUnitListOptions, kNoRelationCellsBit); }

int OverviewCellUnit(int row, int column) {
  const auto& grid = OverviewState().overview.grid;
  // A list without a selection gives row -1, which ends here as unit 0; callers take 0 as "no
  // unit".
  if (row < 0 || row >= static_cast<int>(grid.size()) || column < 0 || column >= kOverviewColumns) return 0;
  return grid[OverviewAt(row)][OverviewAt(column)];
}

int CurrentUnit() { return OverviewCellUnit(platform::ListCurrent(Overview()), OverviewState().columnCursor); }

void ShowPendingLinkUnit() {
  const int p = OverviewState().pending;
  platform::SetItemText(OverviewState().dialog, kPendingText, p == 0 ? "" : services::LoadResString(kStrPending) + std::to_string(p));
}

// ---- Filling.

void FillOverviewList() {
  const WindowHandle list = Overview();
  platform::ListReset(list);
  // The items are placeholders that give the list its number of rows; what is seen comes from the
  // grid, so there has to be one row kind per grid row.
  for (char kind : OverviewState().overview.rowKinds) platform::ListAddItem(list, std::string(1, kind));
  platform::InvalidateWindow(list);
}

// The units of the grid, chain by chain in row order; the widest detail
// row; the last column that holds a unit.
int FillDetailList(int& widest) {
  const WindowHandle list = OverviewDetail();
  platform::ListReset(list);
  std::vector<bool> listed(OverviewState().overview.shown.size(), false);
  int lastColumn = 0;
  widest = 0;
  for (const auto& row : OverviewState().overview.grid) {
    for (int column = 0; column < kOverviewColumns; ++column) {
      const int u = row[OverviewAt(column)];
      // A chain may appear in several blocks. It is listed in full at its first unit, and its
      // other appearances are skipped.
      if (u <= 0 || u >= static_cast<int>(listed.size()) || listed[OverviewAt(u)]) continue;
      lastColumn = std::max(lastColumn, column);
      for (int m : model::ChainMembers(u)) {
        listed[OverviewAt(m)] = true;
        platform::ListAddItem(list, std::to_string(m));
        // The width counts the unit's own cells plus one for each of its relations, and later sets
        // the range of the horizontal scroll.
        widest = std::max(widest, CountUnitCells(m) + model::CountUnitRelations(m));
      }
    }
  }
  return lastColumn;
}

void SetColumns(int lastColumn) {
  OverviewDialog& s = OverviewState();
  const int m = std::max(lastColumn, 1);
  // The limit is the number of days: with 5 days a last column of 4 still gives 5 columns, while 5
  // brings the message and 6 columns so that all of them can be seen.
  if (m < model::DayCount()) {
    s.columns = model::DayCount();
  } else {
    services::ShowErrorById(kOverviewStrTooManyIncompatibilities);
    s.columns = m + 1;
  }
  // At least 1, because OverviewMouse divides by this width.
  s.columnWidth = std::max((platform::ClientRect(Overview()).right - 2 * OverviewCw()) / s.columns, 1);
  s.columnCursor = std::min(s.columnCursor, s.columns - 1);
}

// False means that BuildLinksOverview has already shown its error, so the caller closes the dialog
// without a message of its own.
bool Rebuild() {
  if (BuildLinksOverview(OverviewState().overview) < 0) return false;
  FillOverviewList();
  int widest = 0;
  FillDetailList(widest);
  return true;
}

// ---- Painting.

void DrawOverviewRow(const platform::DrawItemInfo& item) {
  OverviewDialog& s = OverviewState();
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int current = CurrentUnit();
  const platform::Rect& r = item.rect;
  services::SetSystemColours(canvas, ui::kStyleWindow);
  canvas.FillRect(r, platform::SolidBrush(canvas.BackColour()));
  const int cw = OverviewCw();
  for (int c = 0; c < s.columns && c < kOverviewColumns; ++c) {
    // The cell starts one pixel in, which leaves a strip of window colour between the columns even
    // when a cell is highlighted.
    const platform::Rect cell{r.left + c * s.columnWidth + 1, r.top, r.left + (c + 1) * s.columnWidth, r.bottom};
    const bool under = selected && c == s.columnCursor;
    services::SetSystemColours(canvas, under ? ui::kStyleHighlight : ui::kStyleWindow);
    canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
    const int u = OverviewCellUnit(item.item, c);
    if (u == 0) {
      // A row kind 'D' marks the separator before a split block. It has no units, so its caption
      // is drawn in the empty first cell.
      if (c == 0 && s.overview.rowKinds[OverviewAt(item.item)] == 'D') {
        platform::Rect text = cell;
        canvas.DrawText(text, services::LoadResString(kStrSplitRow), kOverviewCellText);
      }
      continue;
    }
    // The move of the detail list hangs on painting, so code that changes the cursor only has to
    // invalidate the overview list.
    if (under) {
      platform::SetItemText(s.dialog, kOverviewRow, std::to_string(item.item + 1));
      const int row = ListRowOfUnit(OverviewDetail(), u);
      platform::SetListCurrent(OverviewDetail(), row);
      platform::SetItemText(s.dialog, kDetailRow, std::to_string(row + 1));
      platform::InvalidateWindow(OverviewDetail());
    }
    // A unit can stand in several blocks; the other copies of the current one have just their
    // number highlighted.
    if (u == current && !under) services::SetSystemColours(canvas, ui::kStyleHighlight);
    // Fields are measured in character widths: number 0 to 4, split days 4 to 6, label 6 to 13,
    // letter from 13.5. With a width of 8 the letter starts 108 pixels in.
    platform::Rect number{cell.left, cell.top, cell.left + 4 * cw, cell.bottom};
    canvas.DrawText(number, std::to_string(u), kOverviewCellText);
    services::SetSystemColours(canvas, under ? ui::kStyleHighlight : ui::kStyleWindow);
    if (const int days = model::GetUnitRelationKind(u, 0); days != 0) {
      // The days are highlighted when this unit is split with the current one, which shows the two
      // halves of a split together.
      if (current != u && current != 0 && model::GetUnitRelationKind(current, u) != 0) services::SetSystemColours(canvas, ui::kStyleHighlight);
      platform::Rect split{cell.left + 4 * cw, cell.top, cell.left + 6 * cw, cell.bottom};
      canvas.DrawText(split, "D" + std::to_string(days), kOverviewCellText);
    }
    DrawShortLabelCell(canvas, {cell.left + 6 * cw, cell.top, std::min(cell.left + 13 * cw, cell.right), cell.bottom}, u, false, under);
    services::SetSystemColours(canvas, under ? ui::kStyleHighlight : ui::kStyleWindow);
    platform::Rect letter{cell.left + (27 * cw) / 2, cell.top, cell.right, cell.bottom};
    canvas.DrawText(letter, platform::Utf8From1252(std::string(1, static_cast<char>(s.overview.shown[OverviewAt(u)]))), kOverviewCellText);
  }
  services::SetSystemColours(canvas, ui::kStyleWindow);
}

// The mark of a unit to the unit of the detail list's selected row.
std::string MarkToSelected(int unit) {
  const int selected = UnitOfListRow(OverviewDetail(), platform::ListCurrent(OverviewDetail()));
  std::string mark = " ";
  if (selected > 0 && selected != unit) {
    // The first relation that holds decides, so members of one chain show "S" even if another
    // relation could be found too.
    if (model::AreUnitsInSameChain(unit, selected) != 0) {
      mark = "S";
    } else if (model::AreUnitsRelatedThroughChains(unit, selected) != 0) {
      mark = "I";
    } else if (model::GetUnitRelationKind(unit, selected) != 0) {
      mark = "D" + std::to_string(model::GetUnitRelationKind(unit, 0));
    }
  }
  const bool ownChain = selected > 0 && (selected == unit || model::AreUnitsInSameChain(unit, selected) != 0);
  // The last mark is shown just for the chain of the selected unit: the selected unit itself would
  // read " u", another member "Su".
  if (ownChain && (model::GetUnitChainLink(unit) & model::kLastMark) != 0) mark += "u";
  return mark;
}

std::vector<DetailCell> OverviewDetailLeadingCells(int unit, int) {
  DetailCell placement = ZeroPlacementCell(MarkToSelected(unit));
  // The related unit the pointer chose is picked out only if its mark shows it as incompatible
  // with the selected one.
  placement.highlightText = unit == OverviewState().highlighted && placement.text.find('I') != std::string::npos;
  std::vector<DetailCell> cells = {placement};
  if (!RelationCellsShown()) return cells;
  const int link = model::GetUnitChainLink(unit);
  // A unit on its own shows 0 as its next unit, whatever its link word holds.
  const int next = model::CountChainUnits(unit) > 1 ? (link & 0x7FFF) : 0;
  cells.push_back({.text = std::to_string(next), .rightText = (link & model::kLastMark) != 0 ? "U" : ""});
  // Bits 12 and 13 of the record's first word hold the split days counted from 0: 0x2000 gives 2,
  // shown as "D3".
  const int days = ((model::WordAt(model::UnitRelationRecordAt(unit), 0) >> 12) & 3) + 1;
  for (int word : model::RelationWords(unit)) {
    const bool split = (word & model::kSplitRelation) != 0;
    cells.push_back({.text = std::to_string(word & 0x7FFF), .rightText = split ? "D" + std::to_string(days) : "", .relatedUnit = word & 0x7FFF});
  }
  return cells;
}

void HighlightRelated(int unit) {
  OverviewDialog& s = OverviewState();
  if (unit == s.highlighted) return;
  s.highlighted = unit;
  if (unit != 0) platform::InvalidateWindow(OverviewDetail());
}

// ---- Links between two units.

bool OverviewAsked(int id) { return services::AskYesNoById(id, kOverviewQuestion) == platform::kAnswerYes; }

void JoinAsConsecutive(int p, int u) {
  // The snapshot comes before the change, as in the other joins and removals here, so that undo
  // brings back the earlier links.
  model::TakeUndoSnapshot(kUndoAddConsecutive, p);
  JoinChainsAsConsecutive(p, u);
}

void JoinAsIncompatible(int p, int u) {
  // Counted before the new link exists, since afterwards both units would have at least that one.
  // Crossing is offered only when both had links already.
  const int pChains = CountLinkedUnits(p);
  const int uChains = CountLinkedUnits(u);
  model::TakeUndoSnapshot(kOverviewUndoAddIncompatible, p);
  if (LinkUnitPair(p, u, kIncompatibleLink) != 1 || pChains <= 0 || uChains <= 0) return;
  // The first call only counts the units of the joined cluster; the second, after a yes, makes the
  // links. With 5 days the question comes for 3 to 5 units: 2 have nothing more to cross and 6
  // would not fit.
  const int count = CrossLinkIncompatibleClusters(p, u, kCountClusterUnits);
  if (count > 2 && count <= model::DayCount() && OverviewAsked(kStrCrossLink)) CrossLinkIncompatibleClusters(p, u, kLinkClusterUnits);
}

void JoinAsSplit(int p, int u) {
  // Read before the link is made, because afterwards both units count as split. The days of u go
  // before those of p, and 0 means there is nothing to suggest.
  const int preset = model::GetUnitRelationKind(u, 0) != 0 ? UnitSplitDays(u) : model::GetUnitRelationKind(p, 0) != 0 ? UnitSplitDays(p) : 0;
  model::TakeUndoSnapshot(kUndoAddSplit, p);
  if (LinkUnitPair(p, u, kSplitLink) != 1) return;
  AskSplitDays(u, preset);
  // With no plain links on either side there is nothing to copy, so the question is left out.
  if (CountChainPlainLinks(p) + CountChainPlainLinks(u) > 0 && OverviewAsked(kOverviewStrCopyIncompatibilities)) CopyIncompatibilities(p, u);
}

// The second unit double-clicked: the link between the two removed, or
// made as the user says. True when something changed.
bool ActOnPair(int p, int u) {
  // Positive means an incompatibility and negative a common chain. Zero leaves a split or no link
  // at all, which the later tests tell apart.
  const int linked = model::AreUnitsLinked(u, p);
  if (linked > 0) {
    if (!OverviewAsked(kOverviewStrDeleteIncompatibility)) return false;
    model::TakeUndoSnapshot(kUndoDeleteIncompatibility, p);
    UnlinkUnitPair(u, p);
    return true;
  }
  if (linked < 0) {
    if (!OverviewAsked(kStrDeleteChain)) return false;
    model::TakeUndoSnapshot(kUndoDeleteChain, p);
    // The unit double-clicked first is the one that leaves the chain, so the order of the clicks
    // matters here.
    DetachUnitFromChain(p);
    return true;
  }
  if (model::GetUnitRelationKind(u, p) != 0) {
    if (!OverviewAsked(kOverviewStrDeleteSplit)) return false;
    model::TakeUndoSnapshot(kUndoDeleteSplit, p);
    UnlinkUnitPair(u, p);
    return true;
  }
  // Only an unlinked pair gets this far. The join branches report a change in any case, so the
  // caller rebuilds the view after them.
  switch (AskHowToJoinUnits(OverviewState().dialog, p, u)) {
    case kJoinAsConsecutive: JoinAsConsecutive(p, u); return true;
    case kJoinAsIncompatible: JoinAsIncompatible(p, u); return true;
    case kJoinAsSplit: JoinAsSplit(p, u); return true;
    default: return false;
  }
}

void OnOverviewDoubleClick() {
  OverviewDialog& s = OverviewState();
  const int u = CurrentUnit();
  if (u == 0) return;
  bool changed = false;
  // With none pending the unit is remembered, the same unit again cancels, and a different one
  // completes the pair. The pair is then forgotten even if the user declined the question.
  if (s.pending == 0) {
    s.pending = u;
  } else if (s.pending == u) {
    s.pending = 0;
  } else {
    changed = ActOnPair(s.pending, u);
    s.pending = 0;
  }
  ShowPendingLinkUnit();
  if (changed) {
    s.changed = true;
    model::MarkDataModified();
    // The links are already changed in the model when the new grid cannot be built, so the dialog
    // closes and OpenLinksOverview still reports the change.
    if (!Rebuild()) platform::EndDialog(s.dialog, -1);
  }
}

// ---- Input of the overview list.

bool OverviewMouse(const platform::Message& m) {
  OverviewDialog& s = OverviewState();
  if (m.id == platform::Msg::LeftButtonDown && m.point.x >= 0 && m.point.x < s.columnWidth * s.columns) {
    // With columns 60 wide, a click at 130 picks column 2. Clicks to the right of the last column
    // leave the cursor alone.
    s.columnCursor = m.point.x / s.columnWidth;
    platform::InvalidateWindow(Overview());
  }
  // False lets the list handle the click as well, so it still selects the row.
  return false;
}

bool OverviewKey(const platform::Message& m) {
  OverviewDialog& s = OverviewState();
  if (m.id != platform::Msg::KeyDown || (m.key != platform::key::kLeft && m.key != platform::key::kRight)) return false;
  // The cursor stops at the outer columns and does not wrap. Returning true below keeps the list
  // from using the arrow keys to change its row.
  s.columnCursor = std::clamp(s.columnCursor + (m.key == platform::key::kLeft ? -1 : 1), 0, s.columns - 1);
  platform::InvalidateWindow(Overview());
  return true;
}

// ---- The dialog.

std::intptr_t OverviewOnCreate(WindowHandle dialog) {
  OverviewDialog& s = OverviewState();
  s.dialog = dialog;
  if (services::pref::AnyBit(kLayoutByte, kOverviewLayoutBit)) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  platform::SetControlFont(Overview(), services::ShellState().fonts.listFont);
  platform::SetListItemHeight(Overview(), CellListRowHeight());
  // The grid comes first because both lists, the scroll width and the column count are taken from
  // it. On an error the dialog ends before it is filled.
  if (BuildLinksOverview(s.overview) < 0) {
    platform::EndDialog(dialog, -1);
    return 1;
  }
  FillOverviewList();
  int widest = 0;
  const int lastColumn = FillDetailList(widest);
  s.detail.leadingCells = OverviewDetailLeadingCells;
  s.detail.onRelationCell = HighlightRelated;
  SetUpUnitCellList(s.detail, dialog, kOverviewDetailList, 3, widest);
  platform::SetControlFont(platform::DialogItem(dialog, kPendingText), services::ShellState().fonts.boldFont);
  platform::SetControlFont(platform::DialogItem(dialog, kCellDescription), services::ShellState().fonts.boldFont);
  s.highlighted = 0;
  // Needs the list window for its width and the last column from FillDetailList, so it comes after
  // both.
  SetColumns(lastColumn);
  // Holds after a layout switch: the row is selected again and the link still waiting for its
  // second unit is shown.
  if (s.startRow >= 0) {
    platform::SetListCurrent(Overview(), s.startRow);
    ShowPendingLinkUnit();
  }
  services::ShellState().activeDialog = dialog;
  platform::SetControlMouseFilter(Overview(), OverviewMouse);
  platform::SetControlKeyFilter(Overview(), [](platform::Message& m) { return OverviewKey(m); });
  platform::CheckItem(dialog, kRelationCellsBox, RelationCellsShown() ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  return 1;
}

void OverviewSwitchLayout() {
  OverviewDialog& s = OverviewState();
  services::pref::ToggleBits(kLayoutByte, kOverviewLayoutBit);
  s.reopen = true;
  // The current row travels as the dialog's result. It is at least 0, so the next run takes it as
  // a start row and not as -1.
  platform::EndDialog(s.dialog, std::max(platform::ListCurrent(Overview()), 0));
}

void OverviewOnCommand(const platform::Message& m) {
  OverviewDialog& s = OverviewState();
  switch (m.commandId) {
    case kOverviewList:
      if (m.notifyCode == platform::notify::kListDoubleClick) OnOverviewDoubleClick();
      // Any notice from the list may have moved the current unit, and cells in other rows depend
      // on it, so the whole list is repainted.
      platform::InvalidateWindow(Overview());
      return;
    case kOverviewDetailList:
      platform::SetItemText(s.dialog, kDetailRow, std::to_string(platform::ListCurrent(OverviewDetail()) + 1));
      // The marks in all rows are relative to the selected one, so repainting just the old and the
      // new row would leave wrong marks.
      if (m.notifyCode == platform::notify::kListSelChange) platform::InvalidateWindow(OverviewDetail());
      return;
    case kRelationCellsBox: {
      const bool ticked = platform::ItemCheck(s.dialog, kRelationCellsBox) == platform::CheckState::Checked;
      const std::uint8_t byte = services::pref::Byte(kUnitListOptions);
      services::pref::SetByte(kUnitListOptions, ticked ? byte & ~kNoRelationCellsBit : byte | kNoRelationCellsBit);
      platform::InvalidateWindow(OverviewDetail());
      return;
    }
    case kSizeButton:
    case kSizeKey: OverviewSwitchLayout(); return;
    case services::kHelpCommand:
      // The position is stored for the larger layout only, as the other one is centred when it
      // opens.
      if (services::pref::AnyBit(kLayoutByte, kOverviewLayoutBit)) services::RememberDialogPosition(s.dialog);
      services::OpenHelpTopic(kOverviewHelpTopic);
      return;
    case ui::kCmdTaller:
    case ui::kCmdLower:
      // Both lists share one row height and change together; each then scrolls so that its current
      // row stays in view.
      ChangeCellListRowHeight(s.dialog, m.commandId, {kOverviewDetailList, kOverviewList});
      platform::SetListTopIndex(OverviewDetail(), std::max(platform::ListCurrent(OverviewDetail()), 0));
      platform::SetListTopIndex(Overview(), std::max(platform::ListCurrent(Overview()), 0));
      return;
    case 1: platform::EndDialog(s.dialog, 1); return;
    // Cancel, which Escape also sends, gives up the pending unit and leaves the dialog open;
    // command 1 closes it.
    case 2:
      s.pending = 0;
      ShowPendingLinkUnit();
      return;
    default: return;
  }
}

std::intptr_t LinksOverviewDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OverviewOnCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = CellListRowHeight();
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kOverviewList) DrawOverviewRow(*m.drawItem);
      // An empty list can ask for item -1 to be drawn, which stands for no unit.
      if (m.drawItem->controlId == kOverviewDetailList && m.drawItem->item >= 0) {
        DrawUnitDetailRow(OverviewState().detail, *m.drawItem, UnitOfListRow(OverviewDetail(), m.drawItem->item));
      }
      return 1;
    case platform::Msg::HScroll:
      if (platform::WindowId(m.control) == kCellListScrollBar) ScrollUnitCellList(OverviewState().detail, m.scrollCode, m.scrollPosition);
      return 1;
    case platform::Msg::Command: OverviewOnCommand(m); return 1;
    default: return 0;
  }
}

// Carries the two units to the question's dialog procedure, which receives nothing but messages.
struct JoinQuestion {
  int first = 0;
  int second = 0;
};
JoinQuestion& Question() {
  static JoinQuestion question;
  return question;
}

std::intptr_t PonerSegIncDesdDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      const std::string text = platform::ItemText(m.window, kOverviewRow);
      // The numbers are added to the text from the dialog's template: for 12 and 15 it ends in "
      // 12 y 15".
      platform::SetItemText(m.window, kOverviewRow, text + " " + std::to_string(Question().first) + " y " + std::to_string(Question().second));
      return 1;
    }
    case platform::Msg::Command:
      // The button ids are themselves the answers, so the three join kinds must stay consecutive
      // numbers, with kJoinAsConsecutive lowest and kJoinAsSplit highest.
      if (m.commandId >= kJoinAsConsecutive && m.commandId <= kJoinAsSplit) platform::EndDialog(m.window, m.commandId);
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskHowToJoinUnits(platform::WindowHandle owner, int first, int second) {
  Question() = {first, second};
  const int answer = services::RunDialogInModalLevel("PonerSegIncDesd", owner, PonerSegIncDesdDlgProc);
  // A dialog that could not open counts as a cancelled one, and ActOnPair then changes nothing.
  return answer == platform::kDialogFailed ? -1 : answer;
}

int OpenLinksOverview(platform::WindowHandle owner, int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  std::string format;
  std::vector<int> cluster;
  ListChainUnits(unit, format, cluster);
  OverviewDialog& s = OverviewState();
  // Clears what an earlier overview left, above all its pending unit and changed flag. The letters
  // are filled in after this, as BuildLinksOverview takes them as the choice of units to draw.
  s = OverviewDialog{};
  s.overview.shown = ContentLetters(cluster);
  ui::ElementLists().context = {kCellListLayout, kOverviewDetailList, 0};
  int result = 0;
  do {
    s.reopen = false;
    const char* name = services::pref::AnyBit(kLayoutByte, kOverviewLayoutBit) ? "VerSegIncDesd1" : "VerSegIncDesd";
    result = services::RunDialogInModalLevel(name, owner, LinksOverviewDlgProc);
    // Of use only when the loop goes round again: after a layout switch the result is a row
    // number.
    s.startRow = result;
  } while (s.reopen);
  // A change outranks the way the dialog ended, so the caller learns of it even after an error.
  // Closing without changes gives 0, and a failure with nothing changed gives -1.
  if (s.changed) return 1;
  return result == -1 || result == platform::kDialogFailed ? -1 : 0;
}

}  // namespace units
