/*
 * Decides, asking the user where needed, whether a unit and the rest of its chain may go to a
 * cell. ConfirmMoveTarget walks the chain, ConfirmMember takes a member's incompatible units,
 * subjects, rooms, teachers and groups, and ConfirmElementAtTarget picks the check for an ordinary
 * or a multiple element. These lead to ConfirmUnitMovable for an occupant and ConfirmMarkOverride
 * for a mark. A step returns 1 to go on and 0 to refuse, and the first 0 ends the check.
 * Editor().acceptedFixedMarks remembers the fixed units already accepted, so they are not asked
 * about again.
 */
#include "views/move_target_checks.h"

#include <string>
#include <vector>

#include "generator/generator.h"
#include "generator/linked_group_minimum.h"
#include "generator/multiple_rooms.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "views/editor_state.h"
#include "views/move_internal.h"
#include "views/question_styles.h"
#include "views/string_ids.h"

namespace views {
namespace {

constexpr int kStrRemoveFixed = 60;       // "¿Quitar unidad fija?"
constexpr int kStrRemoveIncompatible = 61;  // "¿Quitar unidad incompatible hora "
constexpr int kStrIgnoreMark = 56;          // + mark: 57 "?", 58 "!", 59 "N"
constexpr int kStrIgnoreCentralMark = 464;  // + mark: 465 .. 467
constexpr int kStrMultipleGroupMinimum = 152;
constexpr int kStrLinkedGroupMinimum = 153;  // "¿Obviar mínimas clases en otras casillas del grupo ligado?"
constexpr int kStrMultipleGroup = 120;  // "No puede colocarse el grupo múltiple"
constexpr int kStrMultipleRoom = 121;   // "No puede colocarse el aula múltiple"
constexpr int kFirstCommonSetEntry = 16;
constexpr int kLastCommonSetEntry = 39;
constexpr int kSplitRelationBit = 0x8000;
constexpr int kMarkTooMany = -4;     // the multiple group or room has no place at the cell
constexpr int kMinimumElsewhere = -5;

bool NoQuestions() { return (Editor().optionWord & kNoQuestions) != 0; }
bool Yes(int answer) { return answer == platform::kAnswerYes; }
bool InWeek(int cell) { return cell >= 0 && cell < model::Working().cellsPerWeek; }

// Accepting one fixed unit accepts its whole chain, so its other members raise no further
// question. The table is not enlarged here: a unit past its end stays unaccepted.
void MarkChainAccepted(int unit) {
  std::vector<std::uint8_t>& marks = Editor().acceptedFixedMarks;
  int u = unit;
  for (int i = 0; i <= model::kMaxChainUnits; ++i) {
    if (u >= 0 && static_cast<std::size_t>(u) < marks.size()) marks[static_cast<std::size_t>(u)] = 1;
    u = model::NextUnitInChain(u);
    if (u == unit || u <= 0) break;
  }
}

bool Accepted(int unit) { return model::TableValue(Editor().acceptedFixedMarks, unit) != 0; }

// The unit in an element's row at the cell must be movable, and so must
// the units at the periods that may not be used together with the cell's.
int ConfirmOrdinaryElement(int element, int kind, int cell) {
  const std::int16_t* row = model::GetElementTimetableRow(kind, element);
  const int v = row[cell];
  // A row holds unit numbers and negative marks in the same places, so both checks get the same
  // value; ConfirmMarkOverride passes a value of 0 or more.
  if (ConfirmUnitMovable(v) == 0 || ConfirmMarkOverride(v, kind, element, cell) == 0) return 0;
  const int dayStart = cell - cell % model::PeriodsPerDay();
  for (int i = kFirstCommonSetEntry; i <= kLastCommonSetEntry; ++i) {
    const int p = model::NonSimultaneousEntry(cell % model::PeriodsPerDay(), i);
    // An entry outside the day is skipped and does not end the scan.
    if (p < 0 || p >= model::PeriodsPerDay()) continue;
    if (ConfirmUnitMovable(row[dayStart + p]) == 0) return 0;
  }
  return 1;
}

// The places of a multiple group or room, from the last: each occupant must
// be movable and each mark ignorable; a place taken by the same occupant as
// the previous one passes.
std::string ElementDescription(int element, int kind) {
  char description[100] = {};
  model::DescribeElement(element, kind, description);
  return platform::Utf8From1252(description);
}

// `occupant` gives for place k a unit number, 0 when there is nothing to confirm, or a negative
// code: no place, a minimum not met elsewhere, or a mark to ignore.
template <class Occupant>
int ConfirmPlaces(int element, int kind, int cell, int count, int failureMessage, Occupant occupant) {
  int previous = 0x7FFFFFFF;
  for (int k = count; k >= 1; --k) {
    const int v = occupant(k);
    // Compares with the place just before: for occupants 12, 12, 7 the unit 12 is handled once.
    if (v == previous) continue;
    previous = v;
    // For groups -4 alone means no place, so that -5 reaches the question below; for rooms
    // anything under -3 does, -5 included.
    const bool noPlace = kind == model::kGroups ? v == kMarkTooMany : v < kMarkTooMany + 1;
    if (noPlace) {
      services::ShowErrorById(failureMessage);
      return 0;
    }
    if (v == kMinimumElsewhere) {
      if (NoQuestions()) continue;
      if (!Yes(services::AskYesNoWithLines(kStrMultipleGroupMinimum, kQuestionNoDefault, 0, ElementDescription(element, kind)))) return 0;
    } else if (v < 0) {
      if (ConfirmMarkOverride(v, kind, element, cell) == 0) return 0;
    } else if (v > 0) {
      if (ConfirmUnitMovable(v) == 0 || ConfirmMarkOverride(v, kind, element, cell) == 0) return 0;
    }
  }
  return 1;
}

// The rooms of one class of a member: its own room (chosen in its ring of
// equivalent rooms), then its multiple room and the larger ones.
int ConfirmRooms(int member, int cell, model::ConstWords entry, int room) {
  const model::BaseTables& b = model::Working().base;
  const int rooms = model::ElementCountOfKind(model::kRooms);
  int considered = room;
  if (model::TableValue(b.roomRowStart, room) == 0) {
    const int associated = model::TableValue(b.associatedMultipleRoomOf, room);
    const bool fixedRoom = (model::WordAt(entry, 1) & model::kEntryRoomFixed) != 0;
    // The unit's own room is left unchecked when three things meet: it has no associated multiple
    // room, the option to remove unfixed rooms is on, and the entry does not fix the room.
    if (associated != 0 || (Editor().optionWord & kRemoveUnfixedRooms) == 0 || fixedRoom) {
      int chosen = room;
      // A room that follows itself is a ring of one, with nothing to choose from.
      if (model::TableValue(b.equivalentRoomNext, room, room) != room) {
        chosen = generator::ChooseRoomInRing(room, cell, generator::CountUnitRoomsInRing(room, member), false);
      }
      if (ConfirmElementAtTarget(member, chosen, model::kRooms, cell, 0) == 0) return 0;
    }
    considered = associated;
  }
  // The step limit ends the walk even if the larger rooms lead round in a circle; a room without a
  // row start ends it sooner.
  for (int step = 0; considered > 0 && considered < rooms && step < rooms; ++step) {
    if (model::TableValue(b.roomRowStart, considered) == 0) break;
    const int places = generator::MultipleRoomDemand(member, considered);
    if (ConfirmElementAtTarget(member, considered, model::kRooms, cell, places) == 0) return 0;
    considered = model::TableValue(b.largerRoomOf, considered);
  }
  return 1;
}

// Units incompatible with the member that stand on the target day.
int ConfirmIncompatibleUnits(int member, int cell) {
  const model::ConstWords words = model::GetUnitRelationWords(member);
  for (int i = 1; i <= model::CountUnitRelations(member); ++i) {
    const int w = model::WordAt(words, i);
    // The top bit sets split relations apart from incompatible ones: 0x8005 is skipped, while
    // 0x0005 names unit 5.
    if ((w & kSplitRelationBit) != 0) continue;
    const int related = w & kLinkMask;
    const int at = model::UnitCellInWorkingTimetable(related);
    if (!InWeek(at) || at / model::PeriodsPerDay() != cell / model::PeriodsPerDay()) continue;
    // An incompatible unit in the target cell itself gets no question here, just the check below
    // of whether it can move.
    if (at != cell && !NoQuestions()) {
      const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + at % model::PeriodsPerDay()]);
      const std::string tail = platform::Utf8From1252(std::string(1, label) + "?");
      if (!Yes(services::AskYesNoByIdWithText(kStrRemoveIncompatible, kQuestionNoDefault, tail))) return 0;
    }
    if (ConfirmUnitMovable(related) == 0) return 0;
  }
  return 1;
}

