/*
 * Cuts the timetable's notes, units, blocks and teachers' classes down to what a shared array of
 * marks chooses. Units and blocks go through one routine, which deletes a record or prunes its
 * entries and receives the delete and splice calls that suit the list. Both passes first build
 * their index and load the saved selections, and put the selections back at the end even when a
 * deletion failed. Notes and teachers' classes need no such preparation and flag the data as
 * modified themselves.
 */
#include "data/timetable_reduction.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "blocks/blocks.h"
#include "files/selection_buffers.h"
#include "model/lists/entry_pruning.h"
#include "model/lists/teacher_class_additions.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "services/byte_fields.h"

namespace data {
namespace {

constexpr int kNoteKindBits = 3;
constexpr int kPeriodBits = 0x3F;

// The row of the hours dialog a unit is in: 0 when not placed, else its
// period + 1.
int HourRowOfUnit(int unit) {
  // The low six bits of the first header word give the period, so a unit placed at period 4 is in
  // row 5, and row 0 stays free for the unplaced ones.
  const int header = model::WordAt(model::UnitEntryListAt(unit), 0);
  return model::IsPlacedHeader(header) ? (header & kPeriodBits) + 1 : 0;
}

bool HourRowChosen(std::span<const std::uint8_t> marks, int row) {
  // A marks array too short to reach the row counts as not chosen.
  const std::size_t at = static_cast<std::size_t>(model::kFirstHourMark + row);
  return at < marks.size() && (marks[at] & model::kChosenHour) != 0;
}

// The block or unit whose entries start at `entries` is pruned when it is
// related to the chosen elements, and deleted by `remove` when not; false
// when the deletion failed.
template <class Remove, class Splice>
bool ReduceRecord(model::ConstWords entries, std::span<const std::uint8_t> marks, Remove remove, Splice splice) {
  // The words are copied out first, so the pruned list can be compared with them and the splice
  // told how many old words to replace. An unchanged record is not spliced at all.
  const std::vector<int> words = model::EntryWordsFrom(entries);
  if (!model::EntriesRelated(words, marks)) return remove();
  const std::vector<int> pruned = model::PruneEntryRuns(words, marks);
  if (pruned != words) splice(entries, static_cast<int>(words.size()), pruned);
  return true;
}

}  // namespace

void RemoveNotesOfUnchosenElements(std::span<const std::uint8_t> marks) {
  std::uint8_t* data = model::TableData(model::kTimetableNoteTable);
  const int size = model::TableCapacity(model::kTimetableNoteTable);
  int kept = 0;
  int pos = 0;
  // The walk ends at a length byte no greater than the end value, or at a note that would run past
  // the table's capacity.
  for (; pos < size && data[pos] > model::kTimetableNoteEnd && pos + data[pos] <= size; pos += data[pos]) {
    const std::uint8_t* note = data + pos;
    if (!model::ElementChosen(marks, note[1] & kNoteKindBits, services::ReadU16(note + 2))) continue;
    if (kept != pos) std::memmove(data + kept, note, note[0]);
    kept += note[0];
  }
  if (kept < pos) std::memset(data + kept, 0, static_cast<std::size_t>(pos - kept));
  model::MarkDataModified();
}

bool ReduceUnitsToSelection(std::span<const std::uint8_t> marks) {
  // Either failure leaves before any unit has been touched.
  if (model::RebuildUnitIndex() == nullptr || !files::ReadUnitSelectionHistory()) return false;
  model::UnitHistory().loaded = true;
  bool whole = true;
  // Going down from the last unit keeps the numbers still to be visited clear of any renumbering
  // by a deletion. The first failed deletion ends the loop.
  for (int u = model::UnitCount(); u >= 1 && whole; --u) {
    // Unplaced units are tested too, against the mark of row 0.
    if (HourRowChosen(marks, HourRowOfUnit(u))) continue;
    whole = ReduceRecord(
                model::EntriesOfUnitOrBlock(u, 6), marks, [u] { return model::DeleteUnit(u); },
                [](model::ConstWords at, int removed, const std::vector<int>& words) {
                  model::SpliceUnitListWords(at, removed, words);
                });
  }
  // Reached after a failed deletion as well, so the selections are written back for the units
  // already removed.
  files::WriteUnitSelectionHistory();
  model::UnitHistory().loaded = false;
  return whole;
}

bool ReduceBlocksToSelection(std::span<const std::uint8_t> marks) {
  if (model::BuildBlockOffsets() == nullptr || !blocks::HoldBlockSelectionHistory()) return false;
  bool whole = true;
  for (int b = model::BlockCount(); b >= 1 && whole; --b) {
    whole = ReduceRecord(
                model::EntriesOfUnitOrBlock(b, 4), marks, [b] { return blocks::DeleteBlock(b); },
                [](model::ConstWords at, int removed, const std::vector<int>& words) {
                  model::SpliceBlockWords(at, removed, words);
                });
  }
  blocks::ReleaseBlockSelectionHistory();
  return whole;
}

void KeepClassesOfChosenElements(std::span<const std::uint8_t> marks) {
  model::KeepTeacherClasses([marks](int teacher, int subject, int) {
    return model::ElementChosen(marks, model::kSubjects, subject) || model::ElementChosen(marks, model::kTeachers, teacher);
  });
  // The data counts as modified even when every class was kept.
  model::MarkDataModified();
}

}  // namespace data
