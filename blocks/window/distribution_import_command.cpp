// "Importar de Reparto...": the teachers of the department distribution put
// into the blocks where the distribution leaves no doubt: a subject that
// the distribution gives to a single teacher, as many times as the blocks
// hold entries of it (without teacher or with that teacher), gets that
// teacher in its entries without one, unless the teacher would then teach
// two classes of a block at once.
#include <algorithm>
#include <utility>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_column_fields.h"
#include "model/lists/teacher_class_additions.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace blocks {
namespace {

constexpr int kStrNoTeachersToImport = 4916;  // "No hay profesores en Reparto por departamentos que importar"
constexpr int kStrImportQuestion = 5350;      // "¿Importar profesores de Reparto?..."
constexpr int kStrDone = 621;                 // "Terminado correctamente"
constexpr int kUndoImportTeachers = 27;
constexpr int kNoSingleTeacher = -1;

// The one teacher the distribution gives the subject and the number of its
// pairs; kNoSingleTeacher when none or several teachers have it.
std::pair<int, int> SingleTeacherOf(const std::vector<std::pair<int, int>>& pairs, int subject) {
  int teacher = kNoSingleTeacher;
  int count = 0;
  for (const auto& [t, s] : pairs) {
    if (s != subject || t == 0) continue;
    if (teacher != kNoSingleTeacher && t != teacher) return {kNoSingleTeacher, 0};
    teacher = t;
    ++count;
  }
  return {teacher, count};
}

// Every entry of every block, handed to the visit with its block.
template <typename Visit>
void ForEachBlockEntry(Visit visit) {
  for (int block = 1; block <= model::BlockCount(); ++block) {
    for (model::Words e = model::BlockRecordAt(block) + model::kWordBytes; model::WordAt(e, 0) != model::kEndWord;
         e = model::NextEntry(e)) {
      visit(block, e);
    }
  }
}

void SetTeacher(model::Words e, int teacher) { model::SetEntryTeacher(e + 2 * model::kWordBytes, teacher); }

// The subject's entries without teacher take the teacher; the number that
// kept it.
int GiveTeacherToSubject(int subject, int teacher, BlockChangeScope& scope) {
  int given = 0;
  ForEachBlockEntry([&](int block, model::Words e) {
    if (model::EntrySubject(e) != subject || model::EntryTeacher(e) != 0) return;
    SetTeacher(e, teacher);
    if (model::TestBlockRecord(model::kTeachers, teacher, block) != 0) {
      SetTeacher(e, 0);
      return;
    }
    scope.Changed(block);
    ++given;
  });
  return given;
}

}  // namespace

void ImportTeachersFromDistribution(int) {
  const std::vector<std::pair<int, int>> pairs = model::DistributionPairs();
  if (std::none_of(pairs.begin(), pairs.end(), [](const auto& p) { return p.first != 0; })) {
    services::ShowErrorById(kStrNoTeachersToImport);
    return;
  }
  bool asked = false;
  int given = 0;
  {
    BlockChangeScope scope;
    for (int subject = 0; subject < model::ElementCountOfKind(model::kSubjects); ++subject) {
      const auto [teacher, distributed] = SingleTeacherOf(pairs, subject);
      if (teacher == kNoSingleTeacher) continue;
      int inBlocks = 0;
      ForEachBlockEntry([&](int, model::Words e) { inBlocks += model::EntrySubject(e) == subject && (model::EntryTeacher(e) == 0 || model::EntryTeacher(e) == teacher); });
      if (distributed != inBlocks) continue;
      if (!asked) {
        if (services::AskYesNoById(kStrImportQuestion, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) {
          return;
        }
        asked = true;
        ParkBlockSelectionState();
        model::MarkDataModified();
        model::TakeUndoSnapshot(kUndoImportTeachers, 0);
      }
      given += GiveTeacherToSubject(subject, teacher, scope);
    }
    if (given > 0) model::UpdateEntryFlagBits(kListKindBlocks);
  }
  RefreshBlockList();
  if (given > 0) {
    services::ShowNoticeById(kStrDone);
  } else {
    services::ShowNoticeById(kStrNoTeachersToImport);
  }
}

}  // namespace blocks
