#pragma once
// The substitution records an undo snapshot holds, for the windows that show
// what an earlier state looked like.
#include <cstdint>
#include <span>

namespace model {

// The substitution records of the snapshot of that age, as many as its
// substitution header counts; empty when no snapshot has that age.
std::span<const std::uint8_t> UndoSnapshotSubstitutionRecords(int age);

}  // namespace model
