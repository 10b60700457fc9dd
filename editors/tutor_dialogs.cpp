// The tutorships of a teacher and the tutors of a group. A teacher is the
// principal tutor of at most one group (teacher byte 146) and co-tutor of up
// to three (bytes 202-204, group + 1); the lists run in display order.
#include "editors/dialog_controls.h"
#include "editors/list_rows.h"
#include "editors/tutor_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editors/editor_state.h"
#include "editors/field_helpers.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kPrincipalList = 200;
constexpr int kSecondaryList = 201;
constexpr int kPrincipalCaret = 100;
constexpr int kSecondaryCaret = 101;
constexpr int kTutorDescription = 103;
constexpr int kPrincipalCount = 104;
constexpr int kPrincipalText = 105;
constexpr int kSecondaryCount = 106;
constexpr int kSecondaryText = 107;
constexpr int kTutorNo = 600;
constexpr int kTutorYes = 601;
// Switched off together by DisableElementNavigation while the element dialog is open.
constexpr int kLayoutControls[] = {ui::kCmdToggleNames, 31037, 31038, 31039, 31040};
constexpr int kGroupLists = 41;
constexpr int kTeacherLists = 45;
constexpr int kCoTutorSlots = 3;
// At most this many teacher codes are written into one text of the information panel; the counts
// beside them come from the model and don't stop there.
constexpr int kMaxShown = 8;
constexpr int kColumn = 16;
constexpr int kStrRemoveTutorship = 4401;  // "¿Quitar tutoría de "
constexpr int kStrThreeCoTutorships = 4402;
constexpr const char* kYesText = "S\xC3\xAD";
constexpr const char* kNoText = "No";
constexpr int kHelpTeacher = 31030;
constexpr int kHelpGroup = 31031;

// The state of the one open tutor dialog. RunTutorDialog fills it anew before each run, so no
// choice is carried over from an earlier dialog.
struct TutorDialog {
  int kind = model::kTeachers;  // the kind of the edited element
  int element = 0;
  // Its meaning follows the kind: for a teacher a group number or one of the two special values,
  // for a group the state from PrepareGroupTutorChoice.
  int initial = 0;
  int remembered = -1;          // the chosen row of the principal list (teacher dialog)
};

TutorDialog& OpenTutors() {
  static TutorDialog dialog;
  return dialog;
}

// The lists show the other kind: groups for a teacher, teachers for a group.
int TutorListKind() { return OpenTutors().kind == model::kTeachers ? model::kGroups : model::kTeachers; }
int ListLayout() { return OpenTutors().kind == model::kTeachers ? kGroupLists : kTeacherLists; }
WindowHandle TutorList(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }
// Rows are positions in display order and records go by element number. This and RowOf convert
// between them, and a row must pass through here before it is used to reach a record.
int TutorAtRow(int row) { return model::ElementAtOrderPosition(TutorListKind(), row); }
int RowOf(int element) { return model::OrderPositionOf(TutorListKind(), element); }

std::string Text1252(const char* text) { return platform::Utf8From1252(text); }

// The padding is done before the conversion to UTF-8, while each character is still one byte.
// Padded afterwards, a code with an accented letter would come out a column short.
std::string TutorCodeLevel(int kind, int element) {
  char text[16] = {};
  model::FormatCodeLevel(kind, element, text);
  std::string s(text);
  s.resize(kColumn, ' ');
  return platform::Utf8From1252(s);
}

