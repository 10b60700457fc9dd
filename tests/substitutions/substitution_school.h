#pragma once
// A small school for the substitutions: five days of six periods, four
// groups, six teachers and five subjects (maths and language, a guard duty
// and a support subject that can be listed as substitute subjects, and a
// complementary one). Each test places the classes it needs; the working
// timetable is then built as the substitutions window builds it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/model.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/shell_state.h"
#include "substitutions/substitution_list.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/substitution_fixture.h"
#include "tests/fixtures/window_test/window_test.h"

namespace substitutiontest {

// Monday 11 November 2024 and the days after it.
inline std::uint32_t Day(int dayOfMonth) { return fixtures::PackedDate(2024, 11, dayOfMonth); }
inline const std::uint32_t kMonday = Day(11);
inline const std::uint32_t kTuesday = Day(12);

struct School {
  int maths = 0, language = 0, guard = 0, support = 0, complementary = 0;
  std::vector<int> groups;    // 1A 1B 2A 2B
  std::vector<int> teachers;  // index 0 unused: T1 .. T6 as teachers[1..6]
};

// One class of a teacher to groups at a day and period.
inline fixtures::UnitSpec Class(int day, int period, int subject, int teacher, std::vector<int> groups) {
  return fixtures::UnitSpec(model::MakePlacement(day, period), {fixtures::EntryWords{0, subject, teacher, std::move(groups)}});
}

class SubstitutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    s_.maths = fixtures::AddElement(model::kSubjects, "MAT", "Matematicas");
    s_.language = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    s_.guard = fixtures::AddElement(model::kSubjects, "GUA", "Guardia");
    s_.support = fixtures::AddElement(model::kSubjects, "APO", "Apoyo");
    s_.complementary = fixtures::AddElement(model::kSubjects, "COM", "Complementaria");
    model::SubjectRecord(s_.complementary)[145] |= 4;
    for (const char* g : {"1A", "1B", "2A", "2B"}) s_.groups.push_back(fixtures::AddGroup(g));
    s_.teachers.push_back(0);
    for (int t = 1; t <= 6; ++t) {
      s_.teachers.push_back(fixtures::AddElement(model::kTeachers, "T" + std::to_string(t), "Profesor " + std::to_string(t)));
    }
    fixtures::ClearSubstitutions();
    substitutions::TakeParkedSelectionState();
    platform::driver::SetFixedClock(platform::LocalTime{}, 1000);
    services::ShellState().stopFlag = 0;
  }
  void TearDown() override {
    built_.reset();
    platform::driver::ReleaseFixedClock();
    platform::driver::ClearDialogScripts();
    platform::driver::ScriptMessageBoxAnswers({});
  }

  int T(int n) const { return s_.teachers[static_cast<std::size_t>(n)]; }
  int G(int n) const { return s_.groups[static_cast<std::size_t>(n)]; }

  // Places the classes and builds the working timetable.
  void Place(const std::vector<fixtures::UnitSpec>& units) {
    built_.reset();
    fixtures::SetUnits(units);
    model::BuildDayTables();
    built_ = std::make_unique<fixtures::Built>();
    ASSERT_EQ(built_->result, 0);
  }
  // Makes `others` totally incompatible with `period` (and `period` with
  // each of them).
  static void MakeIncompatible(int period, const std::vector<int>& others) {
    int slot = 16;
    for (int q : others) {
      model::SetNonSimultaneousEntry(period, slot++, q);
      int back = 16;
      while (model::NonSimultaneousEntry(q, back) >= 0) ++back;
      model::SetNonSimultaneousEntry(q, back, period);
    }
    model::BuildDayTables();
  }
  static void SetOrders(std::array<int, 5> orders, int optionByte = 0) {
    std::uint8_t* options = model::SubstitutionHeaderBytes() + model::kSubstitutionOptionsOffset;
    options[0] = static_cast<std::uint8_t>(optionByte);
    for (int c = 0; c < 5; ++c) options[1 + c] = static_cast<std::uint8_t>(orders[static_cast<std::size_t>(c)]);
  }
  static int Word(int record, int period) { return model::PeriodWord(model::GetSubstitutionRecord(record), period); }
  static std::vector<std::string> ShownTexts() { return fixtures::ShownMessageTexts(); }
  static std::vector<int> Listed() {
    substitutions::RebuildSubstitutionSelection();
    std::vector<int> records;
    for (int i = 0; i < substitutions::SubstitutionListLength(); ++i) records.push_back(substitutions::SubstitutionAt(i));
    return records;
  }

  School s_;
  std::unique_ptr<fixtures::Built> built_;
};

}  // namespace substitutiontest
