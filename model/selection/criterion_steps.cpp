/*
 * Moves the values of a selection's criteria one step forward or backward. TurnCriterionWheels
 * goes from the last slot towards slot 0, stores the value its stepper returns and goes on only
 * while that step wraps. For units the stepper is StepSlot, which picks a function by criterion
 * code; these unpack the value, move a field and pack it again. Counts of units, days, rooms and
 * the like are read at each step, so a stored value can lie outside the current range, and several
 * functions clamp it first.
 */
#include "model/selection/criterion_steps.h"

#include <algorithm>
#include <vector>

#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/relations/multiple_rooms.h"
#include "model/selection/block_selection.h"
#include "model/selection/criterion_ranges.h"
#include "model/selection/criterion_wheels.h"
#include "model/selection/selection_records.h"
#include "model/selection/sort_order.h"
#include "model/selection/unit_selection.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kCodeErrorSelection = 63;
constexpr int kMaxElementCount = 20;
constexpr int kMaxElementTimes = 99;
constexpr std::uint32_t kDayStep = 256;
constexpr std::uint32_t kWithBiggerRoomsBit = 0x10000;
// Extra cells are stored as cell + 1, so their mark for not placed is 255, while the first cell
// uses 254.
constexpr std::uint32_t kNotPlacedExtra = 255;

// Anything but '+' counts as backward.
bool Forward(int direction) { return direction == '+'; }

}  // namespace

// A position 0 .. count - 1 moved by one, wrapping round.
Step TurnPosition(int position, int count, bool forward) {
  // The count must be above 0: with 0 the backward step would give -1. With 5, forward turns 4
  // into 0 and backward 0 into 4, both as wraps.
  if (forward) return position + 1 >= count ? Step{0, true} : Step{position + 1, false};
  return position <= 0 ? Step{count - 1, true} : Step{position - 1, false};
}

// A number first .. top moved by one, wrapping round.
Step TurnNumber(int number, int first, int top, bool forward) {
  // Only the end being stepped towards is tested, so a number beyond the other end is not pulled
  // back in.
  if (forward) return number + 1 > top ? Step{first, true} : Step{number + 1, false};
  return number - 1 < first ? Step{top, true} : Step{number - 1, false};
}

namespace {

std::uint32_t Low16(std::uint32_t v) { return v & 0xFFFF; }
std::uint32_t High16(std::uint32_t v) { return v >> 16; }

int StepElement(int kind, int element, bool forward, bool& wrapped) {
  const int count = ElementCountOfKind(kind);
  // Without elements of the kind nothing moves, and `wrapped` keeps the false that both calls
  // start it with.
  if (count <= 0) return element;
  const Step s = TurnPosition(OrderPositionOf(kind, element), count, forward);
  wrapped = s.wraps;
  return ElementAtOrderPosition(kind, s.value);
}

}  // namespace

Step StepCount(std::uint32_t v, int top, bool forward) {
  // top must be at least 1, as std::clamp needs ordered bounds. With a top of 6, 0x20006 forward
  // becomes 0x20001 and wraps.
  const Step s = TurnNumber(std::clamp(static_cast<int>(Low16(v)), 1, top), 1, top, forward);
  return {static_cast<std::int32_t>((v & kCompareBits) | static_cast<std::uint32_t>(s.value)), s.wraps};
}

