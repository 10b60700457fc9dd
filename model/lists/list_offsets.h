#pragma once
// Where each block and unit record starts in its list table.
#include <cstdint>
#include <vector>

namespace model {

// Offset tables (entries 0 .. count + 1); derived, never stored.
struct ListOffsetTables {
  std::vector<std::int32_t> unitEntries;    // into slot 6
  std::vector<std::int32_t> unitRelations;  // into slot 7
  std::vector<std::int32_t> blockRecords;   // into slot 4
  std::vector<std::int32_t> blockSeconds;   // into slot 12
};

}  // namespace model
