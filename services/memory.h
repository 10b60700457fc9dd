#pragma once
// Heap blocks of the model's growable tables: allocate, grow with a margin,
// free. A block is a byte vector; an empty vector is "no block".
#include <cstddef>
#include <cstdint>
#include <vector>

namespace services {

using ByteBlock = std::vector<std::uint8_t>;

// Bytes added per growth unit when a block grows.
constexpr std::size_t kGrowthUnitBytes = 20;

// No block: a new zeroed block of size bytes. A block already at least size:
// unchanged. A smaller block: grown to size + 20 * growthUnits bytes, keeping
// its contents. When memory runs out the arrow cursor is set, "No hay memoria"
// is shown, the block is left as it was and the result is false.
bool AllocOrGrow(ByteBlock& block, std::size_t size, int growthUnits);

// Fault injection for tests: the next AllocOrGrow that must allocate fails
// as when memory runs out.
void InjectAllocationFault();

// The same, growing to exactly size, without cursor or message.
bool AllocOrGrowQuiet(ByteBlock& block, std::size_t size);

// Frees the block's memory; the block is then "no block".
void FreeAndNull(ByteBlock& block);

}  // namespace services
