#pragma once
// The overview of the links of a set of units: every set of mutually
// incompatible chains drawn as a block of rows, one chain per column, so
// that a class taught on several days reads as one block; the splits of
// odd classes follow as further blocks under a "Desdoble:" row.
#include <array>
#include <cstdint>
#include <vector>

namespace units {

constexpr int kOverviewColumns = 8;

struct LinksOverview {
  std::vector<std::uint8_t> shown;   // per unit number: its letter, 0 not shown
  std::vector<std::uint8_t> odd;     // bit 0 odd class, bit 1 walked
  std::vector<std::uint8_t> placed;  // bits 0-1 while a set is collected, bit 7 placed
  std::vector<std::array<int, kOverviewColumns>> grid;
  std::vector<char> rowKinds;        // ' ' or 'D' for the row before a split block
};

// The unit a chain is shown from: the first unit of a chain with a last
// mark, else the lowest member that has links, else the lowest member.
int ChainDisplayLeader(int unit);
// 0 when the unit's incompatible chains are all incompatible with one
// another (at most 8), 2 when not or when the unit is split.
int ClassifyIncompatibleSet(int unit);
// Builds the grid from the shown units; -1 after "Demasiadas
// incompatibilidades" (more than 8 mutually incompatible chains).
int BuildLinksOverview(LinksOverview& overview);

}  // namespace units
