/*
 * Judges how the classes of a unit and its related units are spread over the week, and answers
 * with a letter for a broken rule or a blank. Placements are first gathered in a PlacementImage,
 * which the alternation, staggering and distance tests then read without going back to the
 * timetable. EvaluateUnitDaySpread chooses between one image for the whole unit and one for each
 * entry's subject, and may add split chains one at a time. IsStaggeringBroken fills its image from
 * the working timetable's cells instead and gives only 0 or 1. In mode 5 staggering and distance
 * return the blank plus the size of the excess, so that result is a number rather than a letter.
 */
#include "model/working/alternation.h"
#include "model/working/placement_image.h"

#include <algorithm>
#include <vector>

#include "model/working/generation_prep.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kBlank = ' ';
constexpr int kMarkR = 0x0800;  // relation word 0 bit 11
constexpr int kAlternationWords = 74;  // ParameterBlock word 37
constexpr int kWrapDistanceWord = 50;  // word 25
constexpr int kBandLimitsOffset = 512;
constexpr int kSetOptionsOffset = 1184;
constexpr int kCellBandMasksOffset = 9946;
constexpr int kFlagLimitsOffset = 10202;
constexpr int kFlagOptionsOffset = 10218;
constexpr int kEssential = 2;        // respect mode of a staggering column or band set
constexpr int kOwnSpreadRule = 0x20;  // UnitChainFlags: the rules belong to each subject

// Bit 15 of a relation word marks a split; the lower 15 bits hold a unit number. One marked word
// is enough.
bool HasSplit(int unit) {
  bool split = false;
  ForEachRelationWord(unit, [&](int word) { split = split || (word & 0x8000) != 0; });
  return split;
}

}  // namespace

// Keeps three views in step: classes per period and day, a total per period, and one flag per cell
// of the week. With `countDay` false the day counts and the first and last day stay as they were.
void AddImageClass(PlacementImage& image, int day, int period, bool countDay) {
  const int cell = day * PeriodsPerDay() + period;
  // Positions that do not fit the image are dropped, so nothing is written past its bytes.
  if (period >= kMaxPeriods || cell >= kImageBytes - kImageCellsOffset) return;
  // Each period has eight bytes from offset 8 on: seven days, then the total. Period 2 on day 3
  // goes to byte 27 and its total to byte 31.
  ++image.bytes[8 + period * 8 + day];
  ++image.bytes[15 + period * 8];
  // Set rather than counted: two classes in one cell raise the counts above by two but mark a
  // single cell.
  image.bytes[kImageCellsOffset + cell] = 1;
  if (countDay) {
    // Only the first class on a day adds to the number of days used.
    if (image.bytes[day]++ == 0) ++image.daysUsedMinus1;
    image.firstDay = std::min(image.firstDay, day);
    image.lastDay = std::max(image.lastDay, day);
  }
}

