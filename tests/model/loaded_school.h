#pragma once
// Helpers of the working timetable tests: a group without a linked group,
// and the base or generator tables built for the length of a scope.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "model/working/gaps.h"
#include "model/working/generation_prep.h"
#include "model/working/generator_tables.h"
#include "model/model.h"
#include "tests/model/school_fixture.h"

namespace model_test {

// A group of its own (no linked group).
inline int AddGroup(const std::string& name) {
  const int g = AddElement(model::kGroups, name, "Grupo " + name);
  model::GroupRecord(g)[146] = 255;
  return g;
}

// A fresh school of five days and six periods, the afternoon from the
// period given (1-based), with subject MAT and the groups 1A and 1B.
struct MathSchool {
  int subject, groupA, groupB;
};
inline MathSchool NewMathSchool(int firstAfternoon = 7) {
  NewSchool(5, 6, firstAfternoon);
  const int subject = AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int groupA = AddGroup("1A");
  const int groupB = AddGroup("1B");
  return {subject, groupA, groupB};
}

// The base tables alone, freed at the end of the scope.
struct Built {
  explicit Built(bool rebuild = true, int flags = 0) : result(model::BuildBaseTables(rebuild, flags)) {}
  ~Built() { model::FreeBaseTables(true); }
  Built(const Built&) = delete;
  Built& operator=(const Built&) = delete;
  int result;
};

// The base tables (with their load) or the generator tables, freed at the
// end of the scope.
struct Loaded {
  explicit Loaded(bool generator = true, int mode = 1, int flags = 0)
      : result(generator ? model::BuildPlacementTables(mode, flags) : model::BuildBaseTables(true, flags)) {}
  ~Loaded() {
    model::FreePlacementTables();
    model::FreeBaseTables(true);
  }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
  int result;
};

// Tests that change the parameter block, the model header or the run
// options get them back afterwards, so that no later test sees them.
class KeptModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::copy_n(model::Parameters(), model::kParameterBlockSize, parameters_.begin());
    header_ = model::Model().header;
  }
  void TearDown() override {
    model::FreePlacementTables();
    model::FreeBaseTables(true);
    std::copy(parameters_.begin(), parameters_.end(), model::Parameters());
    model::Model().header = header_;
    model::CurrentRunOptions() = model::RunOptions{};
    model::Output() = model::OutputFilter{};
    model::BuildDayTables();
  }

 private:
  std::array<std::uint8_t, model::kParameterBlockSize> parameters_{};
  decltype(model::Model().header) header_{};
};

}  // namespace model_test
