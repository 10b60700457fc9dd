#include "runs/placing_order.h"

#include <algorithm>
#include <map>
#include <vector>

#include "generator/band_limits.h"
#include "generator/chain_walk.h"
#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/working/generation_prep.h"
#include "runs/change_search.h"
#include "runs/evaluation_memory.h"
#include "runs/chain_leader_cell.h"
#include "runs/group_units.h"
#include "files/files.h"
#include "runs/place_units.h"
#include "runs/placing_moves.h"
#include "runs/run_frame.h"
#include "runs/place_one_unit.h"
#include "runs/run_shorthands.h"
#include "runs/shifting_search.h"
#include "runs/unit_flags.h"
#include "services/random.h"

namespace runs {
namespace {

constexpr int kSpreadWord = 36;      // 36 + n: "P - Respetar altern/segu. en clases de n días: "
constexpr int kManyElements = 0x04;  // UnitPlacingFlags
constexpr int kMarkedGroup = 0x08;
constexpr int kSpreadSubject = 0x20;
constexpr int kPending = 0x80;
constexpr int kDayRelations = 0x20;
constexpr int kSetChainsDiffer = 0x10;  // unit day-rule byte: the chains of its set differ
constexpr int kAlternateDays = 0x01;    // unit day-rule byte: alternate days (modes 1 and 3)
constexpr int kGroupFlag20 = 0x20;   // the group flags of the working timetable
constexpr int kOrderByte170 = 170;
constexpr int kSkipByte170 = 0x04;   // run parameter set byte 80
constexpr int kPonerCambiarRun = 4;
constexpr int kRunParameterByte80 = 80;
constexpr int kNoCluster = -1;

int RunFlagsOf(int unit) { return model::UnitRunFlagsInWorkingTimetable(unit); }
// A unit's byte of a per-unit table of the working timetable; 0 outside it.
int UnitByte(const model::ByteTable& table, int unit) {
  return unit >= 0 && static_cast<std::size_t>(unit) < table.size() ? table[static_cast<std::size_t>(unit)] : 0;
}
int Trait(int unit) { return UnitByte(Base().unitTraitFlags, unit); }
void SetTrait(int unit, int bit, bool on) {
  if (unit < 0 || static_cast<std::size_t>(unit) >= Base().unitTraitFlags.size()) return;
  std::uint8_t& t = Base().unitTraitFlags[unit];
  t = static_cast<std::uint8_t>(on ? t | bit : t & ~bit);
}
int OrderAt(int position) { return Base().unitPlacementOrder[position]; }

// The evaluations of the scan for units without a free cell (level 0) and
// of the group analysis (every cell), kept from one call to the next. Only
// the analysis has its evaluations computed ahead by the run's workers: the
// scan mostly ends after its first few, so that most of those computed
// ahead for it were never asked for, and handing a batch of evaluations of
// about a microsecond each to the workers cost more than it saved.
EvaluationMemory& ScanMemory() {
  static EvaluationMemory memory(0);
  return memory;
}
EvaluationMemory& AnalysisMemory() {
  static EvaluationMemory memory(generator::kLevelAllCells);
  return memory;
}

// Moves the entry at `from` to `to` (to < from), the entries between one back.
void MoveEntryForward(int from, int to) {
  if (from <= to) return;
  model::WordTable& order = Base().unitPlacementOrder;
  const std::int16_t unit = order[from];
  std::copy_backward(order.begin() + to, order.begin() + from, order.begin() + from + 1);
  order[to] = unit;
}

template <typename Visit>
void ForEachRelated(int unit, Visit visit) {
  const model::ConstWords words = model::GetUnitRelationWords(unit);
  const int n = model::CountUnitRelations(unit);
  for (int k = 0; k < n; ++k) visit(model::WordAt(words, 1 + k) & 0x7FFF);
}

int ChainFlagsOf(int unit) { return UnitByte(Base().unitChainFlags, unit); }

// Relations are followed unless the unit's relatives are kept out: split
// relations, or a set whose chains differ from the unit's.
bool FollowsRelations(int unit) { return !(RunFlagsOf(unit) & kDayRelations) && !(ChainFlagsOf(unit) & kSetChainsDiffer); }

bool HasGroup(int unit, int group) { return model::GetUnitFieldByKind(unit, model::kGroups, group) != 0; }

// The classes of the group's teachers, summed over their half days.
int SumGroupTeacherClasses(const std::vector<int>& teachers) {
  int sum = 0;
  const model::ByteTable& halves = Base().teacherHalfDayCounts[0];
  for (int t : teachers) {
    for (int d = 0; d < model::DayCount(); ++d) sum += halves[16 * t + 2 * d] + halves[16 * t + 2 * d + 1];
  }
  return sum;
}

// The threshold of the difficult marks a placed chain loses: the attempts
// limit in a Poner/Cambiar run, else 0.
int ClearDifficultThreshold() {
  const generator::RunState& run = generator::Run();
  return run.runMode == kPonerCambiarRun ? run.attemptsLimit : 0;
}

}  // namespace

int MarkRelatedUnplacedUnits(int unit) {
  if (!FollowsRelations(unit)) return 1;
  int count = 0;
  generator::ForEachChainUnit(unit, [&](int member) {
    generator::SetSearchMark(member, 0);
    ForEachRelated(member, [&](int r) {
      if (!model::IsValidUnit(r) || IsPlaced(r) || (RunFlagsOf(r) & (model::kRunFixCode | kDayRelations))) return;
      generator::ForEachChainUnit(r, [](int m) { generator::SetSearchMark(m, 0); });
      ++count;
    });
  });
  return 1 + count;
}

int MarkClusterUnits(int unit, int& chainLength, int id, std::vector<int>& clusterOf, std::vector<int>* related) {
  chainLength = 1;
  if (RunFlagsOf(unit) & kChainMember) return 0;
  chainLength = 0;
  int count = 0;
  const bool follows = FollowsRelations(unit);
  generator::ForEachChainUnit(unit, [&](int member) {
    ++chainLength;
    clusterOf[static_cast<std::size_t>(member)] = id;
    if (!follows) return;
    ForEachRelated(member, [&](int r) {
      if (!model::IsValidUnit(r) || IsPlaced(r) || (RunFlagsOf(r) & (model::kRunFixCode | kChainMember | kDayRelations))) return;
      if (clusterOf[static_cast<std::size_t>(r)] == kNoCluster) ++count;
      if (related != nullptr) related->push_back(r);
      generator::ForEachChainUnit(r, [&](int m) { clusterOf[static_cast<std::size_t>(m)] = id; });
    });
  });
  return count;
}

int UnitsShareElement(int a, int b) {
  bool shared = false;
  model::ForEachUnitEntry(b, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (e.room > 0 && model::GetRoomMaxClasses(e.room) == 0 && model::GetUnitFieldByKind(a, model::kRooms, e.room)) shared = true;
    if (e.teacher > 0 && model::GetUnitFieldByKind(a, model::kTeachers, e.teacher)) shared = true;
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (model::IsMultipleGroup(g) == 0 && HasGroup(a, g)) shared = true;
    });
  });
  return shared ? 1 : 0;
}