namespace {

// An unplaced unit leaves just the flag, and the tests look at that flag before they trust the
// counts.
void AddPlacement(PlacementImage& image, int unit, bool countDay) {
  const int header = GetUnitPlacementWord(unit);
  if (!IsPlacedHeader(header)) {
    image.unplaced = true;
    return;
  }
  AddImageClass(image, DayOfPlacement(header), PeriodOfPlacement(header), countDay);
}

// The image of the unit's set; `take` chooses the units counted (all, or
// those whose entry with a teacher has a subject).
template <typename Take>
PlacementImage BuildImage(int u, Take take) {
  PlacementImage image;
  const int header = GetUnitPlacementWord(u);
  if (IsPlacedHeader(header)) {
    const int day = DayOfPlacement(header);
    // The unit's own day is entered in advance, whatever `take` says, and 0 stands for one day
    // used. Members of its chain are therefore added below without counting the day again.
    image.bytes[day] = 1;
    image.daysUsedMinus1 = 0;
    image.firstDay = image.lastDay = day;
  } else {
    image.unplaced = true;
  }
  for (int m = u; m != 0; m = NextChainMember(u, m)) {
    // A skipped member also takes its relation words out of the image.
    if (HasSplit(m) || !take(m)) continue;
    if (IsPlacedHeader(GetUnitPlacementWord(m))) AddPlacement(image, m, false);
    bool stop = false;
    ForEachRelationWord(m, [&](int word) {
      const int r = word & 0x7FFF;
      if (stop || !IsValidUnit(r) || HasSplit(r)) return;
      for (int x = r; x != 0 && !stop; x = NextChainMember(r, x)) {
        if (!take(x)) continue;
        AddPlacement(image, x, true);
        // One unplaced related unit ends the walk, as the image can't be complete any more. When
        // the unit itself is unplaced, the flag is already set and the walk ends after the first
        // related unit taken.
        stop = image.unplaced;
      }
    });
    if (stop) return image;
  }
  return image;
}

// The split chains named by the relation words of the unit's chain members.
std::vector<int> SplitChainsOf(int u) {
  std::vector<int> chains;
  for (int m = u; m != 0; m = NextChainMember(u, m)) {
    ForEachRelationWord(m, [&](int word) {
      const int r = word & 0x7FFF;
      if (IsValidUnit(r) && HasSplit(r) && std::find(chains.begin(), chains.end(), r) == chains.end()) chains.push_back(r);
    });
  }
  return chains;
}

int Alternation(int mode, const PlacementImage& im, const UnitDescription& d, int altFlag) {
  if (d.chainState & kChainSplit) return kBlank;
  // The low two bits choose the rule: 1 answers 'a', 2 answers 's' and 3 answers 'A'; 0 means no
  // rule.
  const int m = d.spreadFlags & 3;
  const int n = im.daysUsedMinus1;
  const int days = DayCount();
  // With five or more days used, or every day of the week, no choice of days is left to judge.
  if (m == 0 || n >= 4 || n + 1 >= days) return kBlank;
  if (im.unplaced) return mode == 0 ? " asA"[m] : kBlank;
  // Only mode 3 is selective: there the parameter word for this number of days must be set, or the
  // unit's own flag given.
  auto inForce = [&](int k) { return mode != 3 || ParameterWord(kAlternationWords + 2 * k) != 0 || altFlag; };
  const int span = im.lastDay - im.firstDay;
  // Rule 2 objects to gaps. Days 0 and 2 give n = 1 and span = 2, so 's'; days 0 and 1 give 1 and
  // 1, so a blank.
  if (m == 2) return n < span && inForce(n) ? 's' : kBlank;
  // Rules 1 and 3 object to the opposite, days in one unbroken run: days 1, 2 and 3 give n = 2 and
  // span = 2.
  if (n > 0 && n == span && inForce(n)) return m == 3 ? 'A' : 'a';
  // Rule 3 also treats the last and first day of the week as neighbours. Two days must be exactly
  // these; with three, the third must adjoin one of them, as days 0, 3 and 4 do in a week of five.
  if (m == 3 && im.firstDay == 0 && im.lastDay == days - 1) {
    if (n == 1 && inForce(1)) return 'A';
    if (n == 2 && days > 1 && (im.bytes[1] || im.bytes[days - 2]) && inForce(2)) return 'A';
  }
  return kBlank;
}

// Sums how far each band of periods exceeds its limit. A limit of 0 or more opens a band at its
// period and a negative value continues the band before it, so the limits table also describes the
// bands.
int BandExcess(const PlacementImage& im, int set, bool splitPass) {
  const int options = Parameters()[kSetOptionsOffset + set];
  // In the split pass only sets with option bit 0x40 take part.
  if (splitPass && !(options & 0x40)) return 0;
  const int periods = PeriodsPerDay();
  int excess = 0;
  int bandStart = -1;
  auto close = [&](int end) {
    // Periods before the first band have no limit.
    if (bandStart < 0) return;
    const int limit = static_cast<std::int8_t>(Parameters()[kBandLimitsOffset + bandStart * 8 + set]);
    int count = 0;
    // With bit 0x80 a band of several periods counts days, not classes. Two classes on day 2 in
    // periods 0 and 1 count as 1 under a limit of 1, but as 2, an excess of 1, without the bit.
    if (end - bandStart > 1 && (options & 0x80)) {
      for (int d = 0; d < 7; ++d) {
        bool any = false;
        for (int p = bandStart; p < end; ++p) any = any || im.bytes[8 + p * 8 + d] != 0;
        count += any ? 1 : 0;
      }
    } else {
      for (int p = bandStart; p < end; ++p) count += im.bytes[15 + p * 8];
    }
    if (count > limit) excess += count - limit;
  };
  for (int p = 0; p < periods; ++p) {
    if (static_cast<std::int8_t>(Parameters()[kBandLimitsOffset + p * 8 + set]) >= 0) {
      close(p);
      bandStart = p;
    }
  }
  // The last band has no successor to close it, so it ends with the day.
  close(periods);
  return excess;
}

int FlagExcess(const PlacementImage& im, int flag, bool splitPass) {
  const int options = Parameters()[kFlagOptionsOffset + flag];
  if (splitPass && !(options & 0x40)) return 0;
  const int periods = PeriodsPerDay();
  int count = 0;
  std::array<bool, 7> dayCounted{};
  for (int cell = 0; cell < CellsPerWeek() && cell < 252; ++cell) {
    // Two neighbouring flags share one mask bit, flags 0 and 1 bit 0 and flags 14 and 15 bit 7,
    // but each has its own limit and options.
    if (!im.bytes[kImageCellsOffset + cell] || !(Parameters()[kCellBandMasksOffset + cell] & (1 << (flag / 2)))) continue;
    if (options & 0x80) {
      // With bit 0x80 a day counts once, however many of its marked cells are used.
      if (dayCounted[cell / periods]) continue;
      dayCounted[cell / periods] = true;
    }
    ++count;
  }
  const int limit = static_cast<std::int8_t>(Parameters()[kFlagLimitsOffset + flag]);
  return count > limit ? count - limit : 0;
}

// Outside mode 5 the first exceeded set settles the answer; in mode 5 all chosen columns and flags
// are added up, so an excess of 3 returns 32 + 3 = 35.
int Staggering(int mode, const PlacementImage& im, const UnitDescription& d, bool splitPass) {
  if (d.subjectFlags == 0 && d.subjectWord == 0) return kBlank;
  if (im.unplaced) return mode == 0 ? 'E' : kBlank;
  int excess = 0;
  for (int k = 0; k < 8; ++k) {
    if (!(d.subjectFlags >> k & 1)) continue;
    const int e = BandExcess(im, k, splitPass);
    if (e > 0 && mode != 5) return 'E';
    excess += e;
  }
  for (int f = 0; f < 16; ++f) {
    if (!(d.subjectWord >> f & 1)) continue;
    const int e = FlagExcess(im, f, splitPass);
    if (e > 0 && mode != 5) return 'E';
    excess += e;
  }
  return mode == 5 ? kBlank + excess : kBlank;
}

// The groups whose distance the unit's entries carry (with a teacher: only
// its entries; an entry without groups takes those of the next that has some).
std::vector<int> DistanceGroups(int unit, int teacher) {
  std::vector<int> groups;
  bool pending = false;
  ForEachUnitEntry(unit, [&](ConstWords e, const UnpackedUnitEntry& x) {
    // `pending` carries the wish over to the next entry. If the teacher's entry has no groups and
    // the next entry, of another teacher, has group 3, the result is group 3; further entries
    // without groups pass it on.
    const bool wanted = teacher < 0 || x.teacher == teacher || pending;
    bool any = false;
    ForEachGroupOfEntry(e, [&](ConstWords, int g) {
      any = true;
      // Repeats are kept, so a group named by two entries weighs twice in the excess of mode 5.
      if (wanted) groups.push_back(g);
    });
    pending = wanted && !any;
  });
  return groups;
}

int Distance(int mode, const PlacementImage& im, const UnitDescription& d, int unit, int teacher) {
  if ((d.chainState & kChainSplit) || (im.unplaced && mode != 0)) return kBlank;
  const int periods = PeriodsPerDay();
  int excess = 0;
  for (int g : DistanceGroups(unit, teacher)) {
    if (g >= ElementCountOfKind(kGroups) || IsMultipleGroup(g)) continue;
    const std::uint8_t* record = GroupRecord(g);
    // The low six bits hold the required distance in cells; 0 means the group asks for none.
    const int r = record[164] & 0x3F;
    if (r == 0) continue;
    // Only mode 0 gets this far with an unplaced image.
    if (im.unplaced) return 'D';
    int t = -1;
    int day = -1;
    int firstCell = -1;
    for (int i = 0; i < CellsPerWeek() && i < 252; ++i) {
      if (im.bytes[kImageCellsOffset + i]) {
        const int cellDay = i / periods;
        if (firstCell < 0) {
          firstCell = i;
          // The distance is measured between classes on different days; several classes on one day
          // only restart the count. With 8 periods, classes in cells 6 and 10 have 3 cells between
          // them, so a distance of 5 falls short by 2.
          day = cellDay;
        } else if (cellDay != day && t < r) {
          if (mode != 5) return 'D';
          excess += r - t;
          day = cellDay;
        } else {
          day = cellDay;
        }
        // The increment below brings the class's own cell to 0, so `t` then holds the free cells
        // since that class.
        t = -1;
      }
      // With bit 0x80, cells that carry a mark in the group's availability grid do not count as
      // distance. The class's own cell is never skipped, because `t` is still -1 there.
      const bool skip = t >= 0 && (record[164] & 0x80) && GetGridMark(AvailabilityGrid(record), i / periods, i % periods) != 0;
      if (!skip) ++t;
    }
    // If the parameter bit is set, the week is taken as a ring: the cells after the last class and
    // those before the first form one more gap. With 2 after and 1 before, a distance of 5 is not
    // kept.
    if ((ParameterWord(kWrapDistanceWord) & 1) && firstCell >= 0 && t + firstCell < r) {
      if (mode != 5) return 'D';
      excess += r - t;
    }
  }
  return mode == 5 ? kBlank + excess : kBlank;
}

}  // namespace

