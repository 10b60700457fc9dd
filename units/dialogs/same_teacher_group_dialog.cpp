/*
 * Runs the modal dialog over the unit pairs that BuildSameTeacherGroupPairs finds, where the user
 * narrows the list and makes units incompatible or undoes that. The working state is one static
 * PairReview, filled by OpenSeleccionUnidades0 before the dialog starts and cleared after it, so
 * only one such dialog can run at a time. Changed options and exclusions go through RebuildPairs,
 * which computes the pairs afresh and refills the list, while caret moves go through
 * ShowCaretUnit, which updates partners, grid and buttons. In the modify mode an undo snapshot is
 * taken first and later compared with the tables to tell whether anything changed.
 */
#include "units/dialogs/same_teacher_group_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/data_warnings.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/record_grid.h"
#include "units/dialogs/teacher_group_pairs.h"
#include "units/dialogs/unit_list_rows.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kPairUnitList = 200;
constexpr int kPairCaretPosition = 201;
constexpr int kPairSelectedCount = 202;
constexpr int kPairPartnerList = 300;
constexpr int kPairCaretUnit = 120;
constexpr int kPairStopBox = 700;
constexpr int kNotFixedBox = 399;
constexpr int kSameAbbreviationBox = 400;
constexpr int kSameGroupsBox = 410;
constexpr int kWithinDaysBox = 411;
constexpr int kLeaveOutSubjects = 420;
constexpr int kSetUnitAside = 404;
constexpr int kTakeBackUnit = 405;
constexpr int kMakeIncompatible = 401;
constexpr int kRemoveIncompatible = 402;
constexpr int kRefresh = 403;
constexpr int kPairListLayout = 158;
constexpr int kUndoReviewPairs = 201;  // "Ver/cambiar incompatibilidades (asig-)prof-grupo"
constexpr int kStrPairsAbandon = 6;  // "¿Abandonar los cambios?"
constexpr int kStrPairsCaption = 17627;
constexpr int kStrSelectToModify = 17628;
constexpr int kStrSubjectsLeftOut = 17630;
constexpr int kStrTakeBackSetAside = 17625;
constexpr int kStrRemoveIncompatibilities = 17626;
constexpr const char* kContinueLabel = "Continuar";

struct PairOptionBox {
  int id;
  int bit;
};
// Read in both directions: FillPairUnitList sets the boxes from the option bits and RebuildPairs
// gathers the bits from the boxes. A further option needs an entry here and a case in
// OnPairsCommand.
constexpr PairOptionBox kPairOptionBoxes[] = {{kSameAbbreviationBox, kPairSameAbbreviation},
                                      {kSameGroupsBox, kPairSameGroups},
                                      {kWithinDaysBox, kPairWithinDays},
                                      {kNotFixedBox, kPairNotFixed}};

// The group lists are built once on opening and reused by each rebuild. The rows and partners
// vectors run parallel to the two list boxes and turn a row number into a unit, so they must
// change together with the boxes.
struct PairReview {
  int mode = kPairsModify;
  int options = kPairAllOptions;
  GroupUnitLists groups;
  PairExclusions excluded;
  std::vector<SameTeacherPair> pairs;
  std::vector<int> rows;      // list 200: the first units of the pairs
  std::vector<int> partners;  // list 300
};
// The dialog procedure is handed nothing but messages, so it reaches its state through this single
// instance.
PairReview& Review() {
  static PairReview review;
  return review;
}

WindowHandle PairItem(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }

// Gives 0 for a row outside the list, such as -1 when there is no caret. Units are numbered from
// 1, so callers can take 0 as "no unit".
int UnitOfRow(const std::vector<int>& rows, int row) {
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : 0;
}

int CaretUnit(WindowHandle dialog) { return UnitOfRow(Review().rows, platform::ListCaret(PairItem(dialog, kPairUnitList))); }

std::vector<int> SelectedPairUnits(WindowHandle dialog) {
  std::vector<int> units;
  for (int row : platform::ListSelectedItems(PairItem(dialog, kPairUnitList))) units.push_back(UnitOfRow(Review().rows, row));
  return units;
}

// The same condition that MakeSelectedIncompatible checks before it acts; keep the two in step, or
// the button will offer something that then does nothing.
bool CanMakeIncompatible(WindowHandle dialog) {
  const std::optional<std::vector<int>> kept = IndependentSelectedUnits(SelectedPairUnits(dialog));
  return kept.has_value() && kept->size() >= 2 && AnyTwoNotIncompatible(*kept);
}

