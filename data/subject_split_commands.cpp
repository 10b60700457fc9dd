// "Copiar niveles de grupos y separar por ellos", "Separar por cursos de
// grupos" and "Copiar cursos a niveles...": the subjects of the data window
// split by the levels or courses of the groups that take their classes, and
// the courses copied to the level names of the window's kind.
#include <algorithm>
#include <string>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_management.h"
#include "files/files.h"
#include "files/timetable_state.h"
#include "model/lists/joined_group_levels.h"
#include "model/lists/subject_splitting.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kUndoLevelSplit = 30;
constexpr int kUndoCourseSplit = 31;
constexpr int kUndoCoursesToLevels = 32;
constexpr int kStrAreYouSure = 3;
constexpr int kStrSplitBlocks = 536;
constexpr int kStrSplitUnits = 537;
constexpr int kStrCoursesToLevels = 4323;
constexpr int kStrLevel62Taken = 4324;
constexpr int kStrAnd = 4326;
constexpr int kStrUnchangedSubjects = 4327;

// The texts of the level split and of the course split.
struct SplitTexts {
  int mixed;        // "Hay grupos ... juntos de distinto nivel en "
  int none;         // "No hay asignaturas de grupos con distinto nivel."
  int withoutTeacher;
};
constexpr SplitTexts kLevelTexts = {4325, 4328, 4329};
constexpr SplitTexts kCourseTexts = {4333, 4334, 4335};

constexpr int kAskStyle = services::kStyleQuestion | services::kStyleSecondDefault;

bool AskContinuing(int id) { return services::AskContinueById(id, ' ') == platform::kAnswerYes; }

// The question on the blocks and units that join groups of several levels
// (courses), which the split leaves as they are; true to go on.
bool AcceptMixedClasses(bool courses, const SplitTexts& texts) {
  const auto first = courses ? model::FirstRecordWithMixedCourses : model::FirstRecordWithMixedLevels;
  const int block = first(model::kJoinedInBlocks);
  const int unit = first(model::kJoinedInUnits);
  if (block == 0 && unit == 0) return true;
  std::string where;
  if (block != 0) where += services::LoadResString(kStrSplitBlocks) + " (" + std::to_string(block) + ")";
  if (block != 0 && unit != 0) where += services::LoadResString(kStrAnd);
  if (unit != 0) where += services::LoadResString(kStrSplitUnits) + " (" + std::to_string(unit) + ")";
  where += services::LoadResString(kStrUnchangedSubjects) + "\n" + services::LoadResString(services::kStrContinue);
  return services::AskYesNoByIdWithText(texts.mixed, kAskStyle, where) == platform::kAnswerYes;
}

bool GroupsAtOldSubjectsLevel() {
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    if (model::Level(model::GroupRecord(g)) == model::kOldSubjectsLevel) return true;
  }
  return false;
}

int SeparateSubjects(bool courses) {
  const SplitTexts& texts = courses ? kCourseTexts : kLevelTexts;
  if (!courses && GroupsAtOldSubjectsLevel()) {
    services::ShowErrorById(kStrLevel62Taken);
    return 0;
  }
  if (!AcceptMixedClasses(courses, texts)) return 0;
  if (model::MarkSubjectsToSplit(courses) == 0 && !AskContinuing(texts.none)) return 0;
  if (model::MarkSplitSubjectsWithoutTeacher() && !AskContinuing(texts.withoutTeacher)) return 0;
  files::SaveTimetableFileAs(W().window);
  model::TakeUndoSnapshot(courses ? kUndoCourseSplit : kUndoLevelSplit, std::max(W().currentElement, 0));
  if (!courses) model::CopyGroupLevelNames();
  const int done = model::SplitMarkedSubjects(courses);
  if (done != 0) ReopenDataWindow();
  return done;
}

// The level name of course i: its five-character abbreviation and its name
// without the trailing blanks.
std::string CourseLevelName(int course) {
  const std::uint8_t* record = files::TimetableFile().courseRecords.data() + static_cast<std::size_t>(course) * model::kCourseRecordSize;
  std::string name(reinterpret_cast<const char*>(record + 12), 32);
  name.erase(name.find_last_not_of(' ') + 1);
  return std::string(reinterpret_cast<const char*>(record + 92), 5) + name;
}

int StoredCourseCount() {
  const auto records = static_cast<int>(files::TimetableFile().courseRecords.size() / model::kCourseRecordSize);
  return std::min(model::CourseCount(), records);
}

}  // namespace

int SeparateSubjectsByGroupLevel() { return SeparateSubjects(false); }
int SeparateSubjectsByGroupCourse() { return SeparateSubjects(true); }

void CopyCoursesToLevels() {
  const int kind = W().kind;
  if (services::AskYesNoById(kStrCoursesToLevels, kAskStyle) != platform::kAnswerYes ||
      services::AskYesNoById(kStrAreYouSure, kAskStyle) != platform::kAnswerYes) {
    return;
  }
  files::SaveTimetableFileAs(W().window);
  model::TakeUndoSnapshot(kUndoCoursesToLevels, std::max(W().currentElement, 0));
  for (int i = 0; i < StoredCourseCount() && i < model::kFictitiousLevel; ++i) {
    if (model::SetLabel(kind * model::kLabelsPerKind + i, CourseLevelName(i), nullptr) == 0) break;
  }
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    const model::Record r = model::ElementRecordAt(kind, e);
    const int course = model::SubjectCourse(r);
    model::SetLevel(r, course >= 0 && course <= model::kFictitiousLevel ? course : model::kFictitiousLevel);
  }
  model::MarkDataModified();
  ReopenDataWindow();
}

}  // namespace data