// Fills the panel of the teacher dialog from the stored records, not from the rows chosen in the
// lists, so it shows the state before Accept. Both scans start at teacher 1, as number 0 stands
// for no teacher.
void ShowGroupTutorInfo(WindowHandle dialog, int group) {
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups)) return;
  platform::SetItemText(dialog, kTutorDescription, ShortDescriptionText(model::kGroups, group));
  platform::SetItemInt(dialog, kPrincipalCount, model::CountTutorsOfGroup(group));
  std::string tutors;
  int shown = 0;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers) && shown < kMaxShown; ++t) {
    if (model::TeacherTutorGroup(model::TeacherRecord(t)) != group) continue;
    tutors += TutorCodeLevel(model::kTeachers, t);
    ++shown;
  }
  // A group can have a tutor without any teacher naming it. When the scan finds nobody, the
  // group's own flag decides between yes and no.
  if (shown == 0) tutors = model::GroupHasTutor(model::GroupRecord(group)) ? kYesText : kNoText;
  platform::SetItemText(dialog, kPrincipalText, tutors);
  platform::SetItemInt(dialog, kSecondaryCount, model::CountCoTutorSlotsOfGroup(group));
  std::string coTutors;
  shown = 0;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers) && shown < kMaxShown; ++t) {
    if (model::CoTutorSlotOf(t, group) < 0) continue;
    coTutors += TutorCodeLevel(model::kTeachers, t);
    ++shown;
  }
  platform::SetItemText(dialog, kSecondaryText, coTutors);
  // A teacher has three co-tutor slots, so a fourth chosen row disables Accept and going back to
  // three enables it. StoreTeacherCoTutors relies on this, as it writes no more than three.
  platform::EnableItem(dialog, kAcceptButton, platform::ListSelectedCount(TutorList(dialog, kSecondaryList)) < 4);
}

// Unlike ShowGroupTutorInfo this takes a row and converts it itself, so callers must not pass an
// element number.
void ShowTeacherTutorInfo(WindowHandle dialog, int row) {
  if (row < 0 || row >= model::ElementCountOfKind(model::kTeachers)) return;
  const int teacher = model::ElementAtOrderPosition(model::kTeachers, row);
  platform::SetItemText(dialog, kTutorDescription, ShortDescriptionText(model::kTeachers, teacher));
  // The row of teacher 0 can't stay chosen as principal tutor; it is cleared as soon as its
  // information is shown.
  if (teacher == 0) platform::SetListSelected(TutorList(dialog, kPrincipalList), row, false);
  const int group = model::TeacherTutorGroup(model::TeacherRecord(teacher));
  std::string principal = kNoText;
  // Below the group count the value is a real group. Of the values above it, only
  // kTutorWithoutGroup counts as yes; the rest keep the "No" set before.
  if (group < model::ElementCountOfKind(model::kGroups)) {
    principal = TutorCodeLevel(model::kGroups, group);
  } else if (group == model::kTutorWithoutGroup) {
    principal = kYesText;
  }
  platform::SetItemText(dialog, kPrincipalText, principal);
  platform::SetItemInt(dialog, kSecondaryCount, model::CountCoTutorGroups(teacher));
  std::string groups;
  for (int slot = 0; slot < kCoTutorSlots; ++slot) {
    const int g = model::TeacherCoTutorPlusOne(model::TeacherRecord(teacher), slot);
    // The slot holds the group plus one and 0 is empty, so the upper bound is inclusive: with 20
    // groups the value 20 is valid and names group 19.
    if (g > 0 && g <= model::ElementCountOfKind(model::kGroups)) groups += TutorCodeLevel(model::kGroups, g - 1);
  }
  platform::SetItemText(dialog, kSecondaryText, groups);
}

void ShowInfoAt(WindowHandle dialog, int row) {
  if (OpenTutors().kind == model::kTeachers) {
    ShowGroupTutorInfo(dialog, TutorAtRow(row));
  } else {
    ShowTeacherTutorInfo(dialog, row);
  }
}

// Keeps the radio buttons, the principal list and the search button in step. Choosing No also
// clears the list, so that no row stays chosen in a list the user can't reach.
void SetYes(WindowHandle dialog, bool yes) {
  platform::CheckRadioItem(dialog, kTutorNo, kTutorYes, yes ? kTutorYes : kTutorNo);
  platform::EnableItem(dialog, kPrincipalList, yes);
  platform::EnableItem(dialog, kSearchButton, yes);
  if (!yes) {
    const WindowHandle list = TutorList(dialog, kPrincipalList);
    // The range ends at count minus one, which would be -1 for an empty list; hence the test.
    if (platform::ListCount(list) > 0) platform::SelectListRange(list, 0, platform::ListCount(list) - 1, false);
  }
}

bool TutorChecked(WindowHandle dialog) { return platform::ItemCheck(dialog, kTutorYes) == platform::CheckState::Checked; }

