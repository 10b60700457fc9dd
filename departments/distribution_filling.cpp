// Filling the distribution from the blocks ("Añadir datos de bloques...")
// and removing copies: of chosen departments, of the no-department group, of
// chosen subjects, and the one copy at the cursor; and the copy added at the
// cursor.
#include <algorithm>
#include <string>
#include <vector>

#include "departments/distribution_editing.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_texts.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/controls.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace departments {
namespace {

// Adds copies to the distribution pair table and removes them. The commands that ask or open a
// selection do so first, take the undo snapshot only once the answer stands, and then change the
// table. Those returning int leave the refresh to their caller, which runs it on a result above 0;
// the two cursor commands refresh themselves and go to the pair concerned. Copies are repeated
// equal pairs, so counting equal pairs counts copies.
constexpr int kStrDone = 621;
constexpr int kStrDeleteOfDepartments = 4904;
constexpr int kStrDeleteWithoutDepartment = 4905;
constexpr int kStrDeleteAtCursor = 15;
constexpr int kStrDuplicateAtCursor = 4906;
constexpr int kPurposeAddFromBlocks = 175;
constexpr int kPurposeDeleteSubjects = 178;
// Set in the selection's answer beside its low 16 bits: 0x10003 has low part 3 and asks for the
// missing copies only.
constexpr int kMissingOnlyBit = 0x10000;
constexpr int kTeacherWordOffset = 4;

using Pair = std::pair<std::uint16_t, std::uint16_t>;

// The subjects chosen in the element selection; -1 when cancelled, else the
// dialog's answer.
int ChooseSubjects(int purpose, bool preselect) {
  // The marks are written before the dialog opens and kKeepMarks is passed with them. Every
  // subject is offered; with preselect, those without flag 04 that are not fictitious start
  // chosen. Callers read the result through ElementChosen.
  std::uint8_t* marks = model::ElementMarkArray();
  for (int s = 0; s < model::ElementCount(model::kCountSubjects); ++s) {
    const bool chosen = preselect && model::SubjectFlag04(s) == 0 && model::IsFictitiousElement(model::kSubjects, s) == 0;
    marks[s] = static_cast<std::uint8_t>(ui::kMarkOffered | (chosen ? ui::kMarkChosen : 0));
  }
  return ChooseDistributionElements(model::kSubjects, kStrChooseSubjects, purpose, ui::kKeepMarks);
}

// One temporary pair per class entry of the blocks whose subject was chosen.
std::vector<Pair> PairsOfBlockEntries() {
  std::vector<Pair> pairs;
  ForEachBlock([&pairs](int, const std::vector<BlockEntry>& entries) {
    for (const BlockEntry& e : entries) {
      // The range test must come first, as ElementChosen is asked by subject number.
      if (e.subject >= model::ElementCount(model::kCountSubjects) || !ElementChosen(e.subject)) continue;
      // An entry with teacher 0 or a number beyond the teacher table becomes a copy without
      // teacher in the subject's own department.
      const bool teacher = e.teacher > 0 && e.teacher < model::ElementCount(model::kCountTeachers);
      const std::uint16_t owner = teacher ? model::MakeOwnerWord(e.teacher, model::GetTeacherLevel(e.teacher))
                                          : model::MakeOwnerWord(0, model::OwnDepartmentOf(e.subject));
      pairs.push_back({owner, static_cast<std::uint16_t>(e.subject)});
    }
  });
  return pairs;
}

// Walks the run of equal pairs from the first one, so it needs the table sorted; AddMissingPairs
// sorts right before calling it.
int CountEqualPairs(std::uint16_t owner, int subject) {
  int n = 0;
  for (int i = model::FindFirstPair(owner, model::OrderPositionOf(model::kSubjects, subject));
       i < model::DistributionPairCount() && model::PairOwner(i) == owner && model::PairSubject(i) == subject; ++i) {
    ++n;
  }
  return n;
}

// Gives the teacher (owner) a table pair of the subject standing as `from`;
// false when there is none.
bool TakeOverPair(std::uint16_t from, std::uint16_t owner, int subject) {
  // Scans the whole table instead of searching by order, because each takeover changes an owner in
  // place and may leave the table unsorted.
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    if (model::PairOwner(i) == from && model::PairSubject(i) == subject) {
      model::SetPairOwner(i, owner);
      return true;
    }
  }
  return false;
}

