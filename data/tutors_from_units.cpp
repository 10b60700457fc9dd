// The tutors given by the units: a teacher who teaches the one-hour (tutor
// class) subject to a group becomes that group's tutor.
#include <vector>

#include "data/data_state.h"
#include "data/data_window.h"
#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/lists/unit_entry.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kStrDropCurrentTutorships = 392;  // "¿Quitar a los profesores implicados la actual tutoría de Datos?"

bool ChosenInWindow(int element) { return IsElementSelected(element) || element == DataWindow().currentElement; }

// The first group of the entry's group list (its own, or the next entry's
// with groups) that the window lets take a tutor; -1 when none.
int TutoredGroupOf(model::ConstWords entry, bool teachersWindow) {
  const std::uint8_t* end = model::ListTableEnd(entry);
  for (model::ConstWords g = model::FirstEntryWithGroups(const_cast<model::Words>(entry));
       model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    const int group = model::WordAt(g, 0);
    if (group < model::ElementCountOfKind(model::kGroups) && (teachersWindow || ChosenInWindow(group))) return group;
  }
  return -1;
}

}  // namespace

bool AssignTutorsFromUnits() {
  const DataWindowState& w = DataWindow();
  const bool teachersWindow = w.kind == model::kTeachers;
  if (w.kind != model::kGroups && !(teachersWindow && w.currentElement != 0)) return false;
  int answer = platform::kAnswerYes;
  if (w.selectionCount > 0) {
    answer = services::AskYesNoCancelById(kStrDropCurrentTutorships, services::kStyleQuestion);
    if (answer == platform::kAnswerCancel) return false;
  }
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const int groups = model::ElementCountOfKind(model::kGroups);
  std::vector<bool> open(static_cast<std::size_t>(teachers), false);
  for (int t = 1; t < teachers; ++t) {
    if (teachersWindow && !ChosenInWindow(t)) continue;
    open[static_cast<std::size_t>(t)] =
        answer == platform::kAnswerYes || model::TeacherTutorGroup(model::TeacherRecord(t)) >= groups;
  }
  const bool units = model::UnitCount() > 0;
  const int records = units ? model::UnitCount() : model::BlockCount();
  bool assigned = false;
  for (int n = 1; n <= records; ++n) {
    if (units && (model::WordAt(model::UnitEntryListAt(n), 0) & model::kUnitInvalidBit) != 0) continue;
    model::ForEachEntry(model::EntriesOfUnitOrBlock(n, units ? 6 : 4),
                        [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
      const auto t = static_cast<std::size_t>(u.teacher);
      if (t >= open.size() || !open[t] || !model::SubjectTutorClassFlag(model::SubjectRecord(u.subject))) return true;
      const int group = TutoredGroupOf(e, teachersWindow);
      if (group < 0) return true;
      model::SetTeacherTutorGroup(model::TeacherRecord(u.teacher), group);
      model::SetGroupHasTutor(model::GroupRecord(group));
      open[t] = false;
      assigned = true;
      return true;
    });
  }
  if (assigned) model::MarkDataModified();
  return assigned;
}

}  // namespace data
