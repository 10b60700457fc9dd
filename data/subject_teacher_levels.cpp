// "Poner nivel de profesores..." of the subjects' window: each subject's
// teacher level from the levels of the teachers who teach it in the blocks,
// the units and the teachers' class lists.
#include <algorithm>
#include <vector>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kStrAskTeacherLevels = 4889;  // "¿Poner el nivel de profesores que imparte cada asignatura?"
constexpr int kUndoTeacherLevels = 28;
constexpr int kSeveralLevels = 63;
constexpr int kNoTeacherLevel = 64;
constexpr int kLevelBits = 0x7F;
constexpr int kTeacherLevelByte = 162;

// A level met in the classes of a subject: fictitious teachers count only
// while no real one has been met; two real levels make it "several".
void MeetInClass(int& value, int level) {
  if (level == model::kFictitiousLevel) {
    if (value == kNoTeacherLevel) value = model::kFictitiousLevel;
  } else if (value == kNoTeacherLevel || value == model::kFictitiousLevel) {
    value = level;
  } else if (value != level) {
    value = kSeveralLevels;
  }
}

std::vector<int> TeacherLevelsOfSubjects() {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  std::vector<int> values(static_cast<std::size_t>(subjects), kNoTeacherLevel);
  const auto meet = [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.teacher != 0 && e.teacher < teachers && e.subject < subjects) {
      MeetInClass(values[static_cast<std::size_t>(e.subject)], model::Level(model::TeacherRecord(e.teacher)));
    }
    return true;
  };
  for (int b = 1; b <= model::BlockCount(); ++b) model::ForEachEntry(model::EntriesOfUnitOrBlock(b, 4), meet);
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsValidUnit(u)) model::ForEachEntry(model::EntriesOfUnitOrBlock(u, 6), meet);
  }
  for (int t = 1; t < teachers && t < model::kTeacherClassListCount; ++t) {
    const int level = model::Level(model::TeacherRecord(t));
    const model::ConstWords list = model::GetTeacherClassList(t);
    const std::uint8_t* end = model::ListTableEnd(list);
    for (model::ConstWords pair = list; model::CanRead(pair, end, 2) && model::WordAt(pair, 0) != model::kEndWord;
         pair += 2 * model::kWordBytes) {
      const int subject = model::WordAt(pair, 0) & 0xFFF;
      if (subject >= subjects) continue;
      int& value = values[static_cast<std::size_t>(subject)];
      if (value == kNoTeacherLevel) {
        value = level;
      } else if (value != level) {
        value = kSeveralLevels;
      }
    }
  }
  return values;
}

}  // namespace

void SetSubjectTeacherLevels() {
  if (W().kind != model::kSubjects || !ConfirmNoSelection()) return;
  if (services::AskYesNoById(kStrAskTeacherLevels, services::kStyleQuestion) != platform::kAnswerYes) return;
  const std::vector<int> values = TeacherLevelsOfSubjects();
  model::TakeUndoSnapshot(kUndoTeacherLevels, std::max(W().currentElement, 0));
  for (int s = 0; s < ElementCount(); ++s) {
    if (!IsElementSelected(s) && s != W().currentElement) continue;
    model::Record r = model::SubjectRecord(s);
    r[kTeacherLevelByte] = static_cast<std::uint8_t>((r[kTeacherLevelByte] & ~kLevelBits) | values[static_cast<std::size_t>(s)]);
  }
  model::Model().modifiedFlags |= model::kDataEditFlags;
  SyncListCursor();
  RefreshFieldControls(0);
  platform::InvalidateWindow(W().window, true);
}

}  // namespace data
