// The timetable files of evaluations and of unions: the open timetable is
// taken aside, its units replaced by the sessions (one entry per teacher
// of the session's groups, the subject "EVAL" added for them), written,
// and the open timetable put back whole.
#include "tutorships/evaluation_timetables.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/files.h"
#include "files/timetable_model.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "services/byte_fields.h"
#include "tutorships/common_teachers_table.h"

namespace tutorships {
namespace {

constexpr int kChooseNameOnly = 100;
constexpr char kEvaluationSubject[] = "EVAL";

// The groups of each session: every listed group alone, or every union of
// listed groups once.
std::vector<std::vector<int>> SessionGroups(bool unions) {
  const CommonTeacherTable& t = CommonTeachers();
  std::vector<std::vector<int>> sessions;
  std::vector<std::uint8_t> taken(static_cast<std::size_t>(t.groups), 0);
  for (const int g : t.order) {
    if (!unions) {
      sessions.push_back({g});
      continue;
    }
    if (taken[static_cast<std::size_t>(g)] != 0) continue;
    std::vector<int> members{g};
    for (const int h : t.order) {
      if (h != g && IsUnitedCell(t.CellAt(g, h))) members.push_back(h);
    }
    if (members.size() < 2) continue;
    for (const int m : members) taken[static_cast<std::size_t>(m)] = 1;
    sessions.push_back(members);
  }
  return sessions;
}

// The teachers of the groups' classes, in display order.
std::vector<int> TeachersOf(const std::vector<int>& groups) {
  const CommonTeacherTable& t = CommonTeachers();
  std::vector<int> teachers;
  for (const int g : groups) {
    for (const ClassPair& p : t.pairs[static_cast<std::size_t>(g)]) {
      if (std::find(teachers.begin(), teachers.end(), p.teacher) == teachers.end()) teachers.push_back(p.teacher);
    }
  }
  std::sort(teachers.begin(), teachers.end(), [](int a, int b) {
    return model::OrderPositionOf(model::kTeachers, a) < model::OrderPositionOf(model::kTeachers, b);
  });
  return teachers;
}

// The fictitious subject of the sessions; -1 when it could not be added.
int AddEvaluationSubject() {
  const int subject = model::AppendElementRecord(model::kSubjects);
  if (subject < 0) return subject;
  std::uint8_t* record = model::SubjectRecord(subject);
  std::memcpy(record, kEvaluationSubject, sizeof kEvaluationSubject - 1);
  std::memcpy(record + model::kNameOffset, kEvaluationSubject, sizeof kEvaluationSubject - 1);
  model::SetLevel(record, model::kFictitiousLevel);
  return subject;
}

bool WriteWordsToTable(int slot, const std::vector<int>& words) {
  std::uint8_t* at = model::GrowTable(slot, static_cast<int>(2 * words.size()), 0);
  if (at == nullptr) return false;
  for (const int w : words) {
    services::WriteU16(at, static_cast<std::uint16_t>(w));
    at += 2;
  }
  return true;
}

// The units of the model replaced by the sessions; false when a table
// could not grow.
bool ReplaceUnitsBySessions(const std::vector<std::vector<int>>& sessions, int subject) {
  std::vector<int> units;
  std::vector<int> relations;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    units.push_back(model::kNotPlaced);
    for (const int teacher : TeachersOf(sessions[i])) {
      units.insert(units.end(), {0, subject, teacher});
      units.insert(units.end(), sessions[i].begin(), sessions[i].end());
      units.push_back(model::kEndWord);
    }
    units.push_back(model::kEndWord);
    relations.insert(relations.end(), {0, static_cast<int>(i + 1)});
  }
  units.push_back(model::kEndWord);
  if (relations.empty()) relations.push_back(model::kEndWord);
  if (!WriteWordsToTable(model::kUnitTable, units) || !WriteWordsToTable(model::kUnitRelationTable, relations)) return false;
  model::SetElementCount(model::kCountUnits, static_cast<int>(sessions.size()));
  return model::RebuildUnitIndex() != nullptr;
}

}  // namespace

int WriteEvaluationTimetableTo(const std::string& path, bool unions) {
  const std::vector<std::vector<int>> sessions = SessionGroups(unions);
  files::TimetableImage original;
  if (!files::CaptureWholeTimetable(original)) return -1;
  const int modified = model::Model().modifiedFlags;
  const int subject = AddEvaluationSubject();
  int written = -1;
  if (subject >= 0 && ReplaceUnitsBySessions(sessions, subject)) {
    written = files::WriteDataFile(files::kKindTimetable, path, files::kWriteNoBackup);
  }
  files::ApplyTimetableImage(std::move(original));
  model::Model().modifiedFlags = modified;
  return written;
}

void WriteEvaluationTimetable(platform::WindowHandle owner, bool unions) {
  std::string name;
  if (files::ChooseDataFileWithName(owner, files::kKindTimetable, kChooseNameOnly, name) != 1 || name.empty()) return;
  WriteEvaluationTimetableTo(name, unions);
}

}  // namespace tutorships
