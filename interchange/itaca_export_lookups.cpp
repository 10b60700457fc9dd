// The two lookups of an ITACA writer: the code it may write for an element,
// and the session line of a cell of the session map.
#include <algorithm>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "files/session_map.h"
#include "interchange/regional_exports.h"
#include "model/model.h"
#include "model/records/element_record.h"

namespace interchange {
namespace {

constexpr std::size_t kLineCourseOffset = 17;
constexpr std::size_t kLineCourseChars = 10;
constexpr std::size_t kLineCodeOffset = 27;
constexpr char kOccupationLastChar = 'U';  // the code of an occupation ends "OCU"

// The code is copied at its full fixed length, since it is not read as a terminated string;
// trailing spaces stay in the result.
std::string StoredCode(int kind, int element) {
  const std::uint8_t* code = model::Code(model::ElementRecordAt(kind, element));
  return std::string(reinterpret_cast<const char*>(code), model::kCodeLength);
}

bool IsBlankCode(const std::string& text) { return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; }); }

// The line of the subjects table for the subject's code in the course.
std::optional<std::string> SubjectLine(const std::string& code, int course, std::span<const std::uint8_t> lines) {
  const std::string courseCode = files::CourseCode(course).substr(0, kLineCourseChars);
  for (std::size_t at = 0; at + kItacaSubjectLine <= lines.size(); at += kItacaSubjectLine) {
    const auto* line = reinterpret_cast<const char*>(lines.data() + at);
    // Both the 16-character code and the course must agree, because the same subject code can
    // stand on lines of several courses. The size test keeps a short course code from matching on
    // its first characters alone.
    if (std::equal(code.begin(), code.end(), line + kLineCodeOffset) &&
        courseCode.size() == kLineCourseChars && std::equal(courseCode.begin(), courseCode.end(), line + kLineCourseOffset)) {
      return std::string(line, kItacaSubjectLine);
    }
  }
  return std::nullopt;
}

}  // namespace

// What comes back depends on the kind: groups, rooms, teachers and occupations give the bare code,
// while any other subject gives its whole line of the subjects table.
std::optional<std::string> GetItacaExportCode(int kind, const WrongCodeFlags& flags, int element,
                                              std::span<const std::uint8_t> subjectLines) {
  if (kind < model::kSubjects || kind > model::kTeachers || element < 0 || element >= model::ElementCountOfKind(kind)) {
    return std::nullopt;
  }
  // Each element has one flag byte, with bit number kind set when its code is wrong. An element
  // beyond the end of the flags counts as unmarked.
  if (static_cast<std::size_t>(element) < flags.size() && (flags[static_cast<std::size_t>(element)] & (1 << kind)) != 0) {
    return std::nullopt;
  }
  const std::string code = StoredCode(kind, element);
  if (kind != model::kSubjects) return IsBlankCode(code) ? std::nullopt : std::optional<std::string>(code);
  // Tests the last of the fixed 16 characters, so a shorter code padded with spaces is not taken
  // for an occupation. It returns before the course is looked at, since an occupation has none.
  if (code.back() == kOccupationLastChar) return code;
  const int course = model::SubjectCourse(model::SubjectRecord(element));
  if (course < 0 || course >= model::CourseCount()) return std::nullopt;
  return SubjectLine(code, course, subjectLines);
}

// The result is a view into sessionLines, so it is valid only as long as the caller's buffer.
std::optional<std::span<const std::uint8_t>> GetCellSessionRecord(int group, int day, int period,
                                                                  std::span<const std::uint8_t> sessionLines) {
  if (!files::SessionMapComplete() || day < 0 || day >= model::DayCount() || period < 0 || period >= model::PeriodsPerDay()) {
    return std::nullopt;
  }
  const int groups = model::ElementCountOfKind(model::kGroups);
  // Any group out of range reads the common row, which follows the last group.
  const int row = group < 0 || group >= groups ? groups : group;
  const int value = files::SessionMapCell(row, day, period);
  // Cells count lines from 1. With 5 lines, value 5 gives the line at 4 x kItacaSessionLine and 6
  // is refused; a negative value turns into a huge unsigned number and is refused too.
  if (value == 0 || static_cast<std::size_t>(value) > sessionLines.size() / kItacaSessionLine) return std::nullopt;
  return sessionLines.subspan(static_cast<std::size_t>(value - 1) * kItacaSessionLine, kItacaSessionLine);
}

}  // namespace interchange
