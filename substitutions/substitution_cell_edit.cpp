// "Editar..." on the cursor cell: the date, the absent teacher, the
// excursion's group, the type of an absence, a substitute chosen in
// ElijaProfSus, or whether the excursion's group is away in a period. The
// edits take no undo snapshot.
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "model/relations/multiple_groups.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitute_choice_dialog.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_commands.h"
#include "substitutions/substitution_types.h"
#include "substitutions/substitutions_window.h"
#include "ui/date_dialog.h"
#include "ui/element_chooser.h"

namespace substitutions {
namespace {

constexpr int kChooseOwnMarks = 2;  // the chooser keeps the choosable marks given
constexpr int kElementBits = 0x1FF;
constexpr int kTypeShift = 9;

// Called only after a word has been written, so a cancelled or unchanged choice neither marks the
// data as modified nor repaints the row.
void Changed() {
  model::MarkDataModified();
  RepaintSubstitutionCursorRow();
}

// Only bits 0-8 change and the bits above stay. An absence word 0x0605, type 3 and teacher 5,
// becomes 0x0607 for teacher 7.
void ReplaceElement(model::Words word2, int element) {
  model::SetWordAt(word2, 0, (model::WordAt(word2, 0) & ~kElementBits) | element);
  Changed();
}

void EditDate(const SubstitutionCell& cell) {
  const std::uint32_t date = ui::AskDate(SubstitutionsWindow().window, cell.date);
  if (date == 0) return;
  // The cell's word must be the first of the record's two date words: the high half goes there and
  // the low half into the next.
  model::SetWordAt(cell.word, 0, static_cast<int>(date >> 16));
  model::SetWordAt(cell.word, 1, static_cast<int>(date & 0xFFFF));
  Changed();
}

void EditAbsentTeacher(const SubstitutionCell& cell) {
  ui::ElementChooser().context = ui::kContextAbsent;
  const int teacher = ui::ChooseElement(SubstitutionsWindow().window, cell.absent, ui::kChooseAnyButNone, model::kTeachers, 0, 0);
  // Teacher 0 means none and is refused here, while EditExcursionGroup accepts 0 because group 0
  // is a real group.
  if (teacher > 0 && teacher != cell.absent) ReplaceElement(cell.word, teacher);
}

void EditExcursionGroup(const SubstitutionCell& cell) {
  auto& chooser = ui::ElementChooser();
  // The chooser is shared, so marks left from another use are cleared before the groups that are
  // not multiple are offered.
  chooser.choosable.fill(0);
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups) && g < ui::kMaxChoosable; ++g) {
    chooser.choosable[static_cast<std::size_t>(g)] = model::IsMultipleGroup(g) == 0 ? 1 : 0;
  }
  chooser.context = ui::kContextExcursion;
  chooser.captionDate = cell.date;
  // The choice starts at the groups' current element, as the data window keeps it.
  const int current = model::ElementAtOrderPosition(model::kGroups, model::ListCursorOf(model::kGroups));
  const int group = ui::ChooseElement(SubstitutionsWindow().window, current, kChooseOwnMarks, model::kGroups, 0, 0);
  if (group >= 0 && group != cell.group) ReplaceElement(cell.word, group);
}

void EditType(const SubstitutionCell& cell) {
  // A type beyond the known ones is left alone.
  if (cell.type >= model::kSubstitutionTypeCount) return;
  const int type = ChooseSubstitutionType(SubstitutionsWindow().window, cell.type, false);
  if (type < 0 || type == cell.type) return;
  // The reverse of ReplaceElement: the teacher stays and the type is replaced, so 0x0605 with type
  // 1 becomes 0x0205.
  model::SetWordAt(cell.word, 0, (model::WordAt(cell.word, 0) & kElementBits) | type << kTypeShift);
  Changed();
}

// The chosen substitute is written fixed; teacher 0 clears the period.
void EditSubstitute(const SubstitutionCell& cell, int record) {
  if (!PeriodInDay(cell.period)) return;
  // The dialog relies on its caller for this cache. It is freed at the single exit below, also
  // when the check refuses or the choice is cancelled.
  BuildExcursionCache(cell.date);
  if (CheckSubstitutionNeed(record, cell.period) != 0) {
    const int teacher = RunSubstituteChoiceDialog(SubstitutionsWindow().window, cell, record);
    // A cancelled choice is -2 and fails the first test. Choosing the present substitute again
    // leaves the word as it was, including its fixed bit.
    if (teacher >= 0 && teacher != cell.teacher) {
      model::SetWordAt(cell.word, 0, teacher != 0 ? teacher | model::kFixedSubstituteBit : 0);
      Changed();
    }
  }
  FreeExcursionCache();
}

void ToggleExcursionPeriod(const SubstitutionCell& cell) {
  if (!PeriodInDay(cell.period)) return;
  // Any word other than 0 counts as away and is cleared; 0 becomes 1.
  model::SetWordAt(cell.word, 0, cell.periodWord != 0 ? 0 : 1);
  Changed();
}

}  // namespace

// The cell is a copy, but its word leads into the record, so the edits write straight to the
// model.
void EditCursorCell(int) {
  const SubstitutionCell cell = CursorCell();
  const int record = CursorRecord();
  // During an exchange only a substitute cell responds, and it goes to the exchange instead of the
  // dialog; the other cells cannot be edited.
  if (InExchange()) {
    if (cell.kind == kCellSubstitute) ExchangeSubstitute(0);
    return;
  }
  switch (cell.kind) {
    case kCellDate: EditDate(cell); return;
    case kCellAbsent: EditAbsentTeacher(cell); return;
    case kCellExcursionGroup: EditExcursionGroup(cell); return;
    case kCellType: EditType(cell); return;
    case kCellSubstitute: EditSubstitute(cell, record); return;
    case kCellExcursionPeriod: ToggleExcursionPeriod(cell); return;
    default: return;
  }
}

}  // namespace substitutions
