// The reader of a timetable exported by ITACA: first every class session
// (horario_grupo), then every occupation of a teacher (horario_ocupacion),
// each becoming a unit placed when its day and times name a period. It
// makes no element: codes are matched against the beginnings of the
// element codes that the ITACA import stored.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/course_records.h"
#include "files/xml_scanner.h"
#include "interchange/general_export_link.h"
#include "interchange/interchange.h"
#include "interchange/timetable_sessions.h"
#include "model/model.h"
#include "services/byte_fields.h"

namespace interchange {
namespace {

constexpr int kGroupSessionTag = 10850;  // plantilla ... idioma
// One more than GroupSessionValue names: the twelfth value, idioma, is located with the others but
// not used.
constexpr int kGroupSessionValues = 12;
constexpr int kTrimmedGroupValues = 11;  // idioma keeps its blanks
constexpr int kOccupationSessionTag = 10864;    // plantilla ... ocupacion
constexpr int kOccupationValues = 8;
constexpr int kSessionCodeWidth = model::kCodeLength;

// These are indexes into starts_ and lengths_, so their order must stay the one in which
// FindXmlElement fills the arrays for this tag.
enum GroupSessionValue { kPlantilla, kDay, kOrder, kFrom, kTo, kGroup, kTeaching, kCourse, kContent, kTeacher, kRoom };
enum OccupationValue { kOccPlantilla, kOccDay, kOccOrder, kOccFrom, kOccTo, kOccTeacher, kOccTeaching, kOccupation };

// Reads the text in two passes, resolving each element's codes to indexes and handing them to
// Append. The text is borrowed, not copied, and must outlive the reader. Each element found
// overwrites the positions of the one before, so its values have to be used before the next
// search.
class ItacaTimetableReader {
 public:
  ItacaTimetableReader(const std::uint8_t* text, std::size_t n) : text_(text), n_(n) {}
  void Run();
  int SkippedSessions() const { return skipped_; }
  bool Cancelled() const { return cancelled_; }

 private:
  std::string_view Value(int i) const {
    return {reinterpret_cast<const char*>(text_ + starts_[static_cast<std::size_t>(i)]), lengths_[static_cast<std::size_t>(i)]};
  }
  // Both passes return true at the end of the text and false when the reading has to stop.
  bool ReadGroupSessions();
  bool ReadOccupations();
  // The teacher of docente: 0 when empty or, after Yes, not found.
  bool Teacher(std::string_view code, int& teacher) const;
  // Gives day * 256 + period, or kUnplacedSession when no period fits.
  int Header(std::string_view day, std::string_view from, std::string_view to) const;
  int PlantillaGroup(std::string_view plantilla) const;
  bool Subject(std::string_view content, std::string_view course, int& subject) const;
  bool OccupationSubject(std::string_view occupation, std::string_view teaching, int& subject) const;
  // The unit of a session; false when the reading ends.
  bool Append(int header, int room, int subject, int teacher, int group, int plantillaGroup);
  // The question on a code not found; No ends the reading as the user's.
  bool AskContinue(int kind, std::string_view code) const;

