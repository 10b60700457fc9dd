// "Elija código de " for ITACA (CodigoDatItaca): the records of the kind's
// code table, in the order chosen in "Orden:", each field at its place; the
// element takes the record's code (and a subject its course, a group the
// course its code has in the groups' courses). In session mode the same
// dialog lists the sessions and picks the one of a cell of the map.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "interchange/code_dialog_state.h"
#include "interchange/code_list_drawing.h"
#include "interchange/interchange.h"
#include "interchange/itaca_code_rows.h"
#include "interchange/itaca_sessions.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/text_search.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kHeading = 100;
constexpr int kCaretNumber = 102;
constexpr int kOrderCombo = 106;
constexpr int kRecordList = 200;
constexpr int kRecordScroll = 112;
constexpr int kSkip = 109;
constexpr int kItacaAccept = 110;
constexpr int kGoSameTimes = 208;
constexpr int kGoSameDay = 209;
constexpr int kCourseCodes = 800;
constexpr int kSearch = 999;
// Eight ids are set aside for each mode, so mode 1, field 2 reads string 10760 + 8 + 2 = 10770. A
// mode with more than eight fields would run into the names of the next one.
constexpr int kStrFieldNames = 10760;   // + 8 x mode + field
constexpr int kStrFileOrder = 10759;    // "Importación"
constexpr int kStrChoose = 4179;        // "Elija "
constexpr int kStrSession = 10757;      // "Sesión horario"
constexpr int kStrOtherTime = 10747;
constexpr int kStrOtherDay = 10758;
constexpr int kStrNotFound = 181;
constexpr int kStrCourseNotListed = 5392;
constexpr int kCodeModified = 0x3FB;
constexpr int kItacaRowsAbove = 15;
constexpr int kScrollPage = 10;
constexpr int kSubjectNames = 43;       // both names, 70 characters
constexpr int kCourseNameAt = 12;
constexpr int kCourseNameShown = 10;
constexpr int kGreen = 0x0000FF00;

// What the open dialog works on, shared by the functions below because the dialog procedure
// receives nothing but messages. RunItacaCodeDialogOn fills it before the dialog opens, and there
// is one instance, so two of these dialogs cannot be open at once.
struct ItacaDialogState {
  // Borrowed from the caller of RunItacaCodeDialogOn and null outside a run, so Rows() may be used
  // only while the dialog is open.
  CodeLookupList* rows = nullptr;
  // Outside session mode this is also the element kind handed to the model, so the subject, group
  // and teacher modes must keep the same numbers as the model's kinds.
  int mode = kItacaSubjects;
  int target = 0;  // the element, or the map row in session mode
  // Characters scrolled off at the left of every row, from 0 to the record length.
  int shift = 0;
};
ItacaDialogState& ItacaDialog() {
  static ItacaDialogState state;
  return state;
}

bool SessionMode() { return ItacaDialog().mode == kItacaSessions; }
CodeLookupList& Rows() { return *ItacaDialog().rows; }
WindowHandle RecordBox(WindowHandle dialog) { return platform::DialogItem(dialog, kRecordList); }
// The course count, one past the last course index, stands for "no course" in the links of the
// rows. The element records use a negative link instead, so values are converted when they pass
// from one to the other.
int NoCourse() { return files::CourseRecordCount(); }

std::string FieldName(int field) { return services::LoadResString(kStrFieldNames + 8 * ItacaDialog().mode + field); }

// The view points into the element's record and is not a copy: it shows a code stored there later.
// It has the full fixed length, padding included.
std::string_view ElementCodeOf(int kind, int element) {
  return std::string_view(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kCodeOffset), model::kCodeLength);
}

// A negative or out-of-range link becomes NoCourse(), so the result can be compared directly with
// the link of a row.
int ElementCourseLink(int kind, int element) {
  const int course = model::SubjectCourse(model::ElementRecordAt(kind, element));
  return course >= 0 && course < NoCourse() ? course : NoCourse();
}

bool BlankCode(std::string_view code) { return code.find_first_not_of(' ') == std::string_view::npos; }