// Updates everything that depends on the caret row. Code that only wants a refresh passes 0 as the
// notification, which leaves the selection alone.
void ShowCaretUnit(WindowHandle dialog, int notifyCode) {
  PairReview& r = Review();
  const WindowHandle list = PairItem(dialog, kPairUnitList);
  const int caret = platform::ListCaret(list);
  const int unit = UnitOfRow(r.rows, caret);
  // The caret counts from 0 and is shown from 1: row 4 of 12 reads "5/12".
  platform::SetItemText(dialog, kPairCaretPosition, std::to_string(caret + 1) + "/" + std::to_string(r.rows.size()));
  // Stored before list 300 is refilled, because its rows are drawn by looking units up in this
  // vector.
  r.partners = PartnersNotIncompatible(r.pairs, unit);
  const WindowHandle partners = PairItem(dialog, kPairPartnerList);
  platform::ListReset(partners);
  for (int partner : r.partners) platform::ListAddItem(partners, std::to_string(partner), partner);
  if (notifyCode == platform::notify::kListDoubleClick) {
    // A double click gives the partners the state the caret row has now, so selecting or clearing
    // one unit does the same to its partners. Those without a row of their own in list 200 are
    // passed over.
    const bool on = platform::ListSelected(list, caret);
    for (int partner : r.partners) {
      const auto at = std::find(r.rows.begin(), r.rows.end(), partner);
      if (at != r.rows.end()) platform::SetListSelected(list, static_cast<int>(at - r.rows.begin()), on);
    }
  }
  platform::SetItemText(dialog, kPairCaretUnit, unit > 0 ? std::to_string(unit) : std::string());
  ui::RecordGrid().recordShown = unit;
  // The grid goes back to its first cell; otherwise the new unit would appear scrolled to where
  // the previous one was left.
  ui::RecordGrid().firstCell = 0;
  platform::InvalidateWindow(PairItem(dialog, ui::kRecordGridControl));
  // Counted after the double click has been handled, so the rows it switched are included.
  platform::SetItemText(dialog, kPairSelectedCount, "TS:" + std::to_string(platform::ListSelectedCount(list)));
  if (r.mode != kPairsWarning) {
    platform::EnableItem(dialog, kMakeIncompatible, CanMakeIncompatible(dialog));
    platform::EnableItem(dialog, kRemoveIncompatible, AnySelectedPairIncompatible(SelectedPairUnits(dialog)));
  }
  // Each row is drawn with the caret unit as a reference, so moving the caret can change rows
  // other than the two it leaves and enters.
  platform::InvalidateWindow(list);
}

