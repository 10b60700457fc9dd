// Free cells of a block, and the format test of the marked subjects.
#include "model/lists/block_lessons.h"
#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"
#include "model/records/parameter_block.h"
#include "model/records/elements.h"
#include "model/relations/multiple_rooms_marking.h"

namespace model {

int TestMarkedSubjectsFormat(ConstWords entry, int n) {
  for (ConstWords e = entry; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    // One entry with S or W anywhere rules out the whole list, so this is checked before any
    // subject is looked at.
    if (!EntryBeginsSegment(e)) return 0;
  }
  const std::uint8_t* marks = ElementMarkArray();
  for (ConstWords e = entry; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const int subject = EntrySubject(e);
    // The array bound is tested before the mark is read; entries that already have a teacher are
    // passed over.
    if (EntryTeacher(e) != 0 || subject >= kElementMarkArraySize || (marks[subject] & 2) == 0) continue;
    if (FormatSessionMask(SubjectRecord(subject), n) != 0) return 1;
  }
  return 0;
}

int HasFreeCells(int teacher, int n, const std::uint8_t* cellMask) {
  if (n < 1) return 1;
  const std::uint8_t* grid = AvailabilityGrid(static_cast<ConstRecord>(TeacherRecord(teacher)));
  const int periods = PeriodsPerDay();
  int days = 0;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      // Cells are numbered day by day: with 5 periods, day 2 and period 3 is cell 13. For teacher
      // 0 the grid is not consulted.
      if (cellMask[d * periods + p] == 0 && (teacher == 0 || GetGridMark(grid, d, p) == kMarkBlank)) {
        ++days;
        // One free cell is enough, so a day counts once however many it has.
        break;
      }
    }
  }
  return days >= n ? 1 : 0;
}

int CheckUnitFitsFreeCells(int block, std::uint8_t* cellMask) {
  for (int c = 0; c < CellsPerWeek(); ++c) cellMask[c] = 0;
  for (ConstWords e = EntriesOfUnitOrBlock(block, 4); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    AddElementToCellMask(cellMask, EntrySubject(e), 0);
    if (EntryTeacher(e) != 0) AddElementToCellMask(cellMask, EntryTeacher(e), 3);
    if (EntryRoom(e) != 0) AddElementToCellMask(cellMask, EntryRoom(e), 2);
    for (ConstWords g = EntryGroups(e); WordAt(g, 0) != kEndWord; g += kWordBytes) {
      AddElementToCellMask(cellMask, WordAt(g, 0), 1);
    }
  }
  // Teacher 0 is passed because the cells of the block's own teachers are already in the mask. The
  // number of days needed comes from the formats its subjects share.
  return HasFreeCells(0, CheckBlockFormat(block), cellMask);
}

}  // namespace model
