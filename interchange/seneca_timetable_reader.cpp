// The reader of a timetable exported by Séneca: the file is not parsed as
// XML; its field records are found by the text of their start tag. The
// records of each teacher (X_EMPLEADO) up to the next one form a block whose
// sessions follow one another field by field. Every session becomes a unit,
// placed when its day and period are found; in the add mode the teachers,
// rooms, groups, subjects, courses and periods not found are made.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "files/course_records.h"
#include "files/period_operations.h"
#include "files/seneca_timetable_text.h"
#include "interchange/import_frame.h"
#include "interchange/interchange.h"
#include "interchange/timetable_sessions.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

constexpr int kStrAddMissing = 5333;   // "¿Añadir los elementos cuyo código no se encuentre?"
constexpr int kStrWrongDay = 10040;    // "Día erróneo"
// Shown when a value is longer than its field may be; the import then ends.
constexpr int kStrOverlongValue = 261;
constexpr int kStrKindFull = 172;
constexpr int kElementCodeWidth = model::kCodeLength;  // elements
constexpr int kShortCodeWidth = 12;             // periods, courses, activities
// The place of the short name inside a course's record; a new course gets the first eight
// characters of its code there.
constexpr int kCourseShortNameOffset = 92;
constexpr int kCourseShortNameWidth = 8;
constexpr int kCoursesReserved = 20;

// How reading a part of the file ended.
enum class Step { Go, SkipBlock, EndImport };

// Run walks the teachers' blocks, ReadBlock repeats ReadSession inside one block, and ReadSession
// calls Period, Room, Course, Group and Subject in the order of the fields. They share blockEnd_,
// which bounds each search, and teacher_, which each unit of the block receives. Every step
// answers with a Step, so an ending travels up to Run unchanged, while SkipBlock stops at
// ReadBlock.
class SenecaTimetableReader {
 public:
  SenecaTimetableReader(const std::uint8_t* text, std::size_t n) : text_(text, n) {}
  void Run();
  int SkippedSessions() const { return skipped_; }
  bool Cancelled() const { return cancelled_; }
  // True when the text holds no teacher's block.
  bool Empty() const { return text_.Empty(); }
  // Must be set before Run, since it decides whether a code not found is asked about or made into
  // a new element.
  void SetAdding(bool add) { add_ = add; }

 private:
  std::size_t Find(int field, std::size_t from, std::size_t to) const { return text_.Find(field, from, to); }
  // Tests against the end of the current block, so it holds just for searches that were bounded by
  // blockEnd_.
  bool Found(std::size_t position) const { return position < blockEnd_; }
  std::string_view Value(std::size_t position) const { return text_.Value(position); }
  // The value of the field, which may have at most `longest` characters.
  Step Read(int id, std::size_t from, int longest, std::size_t& position, std::string_view& value) const;
  long Decimal(std::size_t position) const { return text_.Decimal(position); }
  Step ReadBlock(std::size_t start);
  // On entry q is where the search for the next session begins; on Go it has moved to the last
  // field read, the subject or the activity.
  Step ReadSession(std::size_t& q);
  Step Teacher(std::string_view value);
  // Leaves period at the caller's -1 when the code is unknown and nothing may be added; the
  // session is then unplaced rather than lost.
  Step Period(std::size_t position, std::string_view code, int& period);
  Step Room(std::string_view code, int& room);
  Step Course(std::size_t groupPosition, int& course);
  Step Group(std::string_view code, int course, int& group);
  Step Subject(std::size_t& q, std::size_t subjectPosition, std::string_view code, int course, int& subject);
  // A new element with its code, abbreviation and name; -1 when the kind is
  // full (after "Demasiados elementos") or the table cannot grow.
  int NewElementOf(int kind, std::string_view code, std::string_view abbreviation, std::string_view name, int course);
  int NewCourse(std::string_view code);
  void TakePeriodTimes(int period, std::size_t codePosition);
  // The question on a code not found; No ends the reading as the user's.
  bool AskContinue(int kind, std::string_view code);

