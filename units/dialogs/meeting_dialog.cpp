// The dialog "AnadeReunion" of the units window.
#include "units/dialogs/meeting_dialog.h"

#include <algorithm>
#include <string>

#include "model/lists/unit_editing.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/element_list_editing.h"
#include "ui/element_selection.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "units/links/unit_words.h"

namespace units {
namespace {

using platform::WindowHandle;

// Both templates run the same procedure, so they must share the control ids below.
// MeetingLargerLayout picks between them.
constexpr const char* kMeetingTemplate = "AnadeReunion";
constexpr const char* kLargerMeetingTemplate = "AnadeReunion1";
constexpr int kMeetingSubjects = 100;
constexpr int kMeetingTeachers = 200;
constexpr int kMeetingLevels = 300;
constexpr int kMeetingTypes = 400;
constexpr int kMeetingTeacherCount = 204;
constexpr int kMeetingDescription = 205;
constexpr int kMeetingLevelCount = 304;
constexpr int kMeetingTypeCount = 404;
constexpr int kMeetingTeachersOfSubject = 140;
constexpr int kMeetingAllTeachers = 150;
constexpr int kMeetingExclusive = 499;
constexpr int kMeetingSelectBy = 500;
constexpr int kMeetingDeselectBy = 501;
constexpr int kMeetingInvert = 503;
constexpr int kMeetingTutorsOfGroups = 145;
// Boxes 490 to 494 stand for mark bits 0 to 4, so box 490 + k is tested against bit k.
constexpr int kMeetingFirstMarkBox = 490;  // "Selección:" 0 to 4
constexpr int kMeetingMarkBoxes = 5;
constexpr int kMeetingSaveSelection = 502;
constexpr int kMeetingSelectPosts = 600;
constexpr int kMeetingDeselectPosts = 601;
constexpr int kMeetingHint = 1102;
// Two string ids packed in one title value: 4179 in the low 16 bits and 530 above them.
constexpr int kStrChooseGroupsTitle = 4179 | (530 << 16);  // "Elija " "Grupos"
constexpr std::uint8_t kPostMatchBit = 0x80;
constexpr int kMeetingAdd = 25;
constexpr int kMeetingF8 = 31119;
constexpr int kMeetingLeave = 2;
constexpr int kMeetingHelp = 31068;
constexpr int kMeetingLayoutByte = 399;
constexpr std::uint8_t kMeetingLayoutBit = 0x80;
constexpr int kMeetingListLayout = 148;  // + kind
// The row index of a level or type is used directly as its number, so these lists must hold one
// row per number, starting at 0.
constexpr int kMeetingLevelRows = 63;
constexpr int kMeetingTypeRows = 16;
constexpr int kStrNotComplementary = 101;  // "La asignatura seleccionada no es complementaria."
constexpr int kStrByLevels = 4376;         // "¿Añadir reunión por niveles?"
// Both results are negative: -2 when a meeting could not be appended, -1 when the user left.
constexpr int kMeetingFailed = -2;
constexpr int kMeetingLeft = -1;

// State that outlives one window: a change of layout closes one and opens another, and the new one
// takes its subject from here. RunMeetingDialog sets it up and resets it afterwards.
struct MeetingDialog {
  int subjectPosition = -1;
  bool allSelected = false;
  int listKind = kRecordsOfUnits;  // the meetings added as blocks (4) or units (6)
};
// There is a single instance, so a second meeting dialog started inside the first would overwrite
// its state.
MeetingDialog& M() {
  static MeetingDialog state;
  return state;
}

WindowHandle MeetingItem(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }

// The list row is a position in the display order, not a subject number. Gives -1 when no row is
// current or the row lies past the last subject.
int MeetingSubject(WindowHandle dialog) {
  const int row = platform::ListCurrent(MeetingItem(dialog, kMeetingSubjects));
  return row >= 0 && row < model::ElementCountOfKind(model::kSubjects) ? model::ElementAtOrderPosition(model::kSubjects, row) : -1;
}

// Teacher rows also follow the display order, so every step from a row to a teacher number or back
// must use this pair.
int MeetingTeacherAtRow(int row) { return model::ElementAtOrderPosition(model::kTeachers, row); }
int MeetingRowOfTeacher(int teacher) { return model::OrderPositionOf(model::kTeachers, teacher); }

// The teachers come in row order, which becomes the order of the entries in the meeting added.
// Empty when nothing is selected.
std::vector<int> MeetingTeachersChosen(WindowHandle dialog) {
  std::vector<int> teachers;
  for (int row : platform::ListSelectedItems(MeetingItem(dialog, kMeetingTeachers))) teachers.push_back(MeetingTeacherAtRow(row));
  return teachers;
}

// Counts and enabled states are worked out afresh from the controls, so any code that changes a
// selection has to be followed by this call.
void UpdateMeetingControls(WindowHandle dialog) {
  const int teachers = platform::ListSelectedCount(MeetingItem(dialog, kMeetingTeachers));
  const int levels = platform::ListSelectedCount(MeetingItem(dialog, kMeetingLevels));
  const int types = platform::ListSelectedCount(MeetingItem(dialog, kMeetingTypes));
  platform::SetItemInt(dialog, kMeetingTeacherCount, teachers);
  platform::SetItemInt(dialog, kMeetingLevelCount, levels);
  platform::SetItemInt(dialog, kMeetingTypeCount, types);
  const bool subject = MeetingSubject(dialog) >= 0;
  bool boxes = false;
  for (int k = 0; k < kMeetingMarkBoxes; ++k) boxes = boxes || services::IsItemChecked(dialog, kMeetingFirstMarkBox + k);
  platform::EnableItem(dialog, kMeetingTeachersOfSubject, subject);
  platform::EnableItem(dialog, kMeetingSaveSelection, teachers > 0);
  // Levels alone are enough beside a subject, because AddSelectedMeeting can then gather the
  // teachers by level. A subject with 0 teachers and 2 levels enables the button; teachers without
  // a subject do not.
  platform::EnableItem(dialog, kMeetingAdd, subject && (teachers > 0 || levels > 0));
  platform::EnableItem(dialog, kMeetingSelectBy, levels > 0 || types > 0 || boxes);
  platform::EnableItem(dialog, kMeetingDeselectBy, levels > 0 || types > 0 || boxes);
}

// Teacher 0 and numbers past the last teacher are ignored, so callers may pass values taken
// straight from unit entries or tutor chains.
void SelectMeetingTeacher(WindowHandle dialog, int teacher, bool on) {
  if (teacher > 0 && teacher < model::ElementCountOfKind(model::kTeachers)) platform::SetListSelected(MeetingItem(dialog, kMeetingTeachers), MeetingRowOfTeacher(teacher), on);
}

// "Imparten asig. cursor": the teachers of the subject's entries in the
// valid units.
void SelectTeachersOfSubject(WindowHandle dialog) {
  // Without a subject this is -1, which no masked entry value can equal, so nothing gets selected.
  // Matches are added to the present selection and no teacher is deselected.
  const int subject = MeetingSubject(dialog);
  for (int unit = 1; unit <= RecordCountOf(M().listKind); ++unit) {
    if (!RecordCountsOf(M().listKind, unit)) continue;
    for (const EntryWords& e : ReadRecordWords(M().listKind, unit).entries) {
      // The subject is in the low 12 bits and the teacher in the low 9, so the higher bits must be
      // masked off first. A teacher word of 0x205 means teacher 5.
      if ((e.subject & 0xFFF) == subject) SelectMeetingTeacher(dialog, e.teacher & 0x1FF, true);
    }
  }
}

// "Seleccionar" / "Deseleccionar": the teachers of the selected levels
// (first or second level) and of the selected types (exactly their union
// with "Exclusivo", else any of them); the level and type lists clear.
void SelectByLevelsAndTypes(WindowHandle dialog, bool on) {
  const std::vector<int> levels = platform::ListSelectedItems(MeetingItem(dialog, kMeetingLevels));
  int typeMask = 0;
  // Each selected row sets the bit of its number: rows 0 and 2 give 1 | 4 = 5.
  for (int type : platform::ListSelectedItems(MeetingItem(dialog, kMeetingTypes))) typeMask |= 1 << type;
  const bool exclusive = services::IsItemChecked(dialog, kMeetingExclusive);
  for (int teacher = 1; teacher < model::ElementCountOfKind(model::kTeachers); ++teacher) {
    const model::ConstRecord r = model::ElementRecordAt(model::kTeachers, teacher);
    const int level = model::Level(r);
    const int second = model::ElementSubLevel(model::kTeachers, teacher);
    const bool byLevel = std::any_of(levels.begin(), levels.end(), [&](int l) { return l == level || l == second; });
    const int types = model::TypeBits(r);
    // For mask 5, a teacher with type bits 1 matches normally but not with the exclusive box,
    // where only exactly 5 does. The test for a zero mask keeps the exclusive box from matching
    // every teacher without types when no type is selected.
    const bool byType = typeMask != 0 && (exclusive ? types == typeMask : (types & typeMask) != 0);
    bool byMark = false;
    // The numbered mark boxes are a third criterion. A teacher needs to meet just one of the
    // three, so adding criteria widens the set.
    for (int k = 0; k < kMeetingMarkBoxes; ++k) {
      byMark = byMark || (services::IsItemChecked(dialog, kMeetingFirstMarkBox + k) && model::TestElementMarkBit(k, teacher, model::kTeachers) != 0);
    }
    if (byLevel || byType || byMark) SelectMeetingTeacher(dialog, teacher, on);
  }
  // The boxes are cleared along with both lists, so the update after the command disables the two
  // buttons until a new criterion is given.
  for (int k = 0; k < kMeetingMarkBoxes; ++k) services::SetItemChecked(dialog, kMeetingFirstMarkBox + k, false);
  // Row -1 addresses all rows of the list at once.
  platform::SetListSelected(MeetingItem(dialog, kMeetingLevels), -1, false);
  platform::SetListSelected(MeetingItem(dialog, kMeetingTypes), -1, false);
}

// "Tutores en Datos de...": the tutors and co-tutors of the groups chosen.
void SelectTutorsOfChosenGroups(WindowHandle dialog) {
  // Zero groups and a cancelled choice both leave the teacher selection as it was.
  if (ui::RunHazSelImpresion1(dialog, ui::kOfferAll, model::kGroups, kStrChooseGroupsTitle) <= 0) return;
  // The chooser leaves its choice in this shared array, indexed by group here, so it must be read
  // before another step reuses the array for teachers.
  const std::uint8_t* marks = model::ElementMarkArray();
  for (int group = 0; group < model::ElementCountOfKind(model::kGroups); ++group) {
    if ((marks[group] & ui::kMarkChosen) == 0) continue;
    // The walk starts from -1 and hands back the last tutor to get the next one. It ends at zero,
    // a negative number or kNoTutor.
    for (int t = model::NextTutorOfGroup(group, -1); t > 0 && t < model::kNoTutor; t = model::NextTutorOfGroup(group, t)) {
      SelectMeetingTeacher(dialog, t, true);
    }
    for (int t = model::NextCoTutorOfGroup(group, -1); t > 0 && t < model::kNoTutor; t = model::NextCoTutorOfGroup(group, t)) {
      SelectMeetingTeacher(dialog, t, true);
    }
  }
}

// "Selec. cargos" and "Deselec. cargos": the teachers of the posts chosen.
void SelectTeachersOfPosts(WindowHandle dialog, bool on) {
  // A negative answer changes nothing. Otherwise the matching teachers are found through bit 0x80
  // of the shared mark array, and other bits there are ignored.
  if (editors::ChooseTeachersByPost(dialog) < 0) return;
  for (int teacher = 1; teacher < model::ElementCountOfKind(model::kTeachers); ++teacher) {
    if ((model::ElementMarkArray()[teacher] & kPostMatchBit) != 0) SelectMeetingTeacher(dialog, teacher, on);
  }
}

// "Guardar selección": the selected teachers kept as a numbered selection.
void SaveMeetingSelection(WindowHandle dialog) {
  // The list box selection is copied to the shared marks before the number is asked. A negative
  // number then stores nothing, though the marks have already changed.
  ui::MarkSelectedFromListBox(MeetingItem(dialog, kMeetingTeachers), model::kTeachers);
  const int n = ui::AskSelectionNumber(dialog, ui::kSelectionStoring | ui::kSelectionCaptionAddition, model::kTeachers);
  if (n >= 0) ui::StoreListSelectionMark(n, model::kTeachers);
}

// Works on every row, so 3 teachers selected out of 10 become the other 7.
void InvertMeetingTeachers(WindowHandle dialog) {
  const WindowHandle list = MeetingItem(dialog, kMeetingTeachers);
  for (int row = 0; row < platform::ListCount(list); ++row) platform::SetListSelected(list, row, !platform::ListSelected(list, row));
}

// "Añadir (f8)": the meeting of the selected teachers, or by levels.
void AddSelectedMeeting(WindowHandle dialog) {
  const int subject = MeetingSubject(dialog);
  if (subject < 0) return;
  // A subject that is not complementary is allowed, but only after an explicit Yes.
  if (!model::SubjectComplementary(model::ElementRecordAt(model::kSubjects, subject)) &&
      services::AskContinueById(kStrNotComplementary, ' ') != platform::kAnswerYes) {
    return;
  }
  std::vector<int> teachers = MeetingTeachersChosen(dialog);
  // Selected teachers take precedence; the levels count only when no teacher is selected, and only
  // after the question is answered with Yes.
  if (teachers.empty()) {
    const std::vector<int> levels = platform::ListSelectedItems(MeetingItem(dialog, kMeetingLevels));
    if (levels.empty() || services::AskYesNoById(kStrByLevels, services::kStyleQuestion) != platform::kAnswerYes) return;
    teachers = TeachersOfLevels(levels, M().listKind);
  }
  // The chosen levels may yield no teachers. No meeting is added then, and the dialog stays open
  // as it was.
  if (teachers.empty()) return;
  // Zero from AddMeeting means the record was not appended, and the dialog closes with -2 so that
  // the caller can tell this from a normal exit.
  if (AddMeeting(subject, teachers, M().listKind) == 0) {
    platform::EndDialog(dialog, kMeetingFailed);
    return;
  }
  // Only the teachers are cleared after a success. The subject stays current, so further meetings
  // of it can be added in a row.
  platform::SetListSelected(MeetingItem(dialog, kMeetingTeachers), -1, false);
  UpdateMeetingControls(dialog);
}

bool MeetingLargerLayout() { return services::pref::AnyBit(kMeetingLayoutByte, kMeetingLayoutBit); }

// "Tamaño (f11)": the other layout opens with the subject and teachers.
void SwitchMeetingLayout(WindowHandle dialog) {
  std::uint8_t* marks = model::ElementMarkArray();
  // Old marks are wiped first, because OnCreateMeeting selects every teacher whose mark is not
  // zero.
  std::fill(marks, marks + model::ElementCountOfKind(model::kTeachers), 0);
  for (int teacher : MeetingTeachersChosen(dialog)) marks[teacher] = 1;
  M().subjectPosition = platform::ListCurrent(MeetingItem(dialog, kMeetingSubjects));
  // Switched only after the selection has been saved and before reopening, since OnCreateMeeting
  // reads this bit to place the new window.
  services::pref::ToggleBits(kMeetingLayoutByte, kMeetingLayoutBit);
  platform::ReopenInOtherLayout(dialog);
}

void FillMeetingLabelList(WindowHandle dialog, int control, int count, bool levels) {
  const WindowHandle list = MeetingItem(dialog, control);
  platform::ListReset(list);
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    const int length = levels ? model::LevelLabelText(model::kTeachers, i, text) : model::TypeLabelText(model::kTeachers, i, text);
    // A row is added even for an empty label, and a negative length is taken as 0. Skipping a row
    // would shift the later ones away from their level or type numbers.
    platform::ListAddItem(list, platform::Utf8From1252(std::string(text, static_cast<std::size_t>(std::max(length, 0)))));
  }
}

std::intptr_t OnCreateMeeting(WindowHandle dialog) {
  if (MeetingLargerLayout()) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kMeetingHelp;
  for (int control : {kMeetingSubjects, kMeetingTeachers}) {
    const int kind = control == kMeetingSubjects ? model::kSubjects : model::kTeachers;
    const WindowHandle list = MeetingItem(dialog, control);
    platform::SetListItemHeight(list, ui::ListRowHeight(kMeetingListLayout + kind));
    ui::FillElementList(list, kind, kMeetingListLayout + kind);
  }
  // Runs after the lists are filled, as it needs their rows. It restores the teachers after a
  // change of layout, and on a first opening it selects those the caller left marked.
  for (int teacher = 0; teacher < model::ElementCountOfKind(model::kTeachers); ++teacher) {
    if (model::ElementMarkArray()[teacher] != 0) platform::SetListSelected(MeetingItem(dialog, kMeetingTeachers), MeetingRowOfTeacher(teacher), true);
  }
  ui::ShowAddEditHint(dialog, kMeetingHint);
  FillMeetingLabelList(dialog, kMeetingLevels, kMeetingLevelRows, true);
  FillMeetingLabelList(dialog, kMeetingTypes, kMeetingTypeRows, false);
  // A position of -1 means no subject was handed over, so none is made current.
  if (M().subjectPosition >= 0) platform::SetListCurrent(MeetingItem(dialog, kMeetingSubjects), M().subjectPosition);
  UpdateMeetingControls(dialog);
  return 0;
}

// The teacher list allows several selections, so the row with the caret is described instead of a
// selected one. A change in the levels or types leaves the text empty and so wipes the
// description.
void DescribeMeetingSelection(WindowHandle dialog, int control) {
  char text[200] = {};
  if (control == kMeetingSubjects && MeetingSubject(dialog) >= 0) model::DescribeElementShort(MeetingSubject(dialog), model::kSubjects, text);
  const int caret = platform::ListCaret(MeetingItem(dialog, kMeetingTeachers));
  if (control == kMeetingTeachers && caret >= 0) model::DescribeElementShort(MeetingTeacherAtRow(caret), model::kTeachers, text);
  platform::SetItemText(dialog, kMeetingDescription, platform::Utf8From1252(text));
}

// The -1 for other controls also serves as the filter when list items are measured and drawn.
int MeetingKindOf(int control) { return control == kMeetingSubjects ? model::kSubjects : control == kMeetingTeachers ? model::kTeachers : -1; }

std::intptr_t OnMeetingCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kMeetingSubjects:
    case kMeetingTeachers:
      if (m.notifyCode == platform::notify::kListDoubleClick) {
        // The kind picks both the elements to edit and the row layout, 148 + kind, the same key
        // used when the list was filled.
        const int kind = MeetingKindOf(m.commandId);
        ui::AddOrEditFromElementList(dialog, m.commandId, kind, kMeetingListLayout + kind, m.commandId == kMeetingTeachers);
      }
      [[fallthrough]];
    case kMeetingLevels:
    case kMeetingTypes:
      if (m.notifyCode == platform::notify::kListSelChange) DescribeMeetingSelection(dialog, m.commandId);
      break;
    case kMeetingTutorsOfGroups: SelectTutorsOfChosenGroups(dialog); break;
    case kMeetingSelectPosts: SelectTeachersOfPosts(dialog, true); break;
    case kMeetingDeselectPosts: SelectTeachersOfPosts(dialog, false); break;
    case kMeetingSaveSelection: SaveMeetingSelection(dialog); break;
    case kMeetingTeachersOfSubject: SelectTeachersOfSubject(dialog); break;
    case kMeetingAllTeachers:
      M().allSelected = !M().allSelected;
      platform::SetListSelected(MeetingItem(dialog, kMeetingTeachers), -1, M().allSelected);
      break;
    case kMeetingInvert: InvertMeetingTeachers(dialog); break;
    case kMeetingSelectBy: SelectByLevelsAndTypes(dialog, true); break;
    case kMeetingDeselectBy: SelectByLevelsAndTypes(dialog, false); break;
    case kMeetingAdd:
    case kMeetingF8: AddSelectedMeeting(dialog); break;
    case kMeetingLeave: platform::EndDialog(dialog, kMeetingLeft); break;
    // Returns without the update below, because this window is being replaced and the new one
    // updates its own controls on creation.
    case ui::kLayoutKey: SwitchMeetingLayout(dialog); return 1;
    case ui::kNotesKey: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: break;
  }
  // Reached by every command except the change of layout, so the handlers above need not refresh
  // the counts and buttons themselves.
  UpdateMeetingControls(dialog);
  return 1;
}

