/*
 * Works out a maximum number of gaps per teacher from the units they hold and stores it as a
 * teacher condition. UnitWalk passes once over the unit index and fills GapCounters;
 * ApplyTeacherGapLimits then turns each teacher's two counts into a value, caps it and writes it.
 * The index is rebuilt before the walk because the walk reads units through it. The way in the
 * request decides which units raise the second count, or whether a plain number or the present
 * maximum is the base.
 */
#include "model/working/teacher_gap_limits.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/lists/criteria.h"
#include "model/lists/unit_descriptions.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/selection/selection.h"

namespace model {
namespace {

constexpr int kMaxGapsCode = 81;
constexpr int kClassesPlusGapsCode = 102;
constexpr int kType16Bit = 0x8000;

// The per-teacher counters of the unit walk.
struct GapCounters {
  std::vector<int> units;       // U
  std::vector<int> toCount;     // Q
  std::vector<int> lastUnit;    // the unit that last counted the teacher
};

void BumpGapCount(std::vector<int>& counter, int teacher) {
  // Counters stop at kGapLimitMaximum, the largest value a limit can take.
  counter[teacher] = std::min(counter[teacher] + 1, kGapLimitMaximum);
}

bool HasType16(int kind, int element) {
  return element >= 0 && element < ElementCountOfKind(kind) &&
         (TypeBits(ElementRecordAt(kind, element)) & kType16Bit) != 0;
}

bool UnitInvolvesType16(int unit) {
  bool found = false;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    found = found || HasType16(kSubjects, e.subject) || HasType16(kRooms, e.room) || HasType16(kTeachers, e.teacher);
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { found = found || HasType16(kGroups, g); });
  });
  return found;
}

// Keeps references to the request and the counters, so both must outlive the walk.
class UnitWalk {
 public:
  UnitWalk(const TeacherGapLimitRequest& request, int way, GapCounters& counts)
      : request_(request), way_(way), counts_(counts) {}

  void Run() {
    if (way_ == 2) {
      AdoptPlacingSortState();
      // Way 2 alone asks whether a unit is in the run, so the marks are prepared only for it,
      // before the first CountUnit reads them.
      runMarks_.assign(static_cast<std::size_t>(UnitCount()) + 2, 0);
      if (UnitCount() > 0) UnitMatchesCriteria(1, runMarks_.data());
    }
    for (int unit = 1; unit <= UnitCount(); ++unit) CountUnit(unit);
    FreeSelectionElementCounts();
  }

 private:
  void CountUnit(int unit) {
    if (IsUnitInvalid(unit)) return;
    const bool placed = IsPlacedHeader(GetUnitPlacementWord(unit));
    // A lone unit dropped here raises neither count, so it affects neither the base nor the
    // units-plus-gaps limit.
    if ((request_.options & kGapLimitIgnoreLoneUnits) != 0 && !placed && GetLoneUnitSortValue(unit) < 2 &&
        LoneUnitLimit() > 0) {
      return;
    }
    const bool type16 = (request_.flags & kGapLimitPlainType16) == 0 && UnitInvolvesType16(unit);
    bool forPlacing = true;
    if (way_ == 2 && !placed) {
      // A unit not in place is kept from placing by a fix code, or by being outside the run when
      // it has no type 16 element.
      forPlacing = !(GetUnitFixCode(unit) != 0 || (!type16 && !IsUnitInRun(unit, runMarks_.data())));
    }
    int classes = 0;
    int groups = 0;
    int lastTeacher = -1;
    int lastSubject = -1;
    ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
      const int t = e.teacher;
      // A teacher named in several entries of one unit is counted once; lastUnit starts at 0,
      // which is no unit number.
      if (t >= 0 && t < static_cast<int>(counts_.units.size()) && counts_.lastUnit[t] != unit) {
        counts_.lastUnit[t] = unit;
        BumpGapCount(counts_.units, t);
        if (!placed && (way_ == 0 || (way_ == 2 && !forPlacing))) BumpGapCount(counts_.toCount, t);
      }
      // An entry with a room weighs 2, so a total of 1 can only mean a single entry without a
      // room.
      classes += e.room != 0 ? 2 : 1;
      ForEachGroupOfEntry(entry, [&](ConstWords, int) { ++groups; });
      lastTeacher = t;
      lastSubject = e.subject;
    });
    if (placed || type16 || lastTeacher < 0 || lastTeacher >= static_cast<int>(counts_.toCount.size())) return;
    // In way 2 this part takes only units meant for placing, while the entry loop counted only the
    // others, so no unit enters toCount twice.
    if (!(way_ == 1 || (way_ == 2 && forPlacing))) return;
    const bool complementarySimple = classes == 1 && groups == 1 && lastSubject < ElementCountOfKind(kSubjects) &&
                                     SubjectFlag04(lastSubject) != 0 &&
                                     !(way_ == 2 && request_.complementaryWithGroup);
    const bool loneWithoutGroup = groups == 0 && GetLoneUnitSortValue(unit) <= LoneUnitLimit();
    if (complementarySimple || loneWithoutGroup) BumpGapCount(counts_.toCount, lastTeacher);
  }

  const TeacherGapLimitRequest& request_;
  int way_;
  GapCounters& counts_;
  std::vector<std::uint8_t> runMarks_;
};

}  // namespace

void ApplyTeacherGapLimits(const TeacherGapLimitRequest& request, const std::function<bool(int)>& chosen) {
  int way = request.way & kGapLimitWayMask;
  int number = request.number;
  if (way == 5) {
    way = 2;
    // Way 5 is fully rewritten here, so the code below never meets it.
    number = request.maximum;
  }
  const int teachers = ElementCountOfKind(kTeachers);
  GapCounters counts;
  counts.units.assign(static_cast<std::size_t>(std::max(teachers, 0)), 0);
  counts.toCount = counts.units;
  counts.lastUnit = counts.units;
  if (RebuildUnitIndex() != nullptr) UnitWalk(request, way, counts).Run();
  // An empty function object tests false; treating it as "all" also keeps it from being called,
  // which would throw.
  const bool all = (request.flags & kGapLimitAllTeachers) != 0 || !chosen;
  for (int t = 1; t < teachers; ++t) {
    if (!all && !chosen(t)) continue;
    int units = counts.units[t];
    int base = counts.toCount[t];
    if (way == 4) {
      base = GetTeacherCondition(t, kMaxGapsCode);
    } else if (way == 3) {
      base = 0;
    } else {
      // Units that are in the base leave the other count, so they are not weighed twice against
      // the limit: 20 units with 5 to place give units 15 and base 5.
      units -= base;
    }
    int v = std::clamp(base + number, 0, kGapLimitMaximum);
    v = std::min(v, std::max(request.maximum, 0));
    const int ownLimit = GetTeacherCondition(t, kClassesPlusGapsCode) + request.extra;
    const int limit = (request.way & kGapLimitByNumber) != 0 ? request.limitNumber : ownLimit;
    // The gaps give way to the units: with limit 24, units 15 and v 12, the sum 27 is too high and
    // v becomes 9. With units at or above the limit it becomes 0.
    if (v + units > limit) v = units < limit ? limit - units : 0;
    // The teacher's own limit decides whether to write, even when limitNumber was the cap.
    if (ownLimit > 1) SetTeacherCondition(t, kMaxGapsCode, v);
  }
}

}  // namespace model