namespace {

// Which units are linked to a unit (in its chain or related to it), each
// pair asked once: placing units changes no links.
class LinkedUnits {
 public:
  bool Linked(int unit, int to) {
    std::vector<std::int8_t>& known = known_[to];
    if (known.empty()) known.assign(static_cast<std::size_t>(Units() + 1), -1);
    if (unit < 0 || static_cast<std::size_t>(unit) >= known.size()) return model::AreUnitsLinked(unit, to) != 0;
    std::int8_t& linked = known[static_cast<std::size_t>(unit)];
    if (linked < 0) linked = model::AreUnitsLinked(unit, to) != 0 ? 1 : 0;
    return linked == 1;
  }

 private:
  std::map<int, std::vector<std::int8_t>> known_;
};

// FillGroupCell with the group's units given.
int FillGroupCellFrom(int group, const std::vector<int>& units, int cell, int excluded, LinkedUnits& links) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  if (row[cell] != 0) return 0;
  generator::RunState& run = generator::Run();
  const int day = cell / Periods();
  const int period = cell % Periods();
  const int n = static_cast<int>(units.size());
  auto excludedOut = [&](int u) { return u == excluded || (excluded != 0 && links.Linked(u, excluded)); };
  auto done = [&] {
    generator::SaveTimetableSnapshot(kStepSnapshot);
    run.placingLevel = 2;
    return 1;
  };
  // Placed classes of the group moved into the cell.
  for (int level = 1; level <= 2 && n > 0; ++level) {
    const int start = services::RandomBelow(n);
    int previous = 0;
    for (int i = 1; i <= n; ++i) {
      const int u = units[(start + i) % n];
      if (!IsPlaced(u) || (RunFlagsOf(u) & model::kRunFixCode) || excludedOut(u)) continue;
      const bool sameDay = model::UnitCellInWorkingTimetable(u) / Periods() == day;
      if (previous != 0 && !sameDay && model::UnitEntriesDiffer(u, previous) == 0) continue;
      previous = u;
      int m = u;
      int p = period;
      while (true) {
        int out = u;
        const int old = generator::RemoveUnit(out);
        ResetStepCounters(level);
        std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()));
        generator::EvaluatePossibleSlots(m, codes.data(), model::kNoCell, day * Periods() + p, 1, 0, 0, nullptr);
        generator::PlaceUnit(out, old);
        if (codes[day * Periods() + p] <= 3) {
          run.currentUnit = model::LeadingUnitOfChain(m);
          StartFillChangeSearch(u, day * Periods() + p);
          if (row[cell] > 0) return done();
        }
        p = model::FindPreviousFreePeriod(p, day, m);
        if (p < 0) break;
        m = PreviousChainMember(m);
        if (m == u) break;
      }
    }
  }
  // Unplaced classes of the group placed so that they take the cell.
  bool filled = false;
  if (n > 0) {
    const int start = services::RandomBelow(n);
    int previous = 0;
    for (int i = 1; i <= n && !filled; ++i) {
      const int u = units[(start + i) % n];
      if (IsPlaced(u) || excludedOut(u)) continue;
      if (previous != 0 && model::UnitEntriesDiffer(u, previous) == 0) continue;
      previous = u;
      int leader = u;
      const int target = ChainLeaderCellFor(leader, cell);
      for (int level = 1; level <= 2 && !filled && !IsPlaced(u); ++level) {
        run.currentUnit = leader;
        run.searchTargetCell = generator::kNoTargetCell;
        ResetStepCounters(level);
        if (StartFillChangeSearch(leader, target) > 0) ClearDifficultMarksOfChain(u, ClearDifficultThreshold());
        filled = row[cell] > 0;
      }
      if (!filled && !IsPlaced(u)) RecountDifficultUnits();
    }
  }
  if (!filled) {
    RecountDifficultUnits();
    run.placingLevel = 2;
    return 0;
  }
  return done();
}

