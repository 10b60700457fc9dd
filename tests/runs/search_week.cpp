/*
 * Builds a small school week in the model for the search tests and reads the outcome back. Units
 * gather in a list inside the week and reach the model only when they are written, which building
 * the tables does first. Placements can then be read from the working tables or from the units'
 * own entries, and chains checked as pairs. The teardown code drops the tables, run state, panel
 * and dialog scripts shared by the whole program.
 */
#include "tests/runs/search_week.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/panel_surface.h"
#include "tests/fixtures/loaded_back.h"

namespace search_test {
namespace {

// Entry i belongs to the letter at position i of model::kFixCodeLetters, so both must keep the
// same order and length.
constexpr int kFixBits[] = {0, 0x4000, 0x8000, 0xC000};

// A letter that is not in the list gives 0, the same as the first letter.
int FixBits(char fix) {
  const std::string letters = model::kFixCodeLetters;
  const std::size_t i = letters.find(fix);
  return i == std::string::npos ? 0 : kFixBits[i];
}

}  // namespace

SearchWeek::SearchWeek(int firstAfternoon) {
  fixtures::NewSchool(kDays, kPeriods, firstAfternoon);
  subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  groupA = fixtures::AddGroup("1A");
  groupB = fixtures::AddGroup("1B");
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  teacher1 = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  teacher2 = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  teacher3 = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
  teacher4 = fixtures::AddElement(model::kTeachers, "PEP", "Pep");
  generator::Run() = generator::RunState{};
  runs::UsePanelSurface(&runs::NullPanelSurface());
}

fixtures::EntryWords SearchWeek::Class(int teacher, std::vector<int> groups, int room) {
  return fixtures::EntryWords{room, 0, teacher, std::move(groups)};
}

// A cell counts periods day after day, so dividing by kPeriods gives the day and the remainder the
// period; a negative cell leaves the unit unplaced. The size after appending is the unit's number,
// so the first unit is 1.
int SearchWeek::Add(Plan plan) {
  const int header = plan.cell < 0 ? model::kNotPlaced : model::MakePlacement(plan.cell / kPeriods, plan.cell % kPeriods);
  units_.emplace_back(header, std::move(plan.entries), FixBits(plan.fix), plan.link, std::move(plan.relations));
  return static_cast<int>(units_.size());
}

// Marks the whole week as unavailable, then reopens the listed cells; an empty list leaves the
// teacher none.
void SearchWeek::OnlyCells(int teacher, const std::vector<int>& cells) {
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(teacher));
  for (int c = 0; c < kCells; ++c) model::SetGridMark(grid, c / kPeriods, c % kPeriods, model::kMarkNo);
  for (int c : cells) model::SetGridMark(grid, c / kPeriods, c % kPeriods, 0);
}

// The byte set in the group's own record equals the sum of the counts below, one for each of the
// kCells cells.
void SearchWeek::MultipleAtEveryCell(int group, int rows) {
  std::uint8_t* perCell = model::GroupRecord(fixtures::MakeMultipleGroup(group, rows));
  model::GroupRecord(group)[151] = kCells;
  for (int c = 0; c < kCells; ++c) model::SetGridCount(perCell, c / kPeriods, c % kPeriods, 1);
}

// Words are numbered from 0 and take two bytes, so word 5 is written at offset 10.
void SearchWeek::SetWord(int word, int value) { model::SetParameterWord(2 * word, value); }

void SearchWeek::Write() { fixtures::SetUnits(units_); }

int SearchWeek::Build() {
  Write();
  return model::BuildPlacementTables(2, 32);
}

BuiltWeek::~BuiltWeek() {
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  generator::Run() = generator::RunState{};
  runs::UsePanelSurface(nullptr);
}

int CellOf(int unit) { return model::UnitCellInWorkingTimetable(unit); }

int PlacedCell(int unit) {
  model::RebuildUnitIndex();
  const int header = model::WordAt(model::UnitEntryListAt(unit), 0);
  if (!model::IsPlacedHeader(header)) return model::kNoCell;
  // The day is in bits 8 to 10 and the period in the low byte: day 2, period 3 gives 2 * kPeriods
  // + 3.
  return ((header >> 8) & 7) * kPeriods + (header & 0xFF);
}

// Returns a copy, so a test can compare it with the table after a later change.
std::vector<std::uint8_t> Cells() {
  const model::ByteTable& c = model::Working().base.unitCellTable;
  return {c.begin(), c.end()};
}

std::uint8_t& MaximumGaps(int teacher) {
  return model::Working().base.teacherWeekGapLimit[1][static_cast<std::size_t>(teacher)];
}

int AddClass(SearchWeek& week, int teacher, int group, int cell, char fix) {
  return week.Add({{SearchWeek::Class(teacher, {group})}, cell, fix});
}

// The first unit links to a number not yet given out, which holds because Add numbers units in
// sequence. With first unit 5, the links are 6 and 0x8005, or 6 and 5 when the order is free.
TwoUnitChain AddChain(SearchWeek& week, int teacher, int group, int firstCell, int secondCell, bool freeOrder) {
  constexpr int kClosingLink = 0x8000;
  const int first = week.NextUnit();
  week.Add({{SearchWeek::Class(teacher, {group})}, firstCell, ' ', first + 1});
  const int second = week.Add({{SearchWeek::Class(teacher, {group})}, secondCell, ' ', first | (freeOrder ? 0 : kClosingLink)});
  return {first, second, freeOrder};
}

// Cells 7 and 8 pass, and 8 and 7 only in a free-order chain. If the first unit is unplaced, the
// second must be too.
void ExpectChainsWhole(const std::vector<TwoUnitChain>& chains) {
  EXPECT_EQ(fixtures::LoadBackFault(), "");
  for (const TwoUnitChain& c : chains) {
    const int first = PlacedCell(c.first);
    const int second = PlacedCell(c.second);
    const bool swapped = c.freeOrder && first != model::kNoCell && first == second + 1;
    if (swapped) continue;
    EXPECT_EQ(second, first == model::kNoCell ? model::kNoCell : first + 1) << "chain of unit " << c.first;
  }
}

void CommandTest::TearDown() {
  runs::UsePanelSurface(nullptr);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ClearDialogScripts();
  fixtures::KeptModelTest::TearDown();
}

}  // namespace search_test