// List 200 and the option and button states from the pair table.
void FillPairUnitList(WindowHandle dialog, int caretRow) {
  PairReview& r = Review();
  r.rows = FirstUnitsOfPairs(r.pairs);
  const WindowHandle list = PairItem(dialog, kPairUnitList);
  platform::ListReset(list);
  for (int unit : r.rows) platform::ListAddItem(list, std::to_string(unit), unit);
  std::vector<int> shown = r.rows;
  // The second units join the width calculation because list 300 shows them and scrolls sideways
  // together with list 200.
  for (const SameTeacherPair& p : r.pairs) shown.push_back(p.b);
  ui::DialogListOffset().maximum = WidestUnitRow(shown);
  ui::ResetDialogScroll(dialog);
  for (const PairOptionBox& box : kPairOptionBoxes) {
    platform::CheckItem(dialog, box.id, (r.options & box.bit) != 0 ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  }
  // Both start disabled; ShowCaretUnit below turns them on again if the selection allows it,
  // except in the warning form, where they stay off.
  platform::EnableItem(dialog, kMakeIncompatible, false);
  platform::EnableItem(dialog, kRemoveIncompatible, false);
  const bool setAside = !r.excluded.setAside.empty();
  platform::EnableItem(dialog, kRefresh, setAside);
  platform::EnableItem(dialog, kTakeBackUnit, setAside);
  platform::EnableItem(dialog, kSetUnitAside, !r.pairs.empty());
  // Keeps the caret within a list that may have shrunk: row 5 of a list now 3 rows long becomes
  // row 2. The inner max holds the upper limit at 0 for an empty list, as clamp needs limits in
  // order.
  platform::SetListCaret(list, std::clamp(caretRow, 0, std::max(static_cast<int>(r.rows.size()) - 1, 0)));
  ShowCaretUnit(dialog, 0);
}

// The check boxes are the source of the options here, so they must already show the new state when
// this is called.
void RebuildPairs(WindowHandle dialog) {
  PairReview& r = Review();
  r.options = 0;
  for (const PairOptionBox& box : kPairOptionBoxes) {
    if (platform::ItemCheck(dialog, box.id) == platform::CheckState::Checked) r.options |= box.bit;
  }
  r.pairs = BuildSameTeacherGroupPairs(r.groups, r.options, r.excluded);
  // The caret is read before the list is emptied, so it stays at the same row number, though
  // perhaps on another unit.
  FillPairUnitList(dialog, platform::ListCaret(PairItem(dialog, kPairUnitList)));
}

// The list's own caption; the forms that modify add "Seleccione para
// modificar".
std::string PairsCaption(int mode) {
  const std::string caption = services::LoadResString(kStrPairsCaption);
  return mode == kPairsWarning ? caption : caption + services::LoadResString(kStrSelectToModify);
}

std::intptr_t OnCreatePairs(WindowHandle dialog) {
  const PairReview& r = Review();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  for (int id : {kPairUnitList, kPairPartnerList}) platform::SetListItemHeight(PairItem(dialog, id), ui::ListRowHeight(kPairListLayout));
  platform::SetDialogCaption(dialog, PairsCaption(r.mode));
  if (r.mode == kPairsWarning) {
    platform::ShowItem(dialog, kMakeIncompatible, false);
    platform::ShowItem(dialog, kRemoveIncompatible, false);
  } else {
    // Hiding the box does more than tidy the form: AcceptPairs stores the warning switch only
    // while the box is shown, so the other modes leave it untouched.
    platform::ShowItem(dialog, kPairStopBox, false);
    if (r.mode == kPairsContinue) platform::SetItemText(dialog, 1, kContinueLabel);
  }
  ui::ScrollDialogList(dialog);
  FillPairUnitList(dialog, 0);
  platform::EnableItem(dialog, kTakeBackUnit, false);
  platform::FocusItem(dialog, kPairUnitList);
  return 1;
}

void LeaveOutSubjects(WindowHandle dialog) {
  services::ShellState().dialogPurposeCode = 0;
  // A negative result is a cancelled selection and keeps the subjects left out so far; otherwise
  // the new choice replaces them instead of adding to them.
  if (ui::RunHazSelImpresion(dialog, services::LoadResString(kStrSubjectsLeftOut), ui::kOfferAll, model::kSubjects) < 0) return;
  std::vector<std::uint8_t>& out = Review().excluded.leftOutSubjects;
  out.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)), 0);
  // Bounded by both sizes, since the mark array has a fixed length of its own; a subject beyond it
  // would stay included.
  for (std::size_t s = 0; s < out.size() && s < static_cast<std::size_t>(model::kElementMarkArraySize); ++s) {
    out[s] = (model::ElementMarkArray()[s] & ui::kMarkChosen) != 0 ? 1 : 0;
  }
  RebuildPairs(dialog);
}

// With units set aside, "yes" brings them back, "no" rebuilds without them and "cancel" leaves the
// list as it is. With none set aside it rebuilds without asking.
void RefreshPairs(WindowHandle dialog) {
  std::vector<int>& aside = Review().excluded.setAside;
  if (!aside.empty()) {
    const int answer = services::AskYesNoCancelById(kStrTakeBackSetAside, services::kStyleQuestion);
    if (answer == platform::kAnswerCancel) return;
    if (answer == platform::kAnswerYes) aside.clear();
  }
  RebuildPairs(dialog);
}

void MakeSelectedIncompatible(WindowHandle dialog) {
  const std::optional<std::vector<int>> kept = IndependentSelectedUnits(SelectedPairUnits(dialog));
  if (kept.has_value() && kept->size() >= 2 && AnyTwoNotIncompatible(*kept)) MakeSelectedUnitsIncompatible(*kept);
  const WindowHandle list = PairItem(dialog, kPairUnitList);
  // The pairs are not rebuilt here: the rows stay, only their selection is cleared, and the list
  // is brought up to date when the user presses the refresh button.
  for (int row = 0; row < platform::ListCount(list); ++row) platform::SetListSelected(list, row, false);
  // Needed because FillPairUnitList enables this button only while units are set aside.
  platform::EnableItem(dialog, kRefresh, true);
  ShowCaretUnit(dialog, 0);
  platform::FocusItem(dialog, kPairUnitList);
}