// The analysis of one group in one ChooseGroupToFill.
struct GroupScore {
  int group = -1;
  int problems = 0, candidates = 0, pending = 0, minimum = 0, minimumCount = 0, teacherClasses = 0;
  bool flag20 = false;
  int order170 = 0;
  int p = 0, c = 0, k = 0, t = 0;
};

int Scaled(int value, int m) { return m > 0 ? static_cast<int>(static_cast<long long>(value) * 256 / m) : 0; }

bool Better(const GroupScore& g, const GroupScore& best, bool useOrder) {
  if (g.p != best.p) return g.p > best.p;
  if (useOrder && g.order170 != best.order170) return g.order170 > best.order170;
  if (g.flag20 != best.flag20) return g.flag20;
  if (g.t != best.t) return g.t > best.t;
  if (g.c != best.c) return g.c > best.c;
  if (g.pending != best.pending) return g.pending < best.pending;
  if (g.minimum != best.minimum) return g.minimum < best.minimum;
  return g.k > best.k;
}

struct OrderAnalysis {
  int group = 0;
  // Every group's units, and the group's own.
  const GroupUnits* ofGroups = nullptr;
  const std::vector<int>* allUnits = nullptr;
  LinkedUnits* links = nullptr;
  std::vector<int> units;             // the group's pending, unplaced units
  std::vector<std::int16_t> workRow;  // per cell: the single candidate, -1 several, 0 none
  std::vector<int> candidateCount;    // per cell
  std::vector<int> clusterOf;         // per unit
  std::vector<int> clusterSize;       // per unit, 255 none
  std::vector<int> dayDemand;         // per day: the longest chain of each cluster that may use it
  std::vector<int> periodDemand;      // per period: the cells each cluster may use, up to its size
  // The work rows of the groups already analysed (empty for the others).
  const std::vector<std::vector<std::int16_t>>* otherRows = nullptr;
  // The bands of the staggering columns of each cluster, with the cluster's
  // demand in the band and a unit of the cluster.
  struct ClusterBand {
    generator::PeriodBand band;
    int demand = 0;
    int unit = 0;
  };
  std::vector<ClusterBand> clusterBands;
  int problems = 0;
  bool forcing = false;
  // The memory of evaluations saw every change of the timetable made so far
  // in this choice of a group (only forcing a placement makes one).
  bool* memorySeesAll = nullptr;
};

