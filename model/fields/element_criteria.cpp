/*
 * Tests the records of subjects, groups, rooms or teachers against a numbered criterion and leaves
 * the outcome in the shared ElementMarkArray. MarkElementsByCriterion first fills that array with
 * the candidates, then overwrites each candidate flag with its result, so one array serves as
 * input and output and the next marking call destroys the marks. Findings sends the teacher day
 * shapes to a comparison with the totals and type tables, and the other codes to the switch in
 * MeetsCriterion, which reads bytes of the record at fixed offsets. Two codes for elements named
 * by no unit scan the unit entries instead.
 */
#include "model/fields/element_criteria.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "model/fields/field_codes.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_counts.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/records/day_tables.h"
#include "model/records/condition_access.h"
#include "model/records/subject_format.h"
#include "model/records/teacher_conditions.h"
#include "model/relations/multiple_rooms_marking.h"
#include "model/relations/relations.h"
#include "model/fields/shift_counters.h"
#include "model/fields/teacher_shift.h"
#include "model/fields/totals_buffer.h"
#include "model/working/working_timetable.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kUnusedGroups = 15105;
constexpr int kStandInGroups = 15106;
constexpr int kIsolatedMultipleGroups = 15107;
constexpr int kUnusedTeachers = 15264;
constexpr int kStandInTeachers = 15265;
constexpr int kMultipleRoomsNotShared = 3074;
constexpr int kRoomsOfTheirOwn = 3075;
constexpr int kFirstFormatOffset = 172;
constexpr int kSecondFormatOffset = 176;
constexpr int kCellTypeBytesOffset = kCellBytes2Offset;

int CriterionByte(ConstRecord r, int offset) { return r[offset]; }
int CriterionWord(ConstRecord r, int offset) { return services::ReadU16(r + offset); }
bool TwoShifts() { return DayTables().dayHalfCount >= 2; }

// Whether some cell of the week has one of the cell-type bits.
bool AnyCellHasType(int bits) {
  const std::uint8_t* cells = Parameters() + kCellTypeBytesOffset;
  for (int c = 0; c < CellsPerWeek(); ++c) {
    if ((cells[c] & bits) != 0) return true;
  }
  return false;
}

int Value(Record r, int code) { return ConditionValueByLetter(r, code, -1); }
// The neutral value depends on the code and need not be 0, so a plain test for nonzero would not
// do here.
bool DiffersFromNeutral(Record r, int code) { return Value(r, code) != ConditionNeutralValue(code); }

// Code 70: byte 192 or 193 with two different 3-bit cell types.
bool CellTypePair(ConstRecord r, int parameter) {
  for (const int offset : {192, 193}) {
    const int b = CriterionByte(r, offset);
    // Byte 0x0A gives x = 2 and y = 1; equal halves mean there is no pair in this byte.
    const int x = b & 7, y = (b >> 3) & 7;
    if (x == y) continue;
    // Parameter 0 looks for a pair that the week cannot serve: one of its two types occurs in no
    // cell.
    if (parameter == 0 && (!AnyCellHasType(1 << x) || !AnyCellHasType(1 << y))) return true;
    if (parameter == 1 && (b & 0xC0) == 0) return true;
  }
  return false;
}

// The low seven bits of the parameter choose the test. For tests 0 to 2, bit 7 also drops records
// whose own bit in byte 184 is set; the later tests ignore bit 7.
bool Code71(ConstRecord r, int parameter) {
  const bool bit7 = (parameter & 0x80) != 0;
  switch (parameter & 0x7F) {
    case 0: return CriterionByte(r, 188) != 0 && !(bit7 && (CriterionByte(r, 184) & 0x20) != 0);
    case 1: return CriterionByte(r, 189) != 0 && !(bit7 && (CriterionByte(r, 184) & 0x40) != 0);
    case 2: return CriterionByte(r, 190) != 7 && !(bit7 && (CriterionByte(r, 184) & 0x80) != 0);
    default: break;
  }
  // From here the parameter is a half (bit 3) plus a test number 3 to 5: 11 is test 3 on the high
  // half, 3 the same test on the low half.
  const bool high = (parameter & 0x08) != 0;
  if ((CriterionByte(r, high ? 154 : 150) & 0x1F) == 0) return false;
  // The low half keeps the whole byte, which does no harm because only bits 0 to 3 of x are read
  // below. Byte 0x5A gives type 5 for the high half and type 2 for the low one.
  const int x = high ? CriterionByte(r, 185) >> 4 : CriterionByte(r, 185);
  switch (parameter & 7) {
    case 3: return !AnyCellHasType(1 << (x & 7));
    case 4: return (x & 0x08) == 0;
    case 5: return true;
    default: return false;
  }
}

