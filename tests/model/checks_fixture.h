#pragma once
// Helpers of the check, format and undo tests on top of the school fixture:
// subjects with a weekly format, blocks written word by word.
#include <string>
#include <vector>

#include "tests/model/school_fixture.h"

namespace model_test {

// A subject whose lessons last the given periods.
int AddSubject(const std::string& abbreviation, const std::vector<int>& lessons);

struct BlockSpec {
  int header;
  std::vector<EntryWords> entries;
};
// Writes the block list (and empty second records), sets the count and
// rebuilds the block offsets.
void SetBlocks(const std::vector<BlockSpec>& blocks);

// The entries of a work list or record as (room, subject, teacher, groups).
std::vector<EntryWords> ReadEntries(const std::uint8_t* entries);

// Letter flags of block entries.
constexpr int kS = 0x4000;
constexpr int kW = 0x8000;

}  // namespace model_test
