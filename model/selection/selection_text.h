#pragma once
// The one-line text of a set of unit criteria, as titles, status lines,
// histories, prints and exports show it.
#include <cstdint>
#include <string>

namespace model {

constexpr std::size_t kSelectionTextLimit = 360;

// " - " and the criteria joined by their y/o letters, at most 360
// characters; empty when the state has no criterion.
std::string DescribeUnitSelection(const std::uint8_t* state);
// The text, or "Unidades" when it is empty.
std::string UnitSelectionLine(const std::uint8_t* state);

}  // namespace model