  const std::uint8_t* text_;
  std::size_t n_;
  // Shared by both passes and sized for the longer element, 12 values against the 8 of an
  // occupation.
  std::array<std::size_t, kGroupSessionValues> starts_{};
  std::array<std::size_t, kGroupSessionValues> lengths_{};
  int skipped_ = 0;
  // Mutable because the lookups are const, yet a No to their question has to be recorded through
  // AskContinue.
  mutable bool cancelled_ = false;
};

void ItacaTimetableReader::Run() {
  // Occupations are read only when the class sessions came to their end, so a No in the first pass
  // also prevents the second.
  if (ReadGroupSessions()) ReadOccupations();
}

bool ItacaTimetableReader::ReadGroupSessions() {
  for (std::size_t position = 0;;) {
    // The returned position is where the next search begins; one at or beyond n_ means there are
    // no more elements.
    position = files::FindXmlElement(text_, position, n_, kGroupSessionTag, kGroupSessionValues, starts_.data(), lengths_.data());
    if (position >= n_) return true;
    // Trimming comes before the tests for empty values, so a code made only of blanks counts as
    // absent and raises no question. The text is not altered, just the lengths.
    files::TrimValueLengths(text_, starts_.data(), kTrimmedGroupValues, lengths_.data());
    int teacher = 0;
    if (!Teacher(Value(kTeacher), teacher)) return false;
    const int header = Header(Value(kDay), Value(kFrom), Value(kTo));
    int room = 0;
    if (const std::string_view aula = Value(kRoom); !aula.empty()) {
      // The search starts at 1 because room 0 stands for no room. After a Yes to the question, the
      // negative result is turned back into 0.
      room = FindElementByCode(model::kRooms, 1, [&](const std::uint8_t* c) { return CodeBeginsWith(c, kSessionCodeWidth, aula); });
      if (room < 0) {
        if (!AskContinue(model::kRooms, aula)) return false;
        room = 0;
      }
    }
    int group = -1;
    if (const std::string_view grupo = Value(kGroup); !grupo.empty()) {
      // Group 0 is a real group, so the search starts at 0 and -1 means none. After a Yes the -1
      // stays, and Append leaves the group out.
      group = FindElementByCode(model::kGroups, 0, [&](const std::uint8_t* c) { return CodeBeginsWith(c, kSessionCodeWidth, grupo); });
      if (group < 0 && !AskContinue(model::kGroups, grupo)) return false;
    }
    // A plantilla that matches no group is passed on as -1 without asking the user.
    const int plantillaGroup = PlantillaGroup(Value(kPlantilla));
    int subject = -1;
    if (!Subject(Value(kContent), Value(kCourse), subject)) return false;
    if (!Append(header, room, subject, teacher, group, plantillaGroup)) return false;
  }
}

bool ItacaTimetableReader::ReadOccupations() {
  for (std::size_t position = 0;;) {
    position = files::FindXmlElement(text_, position, n_, kOccupationSessionTag, kOccupationValues, starts_.data(), lengths_.data());
    if (position >= n_) return true;
    files::TrimValueLengths(text_, starts_.data(), kOccupationValues, lengths_.data());
    int teacher = 0;
    if (!Teacher(Value(kOccTeacher), teacher)) return false;
    const int header = Header(Value(kOccDay), Value(kOccFrom), Value(kOccTo));
    int subject = -1;
    if (!OccupationSubject(Value(kOccupation), Value(kOccTeaching), subject)) return false;
    // An occupation names no room and no group of its own, hence 0 and -1; a group can come only
    // from its plantilla.
    if (!Append(header, 0, subject, teacher, -1, PlantillaGroup(Value(kOccPlantilla)))) return false;
  }
}

bool ItacaTimetableReader::AskContinue(int kind, std::string_view code) const {
  if (AskContinueMissingCode(kind, code)) return true;
  // Set only on a No, which tells the user's stop apart from a false returned by
  // AppendSessionUnit.
  cancelled_ = true;
  return false;
}

bool ItacaTimetableReader::Teacher(std::string_view code, int& teacher) const {
  // Set before any return, so an absent or unknown code leaves the default teacher.
  teacher = 0;
  if (code.empty()) return true;
  // The default teacher 0 is never compared.
  const int found = FindElementByCode(model::kTeachers, 1, [&](const std::uint8_t* c) { return CodeBeginsWith(c, kSessionCodeWidth, code); });
  if (found >= 0) {
    teacher = found;
    return true;
  }
  return AskContinue(model::kTeachers, code);
}

int ItacaTimetableReader::Header(std::string_view day, std::string_view from, std::string_view to) const {
  const std::array<char, 7>& letters = DayLetters();
  const auto letter = day.empty() ? letters.end() : std::find(letters.begin(), letters.end(), day[0]);
  // An empty day or an unknown letter counts as day 0. A known letter gives its position, which
  // the next test compares with the timetable's number of days: with 5 days, position 5 is not
  // placed.
  const int d = letter == letters.end() ? 0 : static_cast<int>(letter - letters.begin());
  // A letter beyond the days of the week places nothing.
  if (d >= model::DayCount()) return kUnplacedSession;
  const int start = files::ParseTimeText(reinterpret_cast<const std::uint8_t*>(from.data()));
  const int end = files::ParseTimeText(reinterpret_cast<const std::uint8_t*>(to.data()));
  // A time that gives a negative value, or an end not later than the start, leaves the session
  // unplaced.
  if (start < 0 || end < 0 || start >= end) return kUnplacedSession;
  const std::uint8_t* parameters = model::Parameters();
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    // Start and end must both equal those of one period. With periods 09:00-09:55 and 09:55-10:50,
    // a session from 09:00 to 10:50 matches neither and stays unplaced.
    if (services::ReadI16(parameters + model::kPeriodStartOffset + 2 * p) == start &&
        services::ReadI16(parameters + model::kPeriodEndOffset + 2 * p) == end) {
      // The day goes above the low byte and the period into it: day 2, period 3 gives 2 * 256 + 3
      // = 515.
      return d * 256 + p;
    }
  }
  return kUnplacedSession;
}

int ItacaTimetableReader::PlantillaGroup(std::string_view plantilla) const {
  if (plantilla.empty()) return -1;
  // The ITACA import names the group of each plantilla after its code.
  for (int g = model::ElementCountOfKind(model::kGroups) - 1; g >= 0; --g) {
    // The search runs from the last group down, so when several names begin with the code, the
    // group with the highest index is taken.
    if (CodeBeginsWith(model::ElementRecordAt(model::kGroups, g) + model::kNameOffset, model::kNameLength, plantilla)) return g;
  }
  return -1;
}

bool ItacaTimetableReader::Subject(std::string_view content, std::string_view course, int& subject) const {
  subject = -1;
  if (!content.empty()) {
    const int courses = files::CourseRecordCount();
    subject = FindElementByCode(model::kSubjects, 0, [&](const std::uint8_t* c) {
      if (!CodeBeginsWith(c, kSessionCodeWidth, content)) return false;
      // The search hands over a pointer to the code field; stepping back by kCodeOffset reaches
      // the start of the subject's record, which SubjectCourse is given.
      const int link = model::SubjectCourse(c - model::kCodeOffset);
      // A subject without a valid course is passed over even if its code fits, and this holds for
      // an empty course value too.
      if (link < 0 || link >= courses) return false;
      // The course tells apart subjects of different courses whose codes begin alike; without one,
      // the first subject with a valid course is taken.
      return course.empty() || CodeBeginsWith(files::CourseRecordData(link), 12, course);
    });
    if (subject < 0 && !AskContinue(model::kSubjects, content)) return false;
  }
  // An absent or unknown content falls back to the last subject. With no subjects at all this
  // gives 0 - 1 = -1, which Append counts as skipped.
  if (subject < 0) subject = model::ElementCountOfKind(model::kSubjects) - 1;
  return true;
}

bool ItacaTimetableReader::OccupationSubject(std::string_view occupation, std::string_view teaching, int& subject) const {
  subject = -1;
  if (!occupation.empty()) {
    // The code the ITACA import gives an occupation: its first ten
    // characters, a blank, two of the teaching, "OCU".
    std::string code(kSessionCodeWidth, ' ');
    // Each replacement is as long as what it replaces, so the code keeps its width and shorter
    // values keep their blanks. Occupation "REFUERZOPATIO" with teaching "28" gives "REFUERZOPA
    // 28OCU", followed by blanks up to the width.
    code.replace(0, std::min<std::size_t>(occupation.size(), 10), occupation.substr(0, 10));
    code.replace(11, std::min<std::size_t>(teaching.size(), 2), teaching.substr(0, 2));
    code.replace(13, 3, "OCU");
    // The whole field must be equal here, blanks included, unlike the other lookups, which compare
    // only the beginning.
    subject = FindElementByCode(model::kSubjects, 0, [&](const std::uint8_t* c) { return std::string_view(reinterpret_cast<const char*>(c), kSessionCodeWidth) == code; });
    // The question shows the occupation as the text has it, not the code built from it.
    if (subject < 0 && !AskContinue(model::kSubjects, occupation)) return false;
  }
  if (subject < 0) subject = model::ElementCountOfKind(model::kSubjects) - 1;
  return true;
}

bool ItacaTimetableReader::Append(int header, int room, int subject, int teacher, int group, int plantillaGroup) {
  // Without subjects there is no last subject to fall back on.
  if (subject < 0) {
    // A skipped session is no failure: true lets the reading go on, and the total is reported once
    // at the end.
    ++skipped_;
    return true;
  }
  std::array<int, 2> groups{};
  // Only groups that were found are counted, so the unit gets none, one or two, the session's own
  // group before the plantilla's.
  std::size_t count = 0;
  if (group >= 0) groups[count++] = group;
  if (plantillaGroup >= 0) groups[count++] = plantillaGroup;
  return AppendSessionUnit(header, room, subject, teacher, std::span<const int>(groups.data(), count));
}

}  // namespace

TimetableReading ImportItacaTimetable(const std::uint8_t* text, std::size_t n) {
  ItacaTimetableReader reader(text, n);
  reader.Run();
  // The report and the count are given after a cancelled reading too, and units appended before
  // the No are not taken back here.
  ReportSessionsWithoutSubject(reader.SkippedSessions());
  return {reader.Cancelled(), reader.SkippedSessions()};
}

}  // namespace interchange