  files::SenecaTimetableText text_;
  bool add_ = false;
  bool cancelled_ = false;
  // The position of the next teacher's field, or the end of the text for the last teacher; the
  // block stops before it.
  std::size_t blockEnd_ = 0;
  // The index of the block's teacher; it falls back to 0 when the code is unknown and the user
  // chooses to go on.
  int teacher_ = 0;
  int skipped_ = 0;
};

// The position is written even when the field is missing, so callers use it only after Go. A field
// at or beyond the block's end gives SkipBlock, which keeps a session from borrowing fields of the
// next teacher. A value of exactly `longest` characters passes: with a limit of 12, the thirteenth
// character ends the import.
Step SenecaTimetableReader::Read(int id, std::size_t from, int longest, std::size_t& position, std::string_view& value) const {
  position = Find(id, from, blockEnd_);
  if (!Found(position)) return Step::SkipBlock;
  value = Value(position);
  if (value.size() <= static_cast<std::size_t>(longest)) return Step::Go;
  services::ShowErrorById(kStrOverlongValue);
  return Step::EndImport;
}

// This is the one place that sets cancelled_, so an import ended by an error or a full table is
// not reported as cancelled by the user.
bool SenecaTimetableReader::AskContinue(int kind, std::string_view code) {
  if (AskContinueMissingCode(kind, code)) return true;
  cancelled_ = true;
  return false;
}

// The search from p has to give the next teacher's field and not the one at p, or the loop would
// not advance. After the last teacher it gives the text's size, which closes the block and then
// ends the loop. Units appended before an early return stay in the model.
void SenecaTimetableReader::Run() {
  std::size_t p = Find(files::kSenecaSessionEmployee, 0, text_.Size());
  while (p < text_.Size()) {
    blockEnd_ = Find(files::kSenecaSessionEmployee, p, text_.Size());
    if (ReadBlock(p) == Step::EndImport) return;
    p = blockEnd_;
  }
}

Step SenecaTimetableReader::ReadBlock(std::size_t start) {
  const std::string_view teacher = Value(start);
  if (teacher.size() > static_cast<std::size_t>(kElementCodeWidth)) {
    services::ShowErrorById(kStrOverlongValue);
    return Step::EndImport;
  }
  // The teacher is settled before any session is read because AppendSessionUnit takes teacher_ for
  // each of them.
  if (const Step step = Teacher(teacher); step != Step::Go) return step;
  std::size_t q = start;
  for (;;) {
    const Step step = ReadSession(q);
    // SkipBlock is the normal end of a block too: ReadSession returns it when no further day field
    // lies before blockEnd_. It becomes Go here so that Run passes to the next teacher.
    if (step != Step::Go) return step == Step::SkipBlock ? Step::Go : step;
  }
}

Step SenecaTimetableReader::Teacher(std::string_view code) {
  teacher_ = FindElementByCode(model::kTeachers, 0, [&](const std::uint8_t* c) { return SenecaCodeMatches(c, kElementCodeWidth, code); });
  if (teacher_ >= 0) return Step::Go;
  if (!add_) {
    // The failed search left -1, which is no usable index, so the sessions of an unknown teacher
    // go to element 0 if the user continues.
    teacher_ = 0;
    return AskContinue(model::kTeachers, code) ? Step::Go : Step::EndImport;
  }
  // The count is taken before the element is added: with 12 teachers present the new one is
  // abbreviated "P12". Its code also serves as its name.
  const std::string abbreviation = "P" + std::to_string(model::ElementCountOfKind(model::kTeachers));
  teacher_ = NewElementOf(model::kTeachers, code, abbreviation, code, -1);
  return teacher_ >= 0 ? Step::Go : Step::EndImport;
}