// Fills the cell of the analysed group, keeping `excluded` out.
int FillAnalysedGroupCell(OrderAnalysis& a, int cell, int excluded) {
  return FillGroupCellFrom(a.group, *a.allUnits, cell, excluded, *a.links);
}

// The cluster's demand per period, bounded in each band of the staggering
// columns of its units' subjects by the band's limit: the later periods of
// a band give up what exceeds it. The bands are kept for the conflicts.
void BoundDemandByBands(OrderAnalysis& a, int id, int unit, std::vector<int>& demand) {
  int columns = 0;
  for (int v : a.units) {
    if (a.clusterOf[v] == id && static_cast<std::size_t>(v) < Base().unitSubjectFlags.size()) columns |= Base().unitSubjectFlags[v];
  }
  constexpr int kColumns = 8;
  for (int b = 0; b < kColumns; ++b) {
    if (!(columns >> b & 1) || !generator::ColumnApplies(b, unit)) continue;
    for (const generator::PeriodBand& band : generator::ColumnBands(b)) {
      int sum = 0;
      for (int p = band.first; p < band.end; ++p) sum += demand[static_cast<std::size_t>(p)];
      for (int p = band.end - 1; p >= band.first && sum > band.limit; --p) {
        const int cut = std::min(demand[static_cast<std::size_t>(p)], sum - band.limit);
        demand[static_cast<std::size_t>(p)] -= cut;
        sum -= cut;
      }
      a.clusterBands.push_back({band, sum, unit});
    }
  }
}

// The group's free cells in the band's periods, over the week.
std::vector<int> FreeCellsOfBand(int group, const generator::PeriodBand& band) {
  std::vector<int> cells;
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  for (int c = 0; c < Cells(); ++c) {
    const int p = c % Periods();
    if (row[c] == 0 && p >= band.first && p < band.end) cells.push_back(c);
  }
  return cells;
}

// Bands: a cluster that asks more of a band than the group has free cells
// in it; filling one of those cells with another unit resolves it.
void CountBandConflicts(OrderAnalysis& a, int pass, bool mayFill) {
  for (const OrderAnalysis::ClusterBand& cb : a.clusterBands) {
    const std::vector<int> free = FreeCellsOfBand(a.group, cb.band);
    if (cb.demand <= static_cast<int>(free.size())) continue;
    bool resolved = false;
    if (pass == 0 && mayFill) {
      a.forcing = true;
      resolved = std::any_of(free.begin(), free.end(), [&](int cell) { return FillAnalysedGroupCell(a, cell, cb.unit) != 0; });
    }
    if (!resolved) ++a.problems;
  }
}

// Places the units of a tight cluster at once.
void PlaceTightCluster(OrderAnalysis& a, int id) {
  for (int u : a.units) {
    if (IsPlaced(u) || a.clusterOf[u] != id) continue;
    ResetStepCounters(1);
    int m = u;
    for (int step = 0; step < model::kMaxChainUnits; ++step) {
      const int leader = model::LeadingUnitOfChain(m);
      generator::Run().currentUnit = leader;
      if (PlaceAtRandomCell(leader, model::kNoCell, 3, 0) < 0) PlaceOneUnit(leader, 2, 1);
      if (IsPlaced(leader)) {
        ClearDifficultMarksOfChain(leader, ClearDifficultThreshold());
        generator::SaveTimetableSnapshot(kStepSnapshot);
      }
      if (!(RunFlagsOf(m) & kChainMember) || leader != m) break;
      m = model::NextUnitInChainUnchecked(m);
      if (m == u) break;
    }
  }
  generator::Run().placingLevel = 2;
  a.forcing = true;
}

// Too many days: a unit that is the single candidate of free cells on more
// days than its cluster's size; one such cell counted per day. Filling one
// of the counted cells with another unit resolves it, and the count starts
// again after it.
void CountTooManyDays(OrderAnalysis& a, int pass, bool mayFill) {
  const int periods = Periods();
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, a.group);
  std::map<int, std::vector<int>> counted;
  for (int c = 0; c < Cells(); ++c) {
    const int single = a.workRow[c];
    if (row[c] != 0 || single <= 0) continue;
    std::vector<int>& cellsOfDays = counted[single];
    if (!cellsOfDays.empty() && cellsOfDays.back() / periods == c / periods) continue;
    cellsOfDays.push_back(c);
    if (static_cast<int>(cellsOfDays.size()) <= a.clusterSize[single]) continue;
    bool resolved = false;
    if (pass == 0 && mayFill) {
      a.forcing = true;
      resolved = std::any_of(cellsOfDays.begin(), cellsOfDays.end(), [&](int cell) { return FillAnalysedGroupCell(a, cell, single) != 0; });
    }
    if (!resolved) ++a.problems;
    cellsOfDays.clear();
  }
}

