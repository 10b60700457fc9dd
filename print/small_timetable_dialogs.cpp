// The dialogs of the small timetables: "EligeImprePeque" (the elements, the
// days and periods, the sheet of C across and R down, the extra width and
// height, the hour types, the level-63 elements and the term) and
// "EligeImprePeque1" (how many go on a page when the page holds another
// number); and the settings they keep in the timetable.
#include <algorithm>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "print/output_element_list.h"
#include "print/output_lists.h"
#include "print/output_options.h"
#include "print/print_state.h"
#include "print/small_timetable_settings.h"
#include "print/timetable_options_dialog.h"
#include "print/title_step.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/notes_editor.h"

namespace print {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kSmallListIdBase = 96;  // + kind: the row layout of the element list
constexpr int kSmallAcrossEdit = 2000;
constexpr int kSmallDownEdit = 2001;
constexpr int kSmallExtraWidthEdit = 2005;
constexpr int kSmallExtraHeightEdit = 2006;
constexpr int kSpinOffset = 100;  // the spin control of an edit: its id - 100
constexpr int kSmallOnlyWithClassesBox = 706;
constexpr int kSmallHelpButton = 1161;
constexpr int kSmallHelpContext = 31020;
constexpr int kSmallPageHelpContext = 31021;
constexpr int kSmallFitAcross = 1000;
constexpr int kSmallFitDown = 1001;
constexpr int kSmallChosenButton = 99;
// Indexed by kind, with entry 0 only filling the gap before kind 1. Five fields follow each base,
// so the kinds take bytes 0 to 4, 5 to 9 and 16 to 20; the flags at kSmallOnlyWithClassesBase come
// directly after, in 21 to 23.
constexpr int kSmallRecordKindBase[] = {0, 0, 5, 16};  // bytes of groups, rooms, teachers in record 4
constexpr int kSmallOnlyWithClassesBase = 21;

// Both bounds are allowed values; the spin control and the clamping of typed numbers use the same
// pair.
struct SmallEdit {
  int id;
  int low;
  int high;
};
// The order matters: the starting values in OnCreateSmallTimetables and the reads by index 0 to 3
// in both dialogs rely on across, down, extra width, extra height.
constexpr SmallEdit kSmallEdits[] = {{kSmallAcrossEdit, 1, kMostSmallPerLine},
                                     {kSmallDownEdit, 1, kMostSmallPerLine},
                                     {kSmallExtraWidthEdit, 0, kMostSmallExtra},
                                     {kSmallExtraHeightEdit, 0, kMostSmallExtra}};

// The dialog procedure gets nothing but the message, so RunEligeImprePeque leaves the kind here
// before it opens the dialog.
int& OpenSmallKind() {
  static int kind = model::kGroups;
  return kind;
}

// True while the code itself writes a number. Setting an edit's text raises a change notification
// too, and without this flag KeepSmallEditInRange would treat it as typing and call itself again
// through the command handler.
bool& EditingSmallNumbers() {
  static bool editing = false;
  return editing;
}

// Ties the spin control to its edit before the range and the number are set. Two characters are
// enough for the largest bound, 99.
void SetUpSmallEdit(WindowHandle dialog, const SmallEdit& edit, int value) {
  const WindowHandle spin = platform::DialogItem(dialog, edit.id - kSpinOffset);
  platform::SetUpDownBuddy(spin, platform::DialogItem(dialog, edit.id));
  platform::SetUpDownRange(spin, edit.low, edit.high);
  platform::SetEditLimit(platform::DialogItem(dialog, edit.id), 2);
  EditingSmallNumbers() = true;
  platform::SetItemInt(dialog, edit.id, value);
  EditingSmallNumbers() = false;
}

int SmallEditValue(WindowHandle dialog, const SmallEdit& edit) {
  // Clamped again on reading, since a 0 may still stand in the edit: across left at 0 is read as
  // 1.
  return std::clamp(platform::ItemInt(dialog, edit.id), edit.low, edit.high);
}

// A typed number brought into its range (0 may stand while typing).
void KeepSmallEditInRange(WindowHandle dialog, const SmallEdit& edit, bool leaving) {
  if (EditingSmallNumbers()) return;
  const int typed = platform::ItemInt(dialog, edit.id);
  // The upper bound holds at once, the lower one only when the edit is left. An extra width of 45
  // becomes 10 while typing; a 0 in across stays until the focus goes and then becomes 1.
  const int value = std::clamp(typed, leaving ? edit.low : 0, edit.high);
  // A number already in range is not written back, so ordinary typing leaves the edit's text
  // alone.
  if (value == typed) return;
  EditingSmallNumbers() = true;
  platform::SetItemInt(dialog, edit.id, value);
  EditingSmallNumbers() = false;
}

void UpdateSmallAcceptButtons(WindowHandle dialog) { UpdateOutputSelectionState(dialog, kOutputElementList, kPeriodRowsPlain); }

std::intptr_t OnCreateSmallTimetables(WindowHandle dialog) {
  const int kind = OpenSmallKind();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  FillOutputElementList(dialog, kind, kind + kSmallListIdBase);
  FillDayPeriodLists(dialog, kPeriodRowsPlain);
  const SmallTimetableSheet& sheet = SmallSheet();
  // Across and down come from the sheet, which RunEligeImprePeque has already filled from the
  // stored bytes; the extras are read straight from the record.
  const int values[] = {sheet.across, sheet.down, SmallTimetableByte(kind, kSmallExtraWidth),
                        SmallTimetableByte(kind, kSmallExtraHeight)};
  for (std::size_t i = 0; i < std::size(kSmallEdits); ++i) SetUpSmallEdit(dialog, kSmallEdits[i], values[i]);
  services::SetItemChecked(dialog, kSmallOnlyWithClassesBox, SmallOnlyWithClassesByte(kind) != 0);
  EnableLevel63ButtonForUnits(dialog);
  ShowHourTypeBoxes(dialog, kind, false);
  services::ShellState().helpContextId = kSmallHelpContext;
  FillTermKindCombo(dialog);
  // Comes last because it judges the lists filled above.
  UpdateSmallAcceptButtons(dialog);
  return 1;
}

// Moves the dialog's choices into the timetable's record, the sheet and the print state, then
// closes it. The accept, defaults and HTML buttons all come through here and differ only in the
// request flags and the output target.
void AcceptSmallTimetables(WindowHandle dialog, int button) {
  const int kind = OpenSmallKind();
  SmallOnlyWithClassesByte(kind) = services::IsItemChecked(dialog, kSmallOnlyWithClassesBox) ? 1 : 0;
  const int chosen = ui::MarkSelectedFromListBox(platform::DialogItem(dialog, kOutputElementList), kind);
  // With no element chosen, or no usable days and periods, the dialog stays open and the sheet,
  // sizes and output target keep their earlier values.
  if (chosen < 1 || ReadDayPeriodSelection(dialog, kPeriodRowsPlain) == 0) return;
  SmallSheet() = {SmallEditValue(dialog, kSmallEdits[0]), SmallEditValue(dialog, kSmallEdits[1])};
  // The casts lose nothing: the numbers were clamped to at most 99, and the extras below to at
  // most 10.
  SmallTimetableByte(kind, kSmallAcross) = static_cast<std::uint8_t>(SmallSheet().across);
  SmallTimetableByte(kind, kSmallDown) = static_cast<std::uint8_t>(SmallSheet().down);
  SmallTimetableByte(kind, kSmallExtraWidth) = static_cast<std::uint8_t>(SmallEditValue(dialog, kSmallEdits[2]));
  SmallTimetableByte(kind, kSmallExtraHeight) = static_cast<std::uint8_t>(SmallEditValue(dialog, kSmallEdits[3]));
  // Assigned rather than added, so flags of an earlier request do not carry over into this print.
  services::PrintEngine().requestFlags = button == kDefaultsButton ? services::kRequestDefaults : 0;
  PrintState().outputTarget = button == kHtmlButton ? kOutputHtml : kOutputPrinter;
  ReadHourTypeBoxes(dialog, kind);
  model::Model().modifiedFlags |= model::kEnvironmentEditFlags;
  // The count is at least 1 here, which is how RunEligeImprePeque tells acceptance from the -1 of
  // cancelling.
  platform::EndDialog(dialog, chosen);
}

void OnSmallKeyCommand(WindowHandle dialog, int id) {
  if (id == services::KeyCommand(platform::key::kF2)) {
    ui::SelectListItemByKey(dialog, kOutputElementList, OpenSmallKind(), true);
  } else if (id == services::KeyCommand(platform::key::kF12)) {
    ui::ToggleNotesEditor();
  }
}

void OnSmallTimetablesCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  const auto edit = std::find_if(std::begin(kSmallEdits), std::end(kSmallEdits), [id](const SmallEdit& e) { return e.id == id; });
  // Notifications of the four numbers end here and do not reach the button update at the bottom.
  if (edit != std::end(kSmallEdits)) {
    if (m.notifyCode == platform::notify::kEditChange) KeepSmallEditInRange(dialog, *edit, false);
    if (m.notifyCode == platform::notify::kEditKillFocus) KeepSmallEditInRange(dialog, *edit, true);
    return;
  }
  if (id == kOutputElementList) {
    FollowOutputElementList(dialog, m, OpenSmallKind());
  } else if (id == kDayList || id == kPeriodList) {
    FollowPlainDayPeriodList(dialog, id, m.notifyCode);
  } else if (id == kLevel63Button) {
    RunPonerNivel63(dialog, CurrentLevel63Kinds());
    // The nested dialog has closed by now, so this one is entered again as the active dialog.
    services::ShellState().activeDialog = dialog;
    platform::InvalidateWindow(platform::DialogItem(dialog, kLevel63Button));
  } else if (id >= kFirstHourTypeBox && id <= kRealGroupTeachersBox) {
    FollowHourTypeBoxes(dialog, OpenSmallKind(), false);
  } else if (id == kTermCombo) {
    const int row = platform::ComboCurrent(platform::DialogItem(dialog, id));
    // The combo reports a negative row when nothing is selected, and the term then stays as it
    // was.
    if (row >= 0) files::SetPrintTerm(row);
  } else if (id == 1 || id == kDefaultsButton || id == kHtmlButton) {
    // Returns without the button update below, as the dialog may already have been ended.
    AcceptSmallTimetables(dialog, id);
    return;
  } else if (id == 2) {
    platform::EndDialog(dialog, -1);
    return;
  } else if (id == kSmallHelpButton) {
    services::ShowContextHelp(dialog);
  } else if (id >= services::kKeyCommandBase) {
    // This branch takes every id from kKeyCommandBase up, so a control with an id that high has to
    // be tested before it.
    OnSmallKeyCommand(dialog, id);
  } else if (id >= kMorningButton && id < kFirstHourTypeButton + kHourTypeBoxes) {
    SelectPeriodsByButton(dialog, id, kPeriodRowsPlain);
  } else {
    ui::HandleListLayoutCommandFor(dialog, id, OpenSmallKind() + kSmallListIdBase, true, OpenSmallKind(), kOutputElementList, 0);
  }
  UpdateSmallAcceptButtons(dialog);
}