int ConfirmMember(int member, int cell, std::vector<bool>& groupDone) {
  // Cleared for each member: a group found in several entries is checked once for a member, but
  // again for the next one, which goes to another cell.
  std::fill(groupDone.begin(), groupDone.end(), false);
  // A cell without classes takes no unit, whatever the elements' rows hold.
  if (model::IsNoClassCell(cell / model::PeriodsPerDay(), cell % model::PeriodsPerDay())) {
    services::ShowErrorById(kStrNoClassCell);
    return 0;
  }
  if (ConfirmIncompatibleUnits(member, cell) == 0) return 0;
  const int day = cell / model::PeriodsPerDay();
  const int period = cell % model::PeriodsPerDay();
  int result = 1;
  model::ForEachUnitEntry(member, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    // The callback returns nothing that could end the walk, so `result` makes the remaining
    // entries do nothing after a refusal.
    if (result == 0) return;
    if (u.subject >= 0 && u.subject < model::ElementCountOfKind(model::kSubjects)) {
      const int mark = model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kSubjects, u.subject)), day, period);
      // The grid gives marks as positive numbers, while ConfirmMarkOverride expects them negative,
      // as in the timetable rows.
      if (mark >= 1 && ConfirmMarkOverride(-mark, model::kSubjects, u.subject, cell) == 0) return void(result = 0);
    }
    if (u.room > 0 && u.room < model::ElementCountOfKind(model::kRooms) && ConfirmRooms(member, cell, entry, u.room) == 0) {
      return void(result = 0);
    }
    if (ConfirmElementAtTarget(member, u.teacher, model::kTeachers, cell, 0) == 0) return void(result = 0);
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (result == 0 || g < 0 || static_cast<std::size_t>(g) >= groupDone.size() || groupDone[static_cast<std::size_t>(g)]) return;
      // A count of 0 leads to the ordinary row check, a larger one to that many places of a
      // multiple group.
      if (ConfirmElementAtTarget(member, g, model::kGroups, cell, generator::CountGroupInUnit(g, member)) == 0) result = 0;
      groupDone[static_cast<std::size_t>(g)] = true;
    });
  });
  return result;
}

}  // namespace