// Shared element: the single candidate of a free cell shares an element with
// the single candidate of the same cell of a group already found full.
void CountSharedElements(OrderAnalysis& a, int pass, bool mayFill) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, a.group);
  const std::vector<std::vector<std::int16_t>>& others = *a.otherRows;
  const model::ByteTable& fullMarks = Base().groupFullMarks;
  std::vector<std::size_t> analysed;
  for (std::size_t g = 0; g < others.size(); ++g) {
    if (static_cast<int>(g) != a.group && !others[g].empty()) analysed.push_back(g);
  }
  for (int c = 0; c < Cells(); ++c) {
    const int single = a.workRow[c];
    if (row[c] != 0 || single <= 0) continue;
    for (std::size_t g : analysed) {
      if (g >= fullMarks.size() || !fullMarks[g]) continue;
      const int other = others[g][c];
      if (other <= 0 || !UnitsShareElement(single, other)) continue;
      bool resolved = false;
      if (pass == 0 && mayFill) {
        a.forcing = true;
        resolved = FillAnalysedGroupCell(a, c, single) ||
                   FillGroupCellFrom(static_cast<int>(g), a.ofGroups->units[g], c, other, *a.links);
      }
      if (!resolved) ++a.problems;
    }
  }
}

// One pass over the group's pending units: clusters, tight clusters, conflicts.
void AnalysePass(OrderAnalysis& a, int pass) {
  const int cells = Cells();
  const int days = model::DayCount();
  const int periods = Periods();
  a.workRow.assign(static_cast<std::size_t>(cells), 0);
  a.clusterBands.clear();
  a.candidateCount.assign(static_cast<std::size_t>(cells), 0);
  a.dayDemand.assign(static_cast<std::size_t>(days), 0);
  a.periodDemand.assign(static_cast<std::size_t>(periods), 0);
  std::fill(a.clusterOf.begin(), a.clusterOf.end(), kNoCluster);
  generator::ResetChangeSearch();
  ResetStepCounters(2);
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(cells));
  if (!*a.memorySeesAll) AnalysisMemory().Refresh();
  *a.memorySeesAll = true;
  int nextId = 0;
  for (int u : a.units) {
    if (IsPlaced(u) || a.clusterOf[u] != kNoCluster) continue;
    const int id = nextId++;
    int size = 1;
    std::vector<std::uint8_t> usable(static_cast<std::size_t>(cells), 0);
    int longest = 1;
    // The cells the chain led by `lead` would take from each cell where it
    // may start become usable by the cluster.
    auto addCandidate = [&](int lead, int length) {
      generator::Run().currentUnit = lead;
      AnalysisMemory().Evaluate(lead, codes.data());
      longest = std::max(longest, length);
      for (int c = 0; c < cells; ++c) {
        if (codes[c] != 0) continue;
        const int day = c / periods;
        int p = c % periods;
        int m = lead;
        for (int i = 1; p >= 0; ++i) {
          const int at = day * periods + p;
          if (!usable[at]) {
            usable[at] = 1;
            ++a.candidateCount[at];
            a.workRow[at] = a.workRow[at] == 0 ? static_cast<std::int16_t>(m) : -1;
          }
          if (i == length) break;
          m = model::NextUnitInChainUnchecked(m);
          p = model::FindNextFreePeriod(p, day, 1, m);
        }
      }
    };
    std::vector<int> added;
    generator::ForEachChainUnit(u, [&](int member) {
      const int leader = model::LeadingUnitOfChain(member);
      if (a.clusterOf[leader] != kNoCluster || !HasGroup(leader, a.group)) return;
      a.clusterOf[leader] = id;
      int length = 1;
      std::vector<int> related;
      size += MarkClusterUnits(leader, length, id, a.clusterOf, &related);
      addCandidate(leader, length);
      // The related units the cluster took in, each once, with their chains.
      for (int r : related) {
        if (std::find(added.begin(), added.end(), r) != added.end() || !HasGroup(r, a.group)) continue;
        added.push_back(r);
        addCandidate(r, model::CountChainUnits(r));
      }
    });
    int usableDays = 0, firstDay = -1, lastDay = -1;
    for (int d = 0; d < days; ++d) {
      bool any = false;
      for (int p = 0; p < periods; ++p) any = any || usable[d * periods + p];
      if (!any) continue;
      ++usableDays;
      if (firstDay < 0) firstDay = d;
      lastDay = d;
      a.dayDemand[d] += longest;
    }
    std::vector<int> demand(static_cast<std::size_t>(periods), 0);
    for (int p = 0; p < periods; ++p) {
      int n = 0;
      for (int d = 0; d < days; ++d) n += usable[d * periods + p];
      demand[p] = std::min(n, size);
    }
    for (int v : a.units) {
      if (a.clusterOf[v] == id) a.clusterSize[v] = std::min(size, 254);
    }
    BoundDemandByBands(a, id, u, demand);
    for (int p = 0; p < periods; ++p) a.periodDemand[p] += demand[p];
    const bool consecutive = firstDay >= 0 && firstDay + size == lastDay + 1;
    const bool spread = (Trait(u) & kSpreadSubject) || ParameterWordAt(kSpreadWord + size) > 1;
    const bool alternate = (ChainFlagsOf(u) & kAlternateDays) != 0;
    const bool tight = usableDays < size ||
                       (usableDays == size && UnitByte(Base().unitIncompatibleCount, u) == size && alternate && spread && consecutive);
    if (tight && pass == 0) {
      PlaceTightCluster(a, id);
      AnalysisMemory().Refresh();
    }
  }
  // Conflicts between single candidates.
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, a.group);
  int free = 0, usableCells = 0;
  for (int c = 0; c < cells; ++c) {
    if (row[c] != 0) continue;
    ++free;
    if (a.candidateCount[c] > 0) ++usableCells;
  }
  for (int c = 0; c < cells; ++c) {
    const int single = a.workRow[c];
    if (row[c] != 0 || single <= 0) continue;
    // Same day: the single candidate of two free cells of the day that one
    // placement of its chain cannot cover.
    const int day = c / periods;
    for (int p2 = c % periods + 1; p2 < periods; ++p2) {
      const int c2 = day * periods + p2;
      if (row[c2] != 0 || a.workRow[c2] != single) continue;
      int p = c % periods;
      int m = single;
      bool covered = false;
      for (int i = 1; i < model::CountChainUnits(single) && p >= 0; ++i) {
        m = model::NextUnitInChainUnchecked(m);
        p = model::FindNextFreePeriod(p, day, 1, m);
        covered = covered || p == p2;
      }
      if (covered) continue;
      if (pass == 0 && free >= usableCells) {
        a.forcing = true;
        if (FillAnalysedGroupCell(a, c2, single) || FillAnalysedGroupCell(a, c, single)) continue;
      }
      ++a.problems;
    }
  }
  CountTooManyDays(a, pass, free >= usableCells);
  CountSharedElements(a, pass, free >= usableCells);
  CountBandConflicts(a, pass, free >= usableCells);
  // Free cells that no cluster can use are filled while too few are usable.
  const int m = static_cast<int>(std::count_if(a.units.begin(), a.units.end(), [](int u) { return !IsPlaced(u); }));
  if (usableCells < m && pass == 0) {
    for (int c = 0; c < cells && usableCells < m; ++c) {
      if (row[c] != 0 || a.candidateCount[c] > 0) continue;
      a.forcing = true;
      if (FillAnalysedGroupCell(a, c, 0)) ++usableCells;
    }
  }
}