// "Las que falten por departamento": the teachers' copies first take copies
// without teacher, then what is still missing is added; false when the table
// could not grow (what was added stays).
bool AddMissingPairs(std::vector<Pair>& temporary) {
  // Sorting by teacher and subject puts equal pairs side by side, so each run is one group and its
  // length the number of copies wanted.
  std::sort(temporary.begin(), temporary.end(), [](const Pair& a, const Pair& b) {
    return std::pair{model::OwnerTeacher(a.first), a.second} < std::pair{model::OwnerTeacher(b.first), b.second};
  });
  for (std::size_t start = 0; start < temporary.size();) {
    std::size_t end = start;
    while (end < temporary.size() && temporary[end] == temporary[start]) ++end;
    const auto [owner, subject] = temporary[start];
    // With three entries of one teacher and subject, wanted is 3. If the table has one such pair
    // and one free copy in the department, the free copy is taken over (2) and one pair is
    // appended (3).
    const int wanted = static_cast<int>(end - start);
    start = end;
    // Entries without teacher are left to AddMissingUnassignedPairs.
    if (model::OwnerTeacher(owner) == 0) continue;
    // Repeated for every group, since takeovers and appended pairs of the group before disturb the
    // order CountEqualPairs relies on.
    model::SortDistributionPairs();
    int have = CountEqualPairs(owner, subject);
    const std::uint16_t unassigned = model::MakeOwnerWord(0, model::OwnerDepartment(owner));
    while (have < wanted && TakeOverPair(unassigned, owner, subject)) ++have;
    // Only a subject whose own department is the no-department group may also take copies standing
    // under kNoOwnerWord.
    if (model::OwnDepartmentOf(subject) == model::kNoDepartment) {
      while (have < wanted && TakeOverPair(model::kNoOwnerWord, owner, subject)) ++have;
    }
    for (; have < wanted; ++have) {
      const std::uint16_t words[] = {owner, subject};
      if (!model::AppendDistributionPairs(words)) return false;
    }
  }
  model::SortDistributionPairs();
  return true;
}

// Copies without teacher the blocks hold beyond what the table has.
bool AddMissingUnassignedPairs(const std::vector<Pair>& temporary) {
  // Counts by subject over all owners, so it must run after AddMissingPairs, when the teachers'
  // copies are already in the table.
  const int subjects = model::ElementCount(model::kCountSubjects);
  std::vector<int> entries(subjects, 0);
  std::vector<int> withoutTeacher(subjects, 0);
  std::vector<int> copies(subjects, 0);
  for (const auto& [owner, subject] : temporary) {
    ++entries[subject];
    if (model::OwnerTeacher(owner) == 0) ++withoutTeacher[subject];
  }
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    // Pairs with a subject number beyond the table are passed over to keep the index in range; the
    // temporary pairs were filtered when they were collected.
    if (model::PairSubject(i) < subjects) ++copies[model::PairSubject(i)];
  }
  for (int s = 0; s < subjects; ++s) {
    // With 5 entries, 2 of them without teacher, and 3 copies in the table, 2 are missing and the
    // 2 entries cover them, so two copies go to the own department.
    const int missing = entries[s] - copies[s];
    if (missing <= 0 || withoutTeacher[s] < missing) continue;
    std::vector<std::uint16_t> words;
    for (int n = 0; n < missing; ++n) words.insert(words.end(), {model::MakeOwnerWord(0, model::OwnDepartmentOf(s)), static_cast<std::uint16_t>(s)});
    if (!model::AppendDistributionPairs(words)) return false;
  }
  return true;
}

void RemovePairsWhere(const std::function<bool(int pair)>& remove) {
  // Runs from the end so that a deletion cannot renumber the pairs still to be tested.
  for (int i = model::DistributionPairCount() - 1; i >= 0; --i) {
    if (remove(i)) model::DeleteDistributionPair(i);
  }
}

std::string SubjectLine(int subject) {
  char text[200] = {};
  model::DescribeElementLine(subject, model::kSubjects, text);
  return platform::Utf8From1252(text);
}

}  // namespace

void ForEachBlock(const std::function<void(int header, const std::vector<BlockEntry>& entries)>& visit) {
  // The offsets are built before any record is read; without blocks, or when building them fails,
  // visit is not called.
  if (model::BlockCount() == 0 || model::BuildBlockOffsets() == nullptr) return;
  // One vector serves all blocks and is cleared for each, so a visitor must copy what it wants to
  // keep. A block without entries is still visited, with an empty vector.
  std::vector<BlockEntry> entries;
  for (int block = 1; block <= model::BlockCount(); ++block) {
    const int header = services::ReadU16(model::BlockRecordAt(block));
    entries.clear();
    model::ConstWords entry = model::EntriesOfUnitOrBlock(block, 4);
    model::UnpackedUnitEntry unpacked;
    while (entry != nullptr && model::UnpackUnitEntry(entry, &unpacked) != 0) {
      const int teacherWord = services::ReadU16(entry + kTeacherWordOffset);
      // A word of 0x0205 gives teacher 5, while teacherWord keeps 0x0205 with its flags.
      entries.push_back({unpacked.subject, teacherWord & model::kOwnerTeacherBits, teacherWord});
      entry = model::NextEntry(entry);
    }
    visit(header, entries);
  }
}

