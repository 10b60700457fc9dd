// The counts of the subjects per teacher and group and the change of one
// block entry's teacher that the window's dialog and the automatic
// assignment make.
#include "reports/teacher_group_cells.h"

#include <algorithm>

#include "model/fields/occurrence_index.h"
#include "model/lists/entry_lists.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "reports/report_grid.h"
#include "services/message_boxes.h"
#include "ui/teacher_questions.h"
#include "units/units.h"

namespace reports {
namespace {

constexpr int kProGruPairBytes = 2 * model::kWordBytes;
constexpr int kProGruCellMarkBytes = 256;
constexpr int kProGruColourSlots = 58;
constexpr int kProGruFirstColourSlot = 6;
constexpr int kProGruSubjectMarks = 0xF000;
constexpr int kProGruTeacherMarks = 0x3000;
constexpr std::size_t kProGruAbbreviatedSubjects = 5;
constexpr std::size_t kProGruCodeChars = 11;

// Row by row with the groups as stride: with 30 groups, teacher 2 and group 5 give 65.
std::size_t ProGruCellIndex(int teacher, int group) {
  return static_cast<std::size_t>(teacher) * static_cast<std::size_t>(ProGruTables().groups) + static_cast<std::size_t>(group);
}

// The group is checked against the stride as well as the index against the size. With 30 groups,
// group 30 of teacher 2 would otherwise land on group 0 of teacher 3.
bool InProGruTables(int teacher, int group) {
  const ProGruTablesData& t = ProGruTables();
  return teacher >= 0 && group >= 0 && group < t.groups && ProGruCellIndex(teacher, group) < t.counts[0].size();
}

// How often the group stands in the group list that applies to the entry
// (its own, or that of the next entry with groups).
int ProGruGroupUses(model::Words entry, int group) {
  // A group listed twice counts twice, and ScanProGruBlock then handles the entry once per use.
  int uses = 0;
  for (model::ConstWords g = model::FirstEntryWithGroups(entry); model::WordAt(g, 0) != model::kEndWord;
       g += model::kWordBytes) {
    uses += model::WordAt(g, 0) == group;
  }
  return uses;
}

// The open test of an entry without teacher: the teacher in it for the
// block test and the free cells, then taken out again.
bool ProGruCouldTake(int teacher, int block, model::Words entry) {
  ProGruTablesData& t = ProGruTables();
  const int saved = model::WordAt(entry, 2);
  // The low nine bits of word 2 are the teacher. The trial is written into the live record, where
  // both tests find it, and the other bits stay as they are.
  model::SetWordAt(entry, 2, (saved & ~0x1FF) | teacher);
  const bool fits = model::TestBlockRecord(model::kTeachers, teacher, block) == 0 &&
                    model::CheckUnitFitsFreeCells(block, t.cellMarks.data()) != 0;
  // Restores the whole word whichever test failed or passed; without this, merely counting a cell
  // would leave the teacher in the block.
  model::SetWordAt(entry, 2, saved);
  return fits;
}

// Adds to the counts and lists of the cell, so ComputeProGruCell has to clear them and fill the
// pending numbers first. Pass 0 collects the entries the teacher has, pass 1 those he could take.
void ScanProGruBlock(int teacher, int group, int block) {
  ProGruTablesData& t = ProGruTables();
  std::int16_t& assigned = t.counts[kProGruAssigned][ProGruCellIndex(teacher, group)];
  std::int16_t& open = t.counts[kProGruOpen][ProGruCellIndex(teacher, group)];
  for (int pass = 0; pass < 2; ++pass) {
    // Counts every entry of the block, matching or not, so that the number finds the same entry
    // again in ProGruEntryAt.
    int number = 1;
    for (model::Words e = model::EntriesOfUnitOrBlock(block, model::kBlockTable); model::WordAt(e, 0) != model::kEndWord;
         e = model::NextEntry(e), ++number) {
      const int subject = model::EntrySubject(e);
      for (int use = ProGruGroupUses(e, group); use > 0; --use) {
        if (pass == 0 && model::EntryTeacher(e) == teacher) {
          t.lists[kProGruAssigned].push_back({subject, block, number});
          ++assigned;
        } else if (pass == 1 && model::EntryTeacher(e) == 0 && static_cast<std::size_t>(subject) < t.pending.size() &&
                   t.pending[static_cast<std::size_t>(subject)] > 0 && ProGruCouldTake(teacher, block, e)) {
          t.lists[kProGruOpen].push_back({subject, block, number});
          ++open;
          // Each open entry uses up one pending pair. With one pair left and two fitting entries,
          // only the first is open; the number carries over to the group's later blocks.
          --t.pending[static_cast<std::size_t>(subject)];
        }
      }
    }
  }
}

// The teacher's pair (subject, block) back to pending.
void ReleaseProGruClassPair(int teacher, int subject, int block) {
  for (model::Words p = model::GetTeacherClassList(teacher); model::WordAt(p, 0) != model::kEndWord; p += kProGruPairBytes) {
    if (model::WordAt(p, 0) == subject && (model::WordAt(p, 1) & model::kBlockNumberBits) == block) {
      // Clears the whole word, marks included, and stops at the first match, so one removal frees
      // one pair.
      model::SetWordAt(p, 1, 0);
      return;
    }
  }
}

int RemoveProGruTeacher(int teacher, int group, const ProGruEntry& e, model::Words entry) {
  // Any answer but 0 leaves the entry as it was, before anything is marked as changed.
  if (ui::AskClearFixedOrTutorTeacher(model::WordAt(entry, 1)) != 0) return 0;
  units::OfferTeacherAsTutor(e.subject, group, teacher, 0);
  model::MarkDataModified();
  model::MarkBlockChangedAfterGeneration(e.block);
  model::SetWordAt(entry, 1, model::WordAt(entry, 1) & ~kProGruSubjectMarks);
  // Takes out the teacher number with bits 12 and 13; the other bits of the word are kept.
  model::SetWordAt(entry, 2, model::WordAt(entry, 2) & ~0x1FF & ~kProGruTeacherMarks);
  // Without this the pair would still count as placed, and the teacher could not be offered the
  // subject again.
  ReleaseProGruClassPair(teacher, e.subject, e.block);
  model::BuildSubjectTeacherIndex(0);
  return 1;
}

}  // namespace

ProGruTablesData& ProGruTables() {
  static ProGruTablesData tables;
  return tables;
}

// The counts start at 0 and say nothing until RecomputeAllProGruCells or ComputeProGruCell has
// run.
void AllocateProGruTables() {
  ProGruTablesData& t = ProGruTables();
  t.groups = model::ElementCountOfKind(model::kGroups);
  const std::size_t cells = static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)) * static_cast<std::size_t>(t.groups);
  for (auto& c : t.counts) c.assign(cells, 0);
  for (auto& l : t.lists) l.clear();
  t.pending.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)), 0);
  t.cellMarks.assign(kProGruCellMarkBytes, 0);
}