// A full group: the days, the periods and the afternoon whose demand is
// below their free cells.
int DemandShortfalls(const OrderAnalysis& a) {
  const int periods = Periods();
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, a.group);
  std::vector<int> dayFree(a.dayDemand.size(), 0), periodFree(a.periodDemand.size(), 0);
  for (int c = 0; c < Cells(); ++c) {
    if (row[c] != 0) continue;
    ++dayFree[static_cast<std::size_t>(c / periods)];
    ++periodFree[static_cast<std::size_t>(c % periods)];
  }
  int shortfalls = 0;
  for (std::size_t d = 0; d < dayFree.size(); ++d) shortfalls += a.dayDemand[d] < dayFree[d] ? 1 : 0;
  for (std::size_t p = 0; p < periodFree.size(); ++p) shortfalls += a.periodDemand[p] < periodFree[p] ? 1 : 0;
  const model::DerivedDayTables& t = model::DayTables();
  if (t.dayHalfCount == 2) {
    int demand = 0, free = 0;
    for (int p = t.firstAfternoonPeriod - 1; p < periods; ++p) {
      demand += a.periodDemand[static_cast<std::size_t>(p)];
      free += periodFree[static_cast<std::size_t>(p)];
    }
    shortfalls += demand < free ? 1 : 0;
  }
  // The runs of band periods whose limit is below their free cells, each once.
  std::vector<std::pair<int, int>> counted;
  for (const OrderAnalysis::ClusterBand& cb : a.clusterBands) {
    const std::pair<int, int> run{cb.band.first, cb.band.end};
    if (std::find(counted.begin(), counted.end(), run) != counted.end()) continue;
    counted.push_back(run);
    shortfalls += cb.band.limit < static_cast<int>(FreeCellsOfBand(a.group, cb.band).size()) ? 1 : 0;
  }
  return shortfalls;
}