// The view index of the row with the code (and the course, failing that
// the first with the code); -1 when none.
int FindCodeRow(std::string_view code, int course) {
  // Indexes here are places in the displayed order, which change with each sort. If a code stands
  // at rows 3 (course 1) and 7 (course 4), course 4 gives 7, course 2 falls back to 3, and a
  // negative course takes 3 at once.
  int first = -1;
  for (int index = 0; index < Rows().Count(); ++index) {
    if (Rows().Code(index) != code) continue;
    if (course < 0 || Rows().Link(index) == course) return index;
    if (first < 0) first = index;
  }
  return first;
}

// ---- The row chosen at opening.

int GuessedRow(int element) {
  const int mode = ItacaDialog().mode;
  const model::ConstRecord r = model::ElementRecordAt(mode, element);
  const std::string name(reinterpret_cast<const char*>(r + model::kNameOffset), model::kNameLength);
  if (mode == kItacaTeachers) return GuessCodeByName(Rows(), name, kEntryTextOffset, 90, -1);
  const int course = ElementCourseLink(mode, element);
  // Without a course the name alone does not settle a subject, as the guess is made within a
  // course. Only a complementary subject is still looked up, among the rows without a course.
  if (course == NoCourse() && !model::SubjectComplementary(r)) return -1;
  return GuessCodeByName(Rows(), name, kEntryTextOffset + kSubjectNames, 70, course);
}

// Chooses the row by the element's own code first. Without a code it proposes the row after the
// one used by the nearest earlier element that has a code, unless the name gives a better guess.
// The result is at least 0, so the caller must make sure that the list has rows.
int PreselectElementRow() {
  const int mode = ItacaDialog().mode;
  const int element = ItacaDialog().target;
  const bool courses = mode == kItacaSubjects;
  const std::string_view own = ElementCodeOf(mode, element);
  if (!BlankCode(own)) {
    const int found = FindCodeRow(own, courses ? ElementCourseLink(mode, element) : -1);
    if (found >= 0) return found;
    // The element has a code that the table does not list. Only teachers are then guessed by name;
    // the other kinds start at the first row.
    if (mode != kItacaTeachers) return 0;
    return std::max(GuessedRow(element), 0);
  }
  int chosen = 0;
  // Walks back in display order, not by element index, so that coding the elements one after
  // another moves down the list with them.
  for (int position = model::OrderPositionOf(mode, element) - 1; position >= 0; --position) {
    const int earlier = model::ElementAtOrderPosition(mode, position);
    const std::string_view code = ElementCodeOf(mode, earlier);
    if (BlankCode(code)) continue;
    const int found = FindCodeRow(code, courses ? ElementCourseLink(mode, earlier) : -1);
    // The row after the earlier element's, held at the last one: with 40 rows, row 12 proposes 13
    // and row 39 stays at 39.
    if (found >= 0) chosen = std::min(found + 1, Rows().Count() - 1);
    // The search ends at the first earlier element with a code, even when that code is not in the
    // table; chosen then stays 0.
    break;
  }
  if (mode == kItacaTeachers || mode == kItacaSubjects) {
    const int guessed = GuessedRow(element);
    if (guessed >= 0) chosen = guessed;
  }
  return chosen;
}

// The clamp keeps a cursor day outside 0 to 6 from indexing beyond the week's letters.
char CursorDayLetter() { return kItacaWeekdays[static_cast<std::size_t>(std::clamp(ItacaSessions().cursorDay, 0, 6))]; }

bool RowOfDay(int index) { return ItacaRecord(Rows(), index)[kSessionDay] == CursorDayLetter(); }

// Times are compared as text of five characters, so the period texts must be written exactly as in
// the session records. Without endToo the start alone decides.
bool RowHasPeriodTimes(int index, bool endToo) {
  const std::string_view r = ItacaRecord(Rows(), index);
  const int period = ItacaSessions().currentPeriod;
  return r.substr(kSessionStart, 5) == PeriodStartText(period) && (!endToo || r.substr(kSessionEnd, 5) == PeriodEndText(period));
}

int FirstRowWhere(const auto& test) {
  for (int index = 0; index < Rows().Count(); ++index) {
    if (test(index)) return index;
  }
  return -1;
}

