// The prints of the blocks: "Imprimir..." of the blocks window (the listed
// blocks as the window shows them), "Imprimir selección..." (the listing
// repeated for the following values of the criteria) and the main menu's
// "Bloques..." (every block, rooms and groups in their places).
#include <cstdint>

#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "print/block_print_options.h"
#include "print/command_tables.h"
#include "print/print.h"
#include "services/program_preferences.h"
#include "ui/notifications.h"

namespace blocks {
namespace {

constexpr std::uint8_t kViewRoomsHiddenBit = 0x01;
constexpr std::uint8_t kViewGroupsAtEndBit = 0x01;

print::BlockUnitListOptions ViewedListOptions() {
  return print::BlockUnitListOptionsFor(services::pref::AnyBit(pref::kHideRooms, kViewRoomsHiddenBit),
                                 services::pref::AnyBit(pref::kHideIncompatibles, kHideIncompatiblesBit));
}

bool CentreNameConfirmed() {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  return !confirm || confirm();
}

// Rooms shown and groups in their places while it lives; the two view
// bytes as they were afterwards.
class PlainBlocksView {
 public:
  PlainBlocksView() {
    services::pref::SetByte(pref::kHideRooms, static_cast<std::uint8_t>(rooms_ & ~kViewRoomsHiddenBit));
    services::pref::SetByte(pref::kGroupsAtEnd, static_cast<std::uint8_t>(groups_ & ~kViewGroupsAtEndBit));
  }
  ~PlainBlocksView() {
    services::pref::SetByte(pref::kHideRooms, rooms_);
    services::pref::SetByte(pref::kGroupsAtEnd, groups_);
  }
  PlainBlocksView(const PlainBlocksView&) = delete;
  PlainBlocksView& operator=(const PlainBlocksView&) = delete;

 private:
  std::uint8_t rooms_ = services::pref::Byte(pref::kHideRooms);
  std::uint8_t groups_ = services::pref::Byte(pref::kGroupsAtEnd);
};

}  // namespace

void PrintBlocksCommand(int) {
  if (!CentreNameConfirmed() || print::AskBlockUnitPrintOptions(print::kPrintBlocksList, false) == 0) return;
  print::PrintBlockListCommand(BlocksWindow().window, ListedBlocks(kListKindBlocks), ViewedListOptions());
}

void PrintBlockSelectionCommand(int) {
  if (!model::HasCriteria(model::ActiveSelectionState().data()) || !CentreNameConfirmed()) return;
  const int conditions = print::AskBlockUnitPrintOptions(print::kPrintBlocksList, true);
  if (conditions > 0) print::PrintBlockSelection(BlocksWindow().window, conditions, ViewedListOptions());
  RefreshBlockList();
}

void PrintBlocksFromMenu(platform::WindowHandle owner) {
  ParkBlockSelectionState();
  ResetBlockListCursor();
  print::LastCommandKind() = print::kBlockDataPrintCommand;
  if (model::BuildBlockOffsets() != nullptr && RebuildBlockSelection() != nullptr) {
    const PlainBlocksView plain;
    if (print::AskBlockUnitPrintOptions(print::kPrintBlocksList, false) != 0) {
      print::PrintBlockListCommand(owner, ListedBlocks(kListKindBlocks), ViewedListOptions());
    }
  }
  print::ReleaseCommandTables();
}

}  // namespace blocks