// Each test uses only part of the arguments: the alternation flag serves test 0, the split pass
// test 1, unit and teacher test 2. An unknown test number gives a blank.
int EvaluateDaySpreadSet(int test, int mode, const PlacementImage& image, const UnitDescription& description, int unit,
                         int teacher, bool splitPass, int alternationFlag) {
  switch (test) {
    case 0: return Alternation(mode, image, description, alternationFlag);
    case 1: return Staggering(mode, image, description, splitPass);
    case 2: return Distance(mode, image, description, unit, teacher);
    default: return kBlank;
  }
}

int IsStaggeringBroken(int unit) {
  const BaseTables& t = Working().base;
  // Units whose rules belong to each subject are left out, as the columns and sets read here are
  // those of the unit as a whole.
  if (unit < 1 || unit >= static_cast<int>(t.unitChainFlags.size()) || (t.unitChainFlags[unit] & kOwnSpreadRule)) return 0;
  const int columns = t.unitSubjectFlags[unit];
  const int sets = t.unitSubjectWord[unit];
  if (columns == 0 && sets == 0) return 0;
  // The classes of the unit's chain and of its related units with theirs,
  // as the working timetable places them.
  PlacementImage image;
  const int periods = PeriodsPerDay();
  auto add = [&](int m) {
    const int cell = t.unitCellTable[m];
    // A unit without a cell is simply left out, whereas BuildImage would mark the image unplaced.
    // Days are not counted, since the two excess functions do not read those fields.
    if (cell != kNoCell) AddImageClass(image, cell / periods, cell % periods, false);
  };
  for (int m = unit; m != 0; m = NextChainMember(unit, m)) {
    add(m);
    ForEachRelationWord(m, [&](int word) {
      const int r = word & 0x7FFF;
      if (!IsValidUnit(r) || HasSplit(r)) return;
      for (int x = r; x != 0; x = NextChainMember(r, x)) add(x);
    });
  }
  for (int k = 0; k < 8; ++k) {
    // Only sets whose respect mode is essential can break the rule here; other modes are passed
    // over even when exceeded.
    if ((columns >> k & 1) && (Parameters()[kSetOptionsOffset + k] & 7) == kEssential && BandExcess(image, k, false) > 0) return 1;
  }
  for (int f = 0; f < 16; ++f) {
    if ((sets >> f & 1) && (Parameters()[kFlagOptionsOffset + f] & 7) == kEssential && FlagExcess(image, f, false) > 0) return 1;
  }
  return 0;
}

