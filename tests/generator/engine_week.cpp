/*
 * Fills the shared model with a small school and keeps the numbers of its elements for tests to
 * use. The constructor writes the records straight away, while Add only queues units in the
 * object; Build then hands the whole queue to the model and builds the tables from it. BuiltWeek
 * frees those tables and resets the shared run state when its scope ends, so the next week starts
 * afresh.
 */
#include "tests/generator/engine_week.h"

#include "generator/run_state.h"
#include "model/model.h"

namespace engine_test {
namespace {

constexpr int kFixBits[] = {0, 0x4000, 0x8000, 0xC000};

// The letter's position in kFixCodeLetters picks the entry of kFixBits, so the two must keep the
// same order and length. A letter not found gives 0.
int FixBits(char fix) {
  const std::string letters = model::kFixCodeLetters;
  const std::size_t i = letters.find(fix);
  return i == std::string::npos ? 0 : kFixBits[i];
}

void SetRecess() {
  for (int p = 0; p < kPeriods; ++p) {
    // In minutes from midnight: period 2 starts at 660 and ends at 715, period 3 starts at 750
    // because of the extra 30.
    const int start = 9 * 60 + 60 * p + (p > kRecessAfter ? 30 : 0);
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, start);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, start + 55);
  }
}

}  // namespace

EngineWeek::EngineWeek() {
  fixtures::NewSchool(kDays, kPeriods, kFirstAfternoon);
  SetRecess();
  subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  recessSubject = fixtures::AddElement(model::kSubjects, "EF", "Educación física");
  model::SubjectRecord(recessSubject)[145] |= 0x08;  // a class a recess may not split
  groupA = fixtures::AddGroup("1A");
  groupB = fixtures::AddGroup("1B");
  groupC = fixtures::AddGroup("1C");
  multipleGroup = fixtures::AddGroup("M");
  linkedA = fixtures::AddGroup("LA");
  linkedB = fixtures::AddGroup("LB");
  // Group references are stored one above the group number, whereas the room ring below stores the
  // room numbers as they are.
  model::GroupRecord(linkedA)[150] = static_cast<std::uint8_t>(linkedB + 1);
  model::GroupRecord(groupA)[152] = static_cast<std::uint8_t>(groupC + 1);  // 1C is related to 1A
  // The multiple group: two rows, at most two classes at a cell.
  std::uint8_t* limits = model::GroupRecord(fixtures::MakeMultipleGroup(multipleGroup, 2));
  model::GroupRecord(multipleGroup)[147] = 48;
  for (int d = 0; d < kDays; ++d) {
    for (int p = 0; p < kPeriods; ++p) model::SetGridCount(limits, d, p, 2);
  }
  // Goes in ahead of the real rooms, as tests pass room 0 for a class without one; the teachers'
  // "-" does the same.
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  roomR = fixtures::AddElement(model::kRooms, "R", "Aula R");
  roomS = fixtures::AddElement(model::kRooms, "S", "Aula S");
  roomT = fixtures::AddElement(model::kRooms, "T", "Aula T");
  roomA = fixtures::AddElement(model::kRooms, "A", "Aula A");
  multipleRoom = fixtures::AddElement(model::kRooms, "MR", "Gimnasio");
  model::RoomRecord(roomR)[146] = static_cast<std::uint8_t>(roomS);
  model::RoomRecord(roomS)[146] = static_cast<std::uint8_t>(roomT);
  model::RoomRecord(roomT)[146] = static_cast<std::uint8_t>(roomR);
  model::RoomRecord(multipleRoom)[150] = 2;
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  teacher1 = fixtures::AddElement(model::kTeachers, "ABCDE", "Profesor 1");
  teacher2 = fixtures::AddElement(model::kTeachers, "FGHIJ", "Profesor 2");
  teacher3 = fixtures::AddElement(model::kTeachers, "KLMNO", "Profesor 3");
  teacher4 = fixtures::AddElement(model::kTeachers, "PQRST", "Profesor 4");
  generator::Run() = generator::RunState{};
}

fixtures::EntryWords EngineWeek::Class(int room, int teacher, std::vector<int> groups, int subject) {
  return fixtures::EntryWords{room, subject, teacher, std::move(groups)};
}

// Cell 13 becomes day 2, period 1. The number returned is the queue's size after adding, so units
// count from 1, and links and relations use these numbers.
int EngineWeek::Add(UnitPlan plan) {
  const int header = plan.cell < 0 ? model::kNotPlaced : model::MakePlacement(plan.cell / kPeriods, plan.cell % kPeriods);
  units_.emplace_back(header, std::move(plan.entries), plan.word0 | FixBits(plan.fix), plan.link, std::move(plan.relations));
  return static_cast<int>(units_.size());
}

void EngineWeek::RingWithFreeCells() {
  model::SetTeacherSeveralNext(model::TeacherRecord(teacher1), teacher2);
  model::SetTeacherSeveralNext(model::TeacherRecord(teacher2), teacher1);
  model::TeacherRecord(teacher1)[150] = 1;
  model::TeacherRecord(teacher1)[185] = 0x08;
  // Overwrites the whole byte of cells 1, 7, 13, 19 and 25.
  for (int d = 0; d < kDays; ++d) model::Parameters()[model::kCellBytes1Offset + Cell(d, 1)] = 0x01;
}

int EngineWeek::Build(int flags) {
  fixtures::SetUnits(units_);
  return model::BuildPlacementTables(1, flags);
}

// Runs even when the build returned an error, since the constructor only stores the result.
BuiltWeek::~BuiltWeek() {
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  generator::Run() = generator::RunState{};
}

}  // namespace engine_test
