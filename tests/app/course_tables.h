#pragma once
// The tables of the timetable as its file holds them, to compare the data
// before and after a command that reshapes the whole timetable.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/table_registry.h"

namespace apptest {

// Every table cut to its length in use, the model header, the parameter
// block and the substitution header.
struct CourseTables {
  std::array<std::vector<std::uint8_t>, model::kTableSlotCount> tables;
  std::vector<std::uint8_t> header, parameters, substitutionHeader;
  bool operator==(const CourseTables&) const = default;
};
CourseTables CourseTablesNow();

// The timetable written and read back holds the same tables.
void ExpectCourseRoundTrip();

// The element of the kind abbreviated so, -1 when none is.
int ElementAbbreviated(int kind, const std::string& abbreviation);

}  // namespace apptest
