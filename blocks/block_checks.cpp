/*
 * Runs the checks on one block and turns their results into notices and one question. The format
 * warnings depend on a switch in the data and on the preference bits that can silence a kind. The
 * R mark goes from the question through SetIncompatibleGroupRMark, which hands the whole
 * incompatibility group to the model in one call, and a bit in the block's second record remembers
 * that the question was put.
 */
#include "blocks/block_checks.h"

#include "blocks/window/blocks_window.h"
#include "model/lists/block_days_needed.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "model/selection/r_mark_checks.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"

namespace blocks {
namespace {

constexpr int kStrDifferentFormats = 280;
constexpr int kStrDifferentLevels = 283;
constexpr int kStrGroupNotFit = 5342;
constexpr int kStrImpossibleBlock = 4839;
constexpr int kStrProposeRMark = 5334;
constexpr int kRMarkAsked = 0x2000;  // second record bit 13
constexpr int kClassCallingForR = 3;
constexpr int kHighlightFormats = 0x10;
constexpr int kHighlightLevels = 0x20;
constexpr int kHighlightOutsideCommonDays = 0x02;
constexpr int kHighlightTooManyDays = 0x40;

// A possible error the user asked to see highlighted without its notice.
bool Silenced(int highlightBit) {
  // Both bits have to be set: a kind that is ticked for highlighting alone still gives its notice.
  return services::pref::AnyBit(pref::kBlockOptions, kNoHighlightedNoticesBit) &&
         services::pref::AnyBit(pref::kPossibleErrorHighlight, static_cast<std::uint8_t>(highlightBit));
}

bool HasRMark(int block) { return (model::WordAt(model::BlockSecondRecordAt(block), 0) & model::kBlockMarkR) != 0; }

}  // namespace

void WarnBlockFormatProblems(int block) {
  if (model::ParameterWord(model::kWarningsSwitchOffset) == 0 || !model::IsValidBlock(block)) return;
  if (!Silenced(kHighlightFormats) && model::EntriesWithDifferentFormats(block, kListKindBlocks) != 0) {
    services::ShowNoticeById(kStrDifferentFormats);
  }
  if (!Silenced(kHighlightLevels) && model::ElementsOfDifferentLevels(block, kListKindBlocks, model::kSubjects) != 0) {
    services::ShowNoticeById(kStrDifferentLevels);
  }
  if (!Silenced(kHighlightOutsideCommonDays) && model::BlockAllCommonDays(block) == 0) {
    services::ShowNoticeById(model::kStrFormatOutsideCommonDays);
  }
  if (!Silenced(kHighlightTooManyDays)) model::CheckBlockDaysNeeded(block, 0);
}

int SetIncompatibleGroupRMark(int block, int mode, bool report) {
  // Toggling looks at this block's own mark only, and the group follows it: if this block has R
  // and a partner has not, both end up cleared. Other nonzero modes set the mark.
  const bool on = mode == 2 ? model::IsValidBlock(block) && !HasRMark(block) : mode != 0;
  if (model::SetIncompatibleGroupRFlag(block, on)) return 1;
  if (report) services::ShowErrorById(kStrGroupNotFit);
  return 0;
}

void ProposeRMarkForBlock(int block) {
  if (!model::IsValidBlock(block)) return;
  // No bit is stored on this path, so the notice comes again at each call while the block stays
  // impossible.
  if (model::IsImpossibleBlock(block) != 0) {
    services::ShowNoticeById(kStrImpossibleBlock);
    return;
  }
  const int flags = model::WordAt(model::BlockSecondRecordAt(block), 0);
  if ((flags & (model::kBlockMarkR | kRMarkAsked)) != 0 || model::ClassifyBlockForRMark(block) != kClassCallingForR ||
      model::HasConstrainedSubject(block, kListKindBlocks) == 0) {
    return;
  }
  if (services::AskYesNoById(kStrProposeRMark, services::kStyleQuestion) == platform::kAnswerYes) {
    SetIncompatibleGroupRMark(block, 1, true);
    RepaintBlocksPane();
  }
  // Stored after a no as well as a yes, even when the group did not fit. The returns above leave
  // it unset, so a block whose class changes later can still be asked about.
  model::SetBlockSecondRecordFlag(block, kRMarkAsked, true);
}

}  // namespace blocks
