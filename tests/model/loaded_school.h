#pragma once
// Helpers of the working timetable tests: a group without a linked group,
// and the tables built for the length of a scope.
#include <string>

#include "model/generator_tables.h"
#include "model/model.h"
#include "tests/model/school_fixture.h"

namespace model_test {

// A group of its own (no linked group).
inline int AddGroup(const std::string& name) {
  const int g = AddElement(model::kGroups, name, "Grupo " + name);
  model::GroupRecord(g)[146] = 255;
  return g;
}

// The base tables (with their load) or the generator tables, freed at the
// end of the scope.
struct Loaded {
  explicit Loaded(bool generator = true, int mode = 1)
      : result(generator ? model::BuildPlacementTables(mode, 0) : model::BuildBaseTables(true, 0)) {}
  ~Loaded() {
    model::FreePlacementTables();
    model::FreeBaseTables(true);
  }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
  int result;
};

}  // namespace model_test