// Tries the session already stored in the cell, then a row of the day with both times of the
// period, then one with its start only, then any row of the day, and finally row 0.
int PreselectSessionRow() {
  const ItacaSessionState& s = ItacaSessions();
  // A cell holds the record number counted from 1, while the view lists record indexes from 0: a
  // stored 8 is looked for as entry 7, and the place where 7 stands in the view is the row to
  // select.
  const int stored = ValidSessionCell(ItacaDialog().target, s.cursorDay, s.currentPeriod);
  if (stored >= 1) {
    const auto at = std::find(Rows().view.begin(), Rows().view.end(), stored - 1);
    if (at != Rows().view.end()) return static_cast<int>(at - Rows().view.begin());
  }
  for (const bool endToo : {true, false}) {
    const int found = FirstRowWhere([endToo](int i) { return RowOfDay(i) && RowHasPeriodTimes(i, endToo); });
    if (found >= 0) return found;
  }
  return std::max(FirstRowWhere(RowOfDay), 0);
}

// ---- Opening.

std::string ItacaCaption(WindowHandle dialog) {
  const ItacaSessionState& s = ItacaSessions();
  if (!SessionMode()) {
    char line[512] = {};
    model::DescribeElementLine(ItacaDialog().target, ItacaDialog().mode, line);
    // Added to the caption the dialog already has, whereas session mode below builds the whole
    // caption anew. The element line is in code page 1252 and must be converted first.
    return platform::DialogCaption(dialog) + platform::Utf8From1252(line);
  }
  return services::LoadResString(kStrChoose) + services::LoadResString(kStrSession) + " " +
         platform::Utf8From1252(SessionRowName(ItacaDialog().target)) + " " + std::string(1, CursorDayLetter()) + " " +
         PeriodStartText(s.currentPeriod) + "-" + PeriodEndText(s.currentPeriod);
}

void FillOrderChoices(WindowHandle dialog) {
  const WindowHandle combo = platform::DialogItem(dialog, kOrderCombo);
  platform::ComboReset(combo);
  // The item data, not the place in the combo, is the order that is stored and sorted by: 0 for
  // the file's order, field + 1 for ascending, and the same with the kItacaDescending bit for
  // descending. Field 2 thus gives 3 or 3 | kItacaDescending.
  platform::ComboAddItem(combo, services::LoadResString(kStrFileOrder), 0);
  std::string heading;
  const int fields = static_cast<int>(ItacaFields(ItacaDialog().mode).size());
  for (int f = 0; f < fields; ++f) {
    platform::ComboAddItem(combo, "A-" + FieldName(f), f + 1);
    platform::ComboAddItem(combo, "D-" + FieldName(f), (f + 1) | kItacaDescending);
    heading += (f == 0 ? "" : " - ") + FieldName(f);
  }
  platform::SetItemText(dialog, kHeading, heading);
  const int order = ItacaCodeOrder(ItacaDialog().mode);
  for (int i = 0; i < platform::ComboCount(combo); ++i) {
    if (platform::ComboItemData(combo, i) == order) platform::SetComboCurrent(combo, i);
  }
  // An order that matches no entry leaves the combo without a selection; the first entry is taken
  // so that ChangeItacaOrder always has item data to read.
  if (platform::ComboCurrent(combo) < 0) platform::SetComboCurrent(combo, 0);
}

// One character per item, for the list's own type-ahead.
void FillRecordList(WindowHandle dialog) {
  // Item i of the list must stand for row i of the view, since drawing and accepting use the item
  // number as a view index. The list is therefore filled again after every sort.
  const WindowHandle list = RecordBox(dialog);
  platform::ListReset(list);
  // The character comes from the column a user would type by: the names for subjects, the day
  // letter for sessions, the start of the record for the rest.
  const int letterAt = ItacaDialog().mode == kItacaSubjects ? kSubjectNames : SessionMode() ? kSessionDay : 0;
  for (int index = 0; index < Rows().Count(); ++index) {
    platform::ListAddItem(list, platform::Utf8From1252(std::string(1, ItacaRecord(Rows(), index)[static_cast<std::size_t>(letterAt)])));
  }
}