// Moves the caret as well as the selection, because the handlers and the information panel work
// from the caret row. A negative row, from an element that isn't in the list, is ignored.
void Choose(WindowHandle dialog, int listId, int row) {
  if (row < 0) return;
  platform::SetListSelected(TutorList(dialog, listId), row, true);
  platform::SetListCaret(TutorList(dialog, listId), row);
}

// Fills both lists, chooses the rows that match the stored tutorships and shows the information of
// the caret row. For a group it needs the marks that PrepareGroupTutorChoice leaves in the editor
// state.
std::intptr_t OnCreateTutors(WindowHandle dialog) {
  TutorDialog& d = OpenTutors();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  DisableElementNavigation(dialog);
  if (Editors().elementDialogIndex < 0) ui::ShowListCountCaptionFor(dialog, ListLayout(), false, TutorListKind());
  for (const int id : {kPrincipalList, kSecondaryList}) {
    platform::SetListItemHeight(TutorList(dialog, id), ui::ListRowHeight(ListLayout()));
    ui::FillElementList(TutorList(dialog, id), TutorListKind(), ListLayout());
  }
  const bool teacherDialog = d.kind == model::kTeachers;
  // Done before any row is chosen, since No clears the principal list. For a teacher everything
  // but kNotATutor is a yes, so a tutor without a group starts on Yes with no row chosen.
  SetYes(dialog, teacherDialog ? d.initial != model::kNotATutor : d.initial != 0);
  if (teacherDialog) {
    const model::Record r = model::TeacherRecord(d.element);
    for (int slot = 0; slot < kCoTutorSlots; ++slot) {
      const int g = model::TeacherCoTutorPlusOne(r, slot);
      if (g > 0 && g <= model::ElementCountOfKind(model::kGroups)) Choose(dialog, kSecondaryList, RowOf(g - 1));
    }
    // The two special values lie above the group count and leave nothing remembered.
    if (d.initial < model::ElementCountOfKind(model::kGroups)) {
      // The remembered row is what OnPrincipalTeacherDialog clears when another one is chosen, so
      // the initial group has to be recorded here too.
      d.remembered = std::clamp(RowOf(d.initial), 0, platform::ListCount(TutorList(dialog, kPrincipalList)) - 1);
      Choose(dialog, kPrincipalList, d.remembered);
    }
  } else {
    for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
      if (model::CoTutorSlotOf(t, d.element) >= 0) Choose(dialog, kSecondaryList, RowOf(t));
      // Bit 0 marks the teachers who were tutors when the dialog was prepared. The size test
      // covers marks that are shorter than the teacher table.
      if (static_cast<std::size_t>(t) < Editors().tutorMarks.size() && (Editors().tutorMarks[t] & 1) != 0) {
        Choose(dialog, kPrincipalList, RowOf(t));
      }
    }
  }
  char description[100] = {};
  model::DescribeElement(d.element, d.kind, description);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + Text1252(description));
  services::ShellState().helpContextId = teacherDialog ? kHelpTeacher : kHelpGroup;
  ShowInfoAt(dialog, platform::ListCaret(TutorList(dialog, kPrincipalList)));
  return 1;
}

// The teacher dialog: the principal list holds one chosen row.
void OnPrincipalTeacherDialog(WindowHandle dialog) {
  const WindowHandle list = TutorList(dialog, kPrincipalList);
  const int row = platform::ListCaret(list);
  platform::SetItemInt(dialog, kPrincipalCaret, row + 1);
  TutorDialog& d = OpenTutors();
  if (row >= 0 && platform::ListSelected(list, row)) {
    // The list lets several rows be chosen, so the single choice is kept by hand. With row 4
    // remembered and row 7 clicked, row 4 is cleared and 7 is remembered. Clicking 7 again clears
    // it but leaves it remembered, which is why AcceptTeacherDialog tests the selection as well.
    if (d.remembered >= 0 && d.remembered != row) platform::SetListSelected(list, d.remembered, false);
    d.remembered = row;
  }
  ShowGroupTutorInfo(dialog, TutorAtRow(row));
}

