/*
 * Runs the unit-preference window, which lists an element kind's problems and shows the units and
 * week grids behind the chosen one. OpenUnitPreferenceWindow creates it modeless and pumps
 * messages until the shared result stops being kWindowPending, creating it again when the user
 * switched layout. Choosing a problem runs the check for its element, stores the minimum grid in
 * the shared state and refills the unit list, from which the painting code reads. The window can
 * also be parked as a note that outlives the call which opened it.
 */
#include "setup/unit_preference_window.h"

#include <cstdint>
#include <string>

#include "generator/element_data_check.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/drawn_grid_style.h"
#include "setup/modeless_wait.h"
#include "setup/setup.h"
#include "setup/trial_report_window.h"
#include "setup/unit_preference_grids.h"
#include "setup/unit_preference_problems.h"
#include "setup/unit_preference_state.h"
#include "ui/element_list.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kProblemHeading = 199;
constexpr int kProblemRowNumber = 198;
constexpr int kProblemList = 100;
constexpr int kMinimumHeading = 620;
constexpr int kComparedCells = 623;
constexpr int kLayoutButton = 11000;
constexpr int kPreferencesParkButton = 110;
constexpr int kLayoutKey = services::KeyCommand(platform::key::kF11);
constexpr int kProblemListStyle = 158;
constexpr int kLayoutPreference = 401;
constexpr std::uint8_t kSmallLayoutBit = 0x02;
constexpr int kStrKindPlural = 529;  // + kind: "Grupos", "Aulas", "Profesores"
constexpr int kStrBlanksUnits = 4934;
constexpr int kStrTeacherMinimum = 5387;
constexpr int kCommand = 1856;
constexpr int kBuildForCheck = 999;
constexpr int kSessionOption = generator::kCheckGroupSessions;
constexpr int kDayMinimumOption = generator::kCheckTeacherDayMinimum;

// True while OpenUnitPreferenceWindow still waits for an answer; false once the window is parked
// as a note.
bool PreferencesPending() { return UnitPreferences().result == kWindowPending; }
// The stored bit decides both the dialog template and whether the window's position is remembered.
bool SmallLayout() { return services::pref::AnyBit(kLayoutPreference, kSmallLayoutBit); }

// The check's options need the working timetable: the sessions of the
// groups and the daily minimum of the teachers are read from it.
int CheckOptions(int kind) {
  if (!model::IsWorkingTimetableBuilt()) return 0;
  if (kind == model::kGroups) return kSessionOption;
  return kind == model::kTeachers ? kDayMinimumOption : 0;
}

// Brings the rest of the window in line with the caret row of the problem list.
void SelectProblemRow(WindowHandle dialog) {
  UnitPreferenceState& s = UnitPreferences();
  const WindowHandle list = Item(dialog, kProblemList);
  const int row = platform::ListCaret(list);
  platform::SetItemText(dialog, kProblemRowNumber, std::to_string(row + 1));
  const ProblemRow problem = ParseProblemRow(platform::ListItemText(list, row));
  // Stored before the test, so that a row without an element leaves -1 and the grids paint no
  // cells.
  s.element = problem.element;
  if (problem.element < 0) return;
  const std::uint8_t countsOnly[1] = {generator::kCountsOnly};
  const generator::ElementDataCheck check = generator::CheckElementData(s.kind, problem.element, 0, countsOnly);
  // Copied at once, because later checks, among them those made while rows are painted, reuse the
  // shared buffer.
  s.minimumGrid = generator::MinimumPreferenceGrid();
  // Resets the chosen column to the unit number, so the problem's description set below is not
  // replaced by that of an element.
  FillPreferenceUnits(dialog, check.units);
  platform::SetItemText(dialog, kComparedCells, std::to_string(check.counts & 0xFFFF));
  platform::SetItemText(dialog, kProblemDescription, ProblemDescription(s.kind, problem, CheckOptions(s.kind)));
  platform::RedrawList(Item(dialog, kMinimumGrid));
  platform::RedrawList(Item(dialog, kUnitGrid));
  platform::RedrawList(list);
}

// The problems, counted with a working timetable of the fixed units when
// none exists and nothing else is placed.
void FillProblems(WindowHandle dialog) {
  const int kind = UnitPreferences().kind;
  // The conditions run from left to right and the later ones act: the tables are built if no
  // timetable exists, the kind is not rooms, whose check takes no options, and
  // ClearNonFixedPlacements counts nothing. `build` is true just when the tables were made here.
  const bool build = !model::IsWorkingTimetableBuilt() && kind != model::kRooms &&
                     ClearNonFixedPlacements(kCountNonFixed) == 0 && model::BuildPlacementTables(kBuildForCheck, 0) == 0;
  const WindowHandle list = Item(dialog, kProblemList);
  platform::SetListItemHeight(list, ui::ListRowHeight(kProblemListStyle));
  // CheckOptions has to be asked after the build above, since it gives 0 without a working
  // timetable.
  FillProblemList(list, kind, CheckOptions(kind));
  if (platform::ListCount(list) > 0) {
    platform::SetListCaret(list, 0);
    // Done while the temporary tables still exist, so the first description is made with the same
    // options as the list.
    SelectProblemRow(dialog);
  }
  // A timetable that existed before is left standing; just the tables built for this count are
  // freed.
  if (build) {
    model::FreeBaseTables(false);
    model::FreePlacementTables();
  }
}