// Moves the caret and does what OnItacaCommand does when the user moves it: shows the number
// counted from 1 and redraws the list. Index 40 puts row 25 at the top and shows 41; index 6 keeps
// row 0 at the top. An index outside the list changes nothing.
void SelectRecordRow(WindowHandle dialog, int index) {
  if (index < 0 || index >= Rows().Count()) return;
  platform::SetListCurrent(RecordBox(dialog), index);
  platform::SetListTopIndex(RecordBox(dialog), std::max(index - kItacaRowsAbove, 0));
  platform::SetItemText(dialog, kCaretNumber, std::to_string(index + 1));
  platform::RedrawList(RecordBox(dialog));
}

std::intptr_t OnCreateItaca(WindowHandle dialog) {
  services::PlaceAtRunPosition(dialog, CodeDialogPosition());
  const int mode = ItacaDialog().mode;
  // Sorting comes before the list is filled and the row preselected, because both work with places
  // in the sorted view.
  SortItacaCodeRows(Rows(), mode, ItacaCodeOrder(mode));
  FillOrderChoices(dialog);
  FillRecordList(dialog);
  platform::SetScrollControl(platform::DialogItem(dialog, kRecordScroll), 0, ItacaRecordLength(mode), 1, 0);
  platform::ShowItem(dialog, kCourseCodes, mode == kItacaSubjects);
  platform::ShowItem(dialog, kGoSameTimes, SessionMode());
  platform::ShowItem(dialog, kGoSameDay, SessionMode());
  platform::ShowItem(dialog, kSkip, !SessionMode());
  platform::EnableItem(dialog, kItacaAccept, Rows().Count() > 0);
  platform::SetDialogCaption(dialog, ItacaCaption(dialog));
  if (!SessionMode()) {
    const model::ConstRecord r = model::ElementRecordAt(mode, ItacaDialog().target);
    PresetSearchTextFromName(std::string_view(reinterpret_cast<const char*>(r + model::kNameOffset), model::kNameLength));
  }
  platform::FocusItem(dialog, kRecordList);
  if (Rows().Count() > 0) SelectRecordRow(dialog, SessionMode() ? PreselectSessionRow() : PreselectElementRow());
  return 0;
}

// ---- Drawing.

std::string CourseColumnText(int index) {
  const int course = Rows().Link(index);
  if (course < NoCourse()) {
    const std::uint8_t* r = files::CourseRecordData(course);
    return std::string(reinterpret_cast<const char*>(r + kCourseNameAt), kCourseNameShown);
  }
  // A row marked 'O' has an empty course column; any other row without a course says so. The
  // resource text is converted back to code page 1252 to match the record text drawn beside it.
  if (ItacaRecord(Rows(), index)[kItacaOccupationMark] == 'O') return {};
  return platform::Cp1252FromUtf8(services::LoadResString(kStrNoCourseItem));
}

void DrawItacaRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.item >= Rows().Count()) return;
  const WindowHandle dialog = platform::ParentOf(item.control);
  const std::string_view record = ItacaRecord(Rows(), item.item);
  const int shift = ItacaDialog().shift;
  const int mode = ItacaDialog().mode;
  // The second field of a subject shows the course's name instead of its code unless the box for
  // the codes is checked. The box is read at each drawing, so switching it needs only a redraw.
  const bool courseNames = mode == kItacaSubjects && platform::ItemCheck(dialog, kCourseCodes) != platform::CheckState::Checked;
  std::vector<CodeRowText> texts;
  const std::vector<ItacaField>& fields = ItacaFields(mode);
  for (std::size_t f = 0; f < fields.size(); ++f) {
    std::string text = courseNames && f == 1 ? CourseColumnText(item.item) : std::string(record.substr(static_cast<std::size_t>(fields[f].offset), static_cast<std::size_t>(fields[f].width)));
    // Scrolling cuts characters from the left of a field. One at offset 12 and 10 wide, with a
    // shift of 15, gets column -3: its first 3 characters go and the other 7 start at column 0.
    // With a shift of 22 nothing is left and the field is dropped.
    int column = fields[f].offset - shift;
    if (column < 0) {
      text.erase(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(-column)));
      column = 0;
    }
    if (!text.empty()) texts.push_back({column, text});
  }
  const int caret = platform::ListCurrent(RecordBox(dialog));
  if (SessionMode()) {
    const bool otherDay = !RowOfDay(item.item);
    // Green marks the sessions that fit the cell exactly: the cursor's day and both times of the
    // period.
    const int highlight = !otherDay && RowHasPeriodTimes(item.item, true) ? kGreen : kNoHighlight;
    DrawCodeListRow(item, texts, otherDay, -1, highlight);
    return;
  }
  // Rows with the same course as the caret row are drawn apart, so how a row looks depends on the
  // caret and the whole list must be redrawn when it moves.
  const bool sameCourse = mode == kItacaSubjects && caret >= 0 && Rows().Link(caret) == Rows().Link(item.item);
  DrawCodeListRow(item, texts, false, sameCourse ? kItacaSubjects : -1);
}

