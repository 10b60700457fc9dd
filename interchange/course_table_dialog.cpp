// "Cursos": the course table edited in sixteen rows (number, abbreviation,
// name and code; control 256 x column + row), with insertion, deletion and
// appending of courses. Insertions and deletions move the course links of
// subjects and groups at once, so after one the dialog can no longer be
// cancelled; other changes are undone as a whole when the user abandons them.
#include <algorithm>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "files/timetable_state.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/label_print.h"
#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"
#include "ui/wheel_scrolling.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kCourseRows = 16;
constexpr int kCourseNumberColumn = 1;
constexpr int kCourseAbbreviationColumn = 2;
constexpr int kCourseNameColumn = 3;
constexpr int kCourseCodeColumn = 4;
constexpr int kCourseCodeButtonColumn = 5;
constexpr int kFirstRowControl = 256;
constexpr int kCourseScroll = 112;
constexpr int kDeleteCourse = 110;
constexpr int kAppendCourse = 111;
constexpr int kInsertCourse = 109;
constexpr int kPrintCourses = 103;
constexpr int kAcceptCourses = 101;
constexpr int kCancelCourses = 102;
constexpr int kCoursesHelpTopic = 31084;
// One less than the sixteen rows, so a page step keeps one course in view as a point of reference.
constexpr int kCoursePage = 15;
constexpr int kStrTooManyCourses = 172;      // "Demasiados elementos"
constexpr int kStrInsertAt = 405;            // "Número de curso que tendrá el curso insertado"
constexpr int kStrDeleteNumber = 401;        // "Número de curso que desea borrar"
// The kind returned by ShiftCourseLinks is added to this id, so the messages must stand in the
// order of the kind numbers.
constexpr int kStrUsedBySubjects = 402;      // 403: by groups
constexpr int kStrAbandonChanges = 6;        // "¿Abandonar los cambios?"
constexpr int kCourseModifiedBits = 0x3FB;

// Offset and width of the fields of the edit columns.
struct CourseField {
  int offset;
  int width;
};
// The three fields fill a 100-byte record: code in bytes 0 to 11, name in 12 to 91, abbreviation
// in 92 to 99. The entries must follow the order of the edit columns, as FieldOfColumn indexes
// them by column.
constexpr CourseField kCourseFields[] = {{92, 8}, {12, 80}, {0, 12}};  // abbreviation, name, code

// firstVisible is the course shown in the top row and current the one last edited or given a code,
// both zero-based. structureChanged records that course links have been moved, which rules out
// cancelling and restoring.
struct CourseTableState {
  int firstVisible = 0;
  int current = 0;
  bool structureChanged = false;
};
CourseTableState& CourseTable() {
  static CourseTableState state;
  return state;
}

// Column 3, row 5 is control 773, and dividing 773 by 256 gives back 3 with remainder 5. Column
// numbers start at 1, so row controls begin at 256, above the ids of the buttons and the scroll
// bar.
int CourseControl(int column, int row) { return kFirstRowControl * column + row; }
int ColumnOfControl(int id) { return id / kFirstRowControl; }
int RowOfControl(int id) { return id % kFirstRowControl; }
bool IsEditColumn(int column) { return column >= kCourseAbbreviationColumn && column <= kCourseCodeColumn; }
// Valid for the edit columns 2 to 4; another column would index outside the table, so callers test
// IsEditColumn or loop over those columns.
const CourseField& FieldOfColumn(int column) { return kCourseFields[column - kCourseAbbreviationColumn]; }

void RefreshCourseControls(WindowHandle dialog) {
  CourseTableState& s = CourseTable();
  const int count = files::CourseRecordCount();
  platform::EnableItem(dialog, kDeleteCourse, count > 0);
  platform::EnableItem(dialog, kInsertCourse, count > 0);
  const WindowHandle bar = platform::DialogItem(dialog, kCourseScroll);
  if (count <= kCourseRows) {
    s.firstVisible = 0;
    platform::SetScrollControl(bar, 0, 0, 1, 0);
    platform::SetWindowEnabled(bar, false);
  } else {
    // A deletion can leave the window beyond the end. With 20 courses the highest first row is 4,
    // so a firstVisible of 5 left from 21 courses is brought back to 4.
    s.firstVisible = std::clamp(s.firstVisible, 0, count - kCourseRows);
    platform::SetScrollControl(bar, 0, count - kCourseRows, 1, s.firstVisible);
    platform::SetWindowEnabled(bar, true);
  }
  const bool codesOffered = files::SenecaCodesActive();
  for (int row = 0; row < kCourseRows; ++row) {
    const bool used = row < count;
    for (int column = kCourseNumberColumn; column <= kCourseCodeButtonColumn; ++column) {
      // Rows past the last course are disabled in every column; the code button also needs active
      // Séneca codes, which are what ChooseCourseCode works with.
      platform::EnableItem(dialog, CourseControl(column, row), used && (column != kCourseCodeButtonColumn || codesOffered));
    }
  }
}