bool Code73(ConstRecord r) {
  for (int d = 0; d < DayCount(); ++d) {
    const int bit = 1 << d;
    if ((CriterionByte(r, 176) & bit) != 0) return true;
    // Bytes 177 and 178 count only when the day has two halves; with one half, byte 176 alone
    // decides.
    if (TwoShifts() && ((CriterionByte(r, 177) & bit) != 0 || (CriterionByte(r, 178) & bit) != 0)) return true;
  }
  return false;
}

bool Code84(Record r, int teacher, int parameter) {
  const int v = Value(r, 84);
  // With the low five bits at 0 there is nothing to test, whatever bit 7 says.
  if ((v & 0x1F) == 0) return false;
  if (parameter == 0) return (v & 0x80) == 0;
  if (parameter != 1) return false;
  const int days = DayCount();
  const int free = CountTeacherDaysWithFreeCells(teacher);
  // The wanted number of days is capped at the days of the week. With five days and a stored 7 the
  // cap is 5, so a teacher with four such days meets the criterion and one with five does not.
  return free < days && free < std::min(CriterionByte(r, 148) & 7, days);
}

// Codes 87, 94 and 98 with a parameter: the teacher's day shapes against
// the data window's tables, its totals (classes of the morning, of the
// afternoon and of either half at counters 4 to 6) and its type entry
// (recorded values in the high nibbles of bytes 1 to 3, further counts in
// bytes 4 to 6); nothing without either table. The number of findings:
// code 87 has up to three.
int DayShapeFindings(Record r, int teacher, int code) {
  const std::uint8_t* types = TeacherTypeEntry(teacher);
  // Both tables must be there before the totals are read; without them the answer is no finding
  // rather than an error.
  if (!HasTotalsBuffer(kTeachers) || types == nullptr) return 0;
  const ElementTotals totals = ElementTotalsOf(kTeachers, teacher);
  const int morning = totals.values[kMorningCounter];
  const int afternoon = totals.values[kMorningCounter + 1];
  const int either = totals.values[kMorningCounter + 2];
  // Codes 94 and 98 give at most one finding: the value reaches the number of days although the
  // teacher has classes in that half or in either half.
  if (code != 87) return Value(r, code) >= DayCount() && (code == 94 ? morning : afternoon) + either > 0 ? 1 : 0;
  // The counts recorded in the type entry are added to the classes of the totals, so either source
  // alone can make a half active.
  const int x = morning + types[4], y = afternoon + types[5], z = either + types[6];
  // Classes in both halves, or any that may fall in either, make the teacher active across the
  // shifts. With x = 3, y = 2 and z = 0 all three checks below apply; with x = 3, y = 0 and z = 1
  // the first does not.
  const bool active = TwoShifts() && ((x > 0 && y > 0) || z > 0);
  const int shift = TeacherShiftKind(teacher);
  int findings = 0;
  if (active && x > 0 && y > 0 && Value(r, 87) != types[3] >> 4) ++findings;
  // A teacher of one shift is checked for that half even without classes there; the others need to
  // be active with classes in it.
  if ((shift == kMorningTeacher || (active && x > 0)) && Value(r, 89) != types[1] >> 4) ++findings;
  if ((shift == kAfternoonTeacher || (active && y > 0)) && Value(r, 91) != types[2] >> 4) ++findings;
  return findings;
}

// Codes 88, 104, 110 and 111: a limit of periods with its own bit of byte 149.
bool PeriodLimit(Record r, int code, int parameter) {
  const int v = Value(r, code);
  const int bit = code == 88 ? 1 : code == 104 ? 2 : code == 110 ? 4 : 8;
  // The value 48 never counts as a limit. With 8 periods, 15 is a limit and 16 is not; a nonzero
  // parameter also requires the code's bit of byte 149 to be clear.
  return v != 48 && v < 2 * Periods() && (parameter == 0 || (CriterionByte(r, 149) & bit) == 0);
}

