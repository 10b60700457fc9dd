#pragma once
// The one-line text of a set of unit criteria, as the lists of selections
// show it.
#include <cstdint>
#include <string>

namespace setup {

// Empty when the criteria have no slot in use.
std::string DescribeUnitSelection(const std::uint8_t* state);
// The text, or "Unidades" when it is empty.
std::string UnitSelectionLine(const std::uint8_t* state);

}  // namespace setup
