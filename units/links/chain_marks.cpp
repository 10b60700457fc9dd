/*
 * Flags a whole chain through bit 15 of each member's header word, and reads the flag back as set
 * when at least one member has it.
 */
#include "units/links/chain_marks.h"

#include <algorithm>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"

namespace units {
namespace {

constexpr int kChainMark = 0x8000;

}  // namespace

void SetChainMarks(int unit, bool on) {
  if (!model::IsValidUnit(unit)) return;
  for (int member : model::ChainMembers(unit)) {
    const model::Words header = model::UnitEntryListAt(member);
    const int word = model::WordAt(header, 0);
    // Bit 15 alone changes and the rest is written back as read: 0x0123 becomes 0x8123 when on,
    // 0x0123 again when off.
    model::SetWordAt(header, 0, on ? word | kChainMark : word & ~kChainMark);
  }
}

int ChainHasMarkedLink(int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  const std::vector<int> members = model::ChainMembers(unit);
  return std::any_of(members.begin(), members.end(),
                     [](int m) { return (model::WordAt(model::UnitEntryListAt(m), 0) & kChainMark) != 0; })
             ? 1
             : 0;
}

}  // namespace units