// Each field is sought from the position of the one before, so day, period, room, group and
// subject must follow in that order. A field missing before the block's end gives SkipBlock and
// ends the block; an empty value is a different case, handled field by field.
Step SenecaTimetableReader::ReadSession(std::size_t& q) {
  const std::size_t dayPosition = Find(files::kSenecaSessionDay, q, blockEnd_);
  if (!Found(dayPosition)) return Step::SkipBlock;
  const long d = Decimal(dayPosition);
  const bool dayValid = d >= 1 && d <= model::DayCount();
  // A wrong day is reported but does not stop the session: its other fields are still read and the
  // unit is appended unplaced.
  if (!dayValid) services::ShowErrorById(kStrWrongDay);

  std::size_t position = 0;
  std::string_view value;
  int period = -1;
  if (Step step = Read(files::kSenecaSessionPeriod, dayPosition, kShortCodeWidth, position, value); step != Step::Go) return step;
  if (Step step = Period(position, value, period); step != Step::Go) return step;
  // The day goes in the high byte and the period in the low one, both counted from 0: day 3 with
  // period index 2 gives 2 * 256 + 2 = 514.
  const int header = dayValid && period >= 0 ? static_cast<int>(d - 1) * 256 + period : kUnplacedSession;

  int room = 0;
  if (Step step = Read(files::kSenecaSessionRoom, position, kElementCodeWidth, position, value); step != Step::Go) return step;
  if (Step step = Room(value, room); step != Step::Go) return step;

  int course = -1;
  int group = -1;
  if (Step step = Read(files::kSenecaSessionGroup, position, kElementCodeWidth, position, value); step != Step::Go) return step;
  // An empty group leaves both course and group at -1, and the unit is appended with no groups.
  if (!value.empty()) {
    if (Step step = Course(position, course); step != Step::Go) return step;
    if (Step step = Group(value, course, group); step != Step::Go) return step;
  }

  int subject = -1;
  if (Step step = Read(files::kSenecaSessionSubject, position, kElementCodeWidth, position, value); step != Step::Go) return step;
  // Moved before Subject is called, so that the next session is sought beyond this subject;
  // Subject moves q further when it has to read the activity.
  q = position;
  if (Step step = Subject(q, position, value, course, subject); step != Step::Go) return step;
  // Reached with Go only when subject and activity are both empty. The session is counted and
  // dropped, but a period, room, course or group made for it above remains.
  if (subject < 0) {
    ++skipped_;
    return Step::Go;
  }
  const int groups[] = {group};
  // The span has length 0 without a group, so the -1 in the array is not passed on as an index.
  return AppendSessionUnit(header, room, subject, teacher_, std::span<const int>(groups, group >= 0 ? 1 : 0)) ? Step::Go
                                                                                                             : Step::EndImport;
}

Step SenecaTimetableReader::Period(std::size_t position, std::string_view code, int& period) {
  std::uint8_t* codes = model::Parameters() + model::kPeriodCodesOffset;
  const int periods = model::PeriodsPerDay();
  for (int p = 0; p < periods; ++p) {
    if (SenecaCodeMatches(codes + kShortCodeWidth * p, kShortCodeWidth, code)) {
      period = p;
      return Step::Go;
    }
  }
  // Without adding, period stays -1 and the caller makes the session unplaced; no question is
  // asked, unlike for the other codes.
  if (!add_) return Step::Go;
  // A period whose twelve code characters are all blank is taken first, so a new period is
  // appended only when each one already has a code.
  const std::string_view blank = "            ";
  for (int p = 0; p < periods; ++p) {
    if (std::memcmp(codes + kShortCodeWidth * p, blank.data(), kShortCodeWidth) == 0) {
      period = p;
      break;
    }
  }
  if (period < 0) {
    // One more period adds a cell for every day, so both the number of periods and periods times
    // days must stay within their limits. At a limit the import ends.
    if (periods >= model::kMaxPeriods || (periods + 1) * model::DayCount() > model::kMaxCells) return Step::EndImport;
    if (!files::AppendPeriod()) return Step::SkipBlock;
    period = periods;
    // Taken again after AppendPeriod, so that the write below does not rely on a pointer obtained
    // before the model grew.
    codes = model::Parameters() + model::kPeriodCodesOffset;
  }
  PutElementText(codes + kShortCodeWidth * period, 0, kShortCodeWidth, code);
  // Times are taken only for a period that has just received its code; one matched above keeps the
  // times it had.
  TakePeriodTimes(period, position);
  return Step::Go;
}

