/*
 * Works out which elements may go into a unit's entries and asks before a marked cell is used or a
 * tutorship moves. The offer is left as 1 or 0 per element in the model's shared mark array, so it
 * must be read before something else fills that array. The other functions keep no state here:
 * they read the unit's cell, entries or element records and answer at once, and only the tutorship
 * one changes the data.
 */
#include "units/unit_element_choice.h"

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace units {
namespace {

constexpr int kStrFirstMarkQuestion = 56;  // + mark: "¿Obviar ? en preferencias?" ...
constexpr int kStrMoveTutorship = 111;
constexpr int kComplementaryByte = 145;
constexpr int kComplementaryBit = 0x04;
constexpr int kQuestion = services::kStyleQuestion | services::kStyleSecondDefault;

int CellOf(int unit) { return model::CellOfPlacementWord(model::GetUnitPlacementWord(unit)); }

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

}  // namespace

// The element given as current stays eligible although the unit already has it; the cell test
// below can still drop it.
void MarkElementsAvailableForUnit(int kind, int unit, int current) {
  std::uint8_t* marks = model::ElementMarkArray();
  const int count = model::ElementCountOfKind(kind);
  const int cell = CellOf(unit);
  const bool placed = cell != model::kNotPlaced && cell < model::CellsPerWeek();
  for (int e = 0; e < count && e < model::kElementMarkArraySize; ++e) {
    bool offered = !UnitHas(unit, kind, e) || e == current;
    // Occupancy counts only for rooms and teachers, and only when the unit stands in a cell of the
    // week; element 0 skips it. A room held at that cell by unit 12 passes for unit 12 and fails
    // for unit 15.
    if (offered && placed && e != 0 && (kind == model::kRooms || kind == model::kTeachers)) {
      const int occupant = model::GetCellOccupant(kind, e, cell, 0);
      offered = occupant <= 0 || occupant == unit;
    }
    marks[e] = offered ? 1 : 0;
  }
}

// 1 means the question was not answered with yes. 0 covers a yes and also the cases without a
// question: a unit not placed, an element out of range, or no mark on the cell.
int ConfirmPlaceOnMarkedCell(int unit, int kind, int element) {
  const int cell = CellOf(unit);
  if (cell == model::kNotPlaced || cell >= model::CellsPerWeek() || element < 0 || element >= model::ElementCountOfKind(kind)) return 0;
  const int mark = model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), model::DayOfCell(cell),
                                      model::PeriodOfCell(cell));
  if (mark == 0) return 0;
  // The mark selects the text: mark 1 asks string 57, mark 2 string 58.
  return services::AskYesNoById(kStrFirstMarkQuestion + mark, kQuestion) != platform::kAnswerYes ? 1 : 0;
}

// The result is 1 or 0, as the walk ends at the first unit that qualifies. One entry must meet the
// whole condition by itself: a teacher and a subject that are not fictitious, and a subject
// without the complementary bit.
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
  if (model::TeacherTutorGroup(model::ElementRecordAt(model::kTeachers, newTeacher)) == group) return;
  if (services::AskYesNoById(kStrMoveTutorship, kQuestion) != platform::kAnswerYes) return;
  // The old teacher is cleared only while holding this very group, so a tutorship of another group
  // survives the change.
  if (oldTeacher > 0 && model::TeacherTutorGroup(model::ElementRecordAt(model::kTeachers, oldTeacher)) == group) {
    model::SetTeacherTutorGroup(model::ElementRecordAt(model::kTeachers, oldTeacher), 0);
  }
  model::SetTeacherTutorGroup(model::ElementRecordAt(model::kTeachers, newTeacher), group);
  model::MarkDataModified();
}

}  // namespace units
