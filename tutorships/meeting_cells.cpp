// The scan of every cell of the week for a meeting unit without a cell: at
// each cell where the unit itself fits, the finder's search at that period
// and at every period of the day that runs at the same time.
#include "tutorships/meeting_cells.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/day_tables.h"
#include "tutorships/meeting_search.h"
#include "tutorships/meeting_state.h"

namespace tutorships {
namespace {

// Reserves the meeting unit's elements at the cell; false when one of them
// may not be taught there.
bool ReserveMeetingElements(int cell, int options) {
  MeetingFinderState& s = MeetingFinder();
  std::fill(s.reserved.begin(), s.reserved.end(), 0);
  const int groups = model::ElementCountOfKind(model::kGroups);
  bool fits = true;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(s.item, kMeetingUnits),
                      [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
                        if (e.room != 0) {
                          if (MarkedAtCell(model::kRooms, e.room, cell)) fits = false;
                          if (e.room < static_cast<int>(s.singleRoom.size()) && s.singleRoom[e.room]) s.reserved[e.room] |= kMapRoom;
                        }
                        if (MarkedAtCell(model::kSubjects, e.subject, cell)) fits = false;
                        if (e.teacher != 0) {
                          const int mark = MarkAtCell(model::kTeachers, e.teacher, cell);
                          if (mark != model::kMarkBlank && !(options & (1 << (mark - 1)))) fits = false;
                          s.reserved[e.teacher] |= kMapTeacher;
                        }
                        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
                          if (g >= groups) return;
                          if (MarkedAtCell(model::kGroups, g, cell)) fits = false;
                          if (MultipleValue(g) == 0) s.reserved[g] |= kMapGroup;
                        });
                        return fits;
                      });
  return fits;
}

// A fixed unit at the cell needs an element the meeting reserved.
bool FixedUnitAtCellClashes(int cell) {
  const int item = MeetingFinder().item;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (u == item || model::IsUnitInvalid(u) || model::GetUnitPlacementWord(u) != cell || model::GetUnitFixCode(u) == 0) {
      continue;
    }
    if (CandidateUsesReserved(PartsOf(u))) return true;
  }
  return false;
}

// The period and the periods of its day that run at the same time.
std::vector<int> SimultaneousPeriods(int period) {
  std::vector<int> periods = {period};
  for (int other = 0; other < model::PeriodsPerDay(); ++other) {
    if (other != period && model::IsInNonSimultaneousSet(period, other) != 0) periods.push_back(other);
  }
  return periods;
}

// The cell's outcome: covered only when every period of it is.
int ScanOneCell(int day, int period, int options, const std::vector<bool>& wholeGroups,
                const std::vector<std::uint8_t>& groupPicks, bool& cancelled) {
  MeetingFinderState& s = MeetingFinder();
  s.cell = model::MakePlacement(day, period);
  if (MeetingItemFitsCell(day, period, options) == 0) return kCellUnitDoesNotFit;
  int status = kCellCovered;
  for (int l : SimultaneousPeriods(period)) {
    PutBackGroupPicks(groupPicks);
    const int result = SearchCoverAtCell(model::MakePlacement(day, l), options, wholeGroups);
    if ((result & kSearchRows) != s.rowCount) status = kCellCoverFailed;
    if (result & kSearchCancelled) {
      cancelled = true;
      break;
    }
  }
  return status;
}

}  // namespace

int MeetingItemFitsCell(int day, int period, int ignoreOptions) {
  MeetingFinderState& s = MeetingFinder();
  if (!model::IsValidUnit(s.item)) return 0;
  const int cell = model::MakePlacement(day, period);
  if (!ReserveMeetingElements(cell, ignoreOptions)) return 0;
  if (!(ignoreOptions & kIgnoreFixedAndIncompatible) && FixedUnitAtCellClashes(cell)) return 0;
  return 1;
}

void ScanMeetingCells(int ignoreOptions, const std::vector<bool>& wholeGroups) {
  MeetingFinderState& s = MeetingFinder();
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  s.cellStatus.assign(static_cast<std::size_t>(days * periods), kCellCovered);
  const std::vector<std::uint8_t> groupPicks = SaveGroupPicks();
  const int ownCell = s.cell;
  bool cancelled = false;
  for (int m = 0; m < days * periods; ++m) {
    if (cancelled) {
      s.cellStatus[m] = kCellNotAnalysed;
      continue;
    }
    const int status = ScanOneCell(m / periods, m % periods, ignoreOptions, wholeGroups, groupPicks, cancelled);
    s.cellStatus[m] = static_cast<std::uint8_t>(cancelled ? kCellNotAnalysed : status);
  }
  PutBackGroupPicks(groupPicks);
  s.cell = ownCell;
}

}  // namespace tutorships