// Declared ahead because OnCreatePreferences installs it.
std::intptr_t UnitListProcedure(const platform::Message& m);

// Prepares the texts, fonts, geometry and lists before the window is first shown.
std::intptr_t OnCreatePreferences(WindowHandle dialog) {
  UnitPreferenceState& s = UnitPreferences();
  if (SmallLayout()) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  const std::string kindName = services::LoadResString(kStrKindPlural + s.kind);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + kindName);
  platform::SetItemText(dialog, kProblemHeading, kindName + ": " + services::LoadResString(kStrBlanksUnits));
  if (s.kind == model::kTeachers) platform::SetItemText(dialog, kMinimumHeading, services::LoadResString(kStrTeacherMinimum));
  // The units in the list font, the description in the program's small (fixed-pitch) font.
  platform::SetControlFont(Item(dialog, kUnitList), services::ShellState().fonts.listFont);
  platform::SetControlFont(Item(dialog, kProblemDescription), services::ShellState().fonts.fixedFont);
  // Has to come before FillProblems, which selects the first row and so needs the column width and
  // grid geometry.
  SetUpPreferenceGrids(dialog);
  FillProblems(dialog);
  // The former procedure is kept in the state, because UnitListProcedure passes on to it whatever
  // it does not handle itself.
  s.unitListProcedure = platform::ReplaceProcedure(Item(dialog, kUnitList), UnitListProcedure);
  // The filter gives PreferenceUnitInput the key presses of the list, and its true result marks
  // Left and Right as used.
  platform::SetControlKeyFilter(Item(dialog, kUnitList), [dialog](platform::Message& key) {
    return key.id == platform::Msg::KeyDown && PreferenceUnitInput(dialog, key);
  });
  services::ShellState().helpContextId = kCommand;
  services::ShellState().currentCommandId = kCommand;
  return 1;
}

// Input that PreferenceUnitInput handles stops here. A click is not reported as handled, so it
// goes on to the list's former procedure, which moves the caret.
std::intptr_t UnitListProcedure(const platform::Message& m) {
  if (PreferenceUnitInput(platform::ParentOf(m.window), m)) return 0;
  return UnitPreferences().unitListProcedure ? UnitPreferences().unitListProcedure(m) : platform::DefaultProcedure(m);
}

// The position is read while the window still exists, so it comes before EndDialog. Changing the
// result is what ends the wait in OpenUnitPreferenceWindow.
void ClosePreferences(WindowHandle dialog, int result) {
  if (SmallLayout()) services::RememberDialogPosition(dialog);
  UnitPreferences().result = result;
  UnitPreferences().window = platform::kNoWindow;
  UnitPreferences().element = -1;
  platform::EndDialog(dialog, result);
}

void CancelPreferences(WindowHandle dialog) {
  GiveFocusBack();
  // A parked note already left its marks when it was parked, and the user may have changed them
  // since, so they are set just while the answer is pending. The list has to be read before the
  // window closes.
  if (PreferencesPending()) MarkListedElements(Item(dialog, kProblemList), UnitPreferences().kind);
  ClosePreferences(dialog, -1);
}

// The first press leaves the window as a note and lets the caller go on;
// the second closes the note.
void CancelAndKeepPreferences(WindowHandle dialog) {
  if (!PreferencesPending()) {
    ClosePreferences(dialog, -1);
    return;
  }
  MarkListedElements(Item(dialog, kProblemList), UnitPreferences().kind);
  // A note can no longer give an answer or change layout, so the buttons for these are disabled.
  for (int id : {1, 1161, kLayoutButton}) platform::EnableItem(dialog, id, false);
  ParkAsNote(dialog);
  // Ends the caller's wait while the window stays open. Its handle is kept in the state, so
  // UnitPreferenceWindow still finds the note and the next opening can destroy it.
  UnitPreferences().result = -1;
  if (SmallLayout()) services::RememberDialogPosition(dialog);
}

// Ends this window and raises a flag that makes the loop of OpenUnitPreferenceWindow create it
// again from the other template. It does nothing on a parked note, since no loop is left waiting
// to reopen it.
void SwitchLayout(WindowHandle dialog) {
  if (!PreferencesPending()) return;
  services::pref::ToggleBits(kLayoutPreference, kSmallLayoutBit);
  services::ShellState().programFlags |= services::kStateReopenOtherLayout;
  UnitPreferences().window = platform::kNoWindow;
  UnitPreferences().result = -1;
  platform::EndDialog(dialog, -1);
}

