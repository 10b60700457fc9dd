// "Posibles errores de tutorías" (ErroresTutorias): the pairs of a group
// and a teacher whose tutorship looks doubtful, the groups and the teachers
// with more than one tutorship subject, and the notice when nothing is
// found; fictitious groups and teachers are left out. Beside it the warning
// of an element with more than one kind of tutorship.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/output_texts.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "tutorships/tutorship_tables.h"
#include "tutorships/tutorships.h"

namespace tutorships {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kErrorRecordList = 200;
constexpr int kSeveralSubjectGroups = 201;
constexpr int kSeveralSubjectTeachers = 202;
constexpr int kErrorRecordNumber = 99;
constexpr int kErrorsGroupDescription = 100;
constexpr int kErrorsTeacherDescription = 101;
constexpr int kBothTutorsNotice = 499;
constexpr int kMinimumNotice = 500;
constexpr int kPrincipalCaption = 98;  // "Tutor principal"
constexpr int kErrorsAccept = 1;
constexpr int kErrorsCancel = 2;
constexpr int kErrorsHelp = 1161;
constexpr int kHelpContext = 31126;
constexpr int kStrNoErrors = 4408;     // "No hay errores de Tutorías."
constexpr int kStrBothTutors = 4406;   // "Hay grupos con tutor principal y secundario el mismo profesor."
constexpr int kStrAccept = 748;        // "Aceptar"
constexpr int kStrSeveralKinds = 248;  // "Tiene más de 1 tipo de tutoría"
// Counted in bytes of the 1252 text, before the conversion to UTF-8.
constexpr int kCodeLevelChars = 11;
constexpr int kShownSubjects = 5;
constexpr int kTextBytes = 256;
constexpr unsigned kItemText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// One listed pair of a group and a teacher.
struct TutorshipErrorRecord {
  // The defaults are overwritten as a whole by Doubtful, and only for a pair that is listed.
  int group = 0;
  int teacher = 0;
  int subject = kNoRelationSubject;
  int tutorInData = 0;  // the teacher is the group's tutor in the data
  int alone = 0;
  int shared = 0;
  int secondary = 0;    // the teacher names the group as co-tutor
};

// What the dialog shows, gathered before it opens. The index of a list row is the index in the
// matching vector, so neither may be reordered while the dialog is up.
struct ErrorsDialog {
  std::vector<TutorshipErrorRecord> records;
  std::vector<int> groups;    // with more than one tutorship subject
  std::vector<int> teachers;
  bool viewOnly = false;
};

// One shared instance, since the dialog procedure gets no pointer to its data. OpenTutorshipErrors
// empties it before and after each run.
ErrorsDialog& Errors() {
  static ErrorsDialog d;
  return d;
}

bool Real(int kind, int element) { return model::IsFictitiousElement(kind, element) == 0; }

// The pair is listed: a principal relation below the minimum or with the
// teacher also co-tutor of the group, or a co-tutor who gives the group no
// class.
bool Doubtful(int group, int teacher, TutorshipErrorRecord& record) {
  // TutorshipRelation also fills in the subject, the type and the class counts of the pair, so it
  // has to run before they are read.
  TutorshipPair pair{teacher, group};
  const bool principal = TutorshipRelation(pair) == 1;
  const bool coTutor = model::CoTutorSlotOf(teacher, group) >= 0;
  // With a minimum of 2, a principal tutor with 1 class alone is listed, and one with 3 only when
  // also co-tutor. A co-tutor who is not principal is listed at 0 alone and 0 shared, but not at 0
  // alone and 1 shared.
  if (!(principal && (pair.alone < MinimumTutorshipClasses() || coTutor)) && !(coTutor && pair.alone + pair.shared == 0)) {
    return false;
  }
  record = {group, teacher, pair.subject, pair.type == kPrincipalTutor ? 1 : 0, pair.alone, pair.shared, coTutor ? 1 : 0};
  return true;
}

// Appends to the lists, so they must start empty, and the tutorship tables must be built already.
// Both walks follow the display order, which becomes the order of the rows.
void CollectErrors() {
  ErrorsDialog& d = Errors();
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int gp = 0; gp < groups; ++gp) {
    const int g = model::ElementAtOrderPosition(model::kGroups, gp);
    if (!Real(model::kGroups, g)) continue;
    if (GroupTutorshipSubject(g) == kSeveralTutorshipSubjects) d.groups.push_back(g);
    // Teacher positions start at 1, so position 0 is passed over here and in the loop below;
    // groups start at 0.
    for (int tp = 1; tp < teachers; ++tp) {
      const int t = model::ElementAtOrderPosition(model::kTeachers, tp);
      TutorshipErrorRecord record;
      if (Real(model::kTeachers, t) && Doubtful(g, t, record)) d.records.push_back(record);
    }
  }
  // A walk of its own, outside the loop over groups, so that a teacher is added once and not once
  // for each group.
  for (int tp = 1; tp < teachers; ++tp) {
    const int t = model::ElementAtOrderPosition(model::kTeachers, tp);
    if (Real(model::kTeachers, t) && TeacherTutorshipSubject(t) == kSeveralTutorshipSubjects) d.teachers.push_back(t);
  }
}

