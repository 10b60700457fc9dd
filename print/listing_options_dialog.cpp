// "ListadoImpreHor", the option sheet of the printed listings.
#include "print/listing_options_dialog.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "print/list_backgrounds.h"
#include "print/listing_settings.h"
#include "print/output_element_list.h"
#include "print/output_lists.h"
#include "print/output_options.h"
#include "print/print_state.h"
#include "print/timetable_option_choices.h"
#include "print/timetable_options_dialog.h"
#include "print/title_step.h"
#include "services/byte_fields.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "ui/range_selection.h"

namespace print {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kListingDayListLabel = 201;
constexpr int kListingPeriodListLabel = 299;
constexpr int kListingCaretPeriod = 301;
constexpr int kListingDaysLabel = 799;
// The width fields are reached by arithmetic: byte b has its edit at 2000 + b and its up-down at
// 1900 + b, so byte 3 uses 2003 and 1903. Both runs must stay contiguous and in the order of the
// record bytes.
constexpr int kListingFirstByteEdit = 2000;      // record bytes 0-7
constexpr int kListingFirstByteUpDown = 1900;
constexpr int kListingGroupLimitLabel = 1807;
constexpr int kListingBlankLinesEdit = 2008;
constexpr int kListingBlankLinesUpDown = 1908;
constexpr int kListingLineWidthEdit = 2037;
constexpr int kListingLineWidthUpDown = 1937;
constexpr int kListingEqualHeightsBox = 849;
constexpr int kListingSameSubjectBox = 850;
constexpr int kListingOnlyWithClassesBox = 706;
// A box is found by adding the value of its bit, not the bit's position, so changing an option
// bit's value also moves the control id it is tied to.
constexpr int kListingOptionBoxBase = 720;       // + the option bit's value
constexpr int kListingDaySeparatorBox = kListingOptionBoxBase + kListingDaySeparator;
constexpr int kListingSkipNoClassBox = kListingOptionBoxBase + kListingSkipNoClassCells;
constexpr int kListingShiftSeparatorBox = kListingOptionBoxBase + kListingShiftSeparator;
constexpr int kListingWholeLevelsBox = kListingOptionBoxBase + kListingWholeLevels;
// The shading value is added to this id, so the four buttons must stand in the order of the
// shading constants.
constexpr int kListingFirstShadingButton = 738;  // "No", "Filas", "Columnas", "Días"
constexpr int kListingFirstSwatch = 742;
constexpr int kListingSwatches = 2;
constexpr int kListingHelpButton = 1161;
constexpr int kListingHelpContext = 31019;
constexpr int kListingLayoutBase = 93;           // the element list's layout: + kind
constexpr int kStrListingSheetTitle = 12920;     // "Impresión de Listados de horarios de "
constexpr int kStrListingKindPlural = 529;       // + kind
constexpr int kStrFirstListingMode = 844;        // + mode: " por Día" ...
// The length of the text quoted here, five letters, three separator characters and five letters;
// EnableForListing cuts the label to it.
constexpr std::size_t kPeriodLabelWithoutDays = 13;  // "Horas - Tipos"
// These two options count only in listings by day and period. Other modes show them unticked and
// disabled, and lose them from the options on accepting.
constexpr std::uint8_t kListingModeTwoOptions = kListingDaySeparator | kListingSkipNoClassCells;
// Keeps bits 0, 6 and 7 of the layout byte; bits 1 to 5 are cleared before the sheet's line width
// and shading are put in.
constexpr std::uint8_t kListingLayoutKept = 0xC1;
// Drives both the ticking and the reading of the option boxes. ReadListingValues rebuilds the
// options from zero, so a bit left out of this list would be dropped from the record at each
// acceptance.
constexpr std::array<std::uint8_t, 8> kListingOptionBits = {
    kListingRoomPerEntry,    kListingPreviousTeacher, kListingMultipleGroups,      kListingShiftSeparator,
    kListingDaySeparator,    kListingSkipNoClassCells, kListingNameAndAbbreviation, kListingWholeLevels};

// Writing a number into an edit raises the same notifications as typing, so the flag keeps
// OnListingNumberField from reacting to the sheet's own writes.
struct ListingSheetState {
  bool updating = false;  // fields being written by the sheet itself
};

// One state shared by all handlers here, so it serves a single open sheet; RunListingOptionsSheet
// resets it before each run.
ListingSheetState& ListingSheet() {
  static ListingSheetState state;
  return state;
}

bool ListingChecked(WindowHandle dialog, int id) { return services::IsItemChecked(dialog, id); }
void ListingTick(WindowHandle dialog, int id, bool on) { services::SetItemChecked(dialog, id, on); }
bool ByDayAndPeriod() { return Listing().mode == kListingByDayAndPeriod; }
int ListingRowMode() { return ByDayAndPeriod() ? kPeriodRowsDayMarks : kPeriodRowsPlain; }
int ListingLayoutId() { return kListingLayoutBase + Listing().kind; }

// The output buttons by what is chosen.
void UpdateListingButtons(WindowHandle dialog) {
  UpdateOutputSelectionState(dialog, kOutputElementList, ListingRowMode());
}

// The limit is the number of characters that can be typed, while low and high bind the up-down. A
// typed number can therefore still lie outside the range, which is why the values are clamped
// again when edited or read.
void SetUpNumberField(WindowHandle dialog, int edit, int upDown, int low, int high, int limit, int value) {
  const WindowHandle spin = platform::DialogItem(dialog, upDown);
  platform::SetUpDownBuddy(spin, platform::DialogItem(dialog, edit));
  platform::SetUpDownRange(spin, low, high);
  platform::SetEditLimit(platform::DialogItem(dialog, edit), limit);
  platform::SetItemInt(dialog, edit, value);
}

void ShowListingFields(WindowHandle dialog) {
  const ListingValues& v = Listing();
  ListingSheet().updating = true;
  for (int b = 0; b < kListingWidthBytes; ++b) {
    // The greatest group limit is passed through the byte's own clamp to get that field's upper
    // bound, so the arrows and the check on typed numbers follow the same rule.
    SetUpNumberField(dialog, kListingFirstByteEdit + b, kListingFirstByteUpDown + b, 0, ClampListingByte(b, kListingMaxGroupLimit),
                     2, ListingValueByte(b));
  }
  SetUpNumberField(dialog, kListingBlankLinesEdit, kListingBlankLinesUpDown, 0, kListingMaxBlankLines, 2, v.BlankLines());
  // The line width starts at 1, not 0, because the record stores it less one.
  SetUpNumberField(dialog, kListingLineWidthEdit, kListingLineWidthUpDown, 1, kListingMaxLineWidth, 1, v.LineWidth());
  ListingSheet().updating = false;
}

void ShowListingBoxes(WindowHandle dialog) {
  const ListingValues& v = Listing();
  ListingTick(dialog, kListingEqualHeightsBox, (v.spacing & kListingEqualHeights) != 0);
  ListingTick(dialog, kListingSameSubjectBox, (v.spacing & kListingSameSubjectHidden) != 0);
  ListingTick(dialog, kListingOnlyWithClassesBox, v.onlyWithClasses != 0);
  for (std::uint8_t bit : kListingOptionBits) {
    // Outside listings by day and period the two options of that mode appear unticked even when
    // the record has them set.
    const bool shown = ByDayAndPeriod() || (bit & kListingModeTwoOptions) == 0;
    ListingTick(dialog, kListingOptionBoxBase + bit, shown && v.Option(bit));
  }
  int shading = v.Shading();
  // Shading by days has no meaning without several days in the table, so "No" is ticked instead.
  // The working value itself stays as it was until the sheet is accepted.
  if (shading == kShadeDays && !ByDayAndPeriod()) shading = kShadeNone;
  ListingTick(dialog, kListingFirstShadingButton + shading, true);
}

// What the mode and the kind leave on.
void EnableForListing(WindowHandle dialog) {
  if (ByDayAndPeriod()) {
    // With five days in the week, boxes 0 to 4 are ticked and enabled and the later ones cleared
    // and disabled, so a day outside the week cannot be marked.
    for (int day = 0; day < model::kMaxDays; ++day) {
      ListingTick(dialog, kFirstDayMarkBox + day, day < model::DayCount());
      platform::EnableItem(dialog, kFirstDayMarkBox + day, day < model::DayCount());
    }
    platform::ShowItem(dialog, kDayList, false);
    platform::ShowItem(dialog, kListingDayListLabel, false);
  } else {
    // Here the days are chosen in the day list, so the boxes and their heading are hidden and the
    // period label loses the part after its first 13 characters.
    platform::ShowItem(dialog, kListingDaysLabel, false);
    for (int day = 0; day < model::kMaxDays; ++day) platform::ShowItem(dialog, kFirstDayMarkBox + day, false);
    const std::string label = platform::ItemText(dialog, kListingPeriodListLabel);
    platform::SetItemText(dialog, kListingPeriodListLabel, label.substr(0, kPeriodLabelWithoutDays));
    for (int id : {kListingDaySeparatorBox, kListingSkipNoClassBox, kListingFirstShadingButton + kShadeDays}) {
      platform::EnableItem(dialog, id, false);
    }
  }
  const bool twoShifts = model::DayTables().dayHalfCount > 1;
  // A shift separator needs periods of both shifts in one table, so it is off when the table holds
  // a single period or the day has one half.
  platform::EnableItem(dialog, kListingShiftSeparatorBox, Listing().mode != kListingByPeriod && twoShifts);
  // The cells of group listings show subject, teacher and room but no groups, so the group limit
  // and the whole-level label do not apply.
  if (Listing().kind == model::kGroups) {
    DisableOptionColumn(dialog, kListingGroupLimitLabel);
    platform::EnableItem(dialog, kListingWholeLevelsBox, false);
  }
}

// Prepares the sheet in dependent steps: the lists are filled first, the stored record is loaded
// into the working values, the controls are written from those, and then EnableForListing adjusts
// what the mode and kind permit. Moving the load after ShowListingFields would show the values
// from before it.
std::intptr_t OnCreateListingSheet(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const int kind = Listing().kind;
  platform::SetDialogCaption(dialog, services::LoadResString(kStrListingSheetTitle) +
                                         services::LoadResString(kStrListingKindPlural + kind) +
                                         services::LoadResString(kStrFirstListingMode + Listing().mode));
  FillOutputElementList(dialog, kind, ListingLayoutId());
  FillDayPeriodLists(dialog, ListingRowMode());
  const WindowHandle periods = platform::DialogItem(dialog, kPeriodList);
  // Periods that come up selected get a scratch bit in the shared print marks. It is or-ed in
  // because the same mark array also carries the output marks of elements; AcceptListingSheet
  // takes the bit off again.
  for (int p = 0; p < platform::ListCount(periods); ++p) {
    if (platform::ListSelected(periods, p)) PrintMark(p) |= kMarkPeriodScratch;
  }
  PrintState().optionBytes = {};
  PrintState().outputTarget = kOutputPrinter;
  LoadListingValues(kind, Listing().mode);
  ShowListingFields(dialog);
  ShowListingBoxes(dialog);
  EnableForListing(dialog);
  ShowHourTypeBoxes(dialog, kind, false);
  UpdateListingButtons(dialog);
  EnableLevel63ButtonForUnits(dialog);
  services::ShellState().helpContextId = kListingHelpContext;
  FillTermKindCombo(dialog);
  return 0;
}

// ---- Accepting.

void ReadListingValues(WindowHandle dialog) {
  ListingValues& v = Listing();
  for (int b = 0; b < kListingWidthBytes; ++b) SetListingValueByte(b, platform::ItemInt(dialog, kListingFirstByteEdit + b));
  // One byte holds the count of blank lines and two flags, so the count must be clamped before the
  // flags are or-ed in, or it could spill into them.
  v.spacing = static_cast<std::uint8_t>(std::clamp(platform::ItemInt(dialog, kListingBlankLinesEdit), 0, kListingMaxBlankLines) |
                                        (ListingChecked(dialog, kListingEqualHeightsBox) ? kListingEqualHeights : 0) |
                                        (ListingChecked(dialog, kListingSameSubjectBox) ? kListingSameSubjectHidden : 0));
  const int line = std::clamp(platform::ItemInt(dialog, kListingLineWidthEdit), 1, kListingMaxLineWidth);
  int shading = kShadeNone;
  // Starts from no shading and takes the ticked button; shading by days is accepted only in
  // listings by day and period, matching what the sheet shows.
  for (int s : {kShadeRows, kShadeColumns, kShadeDays}) {
    if (ListingChecked(dialog, kListingFirstShadingButton + s) && (s != kShadeDays || ByDayAndPeriod())) shading = s;
  }
  // The line width is stored less one from bit 1 up: a width of 2 gives (2 - 1) << 1 = 2, and a
  // width of 1 leaves those bits zero. The kept bits come from the record and have no control on
  // this sheet.
  v.layout = static_cast<std::uint8_t>((v.layout & kListingLayoutKept) | ((line - 1) << 1) | (shading << kListingShadingShift));
  std::uint8_t options = 0;
  for (std::uint8_t bit : kListingOptionBits) options |= ListingChecked(dialog, kListingOptionBoxBase + bit) ? bit : 0;
  if (!ByDayAndPeriod()) options &= static_cast<std::uint8_t>(~kListingModeTwoOptions);
  v.options = options;
  v.onlyWithClasses = ListingChecked(dialog, kListingOnlyWithClassesBox) ? 1 : 0;
}

// Marks the selected elements, then checks the days and periods. If either selection is empty it
// returns with the sheet still open and the record not stored; the period selection is not even
// read when no element is chosen. Otherwise the choices are stored and the dialog ends with the
// number of elements.
void AcceptListingSheet(WindowHandle dialog, int button) {
  const int chosen = ui::MarkSelectedFromListBox(platform::DialogItem(dialog, kOutputElementList), Listing().kind);
  if (chosen < 1 || ReadDayPeriodSelection(dialog, ListingRowMode()) == 0) return;
  // Clears the scratch bit alone, leaving the marks just written for the output in place.
  for (int p = 0; p < model::kMaxPeriods; ++p) PrintMark(p) &= static_cast<std::uint8_t>(~kMarkPeriodScratch);
  ReadListingValues(dialog);
  // Must follow ReadListingValues, since it is the working values that go into the record.
  StoreListingValues();
  PrintState().optionBytes[kOptOnlyWithClasses] = Listing().onlyWithClasses;
  // The accept and defaults buttons both fall through to the printer; they differ in the request
  // flags set next.
  PrintState().outputTarget = button == kHtmlButton ? kOutputHtml : button == kDbfButton ? kOutputDbf : kOutputPrinter;
  services::PrintEngine().requestFlags = button == kDefaultsButton ? services::kRequestDefaults : 0;
  ReadHourTypeBoxes(dialog, Listing().kind);
  model::Model().modifiedFlags |= model::kEnvironmentEditFlags;
  platform::EndDialog(dialog, chosen);
}

// ---- Commands.

// A typed number brought into its range at once.
void OnListingNumberField(WindowHandle dialog, int id) {
  if (ListingSheet().updating) return;
  const int typed = platform::ItemInt(dialog, id);
  // The blank lines field lies right after the width fields but is not a width byte, so it has its
  // own range; for the others the id gives the byte, 2003 being byte 3.
  const int value = id == kListingBlankLinesEdit ? std::clamp(typed, 0, kListingMaxBlankLines)
                                                 : ClampListingByte(id - kListingFirstByteEdit, typed);
  // Rewriting a number that is already in range would disturb the edit while the user types.
  if (value == typed) return;
  ListingSheet().updating = true;
  platform::SetItemInt(dialog, id, value);
  ListingSheet().updating = false;
}

void OnListingLists(WindowHandle dialog, const Message& m) {
  const WindowHandle list = platform::DialogItem(dialog, m.commandId);
  const int caret = platform::ListCaret(list);
  // The caret's period is shown counting from 1, so row 0 reads "1". This happens on any
  // notification of the period list, before the test for a selection change.
  if (m.commandId == kPeriodList) platform::SetItemText(dialog, kListingCaretPeriod, std::to_string(caret + 1));
  if (m.notifyCode != platform::notify::kListSelChange) return;
  if (m.commandId == kPeriodList && ByDayAndPeriod()) {
    // In this mode a row stands for a period on the ticked days, so selecting it works on the
    // marked cells; elsewhere the lists take plain range selection with Shift.
    SelectPeriodRowsWithDayMarks(dialog, caret, kPeriodList);
  } else {
    ui::ShiftSelectRange(dialog, caret, m.commandId);
  }
}

void OnListingKeyCommand(WindowHandle dialog, int id) {
  if (id == services::KeyCommand(platform::key::kF2)) {
    ui::SelectListItemByKey(dialog, kOutputElementList, Listing().kind, true);
  } else if (id == services::KeyCommand(platform::key::kF12)) {
    ui::ToggleNotesEditor();
  }
}

bool IsListingNumberField(int id) {
  // Covers ids 2000 to 2008, the width bytes and the blank lines. The line width edit, 2037, is
  // outside and is bounded only when the sheet is accepted.
  return id >= kListingFirstByteEdit && id <= kListingBlankLinesEdit;
}

// Single ids and narrow ranges are tested before the open-ended key command range, and what is
// left goes to the element list's layout commands. Branches that may change the selection run on
// to the button update at the end; the number fields, accepting and cancelling return before it.
void OnListingSheetCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (id == kOutputElementList) {
    FollowOutputElementList(dialog, m, Listing().kind);
  } else if (id == kDayList || id == kPeriodList) {
    OnListingLists(dialog, m);
  } else if (IsListingNumberField(id)) {
    if (m.notifyCode == platform::notify::kEditUpdate || m.notifyCode == platform::notify::kEditChange) {
      OnListingNumberField(dialog, id);
    }
    return;
  } else if (id >= kFirstHourTypeBox && id <= kRealGroupTeachersBox) {
    FollowHourTypeBoxes(dialog, Listing().kind, false);
  } else if (id == kLevel63Button) {
    RunPonerNivel63(dialog, CurrentLevel63Kinds());
    // Makes this sheet the active dialog again after RunPonerNivel63, then redraws the button,
    // whose drawing depends on the current level-63 kinds.
    services::ShellState().activeDialog = dialog;
    platform::InvalidateWindow(platform::DialogItem(dialog, kLevel63Button));
  } else if (id >= kListingFirstSwatch && id < kListingFirstSwatch + kListingSwatches) {
    ChooseListBackground(dialog, id - kListingFirstSwatch, id);
  } else if (id == kTermCombo) {
    const int row = platform::ComboCurrent(platform::DialogItem(dialog, id));
    // A negative row means the combo has no current entry, and the term is then left alone.
    if (row >= 0) files::SetPrintTerm(row);
  } else if (id == 1 || id == kDefaultsButton || id == kHtmlButton || id == kDbfButton) {
    AcceptListingSheet(dialog, id);
    return;
  } else if (id == 2) {
    // A negative result keeps cancelling distinct from accepting, which ends with at least 1.
    platform::EndDialog(dialog, -1);
    return;
  } else if (id == kListingHelpButton) {
    services::ShowContextHelp(dialog);
  } else if (id >= services::kKeyCommandBase) {
    OnListingKeyCommand(dialog, id);
  } else if (id >= kMorningButton && id < kFirstHourTypeButton + kHourTypeBoxes) {
    SelectPeriodsByButton(dialog, id, ListingRowMode());
  } else {
    ui::HandleListLayoutCommandFor(dialog, id, ListingLayoutId(), true, Listing().kind, kOutputElementList, 0);
  }
  UpdateListingButtons(dialog);
}