std::string DescribeUnitForQuestion(int unit) {
  std::string subject(5, ' ');
  int teacher = 0;
  bool first = true;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& u) {
    if (!first) return;
    first = false;
    teacher = u.teacher;
    if (u.subject >= 0 && u.subject < model::ElementCountOfKind(model::kSubjects)) {
      const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(model::kSubjects, u.subject));
      for (int i = 0; i < 5 && a[i] != 0; ++i) subject[static_cast<std::size_t>(i)] = static_cast<char>(a[i]);
    }
  });
  // Five characters and a space make a length of 6, the number passed below. The text is in code
  // page 1252, and ConfirmUnitMovable converts it before showing it.
  std::string text = subject + ' ';
  model::FormatUnitPositionText(text, 6, teacher, model::kTeachers, model::UnitCellInWorkingTimetable(unit),
                                model::CountChainUnits(unit));
  return text;
}

int ConfirmUnitMovable(int unit) {
  // A value that is no valid unit passes, so callers can hand over a row's value untested. An
  // accepted unit passes before its letter is looked at.
  if (!model::IsValidUnit(unit) || Accepted(unit)) return 1;
  const std::string description = platform::Utf8From1252(DescribeUnitForQuestion(unit));
  switch (model::GetUnitCodeLetter(unit)) {
    case 'J': services::ShowErrorByIdWithText(kStrFixedJ, description, '\n'); return 0;
    case 'f':
    case 'F':
      // Without questions the answer counts as yes and the chain is marked as well, whereas a J is
      // refused in both modes.
      if (NoQuestions() || Yes(services::AskYesNoWithLines(kStrRemoveFixed, kQuestionNoDefault, 0, description))) {
        MarkChainAccepted(unit);
        return 1;
      }
      return 0;
    default: return 1;
  }
}