// The group dialog: a teacher who tutors another group leaves it only on Yes.
void OnPrincipalGroupDialog(WindowHandle dialog) {
  const WindowHandle list = TutorList(dialog, kPrincipalList);
  const int row = platform::ListCaret(list);
  platform::SetItemInt(dialog, kPrincipalCaret, row + 1);
  ShowTeacherTutorInfo(dialog, row);
  if (row < 0 || !platform::ListSelected(list, row)) return;
  const int group = model::TeacherTutorGroup(model::TeacherRecord(TutorAtRow(row)));
  // The first test lets through teachers without a group, whose values lie above the count. The
  // second avoids asking about the group being edited.
  if (group >= model::ElementCountOfKind(model::kGroups) || group == OpenTutors().element) return;
  char code[16] = {};
  model::FormatCodeLevel(model::kGroups, group, code);
  std::string text(code);
  // The code is cut after its last character that isn't a blank, so the question mark follows it
  // directly. For an all-blank code the search gives npos, plus one is 0, and the text is emptied.
  text.erase(text.find_last_not_of(' ') + 1);
  // Any answer but Yes takes the choice back. Even after Yes no record changes here: the new
  // tutors are passed on through the marks when the dialog is accepted.
  if (services::AskYesNoByIdWithText(kStrRemoveTutorship, services::kStyleQuestion | services::kStyleYesNo,
                                     Text1252(text.c_str()) + "?") != platform::kAnswerYes) {
    platform::SetListSelected(list, row, false);
  }
}

void OnSecondary(WindowHandle dialog) {
  const WindowHandle list = TutorList(dialog, kSecondaryList);
  const int row = platform::ListCaret(list);
  platform::SetItemInt(dialog, kSecondaryCaret, row + 1);
  if (OpenTutors().kind == model::kGroups && row >= 0 && platform::ListSelected(list, row)) {
    const int teacher = TutorAtRow(row);
    // A teacher who already holds this group may be chosen again after being cleared, since the
    // slot is still in the record. Any other teacher with three groups is refused, because
    // StoreGroupCoTutors would find no free slot.
    if (model::CoTutorSlotOf(teacher, OpenTutors().element) < 0 && model::CountCoTutorGroups(teacher) > 2) {
      services::ShowErrorById(kStrThreeCoTutorships);
      platform::SetListSelected(list, row, false);
    }
  }
  ShowInfoAt(dialog, row);
}

// The teacher's co-tutor slots become the chosen groups in list order when
// they differ from what is stored.
void StoreTeacherCoTutors(WindowHandle dialog) {
  const model::Record r = model::TeacherRecord(OpenTutors().element);
  // StoreTeacherCoTutors fills the slots from these rows, so their order in the list decides the
  // order of the slots.
  const std::vector<int> rows = platform::ListSelectedItems(TutorList(dialog, kSecondaryList));
  int stored = 0;
  bool allChosen = true;
  for (int slot = 0; slot < kCoTutorSlots; ++slot) {
    const int g = model::TeacherCoTutorPlusOne(r, slot);
    if (g == 0) continue;
    ++stored;
    allChosen = allChosen && platform::ListSelected(TutorList(dialog, kSecondaryList), RowOf(g - 1));
  }
  // Every stored group is chosen and the counts agree, so the two sets are the same. With groups 3
  // and 5 stored and 3, 5 and 7 chosen, the first test holds but 2 differs from 3 and the slots
  // are written.
  if (allChosen && stored == static_cast<int>(rows.size())) return;
  MarkModified();
  for (int slot = 0; slot < kCoTutorSlots; ++slot) {
    // Slots beyond the chosen rows are set to 0, so old groups don't linger: choosing groups 4 and
    // 9 writes 5, 10 and 0.
    const int g = slot < static_cast<int>(rows.size()) ? TutorAtRow(rows[static_cast<std::size_t>(slot)]) + 1 : 0;
    model::SetTeacherCoTutorPlusOne(r, slot, g);
  }
}

