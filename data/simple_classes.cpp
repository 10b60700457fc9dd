// "Añadir bloques simples..." and "Añadir unidades simples..." of the
// teachers' window: blocks or units of one class, one subject and one group,
// for the selected teachers and the current one.
#include <algorithm>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "model/lists/block_append.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/window.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "ui/element_chooser.h"

namespace data {
namespace {

constexpr int kSimpleClassesHelp = 31;
constexpr int kLastGroupPreference = 408;    // byte: the group chosen here last time
constexpr int kStrBlocksPerTeacher = 4294;   // "Número de bloques por profesor:"
constexpr int kStrUnitsPerTeacher = 4295;    // "Número de unidades por profesor:"
constexpr int kMostPerTeacher = 99;
constexpr int kDifferenceTicked = 0x100;     // "Añadir la diferencia con no complementarias"
constexpr int kBlockEntries = 4;             // EntriesOfUnitOrBlock: a block's entries
constexpr int kUnitEntries = 6;              // and a unit's
constexpr int kUndoSimpleBlocks = 3;         // "Añadir bloques simples"; 4 "Añadir unidades simples"

int Choose(int kindAndOptions, int initial) {
  ui::ElementChooser().context = kSimpleClassesHelp;
  const int chosen = ui::ChooseElement(W().window, initial, ui::kChooseAny, kindAndOptions, 0, -1);
  ui::ElementChooser().context = 0;
  return chosen;
}

// The subject, starting at the subjects' list cursor; -1 when cancelled.
int ChooseSubject() {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  const int cursor = ListCursor(model::kSubjects);
  const int initial = cursor >= 0 && cursor < subjects ? model::ElementAtOrderPosition(model::kSubjects, cursor) : 0;
  const int chosen = Choose(model::kSubjects, initial);
  return chosen >= 0 && chosen < subjects ? chosen : -1;
}

// The group (the groups' count for "Sin grupo"), starting at the one chosen
// here last time while it still exists, else after the last group; the
// answer is remembered. -1 when cancelled.
int ChooseGroup() {
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int last = services::pref::Byte(kLastGroupPreference);
  const int chosen = Choose(model::kGroups | ui::kChooseWithNoGroupRow, last < groups ? last : groups);
  if (chosen < 0) return -1;
  services::pref::SetByte(kLastGroupPreference, static_cast<std::uint8_t>(std::min(chosen, 255)));
  return chosen;
}

// PideBloUniSimples from 1 to 99 starting at 1: the number with
// kDifferenceTicked, or -1 when cancelled.
int AskSimpleBlockCount(int questionId) {
  services::NumberDialogBounds() = {1, kMostPerTeacher};
  const int answer = services::RunDialogInModalLevel("PideBloUniSimples", W().window, services::PideNumeroEntreDlgProc,
                                                     (questionId << 16) | 1);
  return answer < 0 ? -1 : answer;
}

bool TeachesOrdinarySubject(const model::UnpackedUnitEntry& e, int teacher) {
  return e.teacher == teacher && e.subject < model::ElementCountOfKind(model::kSubjects) &&
         !model::SubjectComplementary(model::SubjectRecord(e.subject));
}

// The teacher's blocks or units with a class of a subject that is not
// complementary.
int OrdinaryClassesOf(int teacher, bool units) {
  int count = 0;
  const int last = units ? model::UnitCount() : model::BlockCount();
  for (int n = 1; n <= last; ++n) {
    bool teaches = false;
    model::ForEachEntry(model::EntriesOfUnitOrBlock(n, units ? kUnitEntries : kBlockEntries),
                        [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
                          teaches = TeachesOrdinarySubject(e, teacher);
                          return !teaches;
                        });
    if (teaches) ++count;
  }
  return count;
}

}  // namespace

void AddSimpleClassesCommand(bool units) {
  if (W().kind != model::kTeachers || W().currentElement < W().firstMovable) return;
  const int subject = ChooseSubject();
  if (subject < 0) return;
  const int group = ChooseGroup();
  if (group < 0) return;
  const int answer = AskSimpleBlockCount(units ? kStrUnitsPerTeacher : kStrBlocksPerTeacher);
  const int number = answer & 0xFF;
  if (answer < 0 || number < 1 || number > kMostPerTeacher) return;
  model::TakeUndoSnapshot(kUndoSimpleBlocks + (units ? 1 : 0), W().currentElement);
  const auto add = units ? model::AddUnitForSubject : model::AddBlockForSubject;
  bool room = true;
  for (const int t : SelectedAndCurrentElements()) {
    const int wanted = (answer & kDifferenceTicked) != 0 ? number - OrdinaryClassesOf(t, units) : number;
    for (int i = 0; i < wanted && room; ++i) room = add(subject, t, group) != 0;
  }
  model::MarkDataModified();
  RefreshDataWindow(true);
  platform::InvalidateWindow(W().window, true);
}

}  // namespace data
