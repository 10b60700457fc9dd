// "ListadoImpreHo1", the option sheet of the timetables by subject: the
// elements, days and periods, the widths of the columns, what repeats, the
// order of the subjects and the options of the rows and the headings.
#include <array>
#include <cstddef>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "print/by_subject/by_subject.h"
#include "print/output_element_list.h"
#include "print/output_lists.h"
#include "print/output_options.h"
#include "print/print_state.h"
#include "print/timetable_option_choices.h"
#include "print/timetable_options_dialog.h"
#include "print/title_step.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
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

constexpr int kBySubjectLayoutBase = 99;   // the element list's layout: + kind
// The edits 2000 to 2007 and the up-down controls 1900 to 1907 share the index of
// BySubjectOptions::widths, so control numbers and array order must change together.
constexpr int kBySubjectFirstEdit = 2000;      // + the width's index
constexpr int kBySubjectFirstUpDown = 1900;
constexpr int kFirstRepeatBox = 1000;      // + the repeat bit's number
constexpr int kOrderDataButton = 801;      // "Datos"
constexpr int kOrderCellButton = 802;      // "Día-hora"
constexpr int kBySubjectOnlyWithClassesBox = 706;
constexpr int kBySubjectAbbreviationBox = 732;
constexpr int kPostsBox = 729;
constexpr int kBySubjectHelpButton = 1161;
constexpr int kBySubjectHelpTopic = 1082;
constexpr int kStrTitleStart = 805;        // "Impresión de horarios de "
constexpr int kStrKindPlural = 529;        // + kind
constexpr int kStrBySubjects = 982;        // " por asignaturas"
constexpr int kWidthDigits = 2;

// Ties a check box to its bit in BySubjectOptions::rows. ShowBoxes and ReadSheet walk the same
// table, so an entry added there is both shown and stored.
struct RowBox {
  int control;
  std::uint8_t bit;
};
constexpr std::array<RowBox, 4> kRowBoxes = {{{721, kRowsRoomPerEntry}, {722, kRowsPreviousTeacher},
                                              {724, kRowsMultipleGroups}, {728, kRowsNotes}}};
// These give the boxes 1000 to 1004 and 1007. Bit 6 is left out because it holds the order of the
// subjects, which two buttons show instead of a box.
constexpr std::array<int, 6> kRepeatBits = {0, 1, 2, 3, 4, 7};

struct BySubjectSheetState {
  // Writing an edit's text raises the same notifications as typing; while this is set,
  // OnBySubjectWidthEdit ignores them and does not correct a value the sheet is still writing.
  bool updating = false;  // a width being written by the sheet itself
};

// One state serves all handlers, since the dialog procedure receives nothing but the message.
// RunListadoImpreHo1 resets it before each opening.
BySubjectSheetState& BySubjectSheet() {
  static BySubjectSheetState state;
  return state;
}

int Kind() { return BySubject().kind; }
int LayoutId() { return kBySubjectLayoutBase + Kind(); }
// For teachers, kind 3, this is 0x08.
std::uint8_t OwnNameBit() { return static_cast<std::uint8_t>(1u << Kind()); }

void ShowBySubjectWidths(WindowHandle dialog) {
  BySubjectSheet().updating = true;
  for (int i = 0; i < kBySubjectWidths; ++i) {
    const WindowHandle spin = platform::DialogItem(dialog, kBySubjectFirstUpDown + i);
    platform::SetUpDownBuddy(spin, platform::DialogItem(dialog, kBySubjectFirstEdit + i));
    // Clamping 0 and 99 yields the ends of each range, so the limits stay in ClampBySubjectWidth
    // alone: the day gets 3 to 99, the extras 0 to 10.
    platform::SetUpDownRange(spin, ClampBySubjectWidth(i, 0, true), ClampBySubjectWidth(i, kBySubjectMaxWidth, true));
    platform::SetEditLimit(platform::DialogItem(dialog, kBySubjectFirstEdit + i), kWidthDigits);
    platform::SetItemInt(dialog, kBySubjectFirstEdit + i, BySubject().widths[static_cast<std::size_t>(i)]);
  }
  BySubjectSheet().updating = false;
}

