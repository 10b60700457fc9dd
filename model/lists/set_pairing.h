#pragma once
// Two sets of blocks or units compared member by member: each member of the
// first set, in number order, is paired with the first member of the second
// set (in number order) still free that the test finds equal to it.
#include <functional>
#include <vector>

namespace model {

struct UnpairedMembers {
  std::vector<int> first;   // of the first set, in number order
  std::vector<int> second;  // of the second set, in number order
};

UnpairedMembers PairEqualMembers(std::vector<int> first, std::vector<int> second, const std::function<bool(int, int)>& equal);

}  // namespace model
