#include "generator/preview_day_conditions.h"

#include <vector>

#include "generator/chain_walk.h"
#include "generator/engine_tables.h"
#include "model/model.h"
#include "model/working/placement_image.h"
#include "services/byte_fields.h"

namespace generator {
namespace {

constexpr int kBlank = ' ';
constexpr int kJoinedUnit = 0x20;      // UnitRunFlags: the unit has day relations
constexpr int kOwnSpreadRule = 0x20;   // unit chain flags: the rules belong to each subject
constexpr int kMarkedRecord = 0x0800;  // relation record word 0 bit 11 (flag byte bit 3)
constexpr int kLetterForm = 1;         // EvaluateDaySpreadSet: a letter, an unplaced unit breaks nothing

bool IsJoined(int unit) { return (UnitRunFlags(unit) & kJoinedUnit) != 0; }

void AddUnit(model::PlacementImage& image, int unit, bool countDay) {
  const int cell = UnitCell(unit);
  if (cell >= model::Working().cellsPerWeek) {
    image.unplaced = true;
    return;
  }
  model::AddImageClass(image, cell / model::PeriodsPerDay(), cell % model::PeriodsPerDay(), countDay);
}

// The day group of the placed unit: its chain and the units related to it
// with their chains, those that `take` accepts; joined related units are
// left out (the caller adds them one by one).
template <typename Take>
model::PlacementImage DayGroupImage(int unit, Take take) {
  model::PlacementImage image;
  const int day = UnitCell(unit) / model::PeriodsPerDay();
  image.bytes[static_cast<std::size_t>(day)] = 1;
  image.daysUsedMinus1 = 0;
  image.firstDay = image.lastDay = day;
  ForEachChainUnit(unit, [&](int member) {
    if (!take(member)) return;
    AddUnit(image, member, false);
    const model::ConstWords words = model::GetUnitRelationWords(member);
    for (int i = 1; i <= model::CountUnitRelations(member); ++i) {
      const int r = model::WordAt(words, i) & 0x7FFF;
      if (!model::IsValidUnit(r) || IsJoined(r) || model::AreUnitsInSameChain(unit, r)) continue;
      ForEachChainUnit(r, [&](int x) {
        if (take(x)) AddUnit(image, x, true);
      });
    }
  });
  return image;
}

// The joined units related to the unit's chain, one per chain.
std::vector<int> JoinedRelatedChains(int unit) {
  std::vector<int> chains;
  ForEachChainUnit(unit, [&](int member) {
    const model::ConstWords words = model::GetUnitRelationWords(member);
    for (int i = 1; i <= model::CountUnitRelations(member); ++i) {
      const int r = model::WordAt(words, i) & 0x7FFF;
      if (!model::IsValidUnit(r) || !IsJoined(r)) continue;
      bool known = false;
      for (int c : chains) known = known || c == r || model::AreUnitsInSameChain(c, r) != 0;
      if (!known) chains.push_back(r);
    }
  });
  return chains;
}

std::uint32_t BothPasses(const model::PlacementImage& image, const model::UnitDescription& d, int unit, int teacher) {
  return CheckPreviewDayGroup(0, image, d, unit, teacher, false) | CheckPreviewDayGroup(1, image, d, unit, teacher, false);
}

// The rules of the subjects inside the unit, each on the classes of the
// same subject and teacher; a joined unit tests only the staggering that
// applies in the preview.
std::uint32_t PerSubject(int unit, const model::UnitDescription& own, bool joined) {
  std::uint32_t bits = 0;
  const std::vector<int> joinedChains = joined ? std::vector<int>{} : JoinedRelatedChains(unit);
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (bits & kPreviewStaggeringBit) return;
    if (e.subject < 0 || e.subject >= model::ElementCountOfKind(model::kSubjects)) return;
    const std::uint8_t* s = model::SubjectRecord(e.subject);
    model::UnitDescription d = own;
    d.chainState &= ~model::kChainSplit;
    d.spreadFlags = (s[145] & 3) | (s[145] & 0x20);
    d.subjectFlags = s[146];
    d.subjectWord = services::ReadU16(s + 170);
    const bool previewBit = model::TestDayPeriodFlag(d.subjectFlags, d.subjectWord) != 0;
    if (joined && !previewBit) return;
    auto take = [&](int x) { return model::SubjectOfTeacherInUnit(e.teacher, x) == e.subject; };
    const model::PlacementImage image = DayGroupImage(unit, take);
    if (joined) {
      bits |= CheckPreviewDayGroup(1, image, d, unit, e.teacher, true);
      return;
    }
    bits |= BothPasses(image, d, unit, e.teacher);
    for (int r : joinedChains) {
      if (bits & kPreviewStaggeringBit) break;
      model::PlacementImage with = image;
      ForEachChainUnit(r, [&](int x) {
        if (take(x)) AddUnit(with, x, true);
      });
      bits |= CheckPreviewDayGroup(1, with, d, unit, e.teacher, true);
    }
  });
  return bits;
}

}  // namespace

std::uint32_t CheckPreviewDayGroup(int pass, const model::PlacementImage& image, const model::UnitDescription& flags,
                                   int unit, int teacher, bool previewOnly) {
  // The staggering and the distance count the classes that stand placed;
  // only the day spread waits until every class of the group has its day.
  model::PlacementImage placed = image;
  placed.unplaced = false;
  if (pass == 1) {
    return model::EvaluateDaySpreadSet(1, kLetterForm, placed, flags, unit, teacher, previewOnly, 0) != kBlank
               ? kPreviewStaggeringBit
               : 0;
  }
  std::uint32_t bits = 0;
  if (model::EvaluateDaySpreadSet(0, kLetterForm, image, flags, unit, teacher, false, 0) != kBlank) bits |= kPreviewSpreadBit;
  if (model::EvaluateDaySpreadSet(2, kLetterForm, placed, flags, unit, teacher, false, 0) != kBlank) bits |= kPreviewDistanceBit;
  return bits;
}

std::uint32_t CheckPreviewDayConditions(int unit) {
  if (!model::IsValidUnit(unit) || UnitCell(unit) >= model::Working().cellsPerWeek) return 0;
  model::UnitDescription d;
  model::DescribeUnitFlags(unit, &d);
  const bool joined = IsJoined(unit);
  const bool perSubject = (At(Base().unitChainFlags, unit) & kOwnSpreadRule) ||
                          (model::WordAt(model::UnitRelationRecordAt(unit), 0) & kMarkedRecord);
  const bool joinedApply = !JoinedRelatedChains(unit).empty() && model::TestDayPeriodFlag(d.subjectFlags, d.subjectWord);
  if (!joined && !perSubject && !joinedApply) {
    d.chainState &= ~model::kChainSplit;
    return BothPasses(DayGroupImage(unit, [](int) { return true; }), d, unit, -1);
  }
  return PerSubject(unit, d, joined);
}

}  // namespace generator