void ShowBoxes(WindowHandle dialog) {
  const BySubjectOptions& o = BySubject();
  for (int bit : kRepeatBits) services::SetItemChecked(dialog, kFirstRepeatBox + bit, (o.repeatOrder & (1u << bit)) != 0);
  // Only the matching button is checked and the other is not cleared, so this relies on a newly
  // created sheet.
  services::SetItemChecked(dialog, (o.repeatOrder & kOrderByCell) != 0 ? kOrderCellButton : kOrderDataButton, true);
  for (const RowBox& b : kRowBoxes) services::SetItemChecked(dialog, b.control, (o.rows & b.bit) != 0);
  services::SetItemChecked(dialog, kBySubjectOnlyWithClassesBox, o.onlyWithClasses);
  services::SetItemChecked(dialog, kBySubjectAbbreviationBox, (o.names & OwnNameBit()) != 0);
  services::SetItemChecked(dialog, kPostsBox, Kind() == model::kTeachers && (o.names & kNamesPosts) != 0);
  platform::ShowItem(dialog, kPostsBox, Kind() == model::kTeachers);
}

// The stored options must be loaded before the widths and boxes are shown, because both read
// BySubject(). The selection state is updated last, when the lists and boxes it depends on are
// filled.
std::intptr_t OnCreateSheet(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  platform::SetDialogCaption(dialog, services::LoadResString(kStrTitleStart) + services::LoadResString(kStrKindPlural + Kind()) +
                                         services::LoadResString(kStrBySubjects));
  FillOutputElementList(dialog, Kind(), LayoutId());
  FillDayPeriodLists(dialog, kPeriodRowsPlain);
  // The option bytes and the output target start afresh at each opening, also when a cancelled
  // title or printer step reopens the sheet. The widths and boxes survive that, because ReadSheet
  // stored them on acceptance.
  PrintState().optionBytes = {};
  PrintState().outputTarget = kOutputPrinter;
  LoadBySubjectOptions(Kind());
  ShowBySubjectWidths(dialog);
  ShowBoxes(dialog);
  ShowHourTypeBoxes(dialog, Kind(), false);
  EnableLevel63ButtonForUnits(dialog);
  FillTermKindCombo(dialog);
  UpdateOutputSelectionState(dialog, kOutputElementList, kPeriodRowsPlain);
  services::ShellState().helpContextId = kBySubjectHelpTopic;
  return 0;
}

// The sheet's choices into the options, the file's print options and the
// run.
void ReadSheet(WindowHandle dialog, int button) {
  BySubjectOptions& o = BySubject();
  for (int i = 0; i < kBySubjectWidths; ++i) {
    // Raising to the minimum is repeated here because the sheet can be accepted by key while an
    // edit still has the focus: a 2 left in a subject, group, room or teacher width becomes 5.
    o.widths[static_cast<std::size_t>(i)] = ClampBySubjectWidth(i, platform::ItemInt(dialog, kBySubjectFirstEdit + i), true);
  }
  std::uint8_t repeat = 0;
  for (int bit : kRepeatBits) repeat |= services::IsItemChecked(dialog, kFirstRepeatBox + bit) ? static_cast<std::uint8_t>(1u << bit) : 0;
  // The byte is built from zero, so nothing of its old value remains. Day and hour repeated, with
  // the order by cell, give 0x10 + 0x80 + 0x40 = 0xD0.
  o.repeatOrder = static_cast<std::uint8_t>(repeat | (services::IsItemChecked(dialog, kOrderCellButton) ? kOrderByCell : 0));
  o.rows = 0;
  for (const RowBox& b : kRowBoxes) o.rows |= services::IsItemChecked(dialog, b.control) ? b.bit : 0;
  o.onlyWithClasses = services::IsItemChecked(dialog, kBySubjectOnlyWithClassesBox);
  // Only the listed kind's bit is replaced. With teachers listed and the box clear, 0x0A becomes
  // 0x02 and the groups' bit stays.
  o.names = static_cast<std::uint8_t>(o.names & ~OwnNameBit());
  if (services::IsItemChecked(dialog, kBySubjectAbbreviationBox)) o.names |= OwnNameBit();
  // For groups and rooms the posts box is hidden and unchecked, so reading it would wipe the
  // stored bit; the bit is left as it was.
  if (Kind() == model::kTeachers) {
    o.names = static_cast<std::uint8_t>(o.names & ~kNamesPosts);
    if (services::IsItemChecked(dialog, kPostsBox)) o.names |= kNamesPosts;
  }
  StoreBySubjectOptions();
  PrintState().optionBytes[kOptOnlyWithClasses] = o.onlyWithClasses ? 1 : 0;
  // OK and the defaults button both keep the printer as target; they differ only in the request
  // flag below.
  PrintState().outputTarget = button == kHtmlButton ? kOutputHtml : button == kDbfButton ? kOutputDbf : kOutputPrinter;
  services::PrintEngine().requestFlags = button == kDefaultsButton ? services::kRequestDefaults : 0;
  ReadHourTypeBoxes(dialog, Kind());
  // Set on every acceptance, even if no value changed, since the options just stored belong to the
  // timetable.
  model::Model().modifiedFlags |= model::kEnvironmentEditFlags;
}