// Returns 1 for a command dealt with here and 0 for the others. Command 1 closes with 0 and sets
// no marks, while command 2 marks the listed elements and closes with -1.
std::intptr_t OnPreferencesCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case 1: ClosePreferences(dialog, 0); break;
    case 2: CancelPreferences(dialog); break;
    case kPreferencesParkButton: CancelAndKeepPreferences(dialog); break;
    case kLayoutButton:
    case kLayoutKey: SwitchLayout(dialog); break;
    case ui::kCmdTaller:
    case ui::kCmdLower:
      ui::HandleListLayoutCommandFor(dialog, m.commandId, kProblemListStyle, false, UnitPreferences().kind, kProblemList, 0);
      break;
    case kProblemList:
      // List notifications other than a change of selection are ignored, so the check is not run
      // again for them.
      if (m.notifyCode == platform::notify::kListSelChange) SelectProblemRow(dialog);
      break;
    case kUnitList:
      if (m.notifyCode == platform::notify::kListSelChange) ShowChosenUnit(dialog);
      break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: return 0;
  }
  return 1;
}

std::intptr_t UnitPreferenceProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePreferences(m.window);
    case platform::Msg::Command: return OnPreferencesCommand(m.window, m);
    case platform::Msg::Close: CancelPreferences(m.window); return 1;
    case platform::Msg::DrawItem:
      // The options are worked out at each painting, as they depend on whether a working timetable
      // exists at that moment.
      if (m.drawItem->controlId == kProblemList) DrawProblemRow(*m.drawItem, UnitPreferences().kind, CheckOptions(UnitPreferences().kind));
      if (m.drawItem->controlId == kMinimumGrid || m.drawItem->controlId == kUnitGrid) DrawPreferenceGrid(*m.drawItem);
      if (m.drawItem->controlId == kUnitList) DrawPreferenceUnitRow(*m.drawItem);
      return 1;
    case platform::Msg::VScroll:
      // Compares the control, so that scroll messages from other controls do not move the grids.
      if (m.control == Item(m.window, kGridScroll)) ScrollPreferenceGrids(m.window, m);
      return 1;
    case platform::Msg::HScroll:
      if (m.control == Item(m.window, kUnitScroll)) ScrollPreferenceUnits(m.window, m);
      return 1;
    default: return 0;
  }
}

// A note left from an earlier call may still be open, or may be gone while its handle remains, so
// existence is tested before destroying.
void CloseOpenCheckWindows() {
  for (WindowHandle w : {TrialReportWindow(), UnitPreferences().window}) {
    if (w != platform::kNoWindow && platform::WindowExists(w)) platform::DestroyAppWindow(w);
  }
  UnitPreferences().window = platform::kNoWindow;
}

}  // namespace

// The single state shared by the window, its grids and its lists, which is why two such windows
// cannot be open side by side.
UnitPreferenceState& UnitPreferences() {
  static UnitPreferenceState s;
  return s;
}

WindowHandle UnitPreferenceWindow() {
  return UnitPreferences().window != platform::kNoWindow && platform::WindowExists(UnitPreferences().window) ? UnitPreferences().window
                                                                                         : platform::kNoWindow;
}

// Returns 0 when the window was accepted and -1 when it was cancelled or parked.
int OpenUnitPreferenceWindow(int kind) {
  CloseOpenCheckWindows();
  // Done after the old window is closed, because the reset drops its handle and the saved
  // procedure of its unit list.
  UnitPreferences() = UnitPreferenceState{};
  UnitPreferences().kind = kind;
  std::uint32_t& flags = services::ShellState().programFlags;
  do {
    // Needed on each pass, since SwitchLayout leaves -1 behind and the new window would end its
    // wait at once.
    UnitPreferences().result = kWindowPending;
    // Cleared before the window opens, so the loop repeats just when SwitchLayout raises it again.
    flags &= ~services::kStateReopenOtherLayout;
    const WindowHandle dialog = platform::CreateModelessDialog(SmallLayout() ? "PrefUniGrAuPr1" : "PrefUniGrAuPr",
                                                              services::ShellState().mainWindow,
                                                              UnitPreferenceProcedure);
    if (dialog == platform::kNoWindow) break;
    UnitPreferences().window = dialog;
    services::ShellState().modelessDialog = dialog;
    platform::ShowWindowAs(dialog, platform::ShowMode::Normal);
    PumpUntilDialogCloses(dialog, UnitPreferences().result);
  } while ((flags & services::kStateReopenOtherLayout) != 0);
  flags &= ~services::kStateReopenOtherLayout;
  services::ShellState().activeDialog = platform::kNoWindow;
  platform::GiveFocus(services::ShellState().mainWindow);
  return UnitPreferences().result;
}

void UnitPreferencesCommand(int commandId) {
  // Bits 12 and 13 of the command carry the kind less one: 1856 (0x0740) gives kind 1 and 5952
  // (0x1740) gives kind 2.
  const int kind = ((commandId >> 12) & 3) + 1;
  // Placements that are not fixed are dealt with before the check, and cancelling the question
  // leaves the window unopened.
  if (ClearNonFixedPlacements(kAskBeforeClearing) == platform::kAnswerCancel) return;
  OpenUnitPreferenceWindow(kind);
}

}  // namespace setup