std::intptr_t EligeImprePequeDlgProc(const Message& m) {
  // Owner-drawn items are offered to the shared options code first; the switch sees only what that
  // code did not handle.
  if (OnOutputOptionsOwnerDraw(m, OpenSmallKind(), OpenSmallKind() + kSmallListIdBase)) return 1;
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSmallTimetables(m.window);
    case platform::Msg::Command: OnSmallTimetablesCommand(m.window, m); return 1;
    default: return 0;
  }
}

struct SmallPageFit {
  int across = 0;
  int down = 0;
};

SmallPageFit& OpenPageFit() {
  static SmallPageFit fit;
  return fit;
}

// The result does not follow the button ids: button 1 ends with 2 and leaves the sheet for
// RunEligeImprePeque1 to set, while kSmallChosenButton stores the typed numbers itself and ends
// with 1.
std::intptr_t EligeImprePeque1DlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(dialog);
      services::ShellState().helpContextId = kSmallPageHelpContext;
      platform::SetItemInt(dialog, kSmallFitAcross, OpenPageFit().across);
      platform::SetItemInt(dialog, kSmallFitDown, OpenPageFit().down);
      // The first two entries of kSmallEdits serve here too, so both dialogs must use the same ids
      // for these edits and their spin controls.
      SetUpSmallEdit(dialog, kSmallEdits[0], SmallSheet().across);
      SetUpSmallEdit(dialog, kSmallEdits[1], SmallSheet().down);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kSmallChosenButton:
          // Edit notifications are not handled in this dialog, so the clamping in SmallEditValue
          // is what brings the typed numbers into range.
          SmallSheet() = {SmallEditValue(dialog, kSmallEdits[0]), SmallEditValue(dialog, kSmallEdits[1])};
          platform::EndDialog(dialog, 1);
          return 1;
        case 1: platform::EndDialog(dialog, 2); return 1;
        case 2: platform::EndDialog(dialog, 0); return 1;
        case kSmallHelpButton: services::ShowContextHelp(dialog); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// Returns a reference into the record, so assigning to the result changes the stored option. The