GroupScore ScoreGroup(OrderAnalysis& a) {
  GroupScore s;
  s.group = a.group;
  const int cells = Cells();
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, a.group);
  int free = 0;
  s.minimum = 0x7FFF;
  for (int c = 0; c < cells; ++c) {
    if (row[c] != 0) continue;
    ++free;
    if (a.workRow[c] > 0) ++s.candidates;
    if (a.workRow[c] == 0) ++a.problems;
    const int count = a.candidateCount[c];
    if (count < s.minimum) {
      s.minimum = count;
      s.minimumCount = 1;
    } else if (count == s.minimum) {
      ++s.minimumCount;
    }
  }
  if (s.minimum == 0x7FFF) s.minimum = 0;
  s.pending = static_cast<int>(std::count_if(a.units.begin(), a.units.end(), [](int u) { return !IsPlaced(u); }));
  s.problems = a.problems;
  if (s.pending < free) {
    if (s.problems + s.candidates < free - s.pending) {
      s.problems = 0;
      s.candidates = 0;
    } else if (free - s.pending >= s.problems) {
      s.problems = 0;
    }
  } else {
    if (static_cast<std::size_t>(a.group) < Base().groupFullMarks.size()) Base().groupFullMarks[a.group] = 1;
    s.problems += DemandShortfalls(a);
  }
  const int allUnits = static_cast<int>(a.allUnits->size());
  s.p = Scaled(s.problems, s.pending);
  s.c = Scaled(s.candidates, s.pending);
  s.k = Scaled(s.minimumCount, s.pending);
  s.teacherClasses = SumGroupTeacherClasses(a.ofGroups->teachers[static_cast<std::size_t>(a.group)]);
  s.t = allUnits > 0 ? Scaled(s.teacherClasses, allUnits) : s.teacherClasses;
  s.flag20 = static_cast<std::size_t>(a.group) < Base().groupEntryMarks.size() && (Base().groupEntryMarks[a.group] & kGroupFlag20);
  s.order170 = model::GroupRecord(a.group)[kOrderByte170];
  return s;
}

}  // namespace

int FillGroupCell(int group, int cell, int excluded) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  if (group < 0 || group >= groups) return 0;
  const std::shared_ptr<const GroupUnits> ofGroups = UnitsOfGroups();
  LinkedUnits links;
  return FillGroupCellFrom(group, ofGroups->units[static_cast<std::size_t>(group)], cell, excluded, links);
}

