#pragma once
// Blocks whose units were generated, as the commands that change blocks see
// them: the warning before a block with generated units is changed (dialog
// AvisoGeneradasUnidades), the mark and count of such blocks after the
// change, the closing notice, and the deletion of a block's units.
#include <functional>
#include <set>
#include <utility>

namespace blocks {

constexpr int kStrBlockHasUnits = 332;  // every caller's warning text
// The closing notices: " de los bloques modificados tienen unidades
// generadas..." and " de los bloques borrados o modificados...".
constexpr int kStrChangedBlocksWithUnits = 235;
constexpr int kStrDeletedBlocksWithUnits = 335;

// 0 to go on, 2 when the user chose "Cancelar" (the caller gives up its
// change). Says nothing while the warnings switch of the timetable is off,
// after "Cancelar mensaje" until a work window opens again, or for a block
// without generated units.
int WarnBlockHasGeneratedUnits(int block, int stringId);
// A work window opened: the warning speaks again after "Cancelar mensaje".
void ResumeGeneratedUnitsWarnings();
// The notice that n of the changed (or deleted) blocks have generated
// units; nothing for n below 1.
void ReportChangedBlocksWithUnits(int n, int stringId = kStrChangedBlocksWithUnits);
// Deletes every unit the block generated, from the last down. The units'
// selections in the settings file follow the renumbering: nothing is
// deleted when they cannot be read, and once a unit is gone they are
// written back, also when a later step fails. 1 when every unit went, else 0
// (after the message of the failure).
int DeleteGeneratedUnitsOfBlock(int block);

// The contract of a command that changes blocks: Allow before changing a
// block (false when the user gave up), Changed after; at the end of the
// scope the user is told how many changed blocks have generated units.
class BlockChangeScope {
 public:
  BlockChangeScope() = default;
  BlockChangeScope(const BlockChangeScope&) = delete;
  BlockChangeScope& operator=(const BlockChangeScope&) = delete;
  ~BlockChangeScope();

  bool Allow(int block) const;
  // Marks the block changed after generation; a block with generated units
  // counts once however often it changes.
  void Changed(int block);
  int Count() const { return static_cast<int>(counted_.size()); }
  // A step (the undo snapshot of the change) run once, just before the
  // first block changes; never when nothing changes.
  void BeforeFirstChange(std::function<void()> step) { beforeFirst_ = std::move(step); }

 private:
  std::set<int> counted_;
  std::function<void()> beforeFirst_;
};

}  // namespace blocks
