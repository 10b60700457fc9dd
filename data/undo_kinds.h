#pragma once
// Undo kinds that more than one file of the data window takes snapshots
// under.

namespace data {

constexpr int kUndoAdd = 14;
constexpr int kUndoSelectionData = 16;  // "Cambio datos selección"

}  // namespace data