std::string CourseFieldText(int course, int column) {
  const std::uint8_t* record = files::CourseRecordData(course);
  // Rows below the last course have no record and show as empty.
  if (record == nullptr) return {};
  const CourseField& field = FieldOfColumn(column);
  std::string text(reinterpret_cast<const char*>(record + field.offset), static_cast<std::size_t>(field.width));
  // Fields are padded with blanks. For an entirely blank field the search gives npos, and adding 1
  // wraps it to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void FillCourseRows(WindowHandle dialog) {
  const int count = files::CourseRecordCount();
  for (int row = 0; row < kCourseRows; ++row) {
    const int course = CourseTable().firstVisible + row;
    platform::SetItemText(dialog, CourseControl(kCourseNumberColumn, row), course < count ? std::to_string(course + 1) : "");
    for (int column = kCourseAbbreviationColumn; column <= kCourseCodeColumn; ++column) {
      // The limit equals the field's width in bytes because code page 1252 uses one byte per
      // character.
      platform::SetEditLimit(platform::DialogItem(dialog, CourseControl(column, row)), FieldOfColumn(column).width);
      platform::SetItemText(dialog, CourseControl(column, row), platform::Utf8From1252(CourseFieldText(course, column)));
    }
  }
}

void RefreshCourseRows(WindowHandle dialog) {
  // The controls come first because that step corrects firstVisible, from which the rows are then
  // filled.
  RefreshCourseControls(dialog);
  FillCourseRows(dialog);
}

// The typed text over the field's start, the rest blank.
void StoreCourseField(WindowHandle dialog, int id) {
  // The control tells just the row on screen: with firstVisible at 4, row 3 edits course 7. The
  // value is read now, so a field must be stored before the rows scroll under it.
  const int course = CourseTable().firstVisible + RowOfControl(id);
  std::uint8_t* record = files::CourseRecordData(course);
  if (record == nullptr) return;
  const CourseField& field = FieldOfColumn(ColumnOfControl(id));
  const std::string typed = platform::Cp1252FromUtf8(platform::ItemText(dialog, id));
  // Blanking first removes the tail of a longer old text: typing "AB" over "ABCDEF" would
  // otherwise leave "CDEF" behind. No terminator is written, as the next field follows directly.
  std::fill_n(record + field.offset, field.width, ' ');
  std::copy_n(typed.begin(), std::min<std::size_t>(typed.size(), static_cast<std::size_t>(field.width)), record + field.offset);
  CourseTable().current = course;
}

// Asks for a course number from 1 to the count, proposing the one after
// the current course; the course's index, or -1.
int AskCourseNumber(WindowHandle dialog, int question) {
  const int count = files::CourseRecordCount();
  // Deletions may have left the current course past the end. The inner max keeps the upper bound
  // from falling below 0 with an empty table, which std::clamp does not allow.
  CourseTable().current = std::clamp(CourseTable().current, 0, std::max(count - 1, 0));
  services::NumberDialogBounds() = {1, count};
  // Users see numbers from 1, the code uses indexes from 0: a current index of 6 proposes 7, and
  // an answer of 7 comes back as 6. An answer outside the bounds becomes -1, which callers take as
  // no choice.
  const int number = services::AskNumberBetween(dialog, CourseTable().current + 1, question);
  return number >= 1 && number <= count ? number - 1 : -1;
}

// Called once records and links have both moved. Disabling the button is not enough by itself: the
// flag also stops Escape in CancelCourses and keeps EditCourses from offering to restore records
// that the links no longer match.
void StructureChanged(WindowHandle dialog) {
  RefreshCourseRows(dialog);
  platform::EnableItem(dialog, kCancelCourses, false);
  CourseTable().structureChanged = true;
}

void InsertCourse(WindowHandle dialog) {
  if (files::CourseRecordCount() >= files::kMaxCourses) {
    services::ShowErrorById(kStrTooManyCourses);
    return;
  }
  const int at = AskCourseNumber(dialog, kStrInsertAt);
  // Links move after the insertion has succeeded; a refused insertion leaves them pointing at the
  // right courses.
  if (at < 0 || files::InsertBlankCourse(at) < 0) return;
  // Inserting at index 3 turns links to 3 into 4 and 4 into 5, while links to 0, 1 and 2 stay.
  ShiftCourseLinks(at, 1);
  StructureChanged(dialog);
}