std::string Utf8Trimmed(std::string text) {
  print::TrimTrailingBlanks(text);
  return platform::Utf8From1252(text);
}

std::string CodeSpaceLevel(int kind, int element) {
  char text[kTextBytes] = {};
  model::FormatCodeSpaceLevel(kind, element, text);
  // The cut comes before the conversion, while each character is still one byte; cutting
  // afterwards could split an accented letter.
  return Utf8Trimmed(std::string(text).substr(0, kCodeLevelChars));
}

std::string ShortDescription(int kind, int element) {
  char text[kTextBytes] = {};
  model::DescribeElementShort(element, kind, text);
  return Utf8Trimmed(text);
}

// The rectangle runs from x to the right edge of the row, so a long text is not cut at the next
// column.
void DrawAt(platform::Canvas& canvas, const platform::Rect& row, int x, const std::string& text) {
  platform::Rect r{row.left + x, row.top, row.right, row.bottom};
  canvas.DrawText(r, text, kItemText);
}

// Column positions are multiples of the unit a. The same teacher is drawn at 22 as principal
// tutor, at 44 as co-tutor, or at both. A pair that is only a co-tutorship leaves the subject and
// tutor-in-data columns blank.
void DrawRecord(platform::Canvas& canvas, const platform::Rect& row, const TutorshipErrorRecord& r, int a) {
  const bool principal = r.tutorInData == 1 || r.subject != kNoRelationSubject;
  DrawAt(canvas, row, 0, CodeSpaceLevel(model::kGroups, r.group));
  if (principal) DrawAt(canvas, row, 22 * a, CodeSpaceLevel(model::kTeachers, r.teacher));
  if (r.secondary != 0) DrawAt(canvas, row, 44 * a, CodeSpaceLevel(model::kTeachers, r.teacher));
  if (principal) {
    // A tutor in the data without a tutorship subject gets "No" in the subject column.
    if (r.subject != kNoRelationSubject) DrawAt(canvas, row, 66 * a, CodeSpaceLevel(model::kSubjects, r.subject));
    else DrawAt(canvas, row, 70 * a, "No");
    DrawAt(canvas, row, 88 * a, r.tutorInData == 1 ? "Sí" : "No");
  }
  DrawAt(canvas, row, 103 * a, std::to_string(r.alone));
  DrawAt(canvas, row, 118 * a, std::to_string(r.shared));
}

void DrawSeveralSubjects(platform::Canvas& canvas, const platform::Rect& row, int kind, int element, int a) {
  const std::vector<int> subjects = TutorshipSubjectsOf(kind, element);
  DrawAt(canvas, row, 0, CodeSpaceLevel(kind, element));
  // The number counts all the subjects, though at most kShownSubjects are drawn: with 7 the row
  // says 7 and shows five, at 20, 28, 36, 44 and 52 units.
  DrawAt(canvas, row, 14 * a, std::to_string(subjects.size()));
  for (std::size_t i = 0; i < subjects.size() && i < kShownSubjects; ++i) {
    DrawAt(canvas, row, (20 + 8 * static_cast<int>(i)) * a, CodeSpaceLevel(model::kSubjects, subjects[i]).substr(0, 5));
  }
}

// The unit of the item columns: the records' columns stand under the
// captions of the dialog, "Tutor principal" 22 units after the list's edge.
int ColumnUnit(WindowHandle dialog) {
  const int caption = platform::WindowRect(platform::DialogItem(dialog, kPrincipalCaption)).left;
  // With the caption 220 pixels right of the list the unit is 10, and the teacher column at 22
  // units falls under the caption. The floor of 1 keeps the columns from collapsing onto each
  // other.
  return std::max((caption - platform::WindowRect(platform::DialogItem(dialog, kErrorRecordList)).left) / 22, 1);
}