// Bit 7 of byte 167 is masked off before the comparison. With 8 periods, a = 10 and b = 3 meet
// parameters 1, 2 and 3 but not 0, while a = 16 and b = 3 meet only parameter 1.
bool Code103(ConstRecord r, int parameter) {
  const int a = CriterionByte(r, 166), b = CriterionByte(r, 167) & 0x7F;
  switch (parameter) {
    case 0: return a != 48 && a < 2 * Periods() && b == 0;
    case 1: return a >= Periods() && b != 0;
    case 2: return a < 2 * Periods() && b != 0;
    case 3: return a < 2 * Periods();
    default: return false;
  }
}

// Codes 105..108 and 116..119: cell limits with their own bit of byte 210.
bool CellLimit(Record r, int code, int parameter) {
  // The order matters twice: the index is the bit number in byte 210, and the first four codes are
  // upper limits while the last four are lower ones. Code 116 has index 2 and so bit value 4.
  static constexpr int kCodes[] = {105, 106, 116, 117, 107, 108, 118, 119};
  const int index = static_cast<int>(std::find(std::begin(kCodes), std::end(kCodes), code) - std::begin(kCodes));
  const int v = Value(r, code);
  // An upper limit at or above the cells of the week restricts nothing, and neither does a lower
  // limit of 0.
  const bool holds = index < 4 ? v < CellsPerWeek() : v > 0;
  return holds && (parameter == 0 || (CriterionByte(r, 210) & (1 << index)) == 0);
}

// Compares the full fixed width byte by byte, so letter case and padding count.
bool SameElementAbbreviation(int kindA, int a, int kindB, int b) {
  return std::memcmp(Abbreviation(ElementRecordAt(kindA, a)), Abbreviation(ElementRecordAt(kindB, b)),
                     kAbbreviationLength) == 0;
}

// The group and the teacher may stand in different entries of the same unit; the flags are
// gathered over the whole unit before they are judged. Units marked invalid are not skipped.
bool SomeUnitNamesBoth(int group, int teacher) {
  for (int u = 1; u <= UnitCount(); ++u) {
    bool hasGroup = false, hasTeacher = false;
    ForEachUnitEntry(u, [&](ConstWords entry, const UnpackedUnitEntry& e) {
      hasTeacher = hasTeacher || e.teacher == teacher;
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) { hasGroup = hasGroup || g == group; });
    });
    if (hasGroup && hasTeacher) return true;
  }
  return false;
}

bool StandInGroup(int group) {
  // A group with a tutor link is left out here; StandInTeacher approaches the pair from the other
  // side, through the teacher's link.
  if (IsFictitiousElement(kGroups, group) == 0 || TutorLinkOf(group, kGroups) != kNoTutor) return false;
  for (int t = 1; t < ElementCountOfKind(kTeachers); ++t) {
    // The first teacher with the same abbreviation settles the answer; later ones with that
    // abbreviation are not looked at.
    if (SameElementAbbreviation(kGroups, group, kTeachers, t)) return !SomeUnitNamesBoth(group, t);
  }
  return false;
}

bool StandInTeacher(int teacher) {
  if (IsFictitiousElement(kTeachers, teacher) == 0) return false;
  const int group = TutorLinkOf(teacher, kTeachers);
  // The link is used as a record index below, so any value outside the groups has to be turned
  // away first.
  if (group < 0 || group >= ElementCountOfKind(kGroups)) return false;
  return SameElementAbbreviation(kGroups, group, kTeachers, teacher) && !SomeUnitNamesBoth(group, teacher);
}

// A room of its own: neither part of a multiple room nor any group's room.
bool RoomOfItsOwn(int room) {
  if (room <= 0) return false;
  const ByteTable& associated = Working().base.associatedMultipleRoomOf;
  // The table may be shorter than the list of rooms; a room past its end counts as not associated.
  if (static_cast<std::size_t>(room) < associated.size() && associated[room] != 0) return false;
  return NextGroupWithRoom(room, -1) == kNoRoomLink;
}