namespace {

// Codes 26 and 28: not placed, then 0 .. top - 1, then not placed again.
Step StepPlacedOrNot(int current, int top, bool forward) {
  // Not placed starts the cycle, so only the passage between it and top - 1 wraps. With a top of
  // 5, forward runs 254, 0, 1, 2, 3, 4 and wraps on returning to 254; backward, 254 to 4 wraps but
  // 0 to 254 does not.
  if (forward) {
    if (current == kNotPlacedValue) return {0, false};
    return current + 1 >= top ? Step{kNotPlacedValue, true} : Step{current + 1, false};
  }
  if (current == kNotPlacedValue) return {top - 1, true};
  return current <= 0 ? Step{kNotPlacedValue, false} : Step{current - 1, false};
}

Step StepDay(std::uint32_t v, bool forward) {
  // The mark is tested before dividing, because 254 / 256 is 0 and would read as the first day.
  // Day 2 is stored as 512.
  const int day = v == kNotPlacedValue ? kNotPlacedValue : static_cast<int>(v / kDayStep);
  const Step s = StepPlacedOrNot(day, DayCount(), forward);
  return {s.value == kNotPlacedValue ? kNotPlacedValue : s.value * static_cast<std::int32_t>(kDayStep), s.wraps};
}

Step StepPeriod(std::uint32_t v, bool forward) {
  const Step s = StepPlacedOrNot(static_cast<int>(v & 0xFF), PeriodsPerDay(), forward);
  return {static_cast<std::int32_t>((v & ~0xFFu) | static_cast<std::uint32_t>(s.value)), s.wraps};
}

// Code 27: the extra cells (cell + 1, or 255 not placed) turn first, the
// highest in use before the others, then the first cell.
Step StepCells(std::uint32_t v, bool forward) {
  const int cells = DayCount() * PeriodsPerDay();
  // The count of extras stops at the first zero byte, so they must fill bytes 1 to 3 without gaps.
  // No step stores a 0 there, so their number stays the same.
  int used = 0;
  while (used < 3 && ((v >> (8 * (used + 1))) & 0xFF) != 0) ++used;
  for (int b = used; b >= 1; --b) {
    const int shift = 8 * b;
    const int extra = static_cast<int>((v >> shift) & 0xFF);
    const int asCell = extra == static_cast<int>(kNotPlacedExtra) ? kNotPlacedValue : extra - 1;
    const Step s = StepPlacedOrNot(asCell, cells, forward);
    const std::uint32_t stored = s.value == kNotPlacedValue ? kNotPlacedExtra : static_cast<std::uint32_t>(s.value + 1);
    v = (v & ~(0xFFu << shift)) | (stored << shift);
    // With 30 cells, 0x0305 forward becomes 0x0405 and ends here. In 0x1E05 the extra is cell 29:
    // it turns to 255 and wraps, so the first cell moves too, giving 0xFF06.
    if (!s.wraps) return {static_cast<std::int32_t>(v), false};
  }
  const Step s = StepPlacedOrNot(static_cast<int>(v & 0xFF), cells, forward);
  return {static_cast<std::int32_t>((v & ~0xFFu) | static_cast<std::uint32_t>(s.value)), s.wraps};
}

}  // namespace

// wrapsWhenSetForward decides which state starts the cycle. Code 46 passes true: setting the bits
// wraps going forward, clearing them wraps going backward. Codes 29 and 50 pass false, which is
// the reverse.
Step ToggleBits(std::uint32_t v, std::uint32_t bits, bool forward, bool wrapsWhenSetForward) {
  const std::uint32_t next = v ^ bits;
  const bool set = (next & bits) != 0;
  return {static_cast<std::int32_t>(next), forward ? set == wrapsWhenSetForward : set != wrapsWhenSetForward};
}

Step StepCourse(std::int32_t course, bool forward) {
  // Without courses this is -1, and both directions then give -1 with a wrap.
  const int last = CourseCount() - 1;
  if (forward) {
    if (course >= last) return {-1, true};
    return {course + 1, false};
  }
  if (course < 0) return {last, true};
  return {course - 1, false};
}

Step StepMultipleRoom(std::uint32_t v, bool forward) {
  // Each room is two steps wide, plain and then with bit 16. The room itself changes only when
  // going forward from the second or backward from the first.
  const bool bigger = (v & kWithBiggerRoomsBit) != 0;
  if (forward && !bigger) return {static_cast<std::int32_t>(v | kWithBiggerRoomsBit), false};
  if (!forward && bigger) return {static_cast<std::int32_t>(v & ~kWithBiggerRoomsBit), false};
  const int rooms = ElementCountOfKind(kRooms);
  int room = static_cast<int>(Low16(v));
  bool wraps = false;
  // Rooms for which GetRoomMaxClasses gives 0 are passed over. A wrap on any of these turns
  // counts, and the limit on tries ends the search when no room qualifies.
  for (int tried = 0; tried < rooms; ++tried) {
    const Step s = TurnPosition(room, rooms, forward);
    room = s.value;
    wraps = wraps || s.wraps;
    if (GetRoomMaxClasses(room) != 0) break;
  }
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(room) | (forward ? 0 : kWithBiggerRoomsBit)), wraps};
}