// Asks first, with the second answer as the default, and then rebuilds at once, because pairs that
// were incompatible may now belong in the list.
void RemoveSelectedIncompatibilities(WindowHandle dialog) {
  if (services::AskYesNoById(kStrRemoveIncompatibilities, services::kStyleExclamation | services::kStyleSecondDefault) != platform::kAnswerYes) return;
  UnlinkUnitsMutually(SelectedPairUnits(dialog));
  RebuildPairs(dialog);
}

void AcceptPairs(WindowHandle dialog) {
  if (platform::ItemShown(dialog, kPairStopBox)) {
    ui::SetWarningSwitch(ui::kSwitchSameTeacherGroupPairs, platform::ItemCheck(dialog, kPairStopBox) == platform::CheckState::Checked);
  }
  platform::EndDialog(dialog, 1);
}

void OnPairsCommand(WindowHandle dialog, const platform::Message& m) {
  PairReview& r = Review();
  switch (m.commandId) {
    case kPairUnitList:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick ||
          m.notifyCode == platform::notify::kListSetFocus) {
        ShowCaretUnit(dialog, m.notifyCode);
      }
      return;
    case kPairPartnerList:
      if (m.notifyCode == platform::notify::kListSelChange) platform::InvalidateWindow(PairItem(dialog, kPairPartnerList));
      return;
    case kNotFixedBox:
    case kSameAbbreviationBox:
    case kSameGroupsBox:
    case kWithinDaysBox: RebuildPairs(dialog); return;
    case kSetUnitAside:
      if (CaretUnit(dialog) == 0) return;
      // Inserted at the front, where kTakeBackUnit also removes, so the last unit set aside is the
      // first to return: setting aside 4 and then 9 gives 9, 4, and taking back returns 9.
      r.excluded.setAside.insert(r.excluded.setAside.begin(), CaretUnit(dialog));
      RebuildPairs(dialog);
      return;
    case kTakeBackUnit:
      if (r.excluded.setAside.empty()) return;
      r.excluded.setAside.erase(r.excluded.setAside.begin());
      RebuildPairs(dialog);
      return;
    case kRefresh: RefreshPairs(dialog); return;
    case kLeaveOutSubjects: LeaveOutSubjects(dialog); return;
    case kMakeIncompatible: MakeSelectedIncompatible(dialog); return;
    case kRemoveIncompatible: RemoveSelectedIncompatibilities(dialog); return;
    case ui::kRecordGridControl: ui::DialogGridClick(dialog); return;
    case 1: AcceptPairs(dialog); return;
    // Closing this way does not undo incompatibilities already made; OpenSeleccionUnidades0 deals
    // with them after the dialog ends.
    case 2: platform::EndDialog(dialog, -1); return;
    case ui::kCmdTaller:
    case ui::kCmdLower:
      ui::HandleListLayoutCommandFor(dialog, m.commandId, kPairListLayout, true, 0, kPairUnitList, 0);
      // The layout command is given only list 200, so the partner list needs its row height set
      // separately to match.
      platform::SetListItemHeight(PairItem(dialog, kPairPartnerList), ui::ListRowHeight(kPairListLayout));
      return;
    default: return;
  }
}

// Serves three owner-drawn controls. The grid shows the entries of the caret unit, or null when
// there is none; partner rows are given the teacher they share with the caret unit, while rows of
// list 200 pass -1 in that place.
void DrawPairRow(WindowHandle dialog, const platform::DrawItemInfo& item) {
  const PairReview& r = Review();
  const int caret = CaretUnit(dialog);
  if (item.controlId == ui::kRecordGridControl) {
    ui::PaintDialogGrid(dialog, item, caret > 0 ? model::UnitEntryListAt(caret) : nullptr);
  } else if (item.controlId == kPairPartnerList) {
    const int partner = UnitOfRow(r.partners, item.item);
    DrawUnitListRow(item, partner, {caret, true, SharedTeacher(r.pairs, caret, partner)});
  } else {
    DrawUnitListRow(item, UnitOfRow(r.rows, item.item), {caret, true, -1});
  }
}