// Times are stored as words, two bytes per period. Without a start neither time changes; without
// an end only the start is written.
void SenecaTimetableReader::TakePeriodTimes(int period, std::size_t codePosition) {
  const std::size_t start = Find(files::kSenecaSessionStart, codePosition, blockEnd_);
  if (!Found(start)) return;
  model::SetParameterWord(model::kPeriodStartOffset + 2 * period, static_cast<int>(Decimal(start)));
  const std::size_t end = Find(files::kSenecaSessionEnd, start, blockEnd_);
  if (Found(end)) model::SetParameterWord(model::kPeriodEndOffset + 2 * period, static_cast<int>(Decimal(end)));
}

Step SenecaTimetableReader::Room(std::string_view code, int& room) {
  // An empty room is accepted and leaves the caller's 0.
  if (code.empty()) return Step::Go;
  room = FindElementByCode(model::kRooms, 0, [&](const std::uint8_t* c) { return SenecaCodeMatches(c, kElementCodeWidth, code); });
  if (room >= 0) return Step::Go;
  if (!add_) {
    // Replaces the -1 of the failed search by element 0, the same value an empty room has.
    room = 0;
    return AskContinue(model::kRooms, code) ? Step::Go : Step::EndImport;
  }
  room = NewElementOf(model::kRooms, code, code, code, -1);
  return room >= 0 ? Step::Go : Step::EndImport;
}

Step SenecaTimetableReader::Course(std::size_t groupPosition, int& course) {
  // The course serves to tell apart or to create groups and subjects, which happens only when
  // adding; otherwise it stays -1.
  if (!add_) return Step::Go;
  std::size_t position = 0;
  std::string_view code;
  const Step step = Read(files::kSenecaSessionCourse, groupPosition, kShortCodeWidth, position, code);
  // A missing course field is no obstacle: course stays -1 and the session goes on. An overlong
  // code still ends the import.
  if (step != Step::Go) return step == Step::SkipBlock ? Step::Go : step;
  const int count = files::CourseRecordCount();
  for (int c = 0; c < count; ++c) {
    if (SenecaCodeMatches(files::CourseRecordData(c), kShortCodeWidth, code)) {
      course = c;
      return Step::Go;
    }
  }
  // A course that cannot be made gives -1, and the import continues without a course link instead
  // of ending.
  course = NewCourse(code);
  return Step::Go;
}

int SenecaTimetableReader::NewCourse(std::string_view code) {
  const int count = files::CourseRecordCount();
  if (count >= files::kMaxCourses) return -1;
  // Room is reserved before the blank record is inserted. It goes in at `count`, behind the last
  // course, so the indices already linked from groups and subjects keep their meaning.
  if (!files::ReserveCourses(kCoursesReserved) || files::InsertBlankCourse(count) < 0) {
    services::ShowErrorById(services::kStrNoMemory);
    return -1;
  }
  std::uint8_t* record = files::CourseRecordData(count);
  PutElementText(record, 0, kShortCodeWidth, code);
  PutElementText(record, kCourseShortNameOffset, kCourseShortNameWidth, code.substr(0, kCourseShortNameWidth));
  return count;
}

Step SenecaTimetableReader::Group(std::string_view code, int course, int& group) {
  // When adding, a group with the same code in another course counts as a different one and a new
  // group is made. The test receives a pointer to the code, hence the step back by kCodeOffset to
  // reach the record's start.
  group = FindElementByCode(model::kGroups, 0, [&](const std::uint8_t* c) {
    if (!SenecaCodeMatches(c, kElementCodeWidth, code)) return false;
    return !add_ || model::SubjectCourse(c - model::kCodeOffset) == course;
  });
  if (group >= 0) return Step::Go;
  // Going on gives SkipBlock here, which leaves the rest of this teacher's block unread, not just
  // this session.
  if (!add_) return AskContinue(model::kGroups, code) ? Step::SkipBlock : Step::EndImport;
  group = NewElementOf(model::kGroups, code, code, code, course);
  return group >= 0 ? Step::Go : Step::EndImport;
}