std::intptr_t MeetingProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateMeeting(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr && MeetingKindOf(m.measureItem->controlId) >= 0) {
        ui::MeasureListItem(*m.measureItem, kMeetingListLayout + MeetingKindOf(m.measureItem->controlId), 0);
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && MeetingKindOf(m.drawItem->controlId) >= 0) {
        const int kind = MeetingKindOf(m.drawItem->controlId);
        ui::DrawElementItem(*m.drawItem, static_cast<unsigned>(kind), ui::kColourBySelection, ui::kViewDialogs,
                            ui::ListRowWord(kMeetingListLayout + kind), 0);
      }
      return 1;
    case platform::Msg::Command: return OnMeetingCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Builds one record with an entry per teacher, all with the same subject and no groups. Subject 12
// with teachers 5 and 9 gives {0, 12, 5, {}} and {0, 12, 9, {}}. Callers should pass at least one
// teacher, as an empty list is not refused here.
int AddMeeting(int subject, const std::vector<int>& teachers, int listKind) {
  std::vector<EntryWords> entries;
  for (int teacher : teachers) entries.push_back({0, subject, teacher, {}});
  return AppendRecordOf(listKind, entries);
}

// Goes through the counted records and marks teachers by number, then lists them in display order.
// A teacher found in several units therefore appears once.
std::vector<int> TeachersOfLevels(const std::vector<int>& levels, int listKind) {
  std::vector<bool> chosen(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), false);
  for (int unit = 1; unit <= RecordCountOf(listKind); ++unit) {
    if (!RecordCountsOf(listKind, unit)) continue;
    const UnitWords words = ReadRecordWords(listKind, unit);
    std::vector<int> pending;
    for (const EntryWords& e : words.entries) {
      // Entries without groups wait here until one with groups follows, and then share its groups.
      // If teacher 5 has none and the next entry, teacher 9, has a group of level 2, asking for
      // level 2 yields both.
      pending.push_back(e.teacher & 0x1FF);
      if (e.groups.empty()) continue;
      const bool ofLevel = std::any_of(e.groups.begin(), e.groups.end(), [&levels](int g) {
        return std::find(levels.begin(), levels.end(), model::ElementLevel(model::kGroups, g)) != levels.end();
      });
      for (int teacher : pending) {
        if (ofLevel && teacher > 0 && teacher < static_cast<int>(chosen.size())) chosen[static_cast<std::size_t>(teacher)] = true;
      }
      // Emptied even when the level did not match, so teachers do not carry over to the next
      // groups. Entries left waiting at the end of a record are dropped, which keeps out units
      // without any groups.
      pending.clear();
    }
  }
  std::vector<int> teachers;
  for (int row = 0; row < model::ElementCountOfKind(model::kTeachers); ++row) {
    const int teacher = MeetingTeacherAtRow(row);
    // Element 0 is never marked above, so it cannot enter the result.
    if (chosen[static_cast<std::size_t>(teacher)]) teachers.push_back(teacher);
  }
  return teachers;
}

int RunMeetingDialog(WindowHandle owner, int subjectPosition, int listKind) {
  // Set before the dialog runs, since the procedure reads the subject position and list kind from
  // here while creating and handling the window.
  M() = MeetingDialog{subjectPosition, false, listKind};
  const ui::DialogListContext previous = ui::ElementLists().context;
  const int result = services::RunDialogInModalLevel(MeetingLargerLayout() ? kLargerMeetingTemplate : kMeetingTemplate, owner,
                                                     MeetingProcedure);
  // The list context of the caller is put back however the dialog ended.
  ui::ElementLists().context = previous;
  M() = MeetingDialog{};
  // A dialog that could not be opened is reported as -1, like one the user left; -2 passes through
  // unchanged.
  return result == platform::kDialogFailed ? kMeetingLeft : result;
}

}  // namespace units
