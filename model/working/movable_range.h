#pragma once
// Where the movable range of the placing order starts, for a driver that
// rebuilds the order itself.
namespace model {

// The placed units before the position stay where they are.
void SetMovableRangeStart(int position);

}  // namespace model