// Without a chosen element, or when the day and period selection yields 0, the sheet stays open
// and no option is stored. Otherwise the number of elements becomes the dialog's result, which
// must be at least 1 for the caller to go on.
void AcceptSheet(WindowHandle dialog, int button) {
  const int chosen = ui::MarkSelectedFromListBox(platform::DialogItem(dialog, kOutputElementList), Kind());
  if (chosen < 1 || ReadDayPeriodSelection(dialog, kPeriodRowsPlain) == 0) return;
  ReadSheet(dialog, button);
  platform::EndDialog(dialog, chosen);
}

// A typed width: above its maximum it is corrected at once, below its
// minimum when the edit loses the focus.
void OnBySubjectWidthEdit(WindowHandle dialog, int id, int notifyCode) {
  const bool typing = notifyCode == platform::notify::kEditUpdate || notifyCode == platform::notify::kEditChange;
  if (BySubjectSheet().updating || (!typing && notifyCode != platform::notify::kEditKillFocus)) return;
  const bool empty = platform::ItemText(dialog, id).empty();
  // An edit emptied while typing is left alone so that a new number can be entered.
  if (typing && empty) return;
  const int typed = platform::ItemInt(dialog, id);
  // While typing, only the maximum applies: 25 in an extra turns into 10 at once, but a 1 in the
  // subject width stays, as it may be the start of 12, and is raised to 5 on leaving.
  const int value = ClampBySubjectWidth(id - kBySubjectFirstEdit, typed, !typing);
  // An edit left empty is written even if the clamped value equals the one read, as can happen
  // with the extras, whose minimum is 0; otherwise it would stay blank.
  if (value == typed && !empty) return;
  BySubjectSheet().updating = true;
  platform::SetItemInt(dialog, id, value);
  BySubjectSheet().updating = false;
}

bool IsWidthEdit(int id) { return id >= kBySubjectFirstEdit && id < kBySubjectFirstEdit + kBySubjectWidths; }

// Branches that can change the selection fall through to the update at the end. Width edits return
// early, as do the buttons that may close the dialog.
void OnSheetCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (id == kOutputElementList) {
    FollowOutputElementList(dialog, m, Kind());
  } else if (id == kDayList || id == kPeriodList) {
    FollowPlainDayPeriodList(dialog, id, m.notifyCode);
  } else if (IsWidthEdit(id)) {
    OnBySubjectWidthEdit(dialog, id, m.notifyCode);
    return;
  } else if (id >= kFirstHourTypeBox && id <= kRealGroupTeachersBox) {
    FollowHourTypeBoxes(dialog, Kind(), false);
  } else if (FollowLevel63OrTermCommand(dialog, id)) {
  } else if (id == 1 || id == kDefaultsButton || id == kHtmlButton || id == kDbfButton) {
    AcceptSheet(dialog, id);
    return;
  } else if (id == 2) {
    platform::EndDialog(dialog, -1);
    return;
  } else if (id == kBySubjectHelpButton) {
    services::ShowContextHelp(dialog);
  } else if (id == services::KeyCommand(platform::key::kF2)) {
    ui::SelectListItemByKey(dialog, kOutputElementList, Kind(), true);
  } else if (id == services::KeyCommand(platform::key::kF12)) {
    ui::ToggleNotesEditor();
  } else if (id >= kMorningButton && id < kFirstHourTypeButton + kHourTypeBoxes) {
    SelectPeriodsByButton(dialog, id, kPeriodRowsPlain);
  } else {
    ui::HandleListLayoutCommandFor(dialog, id, LayoutId(), true, Kind(), kOutputElementList, 0);
  }
  UpdateOutputSelectionState(dialog, kOutputElementList, kPeriodRowsPlain);
}

std::intptr_t ListadoImpreHo1DlgProc(const Message& m) {
  // Owner-draw messages are offered first, and those handled there never reach the switch.
  if (OnOutputOptionsOwnerDraw(m, Kind(), LayoutId())) return 1;
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSheet(m.window);
    case platform::Msg::Command: OnSheetCommand(m.window, m); return 1;
    default: return 0;
  }
}

}  // namespace

int RunListadoImpreHo1(WindowHandle owner) {
  BySubjectSheet() = BySubjectSheetState{};
  const int result = services::RunDialogInModalLevel("ListadoImpreHo1", owner, ListadoImpreHo1DlgProc);
  // Every result below 1, a cancelled sheet included, becomes -1, which ends the caller's loop.
  return result >= 1 ? result : -1;
}

}  // namespace print