int EvaluateUnitDaySpread(int unit, int test, int mode, int teacher) {
  if (!IsValidUnit(unit)) return kBlank;
  UnitDescription description;
  DescribeUnitFlags(unit, &description);
  const bool markR = (WordAt(UnitRelationRecordAt(unit), 0) & kMarkR) != 0;
  // Without the mark the teacher is ignored, and the unit is judged as a whole or by all its
  // entries.
  if (!markR) teacher = -1;
  if (test == 1 && (description.chainState & kChainSplit) &&
      !TestDayPeriodFlag(description.subjectFlags, description.subjectWord)) {
    return kBlank;
  }
  const bool overflow = (description.spreadFlags & 0x20) != 0;
  const bool splitsApply = TestDayPeriodFlag(description.subjectFlags, description.subjectWord) != 0;
  const std::vector<int> splitChains = SplitChainsOf(unit);
  // One image of every unit is enough when no subject has rules of its own, no teacher matters and
  // no split chain has to be tested.
  if (!(description.chainState & kChainSplit) && !overflow && !markR && (splitChains.empty() || !splitsApply)) {
    const PlacementImage image = BuildImage(unit, [](int) { return true; });
    return EvaluateDaySpreadSet(test, mode, image, description, unit, teacher, false, GetUnitAlternationFlag(unit));
  }
  int result = kBlank;
  bool examined = false;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    // The walk over the entries can't be broken off, so once there is an answer the remaining
    // entries fall through here.
    if (result != kBlank || examined || (teacher >= 0 && e.teacher != teacher)) return;
    if (e.subject >= ElementCountOfKind(kSubjects)) return;
    const std::uint8_t* s = SubjectRecord(e.subject);
    UnitDescription d = description;
    // The subject's own rule bytes replace those of the unit, while the chain state stays that of
    // the unit.
    d.spreadFlags = (s[145] & 3) | (s[145] & 0x20);
    d.subjectFlags = s[146];
    d.subjectWord = services::ReadU16(s + 170);
    if ((description.chainState & kChainSplit) && !TestDayPeriodFlag(d.subjectFlags, d.subjectWord)) return;
    const int t = e.teacher;
    const int subject = e.subject;
    // Counts a related unit only if this entry's teacher has the same subject there, so the
    // classes of other subjects do not weigh on this rule.
    auto take = [&](int x) { return SubjectOfTeacherInUnit(t, x) == subject; };
    const PlacementImage image = BuildImage(unit, take);
    result = EvaluateDaySpreadSet(test, mode, image, d, unit, teacher, false, GetUnitAlternationFlag(unit));
    examined = teacher >= 0;  // with a teacher, only the first matching entry
    if (result != kBlank || !TestDayPeriodFlag(d.subjectFlags, d.subjectWord)) return;
    // Each split chain is added to the image on its own and tested with the
    // staggering sets that apply to splits.
    for (int r : splitChains) {
      // A fresh copy for each chain keeps the classes of one split from being added to those of
      // the next.
      PlacementImage withSplit = image;
      for (int x = r; x != 0; x = NextChainMember(r, x)) {
        if (take(x)) AddPlacement(withSplit, x, true);
      }
      // The split pass makes BandExcess and FlagExcess ignore sets without option bit 0x40. The
      // first chain that gives an answer ends the search.
      result = EvaluateDaySpreadSet(test, mode, withSplit, d, unit, teacher, true, GetUnitAlternationFlag(unit));
      if (result != kBlank) return;
    }
  });
  return result;
}

}  // namespace model