// Forward raises the first number and pushes the last ahead of it; backward lowers the last and
// pulls the first down. Away from the ends, 3 .. 7 becomes 4 .. 7 or 3 .. 6, and 4 .. 4 becomes 5
// .. 5 or 3 .. 3.
Step StepRange(std::uint32_t v, int count, int low, bool forward) {
  int first = static_cast<int>(Low16(v));
  int last = static_cast<int>(High16(v));
  bool wraps = false;
  if (forward) {
    ++first;
    if (first >= count) {
      first = last = low;
      wraps = true;
    }
    last = std::max(last, first);
  } else if (last <= low) {
    first = last = count;
    wraps = true;
  } else {
    --last;
    first = std::min(first, last);
  }
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(first) | (static_cast<std::uint32_t>(last) << 16)), wraps};
}

Step StepElementTimes(std::uint32_t v, bool forward) {
  const Step s = TurnNumber(std::clamp(static_cast<int>(v >> 16), 0, kMaxElementTimes), 0, kMaxElementTimes, forward);
  return {static_cast<std::int32_t>((v & 0xFFFF) | (static_cast<std::uint32_t>(s.value) << 16)), s.wraps};
}

Step StepSortedNumber(int listKind, std::int32_t value, bool forward, const std::uint8_t* state) {
  const int count = listKind == kSortUnitList ? UnitCount() : BlockCount();
  // With nowhere to go no wrap is reported, so the criterion before this one stays put as well.
  if (count <= 1) return {value, false};
  if (value > count) return {forward ? 1 : std::max(value - 1, 1), false};
  bool wrapped = false;
  const int next = NextBlockInSortOrder(listKind, value, forward ? 1 : -1, wrapped, state);
  return {next, wrapped};
}

namespace {

// Code 18: the next unit number outside the unit's linked units.
Step StepUnlinkedUnit(int unit, bool forward) {
  const int units = UnitCount();
  // Units are numbered from 1, so one extra byte lets the marks be indexed by unit number.
  std::vector<std::uint8_t> linked(static_cast<std::size_t>(units) + 1, 0);
  MarkLinkedUnitsClosure(unit, linked.data(), 0);
  int u = unit;
  for (int tried = 0; tried < units; ++tried) {
    u += forward ? 1 : -1;
    if (u < 1 || u > units) return {forward ? 1 : units, true};
    if ((linked[static_cast<std::size_t>(u)] & 1) == 0) return {u, false};
  }
  return {forward ? 1 : units, true};
}

Step StepByRange(int code, std::int32_t value, bool forward) {
  if (CriterionShape(code) == CriterionValueShape::kYesNo) {
    // The cycle starts at 1: forward, 1 to 0 does not wrap and 0 to 1 does; backward, 1 to 0
    // wraps. Any value other than 0 counts as 1.
    const std::int32_t flipped = value == 0 ? 1 : 0;
    return {flipped, forward ? flipped == 1 : flipped == 0};
  }
  const int first = RangeStartsAtOne(code) ? 1 : 0;
  // The clamp brings in a stored value that the current top no longer covers. Code 31 runs 1 .. 7,
  // so 7 forward gives 1 with a wrap.
  return TurnNumber(std::clamp(value, first, CriterionRangeTop(code)), first, CriterionRangeTop(code), forward);
}

Step StepSlot(std::uint8_t* state, int slot, bool forward) {
  const int code = CriterionCode(state, slot);
  const std::int32_t value = CriterionValue(state, slot);
  const std::uint32_t v = static_cast<std::uint32_t>(value);
  switch (code) {
    case 0: case 1: case 2: case 3: {
      bool wrapped = false;
      const std::uint32_t next = StepElementCriterionValue(v, code, forward ? '+' : '-', wrapped);
      return {static_cast<std::int32_t>(next), wrapped};
    }
    case 8: return StepCount(v, std::max(PeriodsPerDay(), 1), forward);
    case 15: case 16: return StepSortedNumber(kSortUnitList, value, forward, state);
    case 18: return StepUnlinkedUnit(value, forward);
    case 26: return StepDay(v, forward);
    case 27: return StepCells(v, forward);
    case 28: return StepPeriod(v, forward);
    case 29: {
      // What turns here is the slot's bit in the negation mask, for slot 2 the bit 4. The
      // criterion's own value is returned unchanged because TurnCriterionWheels stores whatever it
      // gets back.
      const Step s = ToggleBits(NegationMask(state), 1u << slot, forward, false);
      services::WriteU32(state + kNegationMaskOffset, static_cast<std::uint32_t>(s.value));
      return {value, s.wraps};
    }
    case 46: return ToggleBits(v, kAllGroupsBits, forward, true);
    case 48: return StepCourse(value, forward);
    case 50: return ToggleBits(v, kDifferentTeacherBit, forward, false);
    case 56: return StepMultipleRoom(v, forward);
    case 58: return StepRange(v, BlockCount(), 0, forward);
    // The wrap is reported on every step, so the criterion before this one moves each time too.
    case 61: return {TurnNumber(value, 1, std::max(UnitCount(), 1), forward).value, true};
    case 62: return StepCount(v, kMaxElementCount, forward);
    case 68: return StepRange(v, UnitCount(), 1, forward);
    case 76: case 77: case 78: case 79: return StepElementTimes(v, forward);
    default: return StepByRange(code, value, forward);
  }
}

}  // namespace

