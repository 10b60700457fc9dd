/*
 * Estimates how many days a group of linked units needs and evens out the validity of such groups.
 * MinimumDaysOfCluster gathers the units reachable from one unit, may narrow them to one teacher,
 * sorts them by number of conflicts and fills day after day greedily. The steps share
 * MinimumDaysWork, whose mark array holds walk stamps first and day states later, so gathering
 * must end before colouring begins. SyncClusterValidity and CheckUnitsOnLeave work on the model
 * itself.
 */
#include "units/links/minimum_days.h"

#include <algorithm>
#include <string>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "services/message_boxes.h"

namespace units {
namespace {

constexpr int kStrMinimumDays = 391;     // "El mínimo número de días necesario es: "
constexpr int kStrValidityMended = 379;  // "Se han corregido errores de unidades no válidas ..."
constexpr int kMinimumDaysUnitBits = 0x7FFF;
constexpr int kStampLimit = 256;
constexpr int kPlacementErrorBits = 0xFF;

// Stamps must fit the bytes of mark, so they run from 1 to 255; at 256 the array is zeroed, since
// a reused stamp would otherwise match marks of its earlier round.
int NextStamp(MinimumDaysWork& work) {
  if (++work.stamp >= kStampLimit) {
    std::fill(work.mark.begin(), work.mark.end(), 0);
    work.stamp = 1;
  }
  return work.stamp;
}

// A unit already reached is skipped, even when an earlier call with the same work object took it;
// starting from such a unit leaves the list empty and the final result 0.
void AddToCluster(MinimumDaysWork& work, int unit) {
  if (work.reached[static_cast<std::size_t>(unit)] != 0) return;
  work.reached[static_cast<std::size_t>(unit)] = 1;
  work.cluster.push_back(unit);
}

// The units tied to `unit`, each chain's members with the number of
// distinct chains incompatible with it.
void CollectCluster(MinimumDaysWork& work, int unit) {
  work.cluster.clear();
  AddToCluster(work, unit);
  for (std::size_t i = 0; i < work.cluster.size(); ++i) {
    const int first = work.cluster[i];
    const int stamp = NextStamp(work);
    int degree = 0;
    const std::vector<int> chain = model::ChainMembers(first);
    for (const int member : chain) {
      AddToCluster(work, member);
      for (const int word : model::RelationWords(member)) {
        const int other = word & kMinimumDaysUnitBits;
        // The stamp covers the whole chain of a related unit, so relations to two members of one
        // chain raise the degree once.
        if (!model::IsValidUnit(other) || work.mark[static_cast<std::size_t>(other)] == stamp) continue;
        for (const int x : model::ChainMembers(other)) {
          work.mark[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(stamp);
          AddToCluster(work, x);
        }
        if ((word & model::kSplitRelation) == 0) ++degree;
      }
    }
    // The count goes to the slot of the unit before `first` in the chain; the other members,
    // queued above, fill the remaining slots on their own turns.
    work.degree[static_cast<std::size_t>(model::PreviousUnitInChain(first))] = static_cast<std::uint16_t>(degree);
  }
}

bool HasTeacher(int unit, int teacher) {
  for (model::ConstWords e = model::EntriesOfUnitOrBlock(unit, 6); model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
    if (model::EntryTeacher(e) == teacher) return true;
  }
  return false;
}

int TimetableTypeOf(int unit) { return model::ClassifyListTimetableType(model::EntriesOfUnitOrBlock(unit, 6)); }

// Keeps the units of the teacher that share the timetable type (morning,
// afternoon or both) of the cluster's first unit.
void KeepTeacherUnits(MinimumDaysWork& work, int teacher) {
  if (work.cluster.empty()) return;
  // The list is still unsorted, so its front is the unit the call started from; its type decides
  // even if that unit lacks the teacher.
  const int type = TimetableTypeOf(work.cluster.front());
  std::vector<int> kept;
  for (const int unit : work.cluster) {
    if (HasTeacher(unit, teacher) && TimetableTypeOf(unit) == type) {
      kept.push_back(unit);
    } else {
      // Released, so that a later call can gather this unit again.
      work.reached[static_cast<std::size_t>(unit)] = 0;
    }
  }
  work.cluster = kept;
}

// Puts unit g on day d: the chains incompatible with it are kept off day
// d, its split partners and its own chain tied to it.
void TakeForDay(MinimumDaysWork& work, int g, int day) {
  std::vector<std::uint8_t>& mark = work.mark;
  mark[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(day);
  for (const int member : model::ChainMembers(g)) {
    for (const int word : model::RelationWords(member)) {
      const int other = word & kMinimumDaysUnitBits;
      // While day d is filled, 0 means free, d tied to this day and d + 1 kept off it: on day 2 an
      // incompatible chain gets 3, a split partner 2. A chain already kept off is not pulled back
      // by a split.
      if (!model::IsValidUnit(other) || mark[static_cast<std::size_t>(other)] >= day + 1) continue;
      const int state = (word & model::kSplitRelation) == 0 ? day + 1 : day;
      for (const int x : model::ChainMembers(other)) mark[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(state);
    }
    if (member != g && work.reached[static_cast<std::size_t>(member)] != 0) mark[static_cast<std::size_t>(member)] = static_cast<std::uint8_t>(day);
  }
}

// The first unit from `from` on whose mark is `state`, or the list's end.
std::size_t FindMarked(const MinimumDaysWork& work, std::size_t from, int state) {
  for (std::size_t i = from; i < work.cluster.size(); ++i) {
    if (work.mark[static_cast<std::size_t>(work.cluster[i])] == state) return i;
  }
  return work.cluster.size();
}

// Colours the sorted cluster; the day of each position of the list.
std::vector<int> ColourCluster(MinimumDaysWork& work, DayCounts& counts, int& days) {
  std::vector<int> dayOf;
  // With days at 0 and the marks at 1, neither search finds a unit, so the first round opens day
  // 1.
  for (const int unit : work.cluster) work.mark[static_cast<std::size_t>(unit)] = 1;
  days = 0;
  for (std::size_t pos = 0; pos < work.cluster.size(); ++pos) {
    // Tied units go before free ones, and a new day opens when neither is left. Single units 1 to
    // 4, neighbours incompatible, sort to 2, 3, 1, 4: day 1 takes 2 and 4, day 2 takes 3 and 1.
    std::size_t found = FindMarked(work, pos, days);
    if (found == work.cluster.size()) found = FindMarked(work, pos, 0);
    if (found == work.cluster.size()) {
      if (days >= kMostColouredDays) break;
      ++days;
      for (std::size_t i = pos; i < work.cluster.size(); ++i) work.mark[static_cast<std::size_t>(work.cluster[i])] = 0;
      found = pos;
    }
    // Rotating instead of swapping keeps the waiting units in sorted order; position i of the list
    // stays matched to dayOf[i], which ShowMinimumDays relies on.
    std::rotate(work.cluster.begin() + static_cast<std::ptrdiff_t>(pos), work.cluster.begin() + static_cast<std::ptrdiff_t>(found),
                work.cluster.begin() + static_cast<std::ptrdiff_t>(found + 1));
    ++counts[static_cast<std::size_t>(days)];
    dayOf.push_back(days);
    TakeForDay(work, work.cluster[pos], days);
  }
  return dayOf;
}

void ShowMinimumDays(const MinimumDaysWork& work, const std::vector<int>& dayOf, const DayCounts& counts, int days) {
  std::string text = services::LoadResString(kStrMinimumDays) + std::to_string(days);
  for (int d = 1; d <= days; ++d) {
    text += "\n" + std::to_string(counts[static_cast<std::size_t>(d)]) + " (";
    bool first = true;
    for (std::size_t i = 0; i < dayOf.size(); ++i) {
      if (dayOf[i] != d) continue;
      text += (first ? "" : "-") + std::to_string(work.cluster[i]);
      first = false;
    }
    text += ")";
  }
  services::ShowNoticeText(text);
}

}  // namespace

MinimumDaysWork::MinimumDaysWork(int units)
    : degree(static_cast<std::size_t>(units) + 1, 0),
      mark(static_cast<std::size_t>(units) + 1, 0),
      reached(static_cast<std::size_t>(units) + 1, 0) {}

int MinimumDaysOfCluster(MinimumDaysWork& work, int unit, DayCounts& counts, int mode) {
  counts.fill(0);
  if (!model::IsValidUnit(unit) || static_cast<std::size_t>(unit) >= work.reached.size()) return 0;
  CollectCluster(work, unit);
  if (mode >= 1) KeepTeacherUnits(work, mode);
  std::stable_sort(work.cluster.begin(), work.cluster.end(), [&](int a, int b) {
    const int da = work.degree[static_cast<std::size_t>(a)];
    const int db = work.degree[static_cast<std::size_t>(b)];
    return da != db ? da > db : a < b;
  });
  int days = 0;
  const std::vector<int> dayOf = ColourCluster(work, counts, days);
  if (mode == kShowMinimumDays) ShowMinimumDays(work, dayOf, counts, days);
  // Four units on two days give 4 * 65,536 + 2 = 262,146. The upper part also counts units left
  // without a day.
  return static_cast<int>(work.cluster.size()) * 65536 + days;
}

void SyncClusterValidity() {
  const std::vector<std::int16_t> clusters = model::ComputeUnitClusters();
  const int units = model::UnitCount();
  std::vector<int> validityOfCluster(static_cast<std::size_t>(units) + 2, -1);
  bool changed = false;
  for (int unit = 1; unit <= units && static_cast<std::size_t>(unit) < clusters.size(); ++unit) {
    const std::size_t cluster = static_cast<std::size_t>(std::max<int>(clusters[static_cast<std::size_t>(unit)], 0));
    if (cluster >= validityOfCluster.size()) continue;
    const model::Words header = model::UnitEntryListAt(unit);
    const int invalid = model::WordAt(header, 0) & model::kUnitInvalidBit;
    // Numbers ascend, so the first unit met sets the reference: with 4 valid and 9 invalid in one
    // cluster, 9 becomes valid. Units of cluster 0 are never changed.
    if (validityOfCluster[cluster] < 0 || cluster == 0) {
      validityOfCluster[cluster] = invalid;
      continue;
    }
    if (invalid == validityOfCluster[cluster]) continue;
    model::SetWordAt(header, 0, (model::WordAt(header, 0) & ~model::kUnitInvalidBit) | validityOfCluster[cluster]);
    changed = true;
  }
  if (!changed) return;
  model::Model().modifiedFlags |= model::kDataEditFlags;
  services::ShowErrorById(kStrValidityMended);
}

int CheckUnitsOnLeave() {
  const model::SelectionStateBytes kept = [] {
    model::SelectionStateBytes copy{};
    const auto active = model::ActiveSelectionState();
    std::copy(active.begin(), active.end(), copy.begin());
    return copy;
  }();
  int result = model::CheckUnitRecords();
  if (result == 0) {
    // Runs before the tables are built, so that the build works on the evened validity bits.
    SyncClusterValidity();
    const int loaded = model::BuildBaseTables(false, 0);
    if (loaded == 0) model::FreeBaseTables(false);
    result = loaded & kPlacementErrorBits;
  }
  std::copy(kept.begin(), kept.end(), model::ActiveSelectionState().begin());
  return result;
}

}  // namespace units
