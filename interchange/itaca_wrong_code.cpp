// The next element whose ITACA code is not in its kind's code table: a
// subject's code with its course, a group's code with a course the groups'
// courses list, a room's or a teacher's code alone.
#include <string>
#include <string_view>
#include <vector>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "interchange/interchange.h"
#include "interchange/itaca_code_rows.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace interchange {
namespace {

constexpr int kNoItacaTables = -2;
constexpr int kStrGroupCoursesDiffer = 5391;
constexpr int kSubjectCurso = 17;
constexpr int kCursoWidth = 10;

enum class CodeCheck { Sound, Wrong, CourseNotListed };

// The course code a subject's row must carry: its course's, or blanks when
// it has none or its code is an occupation's.
std::string SubjectCourseCode(model::ConstRecord r) {
  const int course = model::SubjectCourse(r);
  const bool occupation = r[model::kCodeOffset + model::kCodeLength - 1] == 'U';
  if (course < 0 || course >= files::CourseRecordCount() || occupation) return std::string(kCursoWidth, ' ');
  return files::CourseCode(course).substr(0, kCursoWidth);
}

CodeCheck CheckItacaCode(int kind, int element, const CodeLookupList& rows, const std::vector<GroupCourse>& groupCourses) {
  const model::ConstRecord r = model::ElementRecordAt(kind, element);
  const std::string_view code(reinterpret_cast<const char*>(r + model::kCodeOffset), model::kCodeLength);
  const std::string curso = kind == model::kSubjects ? SubjectCourseCode(r) : std::string();
  bool found = false;
  for (int index = 0; index < rows.Count(); ++index) {
    if (rows.Code(index) != code) continue;
    if (kind == model::kSubjects && ItacaRecord(rows, index).substr(kSubjectCurso, kCursoWidth) != curso) continue;
    found = true;
    break;
  }
  if (!found) return CodeCheck::Wrong;
  if (kind == model::kGroups && !IsGroupCourseListed(groupCourses, code, model::GroupCourse(r))) return CodeCheck::CourseNotListed;
  return CodeCheck::Sound;
}

}  // namespace

int FindElementWithWrongCode(int kind, int after, bool* notice) {
  if (!files::CodesActiveFor(files::kItaca) || kind < 0 || kind > model::kTeachers) return kNoItacaTables;
  CodeLookupList rows;
  if (!ReadItacaCodeRows(kind, rows, platform::kNoWindow)) return kNoItacaTables;
  // A course table that is refused (reported) fails the search as an
  // unreadable code table does.
  const std::optional<std::vector<GroupCourse>> groupCourses =
      kind == model::kGroups ? LoadGroupCourseTable() : std::vector<GroupCourse>{};
  if (!groupCourses) return kNoItacaTables;
  const int count = model::ElementCountOfKind(kind);
  for (int visited = 0; visited < count; ++visited) {
    const int position = ((after < 0 ? -1 : after) + 1 + visited) % count;
    const int element = model::ElementAtOrderPosition(kind, position);
    if (element < 0 || element >= count) continue;
    const std::string_view code(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kCodeOffset), model::kCodeLength);
    if (code.find_first_not_of(' ') == std::string_view::npos) continue;
    const CodeCheck check = CheckItacaCode(kind, element, rows, *groupCourses);
    if (check == CodeCheck::Sound) continue;
    if (check == CodeCheck::CourseNotListed && notice != nullptr) {
      if (*notice) services::ShowNoticeById(kStrGroupCoursesDiffer);
      *notice = false;
      continue;
    }
    return position;
  }
  return -1;
}

}  // namespace interchange
