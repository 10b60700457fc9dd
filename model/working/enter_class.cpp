/*
 * Puts one group, room or teacher of a unit into the row of the working timetable that can hold it
 * at a cell, and reports a clash when no row can. The entry point sorts out unplaced and blank
 * elements, picks the candidate rows, walks them until one is usable, writes the unit there and
 * then does the follow-up work of the kind: larger rooms, linked groups or the teacher's counters.
 * Clashes are gathered in the shared load state, as the last pair of units and a running count,
 * and that count is what callers get back. Tables are changed in place and nothing is rolled back,
 * so entering the same class twice counts it twice.
 */
#include "model/working/enter_class.h"

#include <algorithm>

#include "model/records/parameter_offsets.h"
#include "model/working/working_flags.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "model/records/condition_access.h"
#include "model/working/generation_prep.h"
#include "model/checks/list_checks.h"
#include "model/model.h"
#include "model/working/occupancy.h"
#include "platform/text1252.h"
#include "platform/window.h"

namespace model {

bool CountsUnderLevel(int level, int subject, int bits, int period) {
  if (level == 0) return SubjectFlag80(subject) == 0;
  if (level == 1) return true;
  // Any level other than 0 and 1 ends up here, not just 2.
  return SubjectPeriodMaskTest(subject, bits, period) != 0;
}

namespace {

constexpr int kNoFreePartRowCheck = 2430;
constexpr int kRoomTwiceBit = 0x40;
constexpr int kTeacherTwiceBit = 0x80;
constexpr int kOptionByte = 1193;
constexpr int kMeetingBandsWord = 308;  // ParameterBlock word 154

// A negative cell is treated as empty, so the first class leaves 1 whatever negative value stood
// there.
void RaiseAndCount(std::int16_t& value) {
  if (value < 0) value = 0;
  ++value;
}

// Returns a reference into the live row, so assigning to it or raising it changes the timetable
// itself.
std::int16_t& CellOf(int kind, int row, int cell) { return GetElementTimetableRow(kind, row)[cell]; }

// The element row the clash names: a part row has no record of its own, so
// the element itself is named.
int NamedElement(int kind, int row, int element) { return row < ElementCountOfKind(kind) ? row : element; }

// Overwrites the stored pair of units but adds to the count, so after several clashes only the
// last pair is kept. Each call also shows its own message.
int Clash(int unit, int other, int kind, int row, int cell) {
  WorkingTimetable& w = Working();
  w.load.conflictUnits = {unit, other};
  std::string text;
  FormatUnitPositionText(text, 0, row, kind, cell, 0);
  text += platform::Cp1252FromUtf8(services::LoadResString(kFixInUnitsText));
  platform::SetCursorShape(platform::CursorShape::Arrow);
  services::ShowErrorByIdWithText(kRepeatedClassesMessage, platform::Utf8From1252(text), '\n');
  return ++w.load.conflictCount;
}

// Counts one class in a half-day table; the first class of a half raises the
// full-half-day counter when the other half already has one, and lowers the
// half's free-day counter.
void CountHalf(std::uint8_t* table, int byte, int otherByte, std::uint8_t& fullHalfDays, int freeCounter) {
  if (table[byte]++ != 0) return;
  if (table[otherByte] != 0) ++fullHalfDays;
  --table[freeCounter];
}

void CountTeacher(int t, int subject, int cell) {
  WorkingTimetable& w = Working();
  BaseTables& b = w.base;
  const DerivedDayTables& days = DayTables();
  const int periods = PeriodsPerDay();
  const int d = cell / periods;
  const int q = cell % periods;
  // firstAfternoonPeriod counts from 1 and q from 0: with a value of 5, periods q = 0 to 3 give h
  // = 0 and q = 4 onwards gives h = 1.
  const int h = q >= days.firstAfternoonPeriod - 1 ? 1 : 0;
  const int periodByte = Parameters()[kPeriodValuesOffset + q];
  const int weight = (periodByte & kDoublePeriodBit) ? 2 : 1;
  const bool meeting = SubjectFlag04(subject) != 0;
  auto slot = [&](int s) -> std::uint8_t& { return b.teacherConditionTable[s][t]; };
  std::uint8_t* half0 = b.teacherHalfDayCounts[0].data() + 16 * t;
  // Each teacher has 16 bytes: two halves for each day from byte 0, then the free-half counters in
  // bytes 14 and 15. A double period runs this twice, but the second pass only raises the count,
  // because the half is no longer empty.
  for (int i = 0; i < weight; ++i) CountHalf(half0, 2 * d + h, 2 * d + 1 - h, b.teacherFullHalfDays[0][t], 14 + h);
  const int band = days.periodBandClass[q];
  if (band == 1 || band == 2) {
    // Bands 1 and 2 play the part of the two halves here, in a separate table for each half of the
    // day. Band 1 uses byte 2d with 2d + 1 as its opposite, band 2 the reverse. The class counts
    // once even in a double period.
    std::uint8_t* table = b.teacherHalfDayCounts[1 + h].data() + 16 * t;
    CountHalf(table, 2 * d + band - 1, 2 * d + 2 - band, b.teacherFullHalfDays[1 + h][t], 14 + band - 1);
  }
  if (!meeting) ++b.teacherNonMeetingCounts[16 * t + 2 * d + h];
  // A double period is added as two single steps, not as 2, so that the tests for reaching a limit
  // exactly cannot be jumped over.
  for (int i = 0; i < weight; ++i) {
    if (SubjectFlag80(subject) == 0) {
      std::uint8_t* limited = b.teacherLimitedCounts.data() + 16 * t;
      ++limited[2 * d + h];
      const int halfLimit = slot(4 + h);
      // Bytes 14 and 15 count the halves that have reached their limit, and short-circuiting
      // raises them only on equality. With a limit of 3, the third class adds one to that counter
      // and sets the flag only if it passes slot 6; a fourth class sets the flag at once.
      if (days.dayHalfCount == 2 &&
          (limited[2 * d + h] > halfLimit || (limited[2 * d + h] == halfLimit && ++limited[14 + h] > slot(6)))) {
        slot(8) |= static_cast<std::uint8_t>(0x10 << h);
      }
      const int dayTotal = limited[2 * d] + limited[2 * d + 1];
      const int dayLimit = slot(3) & 0x7F;
      // The same scheme for the whole day: the day is added to the days at maximum when it reaches
      // the limit, and passing the limit sets the flag directly.
      if (dayTotal > dayLimit || (dayTotal == dayLimit && ++b.teacherDaysAtMaximum[t] > slot(6))) slot(8) |= 0x08;
    }
    const std::uint8_t* record = TeacherRecord(t);
    if (record[166] < periods && (record[167] & (1 << d))) {
      const int mode = record[195] & 3;
      // Mode 3 matches none of the cases, so nothing is counted for it.
      if (mode == 0 || (mode == 1 && SubjectFlag80(subject) == 0) || (mode == 2 && (SubjectByte163Inverted(subject) & 8))) {
        std::uint8_t* module = b.teacherModuleDayCounts.data() + 8 * t;
        if (++module[d] > module[7]) slot(8) |= 0x40;
      }
    }
    for (int k = 0; k < 4; ++k) {
      if ((periodByte & (1 << k)) == 0 || !CountsUnderLevel(w.runParameters.respectLevels[k], subject, 1 << k, q)) continue;
      // Eight bytes per band: the days first, with the band's daily maximum in byte 7.
      std::uint8_t* bands = b.teacherBandDayCounts.data() + 32 * t + 8 * k;
      if (++bands[d] > bands[7]) slot(2) |= static_cast<std::uint8_t>(1 << k);
    }
  }
  const int cellBand = cell < 256 ? Parameters()[kCellBandOffset + cell] : 0;
  for (int k = 0; k < 4; ++k) {
    if ((cellBand & (1 << k)) && CountsUnderLevel(w.runParameters.respectLevels[4 + k], subject, 1 << (4 + k), q)) {
      ++b.teacherCellBandCounts[4 * t + k];
    }
  }
  for (int i = 0; i < 4; ++i) {
    // The high four bits of slot 2 are set here; the low four belong to the period bands above.
    if (SumTeacherCountersByCode(i, t) > slot(9 + i)) slot(2) |= static_cast<std::uint8_t>(0x10 << i);
  }
  for (int k = 0; k < 4; ++k) {
    // The high four bits of the cell's byte form a second family of sets. A meeting counts in one
    // only if its own bit of the word is on: 0x100, 0x400, 0x1000 and 0x4000 for k = 0 to 3.
    if ((cellBand & (0x10 << k)) && (!meeting || (ParameterWord(kMeetingBandsWord) & (0x100 << (2 * k))))) {
      ++b.teacherCellBandCountsB[4 * t + k];
    }
  }
}

// The linked groups of a group (record bytes 152..155): the first that is
// busy at the cell, with its unit; 0 when none.
int LinkedGroupClash(int group, int cell, int* busyGroup) {
  const BaseTables& b = Working().base;
  const std::uint8_t* record = GroupRecord(group);
  const int periods = PeriodsPerDay();
  for (int i = 0; i < 4; ++i) {
    // The record bytes hold group numbers plus one, so a zero byte becomes -1 and is skipped.
    // busyGroup is overwritten for each link examined and has meaning only when a unit is
    // returned.
    const int j = record[152 + i] - 1;
    if (j < 0 || j >= ElementCountOfKind(kGroups)) continue;
    *busyGroup = j;
    if (b.multipleGroupRowStart[j] != 0) {
      for (int r = 0; r < b.multipleGroupRowCount[j]; ++r) {
        const int unit = CellOf(kGroups, b.multipleGroupRowStart[j] + r, cell);
        if (unit > 0) return unit;
      }
      continue;
    }
    const std::int16_t* dayRow = GetElementTimetableRow(kGroups, j) + (cell - cell % periods);
    if (dayRow[cell % periods] > 0) return dayRow[cell % periods];
    if ((DayTables().periodSetFlags & 2) && IsCellSetFree(j, dayRow, cell % periods) == 0) {
      return GetCellOccupant(kGroups, j, cell, 0);
    }
  }
  return 0;
}

void EnterRoomAbove(int unit, int room, int cell) {
  BaseTables& b = Working().base;
  // An ordinary room must also take a part row of the multiple room it belongs to. A multiple room
  // has had its own part row filled by the caller, so only the counts of the larger rooms above it
  // remain to be raised.
  const bool ordinary = b.roomRowStart[room] == 0;
  // The class also takes a place in each larger room of the chain, as the
  // engine's placing counts it.
  const int m = ordinary ? b.associatedMultipleRoomOf[room] : b.largerRoomOf[room];
  if (m >= static_cast<int>(b.roomRowStart.size()) || b.roomRowStart[m] == 0) return;
  if (ordinary) {
    int r = 0;
    while (r < b.roomRowsNeeded[m] && CellOf(kRooms, b.roomRowStart[m] + r, cell) > 0) ++r;
    if (r < b.roomRowsNeeded[m]) {
      CellOf(kRooms, b.roomRowStart[m] + r, cell) = static_cast<std::int16_t>(unit);
    } else {
      services::Checkpoint(kNoFreePartRowCheck);
    }
  }
  // Counts go up even when no part row was free. The step limit ends the walk should the links
  // form a loop.
  for (int x = m, steps = 0; x != 0 && steps < 256; x = b.largerRoomOf[x], ++steps) RaiseAndCount(CellOf(kRooms, x, cell));
}

}  // namespace

void FormatUnitPositionText(std::string& buffer, int position, int row, int kind, int cell, int count) {
  // The 80 blanks are working space: the buffer is cut back to position + 13 before the period is
  // added, so whatever stood beyond that is lost.
  if (buffer.size() < static_cast<std::size_t>(position + 80)) buffer.resize(position + 80, ' ');
  std::fill(buffer.begin() + position, buffer.begin() + position + 80, ' ');
  const int periods = PeriodsPerDay();
  if (row >= 0 && row < ElementCountOfKind(kind)) {
    const std::uint8_t* abbreviation = Abbreviation(ElementRecordAt(kind, row));
    for (int i = 0; i < 5; ++i) buffer[position + i] = abbreviation[i] != 0 ? static_cast<char>(abbreviation[i]) : ' ';
  }
  char* text = buffer.data() + position;
  text[6] = 'D';
  text[7] = ':';
  text[11] = 'H';
  text[12] = ':';
  std::string period = "0";
  if (cell == kNoCell) {
    text[8] = '0';
  } else {
    const int day = cell / periods;
    const int p = cell % periods;
    text[8] = static_cast<char>('1' + day);
    const char label = static_cast<char>(Parameters()[kPeriodLabelOffset + p]);
    period = std::string(1, label);
    // The ordinal is added unless the label already says it. For p = 2, label '3' gives "3" and
    // label 'A' gives "A-3"; from p = 9 on it is always added.
    if (!(p < 9 && label == '1' + p)) {
      period += '-';
      period += std::to_string(p + 1);
    }
  }
  buffer.resize(position + 13);
  buffer += period;
  if (count != 0) buffer += " - " + platform::Cp1252FromUtf8(services::LoadResString(kCountLabel)) + " " + std::to_string(count);
}

int EnterClassElement(int unit, Words at, int kind, int cell, int out) {
  WorkingTimetable& w = Working();
  BaseTables& b = w.base;
  // The words are packed differently: a room is the low byte, a teacher the low nine bits, a group
  // the whole word.
  const int e = kind == kRooms ? WordAt(at, 0) & 0xFF : kind == kTeachers ? WordAt(at, 0) & 0x1FF : WordAt(at, 0);
  if (kind < kGroups || kind > kTeachers || e >= ElementCountOfKind(kind)) return w.load.conflictCount;
  if (cell == kNoCell) {
    // Units without an ordinary group do not count as lacking a room when their room is 0.
    const bool uncounted = kind == kRooms && e == 0 && (UnitGroupKinds(unit) & kUnitHasOrdinaryGroup) == 0;
    if (!uncounted && e < static_cast<int>(b.elementUnplacedCounts[kind].size() / 2)) {
      ++b.elementUnplacedCounts[kind][2 * e + (out ? 1 : 0)];
    }
    return w.load.conflictCount;
  }
  if (cell < 0 || cell >= w.cellsPerWeek) return w.load.conflictCount;
  // Room 0 and teacher 0 stand for none: row 0 merely tallies such classes, so they can never
  // clash.
  if ((kind == kRooms || kind == kTeachers) && e == 0) {
    if (kind == kTeachers || IsEntryPlaceable(at)) ++CellOf(kind, 0, cell);
    return w.load.conflictCount;
  }
  int start = e;
  int tries = 1;
  bool partRows = false;
  if (kind == kGroups && b.multipleGroupRowStart[e] != 0) {
    RaiseAndCount(CellOf(kGroups, e, cell));
    start = b.multipleGroupRowStart[e];
    tries = b.multipleGroupRowCount[e];
    partRows = true;
  } else if (kind == kRooms && b.roomRowStart[e] != 0) {
    std::int16_t& main = CellOf(kRooms, e, cell);
    RaiseAndCount(main);
    // The room's own row holds a count, not a unit. With two part rows, the third class brings it
    // to 3 and clashes, naming the unit in the first part row; the raised count stays.
    if (main > b.roomRowsNeeded[e]) return Clash(unit, CellOf(kRooms, b.roomRowStart[e], cell), kRooms, e, cell);
    start = b.roomRowStart[e];
    tries = b.roomRowsNeeded[e];
    partRows = true;
  }
  const int option = Parameters()[kOptionByte];
  const bool ordinaryRoom = kind == kRooms && !partRows;
  int row = start;
  int firstInTheWay = 0;
  for (int tried = 0;; ++tried) {
    const int o = GetCellOccupant(kind, row, cell, 0);
    // The same unit may stand twice in an ordinary room or with a teacher if the option bit for
    // that kind is on.
    const bool twice = o == unit && ((ordinaryRoom && (option & kRoomTwiceBit)) || (kind == kTeachers && (option & kTeacherTwiceBit)));
    if (o < 1 || twice) break;
    if (tried == 0) firstInTheWay = o;
    if (ordinaryRoom) {
      row = b.equivalentRoomNext[row];
    } else if (partRows && tried + 1 < tries) {
      ++row;
    } else {
      // Going back to e is the signal that no row is left. Teachers and ordinary groups get here
      // on the first occupied try, part rows after the last one, and equivalent rooms when their
      // ring closes.
      row = e;
    }
    if (row == e || tried > 512) {
      return Clash(unit, firstInTheWay, kind, NamedElement(kind, start, e), cell);
    }
  }
  // The entry itself is rewritten with the equivalent room that was found free; the high byte is
  // kept.
  if (ordinaryRoom) SetWordAt(at, 0, (WordAt(at, 0) & 0xFF00) | row);
  CellOf(kind, row, cell) = static_cast<std::int16_t>(unit);
  if (kind == kRooms) {
    EnterRoomAbove(unit, e, cell);
  } else if (kind == kGroups) {
    int busyGroup = 0;
    const int other = LinkedGroupClash(e, cell, &busyGroup);
    // The group is already written in its row at this point, so a clash with a linked group is
    // reported but the class stays entered.
    if (other > 0) return Clash(unit, other, kGroups, busyGroup, cell);
  } else {
    // For a teacher, `at` is the entry's third word, so the word before it supplies the subject in
    // its low 12 bits.
    CountTeacher(e, WordAt(at, -1) & 0xFFF, cell);
  }
  return w.load.conflictCount;
}

}  // namespace model
