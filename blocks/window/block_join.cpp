// Two blocks made one: the cursor's block appended to the block that waits
// for it, which also takes over its incompatibilities; then the appended
// block goes with every reference to it.
#include <algorithm>
#include <set>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "services/message_boxes.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kStrJoinedTooLong = 178;           // "Bloque demasiado largo"
constexpr int kStrJoinedTooManyIncompatibles = 4444;  // "Demasiadas incompatibilidades"
constexpr int kMostJoinedIncompatibles = 255;
constexpr int kUndoJoinBlocks = 118;

}  // namespace

bool JoinBlocks(int pending, int cursor, BlockChangeScope& scope) {
  if (!model::IsValidBlock(pending) || !model::IsValidBlock(cursor) || pending == cursor) return false;
  if (units::BlockRecordBytes(pending) + units::BlockRecordBytes(cursor) > model::kMaxBlockBytes) {
    services::ShowErrorById(kStrJoinedTooLong);
    return false;
  }
  const std::vector<int> taken = model::IncompatibleBlocksOf(cursor);
  std::set<int> merged(taken.begin(), taken.end());
  for (int b : model::IncompatibleBlocksOf(pending)) merged.insert(b);
  merged.erase(pending);
  merged.erase(cursor);
  if (static_cast<int>(merged.size()) > kMostJoinedIncompatibles) {
    services::ShowErrorById(kStrJoinedTooManyIncompatibles);
    return false;
  }
  model::TakeUndoSnapshot(kUndoJoinBlocks, pending);
  units::UnitWords joined = units::ReadBlockWords(pending);
  const units::UnitWords appended = units::ReadBlockWords(cursor);
  joined.entries.insert(joined.entries.end(), appended.entries.begin(), appended.entries.end());
  if (!units::WriteBlockWords(pending, joined)) return false;
  for (int other : taken) {
    if (other != pending) model::AddIncompatibleBlocks(pending, other);
  }
  scope.Changed(pending);
  return DeleteBlock(cursor);
}

}  // namespace blocks
