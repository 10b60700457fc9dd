// What the rows of the class-teacher window hold: the classes of a row
// element read from the table of the mode, the figures of the names column,
// and the reordering of the subjects that puts those with classes still
// without teacher first.
#include <algorithm>
#include <set>

#include "blocks/class_teacher_window.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "services/program_preferences.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"

namespace blocks {
namespace {

// A class takes two 16-bit words in a list, the element and then the class word, so 4 bytes lead
// from one class to the next.
constexpr int kPairBytes = 4;
constexpr std::uint8_t kTeachersReorderBit = 0x04;
constexpr std::uint8_t kSubjectsReorderBit = 0x01;

int SlotOfMode(int mode) {
  return mode == kTeacherClassesMode ? model::kTeacherClassListTable : model::kSubjectTeacherIndexTable;
}

}  // namespace

// Never below 1, so that cell sizes and window parts derived from it stay positive even while the
// list font measures 0.
int ClassCharWidth() { return std::max(ui::ElementLists().charWidth, 1); }
int ClassLineHeight() { return std::max(ui::ElementLists().textHeight, 1); }

// Copies the pairs out of the table, so the result outlives a release of the lists. An element out
// of range or a table that is not there gives an empty row.
std::vector<ClassCell> ClassesOfRow(int mode, int element) {
  std::vector<ClassCell> cells;
  const int rowKind = RowKind(mode);
  if (element < 0 || element >= model::ElementCountOfKind(rowKind)) return cells;
  const int slot = SlotOfMode(mode);
  const std::uint8_t* begin = model::TableData(slot);
  if (begin == nullptr) return cells;
  const std::uint8_t* end = begin + model::TableCapacity(slot);
  const model::ConstWords list =
      mode == kTeacherClassesMode ? model::GetTeacherClassList(element) : model::SubjectTeachersAt(element);
  // A list that starts outside the mode's table would make the bound of the loop below
  // meaningless, so it counts as empty.
  if (list < begin || list >= end) return cells;
  // The room for a whole pair is tested before the end word is read. With 6 bytes left and no end
  // word, one pair is taken and the loop stops at the remaining 2.
  for (model::ConstWords p = list; p + kPairBytes <= end && model::WordAt(p, 0) != model::kEndWord; p += kPairBytes) {
    cells.push_back({model::WordAt(p, 0), model::WordAt(p, 1)});
  }
  return cells;
}

void FillTeachersOfSubjectList(platform::WindowHandle list, int subject) {
  constexpr int kTeachersLayout = 37;
  const bool names = ui::ListShowsNames(kTeachersLayout);
  platform::ListReset(list);
  for (const ClassCell& c : ClassesOfRow(kSubjectTeachersMode, subject)) {
    // Cut while the text is still code page 1252, where a character is one byte; after the
    // conversion to UTF-8 an accented letter could be split.
    const std::string first = ui::ElementRowTexts(model::kTeachers, c.element, names).first.substr(0, 1);
    // A teacher whose text starts with G at display position 12 is listed as G12.
    platform::ListAddItem(list, platform::Utf8From1252(first + std::to_string(model::OrderPositionOf(model::kTeachers, c.element))));
  }
  platform::RedrawList(list);
}

// Rows count from the first one shown, so in the teachers' mode row 0 is display position 1.
int ClassRowElement(int row) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  if (row < 0 || row >= w.rowCount) return -1;
  return model::ElementAtOrderPosition(RowKind(w.mode), row + ClassRowBase(w.mode));
}

std::pair<int, int> TeacherWeeklyHours(int teacher) {
  std::pair<int, int> hours{0, 0};
  for (const ClassCell& c : ClassesOfRow(kTeacherClassesMode, teacher)) {
    if (c.element < 0 || c.element >= model::ElementCountOfKind(model::kSubjects)) continue;
    // Added once per class: a subject summing 4 that the teacher gives to two classes counts 8.
    const int sum = model::SumSubjectFormat(c.element);
    (model::SubjectComplementary(model::ElementRecordAt(model::kSubjects, c.element)) ? hours.second : hours.first) += sum;
  }
  return hours;
}