// With the tables emptied, InProGruTables fails for every cell, so ProGruCount gives 0 and
// ComputeProGruCell returns early.
void FreeProGruTables() { ProGruTables() = ProGruTablesData{}; }

int ProGruCount(int table, int teacher, int group) {
  return InProGruTables(teacher, group) ? ProGruTables().counts[table][ProGruCellIndex(teacher, group)] : 0;
}

// Two pairs with a block and one without give 0x00010002; callers take the second number with a
// shift by 16.
int CountTeacherSubjectPairs(int teacher, int subject) {
  int withBlock = 0;
  int without = 0;
  for (model::ConstWords p = model::GetTeacherClassList(teacher); model::WordAt(p, 0) != model::kEndWord; p += kProGruPairBytes) {
    if (model::WordAt(p, 0) != subject) continue;
    if ((model::WordAt(p, 1) & model::kBlockNumberBits) != 0) ++withBlock;
    else ++without;
  }
  return withBlock | (without << 16);
}

void CountPendingSubjectsOfTeacher(int teacher, std::vector<std::uint8_t>& pending) {
  std::fill(pending.begin(), pending.end(), 0);
  for (model::ConstWords p = model::GetTeacherClassList(teacher); model::WordAt(p, 0) != model::kEndWord; p += kProGruPairBytes) {
    const std::size_t subject = static_cast<std::size_t>(model::WordAt(p, 0));
    // Stops at 255, as the byte would otherwise wrap to 0 and hide the pending pairs. A subject
    // outside the table is skipped.
    if ((model::WordAt(p, 1) & model::kBlockNumberBits) == 0 && subject < pending.size() && pending[subject] < 255) ++pending[subject];
  }
}

void ComputeProGruCell(int teacher, int group) {
  ProGruTablesData& t = ProGruTables();
  // Cleared before the range check, so a cell outside the tables leaves empty lists instead of
  // those of the cell before.
  for (auto& l : t.lists) l.clear();
  if (!InProGruTables(teacher, group)) return;
  t.counts[kProGruAssigned][ProGruCellIndex(teacher, group)] = 0;
  t.counts[kProGruOpen][ProGruCellIndex(teacher, group)] = 0;
  // Filled once per cell and not per block, because all blocks of the group draw on the same
  // pairs.
  CountPendingSubjectsOfTeacher(teacher, t.pending);
  for (const std::uint16_t block : model::OccurrencesOf(group)) {
    if (model::IsValidBlock(block) != 0) ScanProGruBlock(teacher, group, block);
  }
}

// Afterwards the shared lists hold the last cell of the grid; compute a cell again before using
// its lists.
void RecomputeAllProGruCells() {
  const ReportGrid& g = CurrentReportGrid();
  for (const std::int16_t teacher : g.rowKeys) {
    for (const std::int16_t group : g.columnKeys) ComputeProGruCell(teacher, group);
  }
}

int ProGruCellColourIndex(int teacher, int group, int colourTable) {
  if (!InProGruTables(teacher, group) || colourTable == kProGruNoColourTable) return -1;
  // The result runs from 6 to 63 and repeats after 58: a sum of 60 gives 60 % 58 + 6 = 8.
  return (ProGruCount(kProGruAssigned, teacher, group) + ProGruCount(kProGruOpen, teacher, group)) % kProGruColourSlots + kProGruFirstColourSlot;
}

