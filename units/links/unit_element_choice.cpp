/*
 * Finds which elements can be chosen for a unit and asks before a marked cell is used.
 * MarkElementsAvailableForUnit leaves its answer in the model's element mark array, 1 for an
 * element on offer, and callers read it there. The cell questions look up an element's
 * availability grid at the unit's cell. Two further routines look for a placed unit with a regular
 * teaching entry and hand a group's tutorship to a new teacher.
 */
#include "units/links/unit_element_choice.h"

#include <algorithm>
#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace units {
namespace {

constexpr int kStrFirstMarkQuestion = 56;  // + mark: "¿Obviar ? en preferencias?" ...
constexpr int kStrMoveTutorship = 111;
constexpr int kComplementaryByte = 145;
constexpr int kComplementaryBit = 0x04;
constexpr int kQuestion = services::kStyleQuestion | services::kStyleSecondDefault;

constexpr int kRepeatedRoomsAllowed = 0x40;     // parameter byte 1193 bit 6
constexpr int kRepeatedTeachersAllowed = 0x80;  // bit 7

int CellOf(int unit) { return model::CellOfPlacementWord(model::GetUnitPlacementWord(unit)); }

bool SingleElementWindowOpen() { return model::Fields().singleElementWindowOpen; }

bool UnitHas(int unit, int kind, int element) {
  bool has = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    switch (kind) {
      case model::kSubjects: has = has || u.subject == element; break;
      case model::kRooms: has = has || u.room == element; break;
      case model::kTeachers: has = has || u.teacher == element; break;
      default: model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { has = has || g == element; });
    }
  });
  return has;
}

// Whether the other unit is valid and placed on the placement's day, at its
// period or at one that may not be simultaneous with it.
bool SharesCellWith(int other, int placement) {
  if (model::IsUnitInvalid(other) != 0) return false;
  const int at = model::GetUnitPlacementWord(other);
  if (at == model::kNotPlaced || model::DayOfPlacement(at) != model::DayOfPlacement(placement)) return false;
  const int p = model::PeriodOfPlacement(placement);
  const int q = model::PeriodOfPlacement(at);
  // Two different periods still clash when the model lists them as not simultaneous; that lookup
  // is made only for a period below kMaxPeriods.
  return q == p || (p < model::kMaxPeriods && model::IsInNonSimultaneousSet(p, q) != 0);
}

}  // namespace

bool RepetitionAllowed(int kind) {
  // Kinds other than rooms read the teacher bit, so the answer has meaning for rooms and teachers
  // alone; callers check the kind themselves.
  const int bit = kind == model::kRooms ? kRepeatedRoomsAllowed : kRepeatedTeachersAllowed;
  return !SingleElementWindowOpen() && (model::Parameters()[model::kHourTypeScopeOffset] & bit) != 0;
}

void MarkElementsAvailableForUnit(int kind, int unit, int current, std::int16_t* occupants, bool skipCellTest) {
  std::uint8_t* marks = model::ElementMarkArray();
  const int count = std::min(model::ElementCountOfKind(kind), model::kElementMarkArraySize);
  const bool repeated = RepetitionAllowed(kind);
  const bool multipleRoomsRepeat = kind == model::kRooms && !SingleElementWindowOpen();
  for (int e = 0; e < count; ++e) {
    // The first pass looks at the unit's own entries: a room or teacher it already names is
    // withheld unless it is the current one, element 0 or allowed to repeat. Subjects and groups
    // pass here regardless.
    bool offered = e == current || e == 0 || kind == model::kSubjects || kind == model::kGroups;
    offered = offered || ((kind == model::kRooms || kind == model::kTeachers) && repeated);
    offered = offered || (multipleRoomsRepeat && model::GetRoomMaxClasses(e) > 0);
    marks[e] = offered || !UnitHas(unit, kind, e) ? 1 : 0;
  }
  // Subjects cannot be busy at a cell, and an unplaced unit has no cell to compare, so the first
  // pass stands as the result.
  if (skipCellTest || kind == model::kSubjects || !model::IsValidUnit(unit)) return;
  const int placement = model::GetUnitPlacementWord(unit);
  if (placement == model::kNotPlaced) return;
  // The second pass overrides the first, so even `current` is withdrawn when another unit holds it
  // at the same time.
  auto drop = [&](int e) {
    if (e >= 0 && e < count) marks[e] = 0;
  };
  for (int other = 1; other <= model::UnitCount(); ++other) {
    if (other == unit || !SharesCellWith(other, placement)) continue;
    model::ForEachUnitEntry(other, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
      if (kind == model::kTeachers && u.teacher != 0) drop(u.teacher);
      if (kind == model::kRooms && u.room != 0 && model::GetRoomMaxClasses(u.room) == 0) {
        drop(u.room);
        // Slots of rooms not found busy keep what the caller put there. When several units hold
        // one room, the highest unit number remains, as the scan ascends.
        if (occupants != nullptr) occupants[u.room] = static_cast<std::int16_t>(other);
      }
      if (kind == model::kGroups) {
        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
          if (model::IsMultipleGroup(g) == 0) drop(g);
        });
      }
    });
  }
}