// ---- Commands.

void ChangeItacaOrder(WindowHandle dialog) {
  const WindowHandle combo = platform::DialogItem(dialog, kOrderCombo);
  const int index = platform::ListCurrent(RecordBox(dialog));
  // The record index is kept because the view index loses its meaning in the sort. If row 3 shows
  // record 17 and the sort moves that record to row 9, row 9 is selected. With no selection, -1 is
  // found nowhere and nothing is selected.
  const int entry = index >= 0 ? Rows().view[static_cast<std::size_t>(index)] : -1;
  const int order = static_cast<int>(platform::ComboItemData(combo, platform::ComboCurrent(combo)));
  // Kept for the mode, so the next opening of the dialog sorts the same way.
  SetItacaCodeOrder(ItacaDialog().mode, order);
  SortItacaCodeRows(Rows(), ItacaDialog().mode, order);
  FillRecordList(dialog);
  const auto at = std::find(Rows().view.begin(), Rows().view.end(), entry);
  if (at != Rows().view.end()) SelectRecordRow(dialog, static_cast<int>(at - Rows().view.begin()));
}

void SearchItacaRows(WindowHandle dialog) {
  const int found = SearchCodeList(dialog, Rows(), platform::ListCurrent(RecordBox(dialog)), false, kEntryTextOffset,
                                   ItacaRecordLength(ItacaDialog().mode));
  if (found >= 0) SelectRecordRow(dialog, found);
}

// The next row after the caret, cyclically, of the cursor day (and with the
// period's times); -1 when none.
int FindSessionRow(int after, bool dayOnly) {
  const int count = Rows().Count();
  // The steps run up to count, so the caret row itself is tried last and a lone match is found
  // again. With 10 rows and the caret at 8 the order is 9, 0, 1 and so on to 8. An empty list
  // never reaches the modulo.
  for (int step = 1; step <= count; ++step) {
    const int index = (std::max(after, -1) + step) % count;
    if (RowOfDay(index) && (dayOnly || RowHasPeriodTimes(index, true))) return index;
  }
  return -1;
}

void GoToSessionRow(WindowHandle dialog, bool dayOnly) {
  const int found = FindSessionRow(platform::ListCurrent(RecordBox(dialog)), dayOnly);
  if (found < 0) {
    services::ShowErrorById(kStrNotFound);
    return;
  }
  SelectRecordRow(dialog, found);
}

void MarkItacaCodeChanged() { model::Model().modifiedFlags |= kCodeModified; }

// The distinct courses that the groups' courses give the group code.
std::set<int> ListedCoursesOf(const std::vector<GroupCourse>& table, std::string_view code) {
  // Codes are matched on their first 10 characters. Table rows whose course matches no course
  // record are left out, and a set is used so that a course listed several times still counts as
  // one.
  std::set<int> courses;
  for (const GroupCourse& g : table) {
    if (code.substr(0, 10) != g.group) continue;
    for (int c = 0; c < NoCourse(); ++c) {
      if (files::CourseCode(c).compare(0, 10, g.course) == 0) {
        courses.insert(c);
        // When several course records share a code, the first one stands for it.
        break;
      }
    }
  }
  return courses;
}