std::intptr_t SeleccionUnidades0DlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePairs(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ListRowHeight(kPairListLayout);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawPairRow(m.window, *m.drawItem);
      return 1;
    case platform::Msg::HScroll:
      // Two horizontal bars arrive as the same message. Only the grid's own bar moves the grid;
      // any other scrolls the lists, and the partner list is repainted so that it follows.
      if (m.control == PairItem(m.window, ui::kRecordGridScrollBar)) {
        ui::ScrollDialogGrid(m.window, m.scrollCode, m.scrollPosition);
      } else {
        ui::HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition);
        platform::InvalidateWindow(PairItem(m.window, kPairPartnerList));
      }
      return 1;
    case platform::Msg::VScroll: ui::ScrollDialogGrid(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: OnPairsCommand(m.window, m); return 1;
    default: return 0;
  }
}

// The units and their relations are not as the newest undo snapshot has
// them.
bool UnitsChangedSinceSnapshot() {
  for (const auto& [section, table] : {std::pair{model::kUndoSectionUnits, model::kUnitTable}, {model::kUndoSectionRelations, model::kUnitRelationTable}}) {
    const std::span<const std::uint8_t> saved = model::UndoSnapshotSection(0, section);
    // A section the snapshot does not hold cannot be compared and is not taken as a change.
    if (saved.empty()) continue;
    // A table now smaller than its saved copy counts as changed, and testing this first keeps
    // memcmp from reading past the table's end.
    if (static_cast<std::size_t>(model::TableCapacity(table)) < saved.size() ||
        std::memcmp(saved.data(), model::TableData(table), saved.size()) != 0) {
      return true;
    }
  }
  return false;
}

WindowHandle PairsOwner() {
  const services::ShellStateData& shell = services::ShellState();
  return shell.workWindow != platform::kNoWindow ? shell.workWindow : shell.mainWindow;
}

}  // namespace

// In the modify mode returns -1 when the user chooses to abandon changes and 0 otherwise; in the
// other modes 1 for accepted and -1 for anything else.
int OpenSeleccionUnidades0(int mode) {
  PairReview& r = Review();
  // Starts from a fresh state, so options and units set aside in an earlier run do not carry over.
  r = PairReview{};
  r.mode = mode;
  r.groups = BuildGroupWorkArrays();
  r.excluded.leftOutSubjects.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)), 0);
  r.pairs = BuildSameTeacherGroupPairs(r.groups, r.options, r.excluded);
  if (mode == kPairsModify) {
    if (model::UndoSlotOfAge(0) < 0) model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
    // Must come before the dialog opens, because its buttons change the relations while it is
    // still running and the snapshot is what they are compared with afterwards.
    model::TakeUndoSnapshot(kUndoReviewPairs, 0);
  }
  ui::ElementLists().context = {kPairListLayout, kPairUnitList, 0};
  const int result = services::RunDialogInModalLevel("SeleccionUnidades0", PairsOwner(), SeleccionUnidades0DlgProc);
  // Frees the lists and pairs; the result has already been taken.
  r = PairReview{};
  if (mode != kPairsModify) return result == 1 ? 1 : -1;
  // The question is put only when the dialog was not accepted and the tables differ from the
  // snapshot.
  if (result == 1 || !UnitsChangedSinceSnapshot()) return 0;
  const int answer = services::AskYesNoById(kStrPairsAbandon, services::kStyleExclamation | services::kStyleSecondDefault);
  // Nothing is restored here: -1 only reports the choice, and the caller has to act on it.
  return answer == platform::kAnswerYes ? -1 : 0;
}

// Returns 1, as for an accepted dialog, when the warning is silenced or there are no pairs, so a
// caller need not tell these cases apart.
int WarnSameTeacherGroupPairs(int mode) {
  if (ui::WarningSwitch(ui::kSwitchSameTeacherGroupPairs)) return 1;
  // Searches with all options and no exclusions, the same terms on which the dialog opens, so the
  // dialog is not opened on an empty list. It then builds its pairs again for itself.
  if (BuildSameTeacherGroupPairs(BuildGroupWorkArrays(), kPairAllOptions, {}).empty()) return 1;
  return OpenSeleccionUnidades0(mode);
}

}  // namespace units