// Every teacher from the second row on names the group as co-tutor group
// exactly when its row is chosen (a teacher with three full slots stays).
void StoreGroupCoTutors(WindowHandle dialog) {
  const int group = OpenTutors().element;
  const WindowHandle list = TutorList(dialog, kSecondaryList);
  // Row 0 is left out, so whatever is chosen there is not stored.
  for (int row = 1; row < platform::ListCount(list); ++row) {
    const int teacher = TutorAtRow(row);
    const model::Record r = model::TeacherRecord(teacher);
    const int slot = model::CoTutorSlotOf(teacher, group);
    const bool chosen = platform::ListSelected(list, row);
    // Clearing a slot leaves a gap and the later slots stay where they are. The branch below takes
    // the first empty slot, wherever it is, so gaps are filled again.
    if (!chosen && slot >= 0) {
      model::SetTeacherCoTutorPlusOne(r, slot, 0);
      MarkModified();
    } else if (chosen && slot < 0) {
      for (int s = 0; s < kCoTutorSlots; ++s) {
        if (model::TeacherCoTutorPlusOne(r, s) != 0) continue;
        model::SetTeacherCoTutorPlusOne(r, s, group + 1);
        MarkModified();
        break;
      }
    }
  }
}

// The co-tutor groups are stored first, also when the answer is No, as they don't depend on the
// principal tutorship. The principal group itself isn't written here but returned for the caller
// to store.
int AcceptTeacherDialog(WindowHandle dialog) {
  StoreTeacherCoTutors(dialog);
  if (!TutorChecked(dialog)) return model::kNotATutor;
  const int remembered = OpenTutors().remembered;
  if (remembered >= 0 && platform::ListSelected(TutorList(dialog, kPrincipalList), remembered)) return TutorAtRow(remembered);
  // Yes with no group chosen, or with the remembered row cleared again.
  return model::kTutorWithoutGroup;
}

// Like the teacher dialog it stores the co-tutors itself but only reports the principal tutors,
// through the marks and the result.
int AcceptGroupDialog(WindowHandle dialog) {
  StoreGroupCoTutors(dialog);
  int result = TutorChecked(dialog) ? 1 : 0;
  std::vector<std::uint8_t>& marks = Editors().tutorMarks;
  const WindowHandle list = TutorList(dialog, kPrincipalList);
  for (int row = 0; row < platform::ListCount(list); ++row) {
    const std::size_t teacher = static_cast<std::size_t>(TutorAtRow(row));
    // Bit 1 is added to the bit 0 set by PrepareGroupTutorChoice, so each mark holds the state
    // before and after. The marks must be freshly prepared for each run, or an old bit 1 would
    // count as a choice.
    if (teacher < marks.size() && platform::ListSelected(list, row)) marks[teacher] |= 2;
  }
  for (const std::uint8_t mark : marks) {
    // A mark of 1 is a tutor taken away and 2 a new one; 3 stayed and 0 never was. Marks of 0, 3
    // and 3 report no change, while 0, 1 and 3 do.
    if (mark == 1 || mark == 2) result |= 2;
  }
  return result;
}

void AcceptTutors(WindowHandle dialog, int command) {
  const int result = OpenTutors().kind == model::kTeachers ? AcceptTeacherDialog(dialog) : AcceptGroupDialog(dialog);
  ui::EndChoice(dialog, command, result);
}

// The focused list is searched. With the focus elsewhere it is the principal list, unless No has
// disabled it, and then the secondary one.
void Search(WindowHandle dialog) {
  const bool secondary = platform::FocusedWindow() == TutorList(dialog, kSecondaryList) ||
                         !platform::ItemEnabled(dialog, kPrincipalList);
  ui::SelectListItemByKey(dialog, secondary ? kSecondaryList : kPrincipalList, TutorListKind(), false);
}

void LayoutCommand(WindowHandle dialog, int command) {
  // Inside the element dialog the list keeps its layout, so the command is dropped here too and
  // not just at its disabled button.
  if (Editors().elementDialogIndex >= 0) return;
  const int kind = TutorListKind();
  // The bit is read before the first call, so that the toggle is taken back only if that call
  // really changed it.
  const int namesBefore = ui::ListRowWord(ListLayout()) & ui::kNamesBit;
  ui::HandleListLayoutCommandFor(dialog, command, ListLayout(), true, kind, kPrincipalList, 0);
  // One layout for both lists: the names toggle is taken back before the
  // second list takes it again.
  if (command == ui::kCmdToggleNames && (ui::ListRowWord(ListLayout()) & ui::kNamesBit) != namesBefore) {
    ui::SetListLayout(ListLayout(), ui::ListColumnWidth(ListLayout()), ui::ListRowWord(ListLayout()) ^ ui::kNamesBit);
  }
  ui::HandleListLayoutCommandFor(dialog, command, ListLayout(), true, kind, kSecondaryList, 0);
}