// The kind is not checked against the code, and one offset can serve several codes: byte 177 is
// read for code 63 and for code 73. The caller has to pair code and kind correctly. Where a
// parameter is used, 0 mostly asks for the plain condition and other values narrow it.
bool MeetsCriterion(int kind, int e, int code, int p) {
  const Record r = ElementRecordAt(kind, e);
  switch (code) {
    case 5: return p == 0 ? CriterionWord(r, 142) != 0 : p == 1 && (CriterionByte(r, 143) & 0x80) != 0;
    // Read as a signed word, so 0x8000 and above count as negative and do not meet the criterion.
    case 7: return static_cast<std::int16_t>(CriterionWord(r, 166)) >= 0;
    case 9: return SumFormatNibbles(e, kFirstFormatOffset) > 0;
    case 19: return SumFormatNibbles(e, kSecondFormatOffset) > 0;
    case 21: return (CriterionByte(r, 145) & 0x04) != 0 && (p == 0 || (CriterionByte(r, 145) & 0x80) == 0);
    case 22: return p == 0 ? CriterionByte(r, 146) != 0 : (CriterionByte(r, 146) & p) != 0;
    case 23:
      // Parameter 0 accepts every element; otherwise the session count must equal the parameter,
      // with one of bits 0 and 1 set and bit 5 clear.
      return p == 0 || (CountFormatSessions(e) == p && (CriterionByte(r, 145) & 3) != 0 && (CriterionByte(r, 145) & 0x20) == 0);
    case 24: return (CriterionByte(r, 145) & 0x08) != 0;
    case 25: return (CriterionByte(r, 145) & 0x10) != 0;
    case 26: return (CriterionByte(r, 156) & 0x70) != 0;
    case 30: return (CriterionByte(r, 147) & 0x3F) != 0;
    case 31: {
      const int position = CriterionByte(r, 156) & 7;
      if (p == 0) return position != 0;
      if (p == 1) return position == 7;
      return p == 2 && ((position >= 1 && position <= 5) || CriterionWord(r, 158) != 0);
    }
    case 32: return (CriterionByte(r, 145) & 0x80) != 0 && (p == 0 || (CriterionByte(r, 145) & 0x04) == 0);
    case 33: return CriterionWord(r, 158) != 0;
    case 34: return p == 0 ? CriterionWord(r, 170) != 0 : (CriterionWord(r, 170) & p) != 0;
    case 35:
    // Together the two halves say that the byte differs from 7, its resting value.
    case 59: return (CriterionByte(r, 157) & 0x0F) != 7 || (CriterionByte(r, 157) >> 4) != 0;
    case 36:
      for (int b = 156; b <= 163; ++b) {
        if (CriterionByte(r, b) != 0) return true;
      }
      return false;
    case 41:
    // The parameter is shifted onto bits 2 and up: 1 tests 0x04 and 2 tests 0x08. Parameter 0
    // meets nothing.
    case 77: return (CriterionByte(r, 145) & (p << 2)) != 0;
    case 42: return (CriterionByte(r, 147) & 0x3F) < Periods();
    case 45: return CriterionByte(r, 150) != 0;
    case 46: return CriterionByte(r, 152) != 0 || CriterionByte(r, 153) != 0 || CriterionByte(r, 154) != 0 || CriterionByte(r, 155) != 0;
    case 47: return (CriterionByte(r, 164) & 0x3F) != 0;
    case 48: return (CriterionByte(r, 164) & 0x80) != 0;
    case 49: return (CriterionByte(r, 162) & 0x7F) != 0x40;
    case 60: return CriterionByte(r, 146) != 0 && CriterionByte(r, 146) != 255;
    case 61: return CriterionByte(r, 148) != 0;
    case 62: return NextGroupWithRoom(e, -1) < ElementCountOfKind(kGroups);
    case 63: return CriterionByte(r, 177) != e;
    // The working timetable keeps no per-element tables for the forms with
    // a parameter: only the plain form marks.
    case 66: return CriterionByte(r, 150) != 0 && p == 0;
    case 67: return CriterionByte(r, 151) >= 1 && CriterionByte(r, 151) < ElementCountOfKind(kRooms);
    case 68: return CriterionByte(r, 178) != 0;
    case 69: return (CriterionByte(r, 208) & 0x77) != 0 && (p == 0 || (CriterionByte(r, 208) & 0x80) == 0);
    case 70: return CellTypePair(r, p);
    case 71: return Code71(r, p);
    case 73: return Code73(r);
    case 74: return CriterionWord(r, 162) >= 1 && CriterionWord(r, 162) < ElementCountOfKind(kTeachers);
    case 75:
      // Unset means the largest signed 32-bit value together with 7 in the low bits of byte 211; a
      // change in either is enough.
      return static_cast<std::int32_t>(services::ReadU32(r + 212)) != std::numeric_limits<std::int32_t>::max() ||
             (CriterionByte(r, 211) & 7) != 7;
    case 78: return (CriterionByte(r, 145) & 0x02) != 0;
    case 79:
    case 112: return Value(r, code) != 0;
    case 80: return Value(r, 80) < Periods() && Value(r, 80) < 31;
    case 81: return CriterionByte(r, 158) < CellsPerWeek() || CriterionByte(r, 206) < Periods();
    case 82: case 83: case 85: case 89: case 91: case 93: case 95: case 97: case 99: case 102:
    case 87: case 94: case 98:  // with a parameter: DayShapeFindings
      // Codes 87, 94 and 98 arrive here only with parameter 0, since Findings takes the other
      // forms away.
      return DiffersFromNeutral(r, code);
    case 84: return Code84(r, e, p);
    case 86: return Value(r, 86) < Periods();
    case 88: case 104: case 110: case 111: return PeriodLimit(r, code, p);
    case 90: {
      const int v = Value(r, 90);
      return (v & 0x7F) != 48 && (v & 0x7F) < 2 * Periods() && (v & 0x80) == 0;
    }
    case 92: return Value(r, 92) < 31 && Value(r, 92) < DayTables().morningPeriodCount;
    case 96: return Value(r, 96) < 31 && Value(r, 96) < DayTables().afternoonPeriodCount;
    case 100:
    case 101: return Value(r, code) > 0;
    case 103: return Code103(r, p);
    case 105: case 106: case 116: case 117: case 107: case 108: case 118: case 119: return CellLimit(r, code, p);
    case 109: return (CriterionByte(r, 174) & 0x3F) != 0;
    case 113: return (CriterionByte(r, 145) & 0x01) != 0 || CriterionByte(r, 205) != 252;
    case 114: return CriterionByte(r, 206) < Periods();
    case 115: return CriterionByte(r, 167) != 0 || (CriterionByte(r, 195) & 3) != 0;
    case 120: return (CriterionByte(r, 216) & 0x3F) != 0;
    case 130: {
      // The low seven bits of the parameter step through the bytes from 179, and bit 7 asks for
      // bit 3 of the value to be clear. Parameter 0x82 reads byte 181.
      const int v = CriterionByte(r, 179 + (p & 0x7F));
      return (v & 7) != 0 && ((p & 0x80) == 0 || (v & 0x08) == 0);
    }
    // The code itself selects the byte: 131 reads byte 180 and 135 reads byte 184.
    case 131: case 132: case 133: case 134: case 135: return (CriterionByte(r, 179 + code - 130) & 0x0F) != 0;
    case 136: {
      // Same parameter layout as code 130, but on the high half of the byte, whose low three bits
      // are a day index. Byte 0xA0 gives day 2 with bit 3 set, so parameter 0 accepts it and 0x80
      // does not.
      const int v = CriterionByte(r, 179 + (p & 0x7F)) >> 4;
      return (v & 7) < DayCount() && ((p & 0x80) == 0 || (v & 0x08) == 0);
    }
    case 137: return (CriterionByte(r, 181) >> 4) != 7;
    case 138: return (CriterionByte(r, 183) >> 4) != 7;
    case 140: return CriterionByte(r, 218) != 0;
    case kMultipleRoomsNotShared: return CriterionByte(r, 150) != 0 && (CriterionByte(r, 152) & 3) != 2;
    case kRoomsOfTheirOwn: return RoomOfItsOwn(e);
    case kStandInGroups: return StandInGroup(e);
    case kIsolatedMultipleGroups:
      return CriterionByte(r, 148) != 0 && CriterionByte(r, 151) < CellsPerWeek() && CriterionByte(r, 152) == 0 && CriterionByte(r, 153) == 0 &&
             CriterionByte(r, 154) == 0 && CriterionByte(r, 155) == 0;
    case kStandInTeachers: return StandInTeacher(e);
    default: return false;
  }
}