int AddPairsFromBlocks() {
  const int answer = ChooseSubjects(kPurposeAddFromBlocks, true);
  if (answer < 0 || (answer & 0xFFFF) == 0) return 0;
  std::vector<Pair> temporary = PairsOfBlockEntries();
  if (temporary.empty()) return 0;
  const int count = model::DistributionPairCount();
  const int batch = static_cast<int>(temporary.size());
  // Makes room for the largest case, every entry added, before the snapshot; a failure here
  // returns with no pair changed.
  if (model::GrowTable(model::kDistributionPairTable, (count + batch) * model::kDistributionPairBytes + 2, 0) == nullptr) return 0;
  model::TakeUndoSnapshot(kUndoAddFromBlocks, -1);
  bool complete = true;
  // Without the bit every entry is appended, even when the table already has an equal pair.
  if ((answer & kMissingOnlyBit) == 0) {
    std::vector<std::uint16_t> words;
    for (const auto& [owner, subject] : temporary) words.insert(words.end(), {owner, subject});
    complete = model::AppendDistributionPairs(words);
  } else {
    complete = AddMissingPairs(temporary) && AddMissingUnassignedPairs(temporary);
  }
  if (complete) services::ShowNoticeById(kStrDone);
  // Reached after an incomplete addition too: what was added stays, so the data is marked and the
  // caller refreshes. Only the notice is held back.
  model::MarkDataModified();
  return 1;
}

int DeleteSubjectsOfDepartments(int ask, int mode) {
  // One bit per department, so the 1 must be 64 bits wide to reach department 63.
  const std::uint64_t departments = mode == 0 ? ChosenDepartments() : std::uint64_t{1} << model::kNoDepartment;
  if (ask == 0) {
    // The menu test stops at the first department of the set with hours and asks nothing.
    for (int d = 0; d < model::kDepartmentSlots; ++d) {
      if (model::DepartmentInSet(departments, d) && model::DepartmentHours(d) != 0) return 1;
    }
    return 0;
  }
  const int question = mode == 0 ? kStrDeleteOfDepartments : kStrDeleteWithoutDepartment;
  if (services::AskYesNoById(question, services::kStyleQuestion) != platform::kAnswerYes) return 0;
  model::TakeUndoSnapshot(kUndoDeleteSubjects, -1);
  // Goes by the department in the owner word, so copies with a teacher are removed as well as free
  // ones.
  RemovePairsWhere([departments](int i) { return model::DepartmentInSet(departments, model::OwnerDepartment(model::PairOwner(i))); });
  return 1;
}

int DeleteChosenSubjects() {
  const int answer = ChooseSubjects(kPurposeDeleteSubjects, false);
  if (answer < 0 || (answer & 0xFFFF) == 0) return 0;
  model::TakeUndoSnapshot(kUndoDeleteSubjects, -1);
  // Removes every copy of a chosen subject, whoever owns it.
  RemovePairsWhere([](int i) {
    const int s = model::PairSubject(i);
    return s < model::ElementCount(model::kCountSubjects) && ElementChosen(s);
  });
  return 1;
}

int CursorSubject() {
  const int grid = GetFocusedGrid();
  if (grid == kGrid30) {
    const platform::WindowHandle list = DistributionWindow().grids[kGrid30];
    const int key = RowKeyAt(list, platform::ListCurrent(list)).key;
    // Keys from kForeignHeadingRow on are not subjects and give -1, as does a negative key.
    return key >= 0 && key < kForeignHeadingRow ? key : -1;
  }
  return CursorCell().subject;
}

void DeletePairAtCursor(int) {
  const CellPair cell = CursorCell();
  if (!cell.HoldsPair()) return;
  if (services::AskYesNoWithLines(kStrDeleteAtCursor, kQuestionSecondDefault, 0, SubjectLine(cell.subject)) != platform::kAnswerYes) {
    return;
  }
  model::TakeUndoSnapshot(kUndoDeleteAtCursor, cell.subject);
  // Read before the deletion, after which the index no longer names this pair.
  const std::uint16_t owner = model::PairOwner(cell.pair);
  model::DeleteDistributionPair(cell.pair);
  RefreshAndGoTo(owner, cell.subject);
}

void DuplicatePairAtCursor(int) {
  const int subject = CursorSubject();
  if (subject < 0) return;
  // The owner used from list 30: no teacher, the subject's own department.
  std::uint16_t owner = model::MakeOwnerWord(0, model::OwnDepartmentOf(subject));
  if (GetFocusedGrid() != kGrid30) {
    const CellPair cell = CursorCell();
    const platform::WindowHandle list = DistributionWindow().grids[GetFocusedGrid()];
    const RowKey row = RowKeyAt(list, platform::ListCurrent(list));
    // The new copy keeps the teacher and department of the cell's pair. A cell that names a
    // subject but holds no pair gives a copy without teacher in the row's department.
    owner = cell.HoldsPair() ? model::PairOwner(cell.pair) : model::MakeOwnerWord(0, row.department);
  }
  if (services::AskYesNoWithLines(kStrDuplicateAtCursor, kQuestionSecondDefault, 0, SubjectLine(subject)) != platform::kAnswerYes) {
    return;
  }
  model::TakeUndoSnapshot(kUndoAddSubject, subject);
  const std::uint16_t words[] = {owner, static_cast<std::uint16_t>(subject)};
  if (!model::AppendDistributionPairs(words)) return;
  RefreshAndGoTo(owner, subject);
}

}  // namespace departments