// The level-63 button and the two swatches are picked out by id; other owner-drawn items are taken
// as rows of the output lists, drawn with the same layout id that measured them.
void DrawListingSheetItem(const platform::DrawItemInfo& item) {
  if (item.controlId == kLevel63Button) {
    DrawLevel63Button(item, CurrentLevel63Kinds());
  } else if (item.controlId >= kListingFirstSwatch && item.controlId < kListingFirstSwatch + kListingSwatches) {
    DrawListBackgroundButton(item, item.controlId - kListingFirstSwatch);
  } else {
    DrawOutputListItem(item, Listing().kind, ListingLayoutId());
  }
}

// Messages handled here return 1, creation returns the result of its own handler, and 0 reports
// the rest as not handled.
std::intptr_t ListadoImpreHorDlgProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateListingSheet(m.window);
    case Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureOutputListItem(*m.measureItem, ListingLayoutId());
      return 1;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawListingSheetItem(*m.drawItem);
      return 1;
    case Msg::Command: OnListingSheetCommand(m.window, m); return 1;
    default: return 0;
  }
}

}  // namespace

int RunListingOptionsSheet(WindowHandle owner) {
  ListingSheet() = ListingSheetState{};
  const int result = services::RunDialogInModalLevel("ListadoImpreHor", owner, ListadoImpreHorDlgProc);
  // A result below 1 becomes -1, so a dialog ending with 0 counts as cancelled too; 12 chosen
  // elements return 12.
  return result >= 1 ? result : -1;
}

}  // namespace print
