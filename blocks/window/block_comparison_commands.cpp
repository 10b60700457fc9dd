// "Comparar marcados 0..." (the listed blocks without mark 0 against those
// with it) and "Comparar 2 selecciones..." (the listed blocks against those
// of a selection of the history, which becomes the current one): mark 3
// leaves the blocks compared and is put on every block left without an equal
// in the other set; the counts of both sets are told. After the notice of
// the first comparison the list narrows to the blocks with mark 3 when a
// criterion place is free.
#include <string>
#include <vector>

#include "blocks/block_list.h"
#include "blocks/block_marks.h"
#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_comparison.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/wait_cursor.h"
#include "ui/check_box_options.h"

namespace blocks {
namespace {

constexpr int kStrDifferentBlocks = 387;        // "Bloques distintos"
constexpr int kStrUnmarkedAgainstMarked = 388;  // " (sin 0-con 0): "
constexpr int kStrFirstAgainstCurrent = 386;    // "(1ª selección-actual): "
constexpr int kFirstAspectBox = 700;
constexpr int kAspectBoxes = 6;
constexpr int kHelpTopicComparison = 31077;
constexpr int kCriterionMarkedBlocks = 25;
constexpr int kComparedMark = 3;
constexpr int kJoinComparedWithAnd = 1;
constexpr int kComparedMarkZero = 0x1000;
constexpr int kMarkedBlocks = -1;

int AskComparisonAspects() {
  return ui::AskCheckBoxOptions(BlocksWindow().window, {"PideCosasCompararBlo", services::pref::kBlockComparisonAspects,
                                                        kFirstAspectBox, kAspectBoxes, kHelpTopicComparison});
}

// The listed blocks; with `markZero` 0 or 1 only those without or with mark 0.
std::vector<int> ListedWithMarkZero(int markZero) {
  std::vector<int> blocks;
  for (int block : ListedBlocks(kListKindBlocks)) {
    const bool marked = (model::WordAt(model::BlockRecordAt(block), 0) & kComparedMarkZero) != 0;
    if (markZero < 0 || marked == (markZero == 1)) blocks.push_back(block);
  }
  return blocks;
}

// The list narrowed to the blocks with mark 3 when a criterion place is free.
void SelectComparedBlocks() {
  std::uint8_t* state = model::ActiveSelectionState().data();
  const int slot = model::CountCriteria(state);
  if (slot >= model::kCriterionSlots) return;
  RememberHistoryCursor();
  state[model::kNegationMaskOffset] &= static_cast<std::uint8_t>(~(1 << slot));
  AddBlockCriterion(kJoinComparedWithAnd, kCriterionMarkedBlocks, kComparedMark);
}

}  // namespace

void CompareBlockSelections(int record) {
  model::UnpairedMembers different;
  {
    const services::WaitCursor wait;
    SetBlockMark(0, kBlockMarkClear, kComparedMark);
    const std::vector<int> first = ListedWithMarkZero(record == kMarkedBlocks ? 0 : -1);
    if (record != kMarkedBlocks) {
      RecallBlockSelection(record);
      SetBlockMark(0, kBlockMarkClear, kComparedMark);
    }
    const std::vector<int> second = ListedWithMarkZero(record == kMarkedBlocks ? 1 : -1);
    different = model::CompareBlockSets(first, second, services::pref::Byte(services::pref::kBlockComparisonAspects));
    for (const std::vector<int>* set : {&different.first, &different.second}) {
      for (int block : *set) SetBlockMark(block, kBlockMarkSet, kComparedMark);
    }
  }
  RepaintBlocksPane();
  services::ShowNoticeText(services::LoadResString(kStrDifferentBlocks) +
                           services::LoadResString(record == kMarkedBlocks ? kStrUnmarkedAgainstMarked : kStrFirstAgainstCurrent) +
                           std::to_string(different.first.size()) + "-" + std::to_string(different.second.size()));
  if (record == kMarkedBlocks) SelectComparedBlocks();
}

void CompareMarkedBlocksCommand(int) {
  if (AskComparisonAspects() == 1) CompareBlockSelections(kMarkedBlocks);
}

void CompareTwoBlockSelectionsCommand(int) {
  const int record = ChooseBlockHistoryRecord();
  if (record >= 0 && AskComparisonAspects() == 1) CompareBlockSelections(record);
}

}  // namespace blocks