Step SenecaTimetableReader::Subject(std::size_t& q, std::size_t subjectPosition, std::string_view code, int course, int& subject) {
  if (!code.empty()) {
    // A subject given by its own code is matched by the code alone, whatever its course, even when
    // adding.
    subject = FindElementByCode(model::kSubjects, 0, [&](const std::uint8_t* c) { return SenecaCodeMatches(c, kElementCodeWidth, code); });
    if (subject >= 0) return Step::Go;
    if (!add_) return AskContinue(model::kSubjects, code) ? Step::SkipBlock : Step::EndImport;
    subject = NewElementOf(model::kSubjects, code, code, code, course);
    return subject >= 0 ? Step::Go : Step::EndImport;
  }
  std::size_t position = 0;
  std::string_view activity;
  if (Step step = Read(files::kSenecaSessionActivity, subjectPosition, kShortCodeWidth, position, activity); step != Step::Go) return step;
  q = position;
  // A session that names neither a subject nor an activity has no subject.
  if (activity.empty()) return Step::Go;
  const std::size_t k = activity.size();
  subject = FindElementByCode(model::kSubjects, 0, [&](const std::uint8_t* c) {
    // The subject's code must be N or S followed by the whole activity, and a blank must follow a
    // shorter one: activity "107" matches "S107 " but not "S1075". When adding, a known course
    // must agree as well.
    if ((c[0] != 'N' && c[0] != 'S') || std::memcmp(c + 1, activity.data(), k) != 0) return false;
    if (k < static_cast<std::size_t>(kShortCodeWidth) && c[k + 1] != ' ') return false;
    return !add_ || course < 0 || model::SubjectCourse(c - model::kCodeOffset) == course;
  });
  if (subject >= 0) return Step::Go;
  if (!add_) return AskContinue(model::kSubjects, activity) ? Step::SkipBlock : Step::EndImport;
  // The new code has the form the search above accepts, so a later session with this activity
  // finds the subject again.
  subject = NewElementOf(model::kSubjects, "S" + std::string(activity), activity, activity, course);
  return subject >= 0 ? Step::Go : Step::EndImport;
}

int SenecaTimetableReader::NewElementOf(int kind, std::string_view code, std::string_view abbreviation, std::string_view name,
                                        int course) {
  // The limit is tested before anything is reserved, so a full kind is left as it was.
  if (model::ElementCountOfKind(kind) >= model::kElementMaxima[static_cast<std::size_t>(kind)]) {
    services::ShowErrorById(kStrKindFull);
    return -1;
  }
  NewElement element;
  if (!element.Start(kind, ReserveNewElements(kind, 1))) return -1;
  std::uint8_t* record = element.Bytes();
  PutElementText(record, model::kCodeOffset, kElementCodeWidth, code);
  PutElementText(record, model::kAbbreviationOffset, model::kAbbreviationLength, abbreviation.substr(0, model::kAbbreviationLength));
  PutElementText(record, model::kNameOffset, model::kNameLength, name);
  // Only subjects and groups receive the link; callers pass -1 for teachers and rooms, where the
  // course is ignored.
  if (kind == model::kSubjects || kind == model::kGroups) model::SetCourseLink(record, course);
  element.Count();
  return element.Active() ? element.Index() : -1;
}

}  // namespace

// A text without teachers returns at once, with no question asked. Otherwise the answer to one
// question sets the mode: Yes adds what is missing, No reads with the existing elements, and
// Cancel returns before the model is touched.
TimetableReading ImportSenecaTimetable(const std::uint8_t* text, std::size_t n) {
  SenecaTimetableReader reader(text, n);
  if (reader.Empty()) return {};
  const int answer = services::AskYesNoCancelById(kStrAddMissing, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return {true, 0};
  reader.SetAdding(answer == platform::kAnswerYes);
  reader.Run();
  // Done after an early ending too, because units may have been appended before it.
  model::BuildDayTables();
  ReportSessionsWithoutSubject(reader.SkippedSessions());
  return {reader.Cancelled(), reader.SkippedSessions()};
}

}  // namespace interchange