bool ProGruCellShown(int teacher, int group, bool onlyPending) {
  const int assigned = ProGruCount(kProGruAssigned, teacher, group);
  const int open = ProGruCount(kProGruOpen, teacher, group);
  return onlyPending ? assigned + open > 1 && open > 0 : assigned + open > 0;
}

std::string ProGruCellText(int teacher, int group) {
  return std::to_string(ProGruCount(kProGruAssigned, teacher, group)) + "-" + std::to_string(ProGruCount(kProGruOpen, teacher, group));
}

std::string ProGruListAbbreviations(int list) {
  std::string text;
  const std::vector<ProGruEntry>& entries = ProGruTables().lists[list];
  for (std::size_t i = 0; i < entries.size() && i < kProGruAbbreviatedSubjects; ++i) {
    if (i > 0) text += '-';
    const auto* abbreviation = reinterpret_cast<const char*>(model::ElementRecordAt(model::kSubjects, entries[i].subject));
    // The search for the zero ends after two characters, so an abbreviation that fills both is
    // taken whole and a shorter one is cut at its end.
    text.append(abbreviation, static_cast<std::size_t>(std::find(abbreviation, abbreviation + 2, '\0') - abbreviation));
  }
  return text;
}

std::string ProGruListSubjectPairs(int list, int teacher) {
  std::string text;
  for (const ProGruEntry& e : ProGruTables().lists[list]) {
    char code[16] = {};
    model::FormatCodeSpaceLevel(model::kSubjects, e.subject, code);
    const int pairs = CountTeacherSubjectPairs(teacher, e.subject);
    if (!text.empty()) text += '-';
    text += std::string(code).substr(0, kProGruCodeChars) + "(" + std::to_string(pairs & 0xFFFF) + "-" + std::to_string(pairs >> 16) + ")";
  }
  return text;
}

// The pointer leads into the block's own record, so writing through it changes the data. A place
// past the last entry gives null.
std::uint8_t* ProGruEntryAt(int block, int entry) {
  if (model::IsValidBlock(block) == 0 || entry < 1) return nullptr;
  model::Words e = model::EntriesOfUnitOrBlock(block, model::kBlockTable);
  for (int n = 1; model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e), ++n) {
    if (n == entry) return e;
  }
  return nullptr;
}

// Tries the teacher in the record itself and keeps him only if the block test passes. The counts,
// the lists and the entry flag bits are left to the caller. teacherRepeated is only ever set to
// true, so it must start as false.
int AssignProGruEntry(int teacher, const ProGruEntry& e, int teacherWordMark, int subjectWordMark, bool* teacherRepeated) {
  const model::Words entry = ProGruEntryAt(e.block, e.entry);
  if (entry == nullptr || model::EntryTeacher(entry) != 0) return 0;
  if ((CountTeacherSubjectPairs(teacher, e.subject) >> 16) == 0) return 0;
  const int saved = model::WordAt(entry, 2);
  model::SetWordAt(entry, 2, (saved & ~0x1FF) | teacher);
  if (model::TestBlockRecord(model::kTeachers, teacher, e.block) != 0) {
    // Puts the old word back before returning; the data is not yet marked as modified at this
    // point.
    model::SetWordAt(entry, 2, saved);
    if (teacherRepeated != nullptr) *teacherRepeated = true;
    return 0;
  }
  model::MarkDataModified();
  model::MarkBlockChangedAfterGeneration(e.block);
  // The subject word loses its old marks before it gets the new one, while the teacher word below
  // only gains bits.
  model::SetWordAt(entry, 1, (model::WordAt(entry, 1) & ~kProGruSubjectMarks) | subjectWordMark);
  model::SetWordAt(entry, 2, model::WordAt(entry, 2) | teacherWordMark);
  // Gives the block to the teacher's pair. From then on CountTeacherSubjectPairs counts it as
  // placed, which keeps the same pair from being used twice.
  model::FillTeacherClassPair(teacher | model::kMarkedClass, e.subject, e.block);
  model::BuildSubjectTeacherIndex(0);
  return 1;
}

// An entry held by another teacher is left alone and gives 0. The cell counts are not renewed
// here, so the caller recomputes them after a change.
int ToggleProGruEntry(int teacher, int group, const ProGruEntry& e) {
  const model::Words entry = ProGruEntryAt(e.block, e.entry);
  if (entry == nullptr) return 0;
  int changed = 0;
  if (model::EntryTeacher(entry) != 0) {
    changed = model::EntryTeacher(entry) == teacher ? RemoveProGruTeacher(teacher, group, e, entry) : 0;
  } else {
    bool repeated = false;
    changed = AssignProGruEntry(teacher, e, 0, model::kEntryRoomFixed, &repeated);
    if (repeated) services::ShowErrorById(kTeacherInBlockMessage);
  }
  if (changed != 0) model::UpdateEntryFlagBits(model::kBlockTable);
  return changed;
}

}  // namespace reports