int ConfirmMarkOverride(int value, int kind, int element, int cell) {
  if (value >= 0) return 1;
  const int mark = -value;
  bool central = false;
  if (InWeek(cell)) {
    const int day = cell / model::PeriodsPerDay();
    const int period = cell % model::PeriodsPerDay();
    // Comes before the test for questions, so a cell without classes refuses the mark in a quiet
    // move too.
    if (model::IsNoClassCell(day, period)) {
      services::ShowErrorById(kStrNoClassCell);
      return 0;
    }
    central = kind == model::kTeachers && model::IsCellRunAllowed(element, day, period) != 0;
  }
  // Marks 1 to 3 have a question; from 4 on the refusal comes without a message from here.
  if (mark >= 4) return 0;
  std::string description;
  model::FormatUnitPositionText(description, 0, element, kind, cell, 0);
  if (NoQuestions()) return 1;
  // Mark 2 gives string 58, or 466 when `central` is set.
  const int question = (central ? kStrIgnoreCentralMark : kStrIgnoreMark) + mark;
  return Yes(services::AskYesNoWithLines(question, kQuestionNoDefault, 0, platform::Utf8From1252(description))) ? 1 : 0;
}

int ConfirmElementAtTarget(int unit, int element, int kind, int cell, int count) {
  // Element 0 means none for the other kinds, but for groups it is checked like any other number.
  if (element == 0 && kind != model::kGroups) return 1;
  if (element < 0 || element >= model::ElementCountOfKind(kind) || !InWeek(cell)) return 1;
  if (kind == model::kGroups && generator::LinkedGroupMinimumExcess(element, cell, count) > 0 && !NoQuestions() &&
      !Yes(services::AskYesNoWithLines(kStrLinkedGroupMinimum, kQuestionNoDefault, 0, ElementDescription(element, kind)))) {
    return 0;
  }
  if (count == 0) return ConfirmOrdinaryElement(element, kind, cell);
  if (kind == model::kGroups) {
    return ConfirmPlaces(element, kind, cell, count, kStrMultipleGroup,
                         [&](int k) { return generator::FindMultipleGroupBlocker(element, cell, k, true); });
  }
  if (kind == model::kRooms) {
    return ConfirmPlaces(element, kind, cell, count, kStrMultipleRoom,
                         [&](int k) { return generator::PickUnitToFreeMultipleRoom(unit, element, cell, k, true); });
  }
  return 1;
}

int ConfirmMoveTarget(int leader, int cell) {
  std::vector<bool> groupDone(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)), false);
  const int day = cell / model::PeriodsPerDay();
  int member = leader;
  for (int i = 0; i <= model::kMaxChainUnits; ++i) {
    if (ConfirmMember(member, cell, groupDone) == 0) return 0;
    const int next = model::NextUnitInChain(member);
    if (next == leader || next <= 0) return 1;
    // The next member is tried at the following free period of the same day: with 6 periods a day,
    // a member at cell 8 is on day index 1 at period index 2, and a found period of 3 sends the
    // next one to 1 * 6 + 3 = 9.
    const int period = model::FindNextFreePeriod(cell % model::PeriodsPerDay(), day, 1, next);
    if (period < 0) {
      services::ShowErrorById(kStrChainDoesNotFit);
      return 0;
    }
    cell = day * model::PeriodsPerDay() + period;
    member = next;
  }
  return 1;
}

}  // namespace views