// How many times the element meets the criterion: once or not, but for
// the day shapes of a teacher.
int Findings(int kind, int e, int code, int p) {
  if ((code == 87 || code == 94 || code == 98) && p != 0) {
    return kind == kTeachers ? DayShapeFindings(ElementRecordAt(kind, e), e, code) : 0;
  }
  return MeetsCriterion(kind, e, code, p) ? 1 : 0;
}

// Lists the codes for which MeetsCriterion has no case. A code that gains a case there must leave
// this list, or MarkElementsByCriterion will never call the test.
bool HasTest(int code) {
  switch (code) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 8: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 20:
    case 27: case 28: case 29: case 37: case 38: case 39: case 40: case 43: case 44: case 50: case 51: case 52:
    case 53: case 54: case 55: case 56: case 57: case 58: case 64: case 65: case 72: case 76: case 121: case 122:
    case 123: case 124: case 125: case 126: case 127: case 128: case 129: case 139:
      // Code 6 counts as tested although the switch has no case for it, so it finds nothing,
      // whereas the other codes listed here count every candidate.
      return code == 6;
    default: return code <= 140 || code == kMultipleRoomsNotShared || code == kRoomsOfTheirOwn ||
                    code == kStandInGroups || code == kIsolatedMultipleGroups || code == kStandInTeachers;
  }
}