void DeleteCourse(WindowHandle dialog) {
  const int at = AskCourseNumber(dialog, kStrDeleteNumber);
  if (at < 0) return;
  // A shift of 0 moves nothing and just looks for a user of the course. It must come before the
  // real shift, which would turn a link to the deleted course into one to its predecessor.
  const int user = ShiftCourseLinks(at, 0);
  if (user >= 0) {
    services::ShowErrorById(kStrUsedBySubjects + user);
    return;
  }
  // No link equals the index any more, so this moves just those above it: after deleting course 5,
  // a link to 6 becomes 5 and still means the same course.
  ShiftCourseLinks(at, -1);
  files::RemoveCourse(at);
  StructureChanged(dialog);
}

void AppendCourse(WindowHandle dialog) {
  if (files::CourseRecordCount() >= files::kMaxCourses) {
    services::ShowErrorById(kStrTooManyCourses);
    return;
  }
  // A course added at the end changes no existing index, so links need no shift and
  // StructureChanged is not called: the dialog can still be cancelled and the addition undone.
  if (files::InsertBlankCourse(files::CourseRecordCount()) >= 0) RefreshCourseRows(dialog);
}

void ChooseCourseCode(WindowHandle dialog, int row) {
  const int course = CourseTable().firstVisible + row;
  if (course >= files::CourseRecordCount() || !files::SenecaCodesActive()) return;
  CourseTable().current = course;
  RunCourseCodeDialog(services::ShellState().workWindow, course);
  // The code dialog may have set its own help topic, so this dialog's topic is put back once it
  // returns.
  services::ShellState().helpContextId = kCoursesHelpTopic;
  // The code dialog works on the record itself, so the edit control is filled again from it;
  // otherwise leaving that field would store the old text over the new code.
  platform::SetItemText(dialog, CourseControl(kCourseCodeColumn, row), platform::Utf8From1252(CourseFieldText(course, kCourseCodeColumn)));
}

void ScrollCourseRows(WindowHandle dialog, int firstVisible) {
  const int count = files::CourseRecordCount();
  if (count <= kCourseRows) return;
  firstVisible = std::clamp(firstVisible, 0, count - kCourseRows);
  // The thumb is placed before the test for an unchanged row, so a position beyond the range is
  // corrected on the bar even when the rows need no refill.
  platform::SetScrollControlPosition(platform::DialogItem(dialog, kCourseScroll), firstVisible);
  if (firstVisible == CourseTable().firstVisible) return;
  CourseTable().firstVisible = firstVisible;
  FillCourseRows(dialog);
}

std::intptr_t OnCourseScroll(WindowHandle dialog, const Message& m) {
  const int first = CourseTable().firstVisible;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: ScrollCourseRows(dialog, first - 1); break;
    case platform::ScrollCode::LineDown: ScrollCourseRows(dialog, first + 1); break;
    case platform::ScrollCode::PageUp: ScrollCourseRows(dialog, first - kCoursePage); break;
    case platform::ScrollCode::PageDown: ScrollCourseRows(dialog, first + kCoursePage); break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: ScrollCourseRows(dialog, m.scrollPosition); break;
    default: break;
  }
  return 1;
}

std::intptr_t OnCourseWheel(WindowHandle dialog, const Message& m) {
  const int count = files::CourseRecordCount();
  if (count <= kCourseRows) return 1;
  ScrollCourseRows(dialog, ui::ScrollCtlByWheel(m.wheelDelta, platform::DialogItem(dialog, kCourseScroll), count - kCourseRows));
  return 1;
}

// Enter does not close the dialog from a row: it moves to the next control, which makes the field
// left behind store its text. On the accept or cancel button it acts as that button.
void EnterInCourses(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  // The focus may lie in a window inside a control, in which case its parent is the control whose
  // id counts.
  const WindowHandle control = platform::ParentOf(focus) == dialog ? focus : platform::ParentOf(focus);
  const int id = platform::WindowId(control);
  if (id >= kFirstRowControl) {
    platform::GiveFocus(platform::NextTabItem(dialog, control));
  } else if (id == kCancelCourses) {
    platform::EndDialog(dialog, -1);
  } else if (id == kAcceptCourses) {
    platform::EndDialog(dialog, 1);
  }
}

void CancelCourses(WindowHandle dialog) {
  // Escape still sends this command when the cancel button is disabled, so the flag has to be
  // tested here too.
  if (!CourseTable().structureChanged) platform::EndDialog(dialog, -1);
}