// A group's course after its new code: the one course the groups' courses
// give it, or the user's choice when they give several or do not list its
// own.
void SettleGroupCourse(WindowHandle dialog, int group, std::string_view code) {
  const std::optional<std::vector<GroupCourse>> loaded = LoadGroupCourseTable();
  // Without a table to compare with, the group keeps the course it has.
  if (!loaded || loaded->empty()) return;
  const std::vector<GroupCourse>& table = *loaded;
  const model::Record r = model::GroupRecord(group);
  const int course = model::GroupCourse(r);
  bool ambiguous = false;
  if (course < 0) {
    // For a group without a course, one listed course is taken silently, several lead to the
    // question below, and none leaves the group without a course.
    const std::set<int> listed = ListedCoursesOf(table, code);
    if (listed.size() == 1) {
      model::SetCourseLink(r, *listed.begin());
      MarkItacaCodeChanged();
    }
    ambiguous = listed.size() > 1;
  } else if (!IsGroupCourseListed(table, code, course)) {
    services::ShowNoticeById(kStrCourseNotListed);
    ambiguous = true;
  }
  if (!ambiguous) return;
  const int chosen = RunElijaCurso(dialog, model::kGroups, group, course);
  // -2 means cancelled and changes nothing, while -1 is a real choice that removes the course.
  // With course 3, an answer of 3 stores nothing and leaves the modified flags alone.
  if (chosen >= -1 && chosen != course) {
    model::SetCourseLink(model::GroupRecord(group), chosen);
    MarkItacaCodeChanged();
  }
}

void StoreItacaRow(WindowHandle dialog, int index) {
  const int mode = ItacaDialog().mode;
  const int element = ItacaDialog().target;
  const std::string_view code = Rows().Code(index);
  model::Record r = model::ElementRecordAt(mode, element);
  // Writes and marks the data changed only when the code differs, so accepting the code an element
  // already has does not make the school look modified.
  if (std::memcmp(r + model::kCodeOffset, code.data(), model::kCodeLength) != 0) {
    std::memcpy(r + model::kCodeOffset, code.data(), model::kCodeLength);
    MarkItacaCodeChanged();
  }
  if (mode == kItacaSubjects) {
    // Turns the row's "no course" into the record's: with 12 courses, link 12 is stored as -1 and
    // link 4 as 4.
    const int course = Rows().Link(index) >= NoCourse() ? -1 : Rows().Link(index);
    if (model::SubjectCourse(r) != course) {
      model::SetCourseLink(r, course);
      MarkItacaCodeChanged();
    }
  }
  // The code is already stored at this point, so cancelling the course question does not take it
  // back.
  if (mode == kItacaGroups) SettleGroupCourse(dialog, element, code);
}

// A session of another day, or of the day but not at the period's times
// while one is, is taken only when the user goes on.
bool SessionRowTaken(int index) {
  if (!RowOfDay(index)) return services::AskContinueById(kStrOtherDay, ' ') == platform::kAnswerYes;
  if (RowHasPeriodTimes(index, true)) return true;
  // If no session of the day has exactly the period's times, there is no better row to point to
  // and the chosen one is taken without asking.
  if (FirstRowWhere([](int i) { return RowOfDay(i) && RowHasPeriodTimes(i, true); }) < 0) return true;
  return services::AskContinueById(kStrOtherTime, ' ') == platform::kAnswerYes;
}

void AcceptItacaRow(WindowHandle dialog) {
  const int index = platform::ListCurrent(RecordBox(dialog));
  // Enter and a double click arrive here too, so the button's state is checked as well as the
  // selection.
  if (index < 0 || !platform::ItemEnabled(dialog, kItacaAccept)) return;
  if (SessionMode()) {
    // Ends with the record number counted from 1, the form a cell holds, and stores nothing
    // itself. Row 2 showing record 7 ends with 8, whatever the sort order, and record 0 gives 1,
    // apart from the -1 of a cancelled dialog.
    if (SessionRowTaken(index)) platform::EndDialog(dialog, Rows().view[static_cast<std::size_t>(index)] + 1);
    return;
  }
  StoreItacaRow(dialog, index);
  // The position is remembered when a code is stored or the element skipped, so the dialog for the
  // next element opens in the same place.
  services::RememberRunPosition(dialog, CodeDialogPosition());
  platform::EndDialog(dialog, 1);
}