// Codes 15105 and 15264: the elements that no entry of any unit names.
int MarkUnnamed(int kind) {
  std::uint8_t* marks = ElementMarkArray();
  const int count = ElementCountOfKind(kind);
  // Starts with every element marked and clears those that turn up in an entry. Units marked
  // invalid count as naming their elements here, unlike in MarkElementsUsedByUnits.
  std::fill(marks, marks + count, 1);
  for (int u = 1; u <= UnitCount(); ++u) {
    ForEachUnitEntry(u, [&](ConstWords entry, const UnpackedUnitEntry& e) {
      if (kind == kTeachers && e.teacher >= 0 && e.teacher < count) marks[e.teacher] = 0;
      if (kind == kGroups) {
        ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
          if (g >= 0 && g < count) marks[g] = 0;
        });
      }
    });
  }
  // Cleared before the count so that teacher 0 is never reported as unused.
  if (kind == kTeachers && count > 0) marks[0] = 0;
  return static_cast<int>(std::count(marks, marks + count, 1));
}

}  // namespace

void MarkElementsUsedByUnits(int kind) {
  std::uint8_t* marks = ElementMarkArray();
  const int count = ElementCountOfKind(kind);
  std::fill(marks, marks + count, 0);
  for (int u = 1; u <= UnitCount(); ++u) {
    if (IsUnitInvalid(u) != 0) continue;
    ForEachUnitEntry(u, [&](ConstWords entry, const UnpackedUnitEntry& e) {
      // For groups this picks the teacher, but the next line ignores it: an entry can name several
      // groups, which are walked separately.
      const int named = kind == kSubjects ? e.subject : kind == kRooms ? e.room : e.teacher;
      if (kind != kGroups && named >= 0 && named < count) marks[named] = 1;
      if (kind == kGroups) {
        ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
          if (g >= 0 && g < count) marks[g] = 1;
        });
      }
    });
  }
}

int MarkElementsByCriterion(int kind, int code, int parameter, int onlyUsed) {
  // With another kind these two codes fall through to the general path, where they have no test
  // and just count the candidates.
  if ((code == kUnusedGroups && kind == kGroups) || (code == kUnusedTeachers && kind == kTeachers)) {
    return MarkUnnamed(kind);
  }
  std::uint8_t* marks = ElementMarkArray();
  const int count = ElementCountOfKind(kind);
  if (onlyUsed != 0) {
    MarkElementsUsedByUnits(kind);
  } else {
    std::fill(marks, marks + count, 1);
  }
  const bool tested = HasTest(code);
  int found = 0;
  for (int e = 0; e < count; ++e) {
    // The candidate flag has to be read before the next line clears the same byte for the result.
    const bool candidate = marks[e] != 0 && !(e == 0 && (kind == kRooms || kind == kTeachers));
    marks[e] = 0;
    if (!candidate) continue;
    if (!tested) {
      ++found;
      continue;
    }
    const int findings = Findings(kind, e, code, parameter);
    if (findings == 0) continue;
    marks[e] = 1;
    // The sum can exceed the number of marks: a teacher with three findings for code 87 is marked
    // once but adds 3.
    found += findings;
  }
  return found;
}

}  // namespace model