std::uint32_t StepElementCriterionValue(std::uint32_t value, int kind, int direction, bool& wrapped) {
  const bool forward = Forward(direction);
  wrapped = false;
  int first = static_cast<int>(Low16(value));
  int second = static_cast<int>(High16(value));
  bool carry = true;
  // The second element is the faster wheel. 0x00030005 holds elements 5 and 2: going forward, only
  // 2 moves unless it is last in display order, and then 5 moves as well.
  if (second != 0) {
    bool secondWrapped = false;
    second = StepElement(kind, second - 1, forward, secondWrapped) + 1;
    carry = secondWrapped;
  }
  if (carry) first = StepElement(kind, first, forward, wrapped);
  return static_cast<std::uint32_t>(first) | (static_cast<std::uint32_t>(second) << 16);
}

// A single pass finds the neighbour without a sorted list: `nearest` is the earliest of the
// numbers that sort after `number`, `first` the earliest of all. A direction of -1 reverses the
// comparison. In the order 3, 1, 2, forward from 1 gives 2, and from 2 gives 3 with `wrapped` set.
// A number that compares equal to `number` is not a candidate.
int NextBlockInSortOrder(int listKind, int number, int direction, bool& wrapped, const std::uint8_t* state) {
  const auto before = [&](int a, int b) { return CompareBySortSpec(a, b, listKind, state) * direction < 0; };
  const int count = listKind == kSortUnitList ? UnitCount() : BlockCount();
  int nearest = 0;
  int first = number;
  for (int n = 1; n <= count; ++n) {
    if (n != number && before(number, n) && (nearest == 0 || before(n, nearest))) nearest = n;
    if (before(n, first)) first = n;
  }
  wrapped = nearest == 0;
  return wrapped ? first : nearest;
}

int TurnCriterionWheels(std::uint8_t* state, int direction, SlotStepper stepSlot, bool* carriedOut) {
  const bool forward = Forward(direction);
  int stepped = 0;
  bool carry = false;
  for (int slot = CountCriteria(state) - 1; slot >= 0; --slot) {
    if (CriterionCode(state, slot) == kCodeErrorSelection) break;
    const Step s = stepSlot(state, slot, forward);
    // Stored before the wrap is looked at, so a wheel that turned over keeps its new value while
    // the slot before it moves.
    SetCriterionValue(state, slot, s.value);
    ++stepped;
    // Only a wrap of slot 0 carries out. Stopping at code 63, or having no criteria, leaves this
    // false.
    carry = s.wraps && slot == 0;
    if (!s.wraps) break;
  }
  if (carriedOut != nullptr) *carriedOut = carry;
  return stepped;
}

int StepCriterionValue(int direction, std::uint8_t* state, bool* carriedOut) {
  return TurnCriterionWheels(state, direction, StepSlot, carriedOut);
}

}  // namespace model
