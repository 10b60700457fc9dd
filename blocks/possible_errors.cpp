/*
 * Works out which of eight possible errors a block has as a mask with one bit each, and compares
 * it with the mask of errors the user wants highlighted. The same bit order runs through the tests
 * in BlockPossibleErrorMask, the tick boxes from control 100 up and the stored preference byte, so
 * a moved test has to move in all three. One dialog edits the preference through ShowMask and
 * StoreHighlight; the other shows a block's own mask and stores nothing.
 */
#include "blocks/possible_errors.h"

#include <cstdint>

#include "blocks/window/blocks_window_state.h"
#include "model/lists/block_days_needed.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"

namespace blocks {
namespace {

using platform::WindowHandle;

constexpr int kFirstErrorBox = 100;
constexpr int kErrorKinds = 8;
constexpr int kNoMessageBox = 115;
constexpr int kAcceptAnswer = 1;
constexpr int kCancelAnswer = 2;
constexpr int kMarkZeroBit = 0x1000;  // header word bit 12

void ShowMask(WindowHandle dialog, int mask) {
  for (int bit = 0; bit < kErrorKinds; ++bit) {
    platform::CheckItem(dialog, kFirstErrorBox + bit,
                        (mask >> bit & 1) != 0 ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  }
}

int TickedMask(WindowHandle dialog) {
  int mask = 0;
  for (int bit = 0; bit < kErrorKinds; ++bit) {
    if (platform::ItemCheck(dialog, kFirstErrorBox + bit) == platform::CheckState::Checked) mask |= 1 << bit;
  }
  return mask;
}

void StoreHighlight(WindowHandle dialog) {
  // Eight ticks fill bits 0 to 7, so the mask fits the preference byte without loss.
  services::pref::SetByte(pref::kPossibleErrorHighlight, static_cast<std::uint8_t>(TickedMask(dialog)));
  const bool quiet = platform::ItemCheck(dialog, kNoMessageBox) == platform::CheckState::Checked;
  // Only one bit is changed in the value just read; the other bits are written back as they were.
  const std::uint8_t options = services::pref::Byte(pref::kBlockOptions);
  services::pref::SetByte(pref::kBlockOptions, static_cast<std::uint8_t>(quiet ? options | kNoHighlightedNoticesBit
                                                                              : options & ~kNoHighlightedNoticesBit));
}

std::intptr_t ResaltarDiasComunesDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      ShowMask(m.window, services::pref::Byte(pref::kPossibleErrorHighlight));
      platform::CheckItem(m.window, kNoMessageBox,
                          services::pref::AnyBit(pref::kBlockOptions, kNoHighlightedNoticesBit) ? platform::CheckState::Checked
                                                                                              : platform::CheckState::Unchecked);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kAcceptAnswer) {
        StoreHighlight(m.window);
        platform::EndDialog(m.window, 1);
      } else if (m.commandId == kCancelAnswer) {
        platform::EndDialog(m.window, 0);
      }
      return 1;
    default: return 0;
  }
}

std::intptr_t MensajeDiasComunesDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      // The block number arrives as the creation parameter that ShowBlockPossibleErrors passes.
      ShowMask(m.window, BlockPossibleErrorMask(static_cast<int>(m.createParam)));
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kAcceptAnswer || m.commandId == kCancelAnswer) platform::EndDialog(m.window, 0);
      return 1;
    default: return 0;
  }
}

}  // namespace

int BlockPossibleErrorMask(int block) {
  if (!model::IsValidBlock(block)) return 0;
  const int header = model::WordAt(model::BlockRecordAt(block), 0);
  // The place in this array is the bit number. A block whose header has bit 12 set and that is
  // impossible, with no other error, gives 1 + 8 = 9.
  const bool tests[kErrorKinds] = {
      (header & kMarkZeroBit) != 0,
      model::BlockAllCommonDays(block) == 0,
      (model::BlockSplitSubjectFlags(block) & 3) == 3,
      model::IsImpossibleBlock(block) != 0,
      model::EntriesWithDifferentFormats(block, kListKindBlocks) != 0,
      model::ElementsOfDifferentLevels(block, kListKindBlocks, model::kSubjects) != 0,
      model::CountBlockGroupDaysNeeded(block) > model::DayCount(),
      model::BlockLinkFlags(block) != 0,
  };
  int mask = 0;
  for (int bit = 0; bit < kErrorKinds; ++bit) mask |= tests[bit] ? 1 << bit : 0;
  return mask;
}

int ChoosePossibleErrorHighlight(WindowHandle owner) {
  // Any other result, such as the 0 of a cancelled dialog, counts as not accepted.
  return services::RunDialogInModalLevel("ResaltarDiasComunes", owner, ResaltarDiasComunesDlgProc) == 1 ? 1 : 0;
}

void ShowBlockPossibleErrors(WindowHandle owner, int block) {
  services::RunDialogInModalLevel("MensajeDiasComunes", owner, MensajeDiasComunesDlgProc, block);
}

bool HasHighlightedPossibleError(int block) {
  // One shared bit is enough: a mask of 9 with a preference of 8 gives 8, so the block is
  // highlighted; with a preference of 6 it gives 0.
  return (BlockPossibleErrorMask(block) & services::pref::Byte(pref::kPossibleErrorHighlight)) != 0;
}

}  // namespace blocks
