#pragma once
// A small week for the engine's condition tests: one teacher with one group,
// classes placed by hand, the working timetable built over them; each test
// ends with the model's settings and the run state as they were.
#include <gtest/gtest.h>

#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace condition_test {

// A class at (day, period); period -1 leaves it unplaced.
struct Class {
  int day;
  int period;
};

class ConditionWeek : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
  // Days, periods and the first afternoon period (1-based; above the
  // periods: one shift), with subject s, group g and teacher t.
  void NewWeek(int days, int periods, int firstAfternoon) {
    fixtures::NewSchool(days, periods, firstAfternoon);
    s = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    g = fixtures::AddElement(model::kGroups, "1A", "Primero A");
    t = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  }
  // One unit per class (numbered from 1 in order), then the working timetable.
  void Place(const std::vector<Class>& classes) {
    std::vector<fixtures::UnitSpec> units;
    for (const Class& c : classes) {
      const int header = c.period < 0 ? model::kNotPlaced : model::MakePlacement(c.day, c.period);
      units.emplace_back(header, std::vector<fixtures::EntryWords>{{0, s, t, {g}}});
    }
    fixtures::SetUnits(units);
    ASSERT_EQ(model::BuildPlacementTables(2, 0), 0);
  }
  std::int16_t* TeacherRow() { return model::GetElementTimetableRow(model::kTeachers, t); }

  int s = 0;
  int g = 0;
  int t = 0;

};

}  // namespace condition_test