std::intptr_t OnItacaScroll(WindowHandle dialog, const Message& m) {
  int& shift = ItacaDialog().shift;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --shift; break;
    case platform::ScrollCode::LineDown: ++shift; break;
    case platform::ScrollCode::PageUp: shift -= kScrollPage; break;
    case platform::ScrollCode::PageDown: shift += kScrollPage; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: shift = m.scrollPosition; break;
    default: break;
  }
  // The steps above may leave the range: a page up from 4 gives -6, which becomes 0. The shift
  // then takes the position returned by the scroll control, so that the rows and the bar agree.
  shift = platform::SetScrollControlPosition(m.control, std::clamp(shift, 0, ItacaRecordLength(ItacaDialog().mode)));
  platform::RedrawList(RecordBox(dialog));
  return 1;
}

std::intptr_t OnItacaCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kRecordList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        const int index = platform::ListCurrent(RecordBox(dialog));
        platform::SetItemText(dialog, kCaretNumber, index >= 0 ? std::to_string(index + 1) : "");
        platform::RedrawList(RecordBox(dialog));
      }
      if (m.notifyCode == platform::notify::kListDoubleClick) AcceptItacaRow(dialog);
      return 1;
    case kOrderCombo:
      if (m.notifyCode == platform::notify::kComboSelChange) ChangeItacaOrder(dialog);
      return 1;
    case kCourseCodes: platform::RedrawList(RecordBox(dialog)); return 1;
    // 1 and 2 are the standard Windows ids for OK and Cancel, which Enter and Escape send.
    case 1:
    case kItacaAccept: AcceptItacaRow(dialog); return 1;
    case kSkip:
      services::RememberRunPosition(dialog, CodeDialogPosition());
      // The same result as for a stored code, so a run through the elements goes on to the next;
      // nothing has been written.
      platform::EndDialog(dialog, 1);
      return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    case kGoSameTimes: GoToSessionRow(dialog, false); return 1;
    case kGoSameDay: GoToSessionRow(dialog, true); return 1;
    case kSearch:
    case services::KeyCommand(platform::key::kF2): SearchItacaRows(dialog); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t ItacaCodeProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateItaca(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureCodeListRow(*m.measureItem);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kRecordList) DrawItacaRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll: return OnItacaScroll(m.window, m);
    case platform::Msg::Command: return OnItacaCommand(m.window, m);
    default: return 0;
  }
}

// Runs the dialog on the caller's rows and returns what it ended with: 1 for an element stored or
// skipped, a record number from 1 in session mode, or -1. Target is an element index or, for
// sessions, a map row.
int RunItacaCodeDialogOn(CodeLookupList& rows, int mode, WindowHandle owner, int target) {
  // Must be set before the dialog runs, because its creation already sorts and reads the rows. The
  // shift starts again at 0 each time.
  ItacaDialog() = {&rows, mode, target, 0};
  const int result = services::RunDialogInModalLevel("CodigoDatItaca", owner, ItacaCodeProcedure);
  // The rows are a local variable of the caller, so the pointer must not outlive this call.
  ItacaDialog().rows = nullptr;
  // A dialog that could not be opened counts as cancelled, so that callers do not take the failure
  // code for a result.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

int ChooseItacaElementCode(WindowHandle owner, int kind, int element) {
  if (!files::CodesActiveFor(files::kItaca) || kind < 0 || kind > model::kTeachers || element < 0 ||
      element >= model::ElementCountOfKind(kind)) {
    return 0;
  }
  CodeLookupList rows;
  if (!ReadItacaCodeRows(kind, rows, owner)) return 0;
  return RunItacaCodeDialogOn(rows, kind, owner, element);
}

int RunItacaSessionCodeDialog(WindowHandle owner, int row) {
  // A copy, because the dialog sorts its rows and the shared sessions must keep their order. The
  // number returned refers to the record and not to the row, so it is valid for the shared list
  // too.
  CodeLookupList rows = ItacaSessions().sessions;
  return RunItacaCodeDialogOn(rows, kItacaSessions, owner, row);
}

}  // namespace interchange