void DrawErrorItem(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  services::SetSystemColours(canvas, (item.state & platform::itemstate::kSelected) != 0 ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const ErrorsDialog& d = Errors();
  const int a = ColumnUnit(platform::ParentOf(item.control));
  // The item is -1 when an empty list takes the focus. It is raised to 0 only to make the
  // conversion valid; the test below still skips the drawing, and the focus frame is drawn all the
  // same.
  const auto n = static_cast<std::size_t>(std::max(item.item, 0));
  if (item.item >= 0) {
    if (item.controlId == kErrorRecordList && n < d.records.size()) DrawRecord(canvas, item.rect, d.records[n], a);
    if (item.controlId == kSeveralSubjectGroups && n < d.groups.size()) {
      DrawSeveralSubjects(canvas, item.rect, model::kGroups, d.groups[n], a);
    }
    if (item.controlId == kSeveralSubjectTeachers && n < d.teachers.size()) {
      DrawSeveralSubjects(canvas, item.rect, model::kTeachers, d.teachers[n], a);
    }
  }
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

// Without a selection the texts stay as they were. A row of the group or teacher list changes only
// its own description, and the record number follows the record list alone.
void ShowSelection(WindowHandle dialog, int list) {
  const ErrorsDialog& d = Errors();
  const int n = platform::ListCurrent(platform::DialogItem(dialog, list));
  if (n < 0) return;
  const auto at = static_cast<std::size_t>(n);
  if (list == kErrorRecordList && at < d.records.size()) {
    platform::SetItemInt(dialog, kErrorRecordNumber, n + 1);
    platform::SetItemText(dialog, kErrorsGroupDescription, ShortDescription(model::kGroups, d.records[at].group));
    platform::SetItemText(dialog, kErrorsTeacherDescription, ShortDescription(model::kTeachers, d.records[at].teacher));
  }
  if (list == kSeveralSubjectGroups && at < d.groups.size()) {
    platform::SetItemText(dialog, kErrorsGroupDescription, ShortDescription(model::kGroups, d.groups[at]));
  }
  if (list == kSeveralSubjectTeachers && at < d.teachers.size()) {
    platform::SetItemText(dialog, kErrorsTeacherDescription, ShortDescription(model::kTeachers, d.teachers[at]));
  }
}

void FillList(WindowHandle dialog, int id, std::size_t count) {
  const WindowHandle list = platform::DialogItem(dialog, id);
  platform::SetListItemHeight(list, std::max(services::ShellState().fonts.boldLineHeight, 1));
  // Rows carry no text because DrawErrorItem paints them from the vectors by index; only their
  // number and order matter.
  for (std::size_t i = 0; i < count; ++i) platform::ListAddItem(list, "", static_cast<std::intptr_t>(i));
}

void OnCreateErrors(WindowHandle dialog) {
  const ErrorsDialog& d = Errors();
  services::CentreDialog(dialog);
  if (d.viewOnly) {
    // With Accept hidden, the Cancel button takes its caption, so closing a view-only dialog still
    // answers 0.
    platform::ShowItem(dialog, kErrorsAccept, false);
    platform::SetItemText(dialog, kErrorsCancel, services::LoadResString(kStrAccept));
  }
  FillList(dialog, kErrorRecordList, d.records.size());
  FillList(dialog, kSeveralSubjectGroups, d.groups.size());
  FillList(dialog, kSeveralSubjectTeachers, d.teachers.size());
  platform::SetListCurrent(platform::DialogItem(dialog, kErrorRecordList), 0);
  // Selecting a row from code sends no selection notice, so the descriptions are filled here. With
  // no records nothing is selected and the call changes nothing.
  ShowSelection(dialog, kErrorRecordList);
  platform::SetItemText(dialog, kMinimumNotice, MinimumTutorshipClassesLine());
  for (int id : {kErrorsGroupDescription, kErrorsTeacherDescription}) {
    platform::SetControlFont(platform::DialogItem(dialog, id), services::ShellState().fonts.boldFont);
  }
  if (model::AnyTutorAlsoCoTutor() != 0) platform::SetItemText(dialog, kBothTutorsNotice, services::LoadResString(kStrBothTutors));
  char label[32] = "";
  const int length = model::AppendBlocksUnitsLabel(label);
  // The label is taken by the length returned and added to the caption the dialog already has.
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + platform::Utf8From1252(std::string(label, static_cast<std::size_t>(length))));
  services::ShellState().helpContextId = kHelpContext;
}

// Answers 1 for a message it has dealt with and 0 to leave it to the default handling.
std::intptr_t ErroresTutoriasDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateErrors(dialog); return 1;
    case platform::Msg::MeasureItem:
      // The system can ask for the height before Create arrives, which is why FillList sets the
      // same height again on the finished lists.
      if (m.measureItem != nullptr) m.measureItem->height = std::max(services::ShellState().fonts.boldLineHeight, 1);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawErrorItem(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kErrorRecordList: case kSeveralSubjectGroups: case kSeveralSubjectTeachers:
          if (m.notifyCode == platform::notify::kListSelChange) ShowSelection(dialog, m.commandId);
          return 1;
        case kErrorsAccept: platform::EndDialog(dialog, 1); return 1;
        case kErrorsCancel: platform::EndDialog(dialog, 0); return 1;
        case kErrorsHelp: services::ShowContextHelp(dialog); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// Marks each subject while walking the entries, then reads the marks in display order, so a
// subject met in many entries comes out once. A fictitious element skips the walk and gives an
// empty list.
std::vector<int> TutorshipSubjectsOf(int kind, int element) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  std::vector<bool> marked(static_cast<std::size_t>(subjects), false);
  // A tutorship source of 0 means none is chosen, and the kind of list now in use takes its place.
  const int source = TutorshipSource() != 0 ? TutorshipSource() : model::Model().currentListKind;
  const int count = source == kBlocksSource ? model::BlockCount() : model::UnitCount();
  const bool real = Real(kind, element);
  // Units and blocks are numbered from 1, so the count itself is included.
  for (int n = 1; n <= count && real; ++n) {
    if (source == kUnitsSource && model::IsUnitInvalid(n) != 0) continue;
    const model::ConstWords entries = model::EntriesOfUnitOrBlock(n, source);
    // The walk stops at the end word, or earlier when the fixed words of an entry would no longer
    // fit before the end of the table.
    const std::uint8_t* end = model::ListTableEnd(entries);
    for (model::ConstWords e = entries; model::CanRead(e, end, model::kEntryFixedWords) && model::BoundedWord(e, end) != model::kEndWord;
         e = model::SkipEntry(e, end)) {
      const int subject = model::EntrySubject(e);
      // The range test must come first, since the subject then indexes the marks. A subject
      // already marked needs no further tests.
      if (subject >= subjects || marked[static_cast<std::size_t>(subject)] || model::SubjectFlag10As40(subject) == 0) continue;
      // A teacher counts by being the teacher of the entry; a group has to have a tutor and be
      // listed in the entry.
      const bool counts = kind == model::kTeachers
                              ? model::EntryTeacher(e) == element
                              : model::GroupHasTutor(model::GroupRecord(element)) && model::ListContainsWord(element, e) != 0;
      if (counts) marked[static_cast<std::size_t>(subject)] = true;
    }
  }
  std::vector<int> found;
  for (int position = 0; position < subjects; ++position) {
    const int subject = model::ElementAtOrderPosition(model::kSubjects, position);
    if (marked[static_cast<std::size_t>(subject)]) found.push_back(subject);
  }
  return found;
}

int CountTutorshipSubjectsOf(int kind, int element) { return static_cast<int>(TutorshipSubjectsOf(kind, element).size()); }

int OpenTutorshipErrors(int source, WindowHandle owner, bool viewOnly) {
  ErrorsDialog& d = Errors();
  d = ErrorsDialog{};
  d.viewOnly = viewOnly;
  // Tables that cannot be built answer as the notice does.
  int result = 1;
  if (BuildTutorshipTables(source) != 0) {
    CollectErrors();
    // A tutor who is also co-tutor opens the dialog even when the three lists are empty, because
    // that notice is shown only there.
    if (!d.groups.empty() || !d.teachers.empty() || !d.records.empty() || model::AnyTutorAlsoCoTutor() != 0) {
      result = services::RunDialogInModalLevel("ErroresTutorias", owner, ErroresTutoriasDlgProc);
    } else {
      services::ShowNoticeText(services::LoadResString(kStrNoErrors) + "\n" + MinimumTutorshipClassesLine());
    }
  }
  // The dialog is modal and has closed by now, so nothing draws from the lists any more. The
  // tables are released on every path, also after a failed build.
  d = ErrorsDialog{};
  FreeTutorshipTables(false);
  return result;
}

void RunTutorshipErrorsCommand(WindowHandle owner) {
  const int source = ChooseTutorshipSource(owner);
  // A source of 0 or less opens nothing. The answer of the dialog is not used here.
  if (source > 0) OpenTutorshipErrors(source, owner, false);
}

int WarnSeveralTutorshipKinds(int kind, int element) {
  const std::string warning = services::LoadResString(kStrSeveralKinds);
  // If the warning text cannot be loaded no box appears and the caller gets Cancel.
  if (warning.empty()) return platform::kAnswerCancel;
  char text[kTextBytes] = {};
  model::DescribeElementLine(element, kind, text);
  return services::ShowWarningText(Utf8Trimmed(text) + "\n" + warning, true);
}

}  // namespace tutorships
