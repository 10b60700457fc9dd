/*
 * Turns the slot bytes of a group record into zero-based group indices and those into one text;
 * FormatSubgroupList reads through SubgroupsOf, so the range checks there cover both.
 */
#include "model/relations/subgroup_list.h"

#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/element_links.h"
#include "model/records/element_texts.h"

namespace model {
namespace {

constexpr std::size_t kSubgroupAbbreviationChars = 5;

}  // namespace

std::uint8_t* SubgroupSlotBytes(int group) { return GroupRecord(group) + kGroupSubgroupsOffset; }

std::vector<int> SubgroupsOf(int group) {
  const int groups = ElementCountOfKind(kGroups);
  std::vector<int> subgroups;
  if (group < 0 || group >= groups) return subgroups;
  const std::uint8_t* record = GroupRecord(group);
  for (int slot = 0; slot < kGroupSubgroupSlots; ++slot) {
    const int value = record[kGroupSubgroupsOffset + slot];
    // A slot holds the index plus 1: a byte of 3 yields group 2, and a number past the group count
    // is dropped.
    if (value != 0 && value <= groups) subgroups.push_back(value - 1);
  }
  return subgroups;
}

std::string FormatSubgroupList(int group) {
  std::string text;
  for (const int subgroup : SubgroupsOf(group)) {
    char code[16] = {};
    FormatCodeLevel(kGroups, subgroup, code);
    std::string abbreviation = std::string(code).substr(0, kSubgroupAbbreviationChars);
    // For a code of blanks only, npos + 1 wraps to 0 and the whole text is erased.
    abbreviation.erase(abbreviation.find_last_not_of(' ') + 1);
    if (!text.empty()) text += '-';
    text += abbreviation;
  }
  return text;
}

}  // namespace model