int SubjectClassTotal(int subject) {
  const std::vector<std::uint16_t>& totals = model::ClassTeachers().blockEntryTotals;
  if (subject < 0 || subject >= static_cast<int>(totals.size())) return 0;
  return totals[static_cast<std::size_t>(subject)];
}

// With 5 classes in the blocks and 3 in the index, 2 remain. It needs the subject-teacher index
// built; without it the whole total counts as remaining.
int SubjectRemainingClasses(int subject) {
  return SubjectClassTotal(subject) - static_cast<int>(ClassesOfRow(kSubjectTeachersMode, subject).size());
}

std::uint8_t ReorderBit(int mode) { return mode == kTeacherClassesMode ? kTeachersReorderBit : kSubjectsReorderBit; }

bool ReorderingOn(int mode) { return services::pref::AnyBit(kClassListOrderPreference, ReorderBit(mode)); }

// Changes the preference and nothing else; the subjects move at the next
// ReorderSubjectsByRemaining.
void ToggleReordering(int mode) { services::pref::ToggleBits(kClassListOrderPreference, ReorderBit(mode)); }

// The set drops the repeats of a subject used by several entries and yields the positions in
// ascending order.
std::vector<int> BuildUsedSubjectList() {
  std::set<int> positions;
  for (int block = 1; block <= model::BlockCount(); ++block) {
    model::UnpackedUnitEntry e{};
    for (model::ConstWords entry = model::EntriesOfUnitOrBlock(block, model::kBlockTable); model::UnpackUnitEntry(entry, &e);
         entry = model::NextEntry(entry)) {
      if (e.subject >= 0 && e.subject < model::ElementCountOfKind(model::kSubjects)) {
        positions.insert(model::OrderPositionOf(model::kSubjects, e.subject));
      }
    }
  }
  return {positions.begin(), positions.end()};
}

std::vector<int> SubjectDisplayPositions() {
  const int count = model::ElementCountOfKind(model::kSubjects);
  // The inverse of the order table: subject 7 at position 2 gives positions[7] = 2. A subject
  // found at no position keeps 0.
  std::vector<int> positions(static_cast<std::size_t>(count), 0);
  for (int position = 0; position < count; ++position) {
    const int subject = model::ElementAtOrderPosition(model::kSubjects, position);
    if (subject >= 0 && subject < count) positions[static_cast<std::size_t>(subject)] = position;
  }
  return positions;
}

void ReorderSubjectsByRemaining(int mode) {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  const int count = model::ElementCountOfKind(model::kSubjects);
  // Kept from the opening while the number of subjects is the same, so turning the preference off
  // brings that order back.
  if (static_cast<int>(w.positionBefore.size()) != count) w.positionBefore = SubjectDisplayPositions();
  const std::vector<int>& before = w.positionBefore;
  const bool byRemaining = ReorderingOn(mode);
  // Pairs compare by group first and by earlier position second. If A, B and C stood at 0, 1 and 2
  // and just C has remaining classes, the keys (1,0), (1,1) and (0,2) give C, A, B. With the
  // preference off every subject falls in group 1 and the earlier order results.
  const auto key = [&](int subject) {
    const bool remaining = byRemaining && model::RemainingClassesOfSubject(subject) > 0;
    return std::pair{remaining ? 0 : 1, before[static_cast<std::size_t>(subject)]};
  };
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(count));
  for (int subject = 0; subject < count; ++subject) {
    // Inserting after equal keys leaves subjects with the same key in ascending number.
    const auto at = std::upper_bound(order.begin(), order.end(), subject, [&](int a, int b) { return key(a) < key(b); });
    order.insert(at, subject);
  }
  for (int position = 0; position < count; ++position) {
    model::SetOrderSlotAt(model::kSubjects, position, order[static_cast<std::size_t>(position)]);
  }
  // The used subjects are held as display positions, which the new slots have just made stale.
  w.usedSubjects = BuildUsedSubjectList();
}

}  // namespace blocks