int ChooseGroupToFill(int position) {
  generator::RunState& run = generator::Run();
  const RecountShortcut shortcut;
  const int groups = model::ElementCountOfKind(model::kGroups);
  std::fill(Base().groupFullMarks.begin(), Base().groupFullMarks.end(), 0);
  for (int u = 1; u <= Units(); ++u) SetTrait(u, kPending, false);
  for (int i = position; i <= Units(); ++i) SetTrait(OrderAt(i), kPending, true);
  GroupScore best;
  std::vector<int> clusterOf(static_cast<std::size_t>(Units() + 1), kNoCluster);
  std::vector<int> clusterSize(static_cast<std::size_t>(Units() + 1), 255);
  std::vector<std::vector<std::int16_t>> workRows(static_cast<std::size_t>(groups));
  const bool useOrder = !(files::TimetableFile().header.runOptions[kRunParameterByte80] & kSkipByte170);
  const std::shared_ptr<const GroupUnits> ofGroups = UnitsOfGroups();
  const int first = groups > 0 ? services::RandomBelow(groups) : 0;
  bool memorySeesAll = false;
  LinkedUnits links;
  for (int i = 1; i <= groups; ++i) {
    const int g = (first + i) % groups;
    if (model::IsMultipleGroup(g) != 0 || static_cast<std::size_t>(g) >= Base().groupUnitCounts.size() || Base().groupUnitCounts[g] == 0) continue;
    OrderAnalysis a;
    a.group = g;
    a.ofGroups = ofGroups.get();
    a.allUnits = &ofGroups->units[static_cast<std::size_t>(g)];
    for (int u : *a.allUnits) {
      if (!IsPlaced(u) && (Trait(u) & kPending)) a.units.push_back(u);
    }
    if (a.units.empty()) continue;
    a.clusterOf.swap(clusterOf);
    a.clusterSize.swap(clusterSize);
    a.otherRows = &workRows;
    a.memorySeesAll = &memorySeesAll;
    a.links = &links;
    for (int pass = 0; pass < 2; ++pass) {
      a.problems = 0;
      a.forcing = false;
      AnalysePass(a, pass);
      if (!a.forcing) break;
      memorySeesAll = false;
    }
    const GroupScore s = ScoreGroup(a);
    workRows[static_cast<std::size_t>(g)] = a.workRow;
    a.clusterOf.swap(clusterOf);
    a.clusterSize.swap(clusterSize);
    if (s.pending > 0 && (best.group < 0 || Better(s, best, useOrder))) best = s;
  }
  run.placingLevel = 1;
  if (best.group < 0) return kNoGroupWithPendingUnits;
  run.fillGroup = best.group;
  return best.p >= 1 ? 0 : best.flag20 ? 1 : 2;
}

int PickNextUnitToPlace(int position, int unit) {
  generator::RunState& run = generator::Run();
  const int interval = std::max(ParameterWordAt(kOrderWord) >> 8, 0);
  const int choice = ParameterWordAt(kOrderWord) & 0x0F;
  bool done = (Trait(unit) & kManyElements) || choice == 0;
  generator::ResetChangeSearch();
  int firstImpossible = -1;
  int firstFlagged = -1;
  ResetStepCounters(1);
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()));
  ScanMemory().Refresh();
  auto finish = [&](int chosen) {
    if (chosen > position) MoveEntryForward(chosen, position);
    ResetStepCounters(1);
    return run.fillGroup;
  };
  for (int i = position; i <= Units(); ++i) {
    const int u = model::LeadingUnitOfChain(OrderAt(i));
    if (generator::SearchMark(u) != model::kSearchUntouched) continue;
    generator::SetSearchMark(u, 0);
    if (IsPlaced(u)) return finish(i);
    if ((Trait(u) & kMarkedGroup) && firstFlagged == -1) firstFlagged = i;
    if (ScanMemory().Evaluate(u, codes.data()) == 255) {
      const bool wins = (Trait(u) & (kManyElements | kMarkedGroup)) ||
                        (run.fillGroup != kNoGroup && HasGroup(u, run.fillGroup));
      if (wins) {
        firstImpossible = i;
        break;
      }
      if (firstImpossible == -1) firstImpossible = i;
    }
    MarkRelatedUnplacedUnits(u);
    if (!done && firstImpossible == -1 && (Trait(u) & kManyElements)) {
      MoveEntryForward(i, position);
      done = true;
    }
  }
  int chosen = firstImpossible != -1 ? firstImpossible : firstFlagged;
  if (chosen == -1 && interval > 0 && choice != 0) {
    while (true) {
      bool exhausted = false;
      if (generator::Run().unplacedCount + interval > run.unplacedAtLastChoice && run.fillGroup != kNoGroup) {
        for (int i = position; i <= Units() && chosen == -1; ++i) {
          if (HasGroup(model::LeadingUnitOfChain(OrderAt(i)), run.fillGroup)) chosen = i;
        }
        if (chosen != -1) return finish(chosen);
        run.fillGroup = kNoGroup;
        exhausted = true;
      }
      if (generator::Run().unplacedCount + interval > run.unplacedAtLastChoice && !exhausted) break;
      const int r = ChooseGroupToFill(position);
      run.unplacedAtLastChoice = generator::Run().unplacedCount;
      for (int i = position; i <= Units(); ++i) {
        if (IsPlaced(OrderAt(i))) return finish(i);
      }
      if (run.fillGroup == kNoGroup) break;
      if (done && r >= 2) {
        run.fillGroup = kNoGroup;
        break;
      }
    }
  }
  return finish(chosen);
}

}  // namespace runs