std::intptr_t OnCommandTutors(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kPrincipalList:
      // A double click counts for a teacher, where handling the same row twice changes nothing. In
      // the group dialog it is ignored, so that the question about the other group depends on the
      // selection change alone.
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
        if (OpenTutors().kind == model::kTeachers) {
          OnPrincipalTeacherDialog(dialog);
        } else if (m.notifyCode == platform::notify::kListSelChange) {
          OnPrincipalGroupDialog(dialog);
        }
      }
      return 1;
    case kSecondaryList:
      if (m.notifyCode == platform::notify::kListSelChange ||
          (OpenTutors().kind == model::kTeachers && m.notifyCode == platform::notify::kListDoubleClick)) {
        OnSecondary(dialog);
      }
      return 1;
    case kTutorNo:
    case kTutorYes: SetYes(dialog, m.commandId == kTutorYes); return 1;
    case kSearchButton:
    case kSearchKey: Search(dialog); return 1;
    case 1:
    case kAcceptButton: AcceptTutors(dialog, m.commandId); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    case kHelpButton: services::ShowContextHelp(dialog); return 1;
    case kNotesKey: ui::ShowNotesEditor(); return 1;
    // Whatever isn't handled above goes to the layout commands and is still reported as handled.
    default: LayoutCommand(dialog, m.commandId); return 1;
  }
}

std::intptr_t TutorProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateTutors(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, ListLayout(), 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) {
        // "Sin profesor" is never a tutor: its row is drawn apart, greyed.
        const bool noTeacher = TutorListKind() == model::kTeachers && TutorAtRow(m.drawItem->item) == 0;
        ui::DrawElementItem(*m.drawItem, static_cast<unsigned>(TutorListKind()),
                            noTeacher ? ui::kStyleGreyText : ui::kColourBySelection, ui::kViewDialogs,
                            ui::ListRowWord(ListLayout()), 0);
      }
      return 1;
    case platform::Msg::Command: return OnCommandTutors(m.window, m);
    default: return 0;
  }
}

// Both dialogs share one procedure, which tells them apart by the kind stored here, so the state
// must be set before the dialog starts.
int RunTutorDialog(const char* name, WindowHandle owner, int kind, int element, int initial) {
  TutorDialog& d = OpenTutors();
  d = TutorDialog{kind, element, initial, -1};
  // The kind is set just while the dialog runs and goes back to -1 afterwards; the element index
  // keeps its last value.
  Editors().conditionDialogKind = kind;
  Editors().conditionElementIndex = element;
  const int result = services::RunDialogInModalLevel(name, owner, TutorProcedure);
  Editors().conditionDialogKind = -1;
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

int RunElijaTutorPr(WindowHandle owner, int teacher, int initial) {
  return RunTutorDialog("ElijaTutorPr", owner, model::kTeachers, teacher, initial);
}

int RunElijaTutorGr(WindowHandle owner, int group, int initial) {
  return RunTutorDialog("ElijaTutorGr", owner, model::kGroups, group, initial);
}

// Must run before RunElijaTutorGr, which reads the marks as well as the state. For a group out of
// range it returns before touching the marks, so those of an earlier call remain.
int PrepareGroupTutorChoice(int group) {
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups)) return -1;
  std::vector<std::uint8_t>& marks = Editors().tutorMarks;
  // Every mark is set to zero, which also drops the bits left by an earlier dialog.
  marks.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), 0);
  int state = model::GroupHasTutor(model::GroupRecord(group)) ? 1 : 0;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    if (model::TeacherTutorGroup(model::TeacherRecord(t)) != group) continue;
    marks[static_cast<std::size_t>(t)] = 1;
    // A teacher who names the group outweighs the group's own flag, so 2 replaces 0 or 1.
    state = 2;
  }
  if (Editors().elementDialogIndex < 0) ui::ElementLists().context = {kTeacherLists, kPrincipalList, model::kTeachers};
  return state;
}

void DisableElementNavigation(WindowHandle dialog) {
  if (Editors().elementDialogIndex < 0) return;
  for (const int id : kLayoutControls) platform::EnableItem(dialog, id, false);
}

}  // namespace editors
