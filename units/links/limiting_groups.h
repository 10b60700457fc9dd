#pragma once
// Limiting groups: a chosen group (usually a fictitious multiple group that
// stands for a set of rooms) added to the group lists of the classes the
// user decides, so that no more of them can be placed at one time than the
// group allows. The work tables hold, for each listed unit, a decision per
// class: "No", still to decide, or the limiting group G1 to G9.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "units/links/unit_words.h"

namespace units {

constexpr std::uint8_t kLimitNo = 255;
constexpr std::uint8_t kLimitUndecided = 0;
constexpr int kLimitingGroups = 9;
constexpr int kLimitingRecordBytes = 12;

struct LimitingWork {
  std::vector<int> units;              // the listed units, in list order
  std::vector<bool> valid;             // per position
  std::vector<int> entryStart;         // per position, the first class's decision; one more at the end
  std::vector<std::uint8_t> decisions;  // per class of the valid units
  std::array<int, kLimitingRecordBytes> record{};  // the group of G(i + 1), -1 none
};

// The group list a class uses: its own, or that of the next class with
// groups (its own, empty, when none follows).
const std::vector<int>& GroupsOfClass(const UnitWords& words, std::size_t entry);
// The tables over the units: a unit not valid has no classes to decide;
// each class of a valid unit starts with the decision `initial` gives it.
LimitingWork BuildLimitingWork(const std::vector<int>& units,
                               const std::function<std::uint8_t(const EntryWords& e, const std::vector<int>& groups)>& initial);
int CountUndecided(const LimitingWork& work);
// The classes of the position, as an index range into the decisions.
int FirstClassOf(const LimitingWork& work, int position);
int ClassCountOf(const LimitingWork& work, int position);
// Adds G1's group to the group list of every class decided G1 (once per
// list); a unit that cannot grow by a word is skipped after "Unidad
// demasiado larga". False when a write failed (the units before it stay
// changed).
bool WriteLimitingGroups(const LimitingWork& work);

}  // namespace units