std::intptr_t OnRowNotice(WindowHandle dialog, const Message& m) {
  const int column = ColumnOfControl(m.commandId);
  if (column == kCourseCodeButtonColumn && m.notifyCode == platform::notify::kClicked) {
    ChooseCourseCode(dialog, RowOfControl(m.commandId));
  } else if (IsEditColumn(column) && m.notifyCode == platform::notify::kEditSetFocus) {
    platform::SelectAllEditText(m.control);
  } else if (IsEditColumn(column) && m.notifyCode == platform::notify::kEditKillFocus && !services::MessageBoxUp()) {
    StoreCourseField(dialog, m.commandId);
  }
  return 1;
}

std::intptr_t OnCoursesCommand(WindowHandle dialog, const Message& m) {
  // The range runs from 256 up to, but not including, 1536, which covers columns 1 to 5. Smaller
  // ids are buttons and are handled below.
  if (m.commandId >= kFirstRowControl && m.commandId < kFirstRowControl * (kCourseCodeButtonColumn + 1)) return OnRowNotice(dialog, m);
  switch (m.commandId) {
    case 1: EnterInCourses(dialog); return 1;
    case kAcceptCourses: platform::EndDialog(dialog, 1); return 1;
    case 2:
    case kCancelCourses: CancelCourses(dialog); return 1;
    case kPrintCourses: print::PrintCourses(dialog); return 1;
    case kInsertCourse: InsertCourse(dialog); return 1;
    case kDeleteCourse: DeleteCourse(dialog); return 1;
    case kAppendCourse: AppendCourse(dialog); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t OnCreateCourses(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kCoursesHelpTopic;
  CourseTable().firstVisible = 0;
  RefreshCourseRows(dialog);
  CourseTable().current = 0;
  return 1;
}

std::intptr_t CoursesProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateCourses(m.window);
    case platform::Msg::Command: return OnCoursesCommand(m.window, m);
    case platform::Msg::VScroll: return OnCourseScroll(m.window, m);
    case platform::Msg::MouseWheel: return OnCourseWheel(m.window, m);
    default: return 0;
  }
}

// Records and count are put back together, because the count in the header tells how many records
// of the table are in use.
void RestoreCourses(const std::vector<std::uint8_t>& records, int count) {
  files::TimetableFile().courseRecords = records;
  services::WriteI32(model::Model().header.data() + model::kCourseCountOffset, count);
}

}  // namespace

// With a delta of 0 it changes nothing and returns the first kind, subjects before groups, that
// has an element linked to the course, or -1. Otherwise it adds the delta to links at or above the
// course and returns -1. A negative link lies below every course index and so stays as it is.
int ShiftCourseLinks(int course, int delta) {
  for (int kind : {model::kSubjects, model::kGroups}) {
    for (int element = 0; element < model::ElementCountOfKind(kind); ++element) {
      const model::Record r = model::ElementRecordAt(kind, element);
      const int link = model::SubjectCourse(r);
      if (delta == 0 && link == course) return kind;
      if (delta != 0 && link >= course) model::SetCourseLink(r, link + delta);
    }
  }
  return -1;
}

int EditCourses() {
  // The copy holds just the records in use, at 100 bytes each: 12 courses take 1200 bytes. It
  // serves both to detect changes and to undo them.
  const int countBefore = files::CourseRecordCount();
  const std::vector<std::uint8_t> before(files::TimetableFile().courseRecords.begin(),
                                         files::TimetableFile().courseRecords.begin() + countBefore * 100);
  CourseTable() = {};
  const int result = services::RunDialogInModalLevel("CursosDatos", services::ShellState().workWindow, CoursesProcedure);
  const auto changed = [&] {
    const std::vector<std::uint8_t>& now = files::TimetableFile().courseRecords;
    // The count is compared first, so the bytes are compared when both tables have the same number
    // of records in use.
    return files::CourseRecordCount() != countBefore || !std::equal(before.begin(), before.end(), now.begin());
  };
  // The question appears when the dialog ended without accepting, no links were moved and
  // something differs. Answering no keeps the edits, which are then marked as modified just as if
  // they had been accepted.
  if (!CourseTable().structureChanged && result != 1 && changed() &&
      services::AskYesNoById(kStrAbandonChanges, services::kStyleExclamation | services::kStyleSecondDefault) == platform::kAnswerYes) {
    RestoreCourses(before, countBefore);
  }
  // Tested again because a restore makes the table equal to the copy. The result is then 0 and the
  // timetable is not marked as modified.
  if (!changed()) return 0;
  model::Model().modifiedFlags |= kCourseModifiedBits;
  return 1;
}

}  // namespace interchange