// Returns 1 when the user refuses and 0 when the placement may go on, the reverse of
// ConfirmUnplaceFixedUnit. An unmarked cell or a number out of range gives 0 without a question.
int ConfirmElementMarkAtCell(int kind, int element, int cell) {
  if (cell < 0 || cell >= model::CellsPerWeek() || element < 0 || element >= model::ElementCountOfKind(kind)) return 0;
  const int mark = model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), model::DayOfCell(cell),
                                      model::PeriodOfCell(cell));
  if (mark == 0) return 0;
  std::string position;
  model::FormatUnitPositionText(position, 0, element, kind, cell, 0);
  // The mark's value picks the question: mark 2 shows string 58. The position text is in code page
  // 1252 and is converted for the dialog.
  const int answer = services::AskYesNoWithLines(kStrFirstMarkQuestion + mark, kQuestion, 0, platform::Utf8From1252(position));
  return answer != platform::kAnswerYes ? 1 : 0;
}

int ConfirmPlaceOnMarkedCell(int unit, int kind, int element) {
  const int cell = CellOf(unit);
  return cell == model::kNotPlaced ? 0 : ConfirmElementMarkAtCell(kind, element, cell);
}

// Yields 1 at the first match and 0 if there is none, not a total. A match is a valid, placed unit
// with an entry whose teacher is set and not fictitious and whose subject is neither complementary
// nor fictitious.
int CountFlaggedUnits() {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) || CellOf(unit) == model::kNotPlaced) continue;
    bool flagged = false;
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& u) {
      const bool complementary = (model::ElementRecordAt(model::kSubjects, u.subject)[kComplementaryByte] & kComplementaryBit) != 0;
      flagged = flagged || (u.teacher != 0 && model::IsFictitiousElement(model::kTeachers, u.teacher) == 0 && !complementary &&
                            model::IsFictitiousElement(model::kSubjects, u.subject) == 0);
    });
    if (flagged) return 1;
  }
  return 0;
}

void OfferTeacherAsTutor(int subject, int group, int oldTeacher, int newTeacher) {
  if (newTeacher <= 0 || group < 0 || group >= model::ElementCountOfKind(model::kGroups)) return;
  if (!model::SubjectTutorClassFlag(model::ElementRecordAt(model::kSubjects, subject))) return;
  // Nothing is asked if the new teacher already tutors this group.
  if (model::TeacherTutorGroup(model::ElementRecordAt(model::kTeachers, newTeacher)) == group) return;
  if (services::AskYesNoById(kStrMoveTutorship, kQuestion) != platform::kAnswerYes) return;
  // The old teacher loses the group only if it is the one being handed over; a tutor of another
  // group keeps it. This comes before the new assignment, so the group does not end up with both
  // as tutors.
  if (oldTeacher > 0 && model::TeacherTutorGroup(model::ElementRecordAt(model::kTeachers, oldTeacher)) == group) {
    model::SetTeacherTutorGroup(model::ElementRecordAt(model::kTeachers, oldTeacher), model::kTutorWithoutGroup);
  }
  model::SetTutorGroup(newTeacher, group);
  model::MarkDataModified();
}

}  // namespace units