// extra height of kind 2 is at 5 + 3 = 8. A kind outside 1 to 3 is moved to the nearest of them.
std::uint8_t& SmallTimetableByte(int kind, SmallTimetableField field) {
  const int at = kSmallRecordKindBase[std::clamp(kind, 1, 3)] + field;
  return files::PrintOptionsRecord(files::kSmallTimetableRecord)[static_cast<std::size_t>(at)];
}

// One byte for each kind, outside the five-field blocks: kind 1 uses 21 and kind 3 uses 23.
std::uint8_t& SmallOnlyWithClassesByte(int kind) {
  const int at = kSmallOnlyWithClassesBase + std::clamp(kind, 1, 3) - 1;
  return files::PrintOptionsRecord(files::kSmallTimetableRecord)[static_cast<std::size_t>(at)];
}

SmallTimetableSheet& SmallSheet() {
  static SmallTimetableSheet sheet;
  return sheet;
}

int RunEligeImprePeque(WindowHandle owner, int kind) {
  OpenSmallKind() = kind;
  for (SmallTimetableField field : {kSmallAcross, kSmallDown}) {
    const int stored = SmallTimetableByte(kind, field);
    // A stored 0 counts as not set, and the sheet keeps its last number. With 4 and 0 stored,
    // across becomes 4 and down stays. The byte could hold up to 255, hence the limit applied
    // below.
    if (stored == 0) continue;
    (field == kSmallAcross ? SmallSheet().across : SmallSheet().down) = std::min(stored, kMostSmallPerLine);
  }
  const int result = services::RunDialogInModalLevel("EligeImprePeque", owner, EligeImprePequeDlgProc);
  return result >= 1 ? result : -1;
}

int RunEligeImprePeque1(WindowHandle owner, int fitAcross, int fitDown) {
  OpenPageFit() = {fitAcross, fitDown};
  const int result = services::RunDialogInModalLevel("EligeImprePeque1", owner, EligeImprePeque1DlgProc);
  // Only result 2 needs work here, as the dialog has already stored the typed numbers for 1. A
  // negative result is reported as 0, the same as cancelling.
  if (result == 2) SmallSheet() = {fitAcross, fitDown};
  return result < 0 ? 0 : result;
}

}  // namespace print
