// The blocks window on a small school: opening on every block or on the
// blocks with errors, the selection parked when it closes, the way in from
// an element, the status line following the menus, the pending prompt, the
// hover tips, minimising and the history written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/testing/clock.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

// The cursor's row within the parked list state, after two 32-bit values.
constexpr int kCursorRowOffset = model::kBlocksListStateOffset + 8;

std::string Title() { return platform::WindowTitle(blocks::BlocksWindowHandle()); }
// The selection in force, as against the one parked in the header, which is written when the
// window closes.
const std::uint8_t* Active() { return model::ActiveSelectionState().data(); }

// A list of errors is chosen by the window and not by the user, so closing must leave an empty
// selection behind. Otherwise the next opening would show a filter nobody asked for.
TEST_F(BlocksWindowTest, OpensOnEveryBlockOrOnTheBlocksWithErrorsAndParksNoCriteriaFromThese) {
  BuildSchool();
  ASSERT_TRUE(Open());
  EXPECT_EQ(Title(), "Bloques");
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(blocks::CursorBlock(), 1);
  Close();

  // Block 3 names a room past the rooms.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}}},
             {2, {{9, s_.mus, s_.lui, {s_.g1b}}}}});
  // The rooms end at 2, so room 9 in block 3 is an error. The window then opens with criterion 63
  // and lists that block alone.
  ASSERT_TRUE(Open());
  EXPECT_EQ(model::CriterionCode(Active(), 0), 63);
  EXPECT_EQ(Listed(), std::vector<int>{3});
  EXPECT_FALSE(Texts().empty());
  Close();
  const auto parked = model::HeaderSelectionState(model::kBlockSelectionOffset);
  // 255 marks an unused slot. With no criterion in any slot, no negation and the cursor row at -1,
  // nothing of the error list remains.
  for (int slot = 0; slot < model::kCriterionSlots; ++slot) EXPECT_EQ(model::CriterionCode(parked.data(), slot), 255);
  EXPECT_EQ(model::NegationMask(parked.data()), 0u);
  EXPECT_EQ(services::ReadI32(model::Model().header.data() + kCursorRowOffset), -1);
}

// LUI teaches in blocks 2 and 3, so the parked criterion lists these two. The parked row 1 is then
// block 3, as rows count within the list and not among all blocks.
TEST_F(BlocksWindowTest, ReopensOnTheParkedSelectionAndCursor) {
  BuildSchool();
  auto parked = model::HeaderSelectionState(model::kBlockSelectionOffset);
  model::ResetSelectionState(parked.data());
  parked[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(model::kTeachers);
  model::SetCriterionValue(parked.data(), 0, s_.lui);
  // The last two values are the cursor's row and column.
  model::SetParkedListViewState(model::kBlocksListStateOffset, {0, 0, 1, 2});
  ASSERT_TRUE(Open());
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3}));
  EXPECT_EQ(blocks::CursorBlock(), 3);
  EXPECT_EQ(blocks::BlocksWindow().view.cursorColumn, 2);
  Close();

  // A parked cursor past the list's end goes to the first row.
  model::SetParkedListViewState(model::kBlocksListStateOffset, {0, 1, 5, 0});
  ASSERT_TRUE(Open());
  EXPECT_EQ(blocks::BlocksWindow().view.firstRow, 0);
  // Closing parked the teacher criterion again, so the first row is block 2 and not block 1. Row 5
  // does not exist in a list of two, and the scroll position goes back to 0 with it.
  EXPECT_EQ(blocks::CursorBlock(), 2);
}

// 1B is in blocks 1 and 3. With block 3 given the cursor goes there; with 0 it takes the first one
// listed, block 1. Without an element, -1, the given block is still reached through another
// criterion, and an empty list leaves no cursor block, 0.
TEST_F(BlocksWindowTest, ShowsTheBlocksOfOneElementWithTheCursorOnTheBlockGiven) {
  BuildSchool();
  struct Case {
    int element;
    int block;
    int code;
    std::int32_t value;
    int cursorBlock;
  };
  const int extraRecord = model::ElementCount(model::kCountGroups);
  model::SetElementMarkBit(0, s_.g2a, model::kGroups, 1);
  const Case cases[] = {
      {s_.g1b, 3, model::kGroups, s_.g1b, 3},
      {s_.g1b, 0, model::kGroups, s_.g1b, 1},
      {-1, 4, 81, 0, 4},
      {extraRecord, 0, 19, 33579875, 0},  // blocks without any group: none here
  };
  for (const Case& c : cases) {
    blocks::ShowBlocksOfElement(model::kGroups, c.element, c.block);
    platform::DispatchPending();
    ASSERT_NE(blocks::BlocksWindowHandle(), platform::kNoWindow);
    EXPECT_EQ(model::CriterionCode(Active(), 0), c.code) << c.element;
    EXPECT_EQ(model::CriterionValue(Active(), 0), c.value) << c.element;
    // The second slot must be unused: the element replaces the whole selection instead of being
    // added to the one parked by the case before.
    EXPECT_EQ(model::CriterionCode(Active(), 1), 255) << c.element;
    EXPECT_EQ(blocks::CursorBlock(), c.cursorBlock) << c.element;
    Close();
  }
}

TEST_F(BlocksWindowTest, TheStatusLineFollowsTheMenusAndTheSystemMenuShowsTheFile) {
  BuildSchool();
  services::ShellState().currentFilePath = "/escuela/colegio";
  ASSERT_TRUE(Open());
  const platform::MenuHandle bar = services::ShellState().workMenu;
  const platform::MenuHandle view = platform::SubMenu(bar, 4);
  int sideListsPopup = -1;
  // Finds the nested popup by looking, so the test does not depend on its position in the menu. If
  // there were several, the last would be taken.
  for (int i = 0; i < platform::MenuItemCount(view); ++i) {
    if (platform::SubMenu(view, i) != platform::kNoMenu) sideListsPopup = i;
  }
  ASSERT_GE(sideListsPopup, 0);
  // For a popup the item is its position in the menu; for a plain item it is the command's number.
  auto select = [&](platform::MenuHandle menu, int item, unsigned flags) {
    platform::Message m;
    m.id = platform::Msg::MenuSelect;
    m.menu = menu;
    m.menuItem = item;
    m.menuFlags = flags;
    platform::SendMsg(blocks::BlocksWindowHandle(), m);
  };
  select(view, sideListsPopup, platform::menuflag::kPopup);
  EXPECT_EQ(StatusText(), services::LoadResString(2574));
  select(view, 1910, 0);
  EXPECT_EQ(StatusText(), services::LoadResString(1910));
  // 14862 is 2574 + 3 * 4096, so its low 12 bits give 2574 and both commands share one text.
  select(view, 14862, 0);  // the teachers' variant: the low 12 bits
  EXPECT_EQ(StatusText(), services::LoadResString(2574));
  select(bar, 0, platform::menuflag::kSystemMenu);
  EXPECT_EQ(StatusText(), "Archivo: /escuela/colegio");
  // The file's name goes to the status line only; the title stays as it was.
  EXPECT_EQ(Title(), "Bloques");
}

// The prompt depends on the pending operation: with an element to move it names the element,
// otherwise the block that started the pair, here 2.
TEST_F(BlocksWindowTest, ThePendingPromptBlinksEverySecondWithAtMostFiveCharactersOfTheElement) {
  BuildSchool();
  // Six letters, one more than the prompt shows, so MARIAJ appears as MARIA while ANA stays whole.
  const int long_ = fixtures::AddElement(model::kTeachers, "MARIAJ", "María José");
  ASSERT_TRUE(Open());
  blocks::BlocksWindowState& w = blocks::BlocksWindow();
  struct Case {
    int operation;
    int kind;
    int element;
    std::string prompt;
  };
  const Case cases[] = {
      {6, model::kTeachers, s_.ana, "Elija destino: ANA"},
      {6, model::kTeachers, long_, "Elija destino: MARIA"},
      {0, -1, -1, "Elija bloque incomp. a 2"},
      {5, -1, -1, "Elija bloque para añadir al 2"},
  };
  for (const Case& c : cases) {
    w.pairBlock = 2;
    w.pairOperation = c.operation;
    w.moveKind = c.kind;
    w.moveElement = c.element;
    blocks::BlinkPendingPrompt();
    EXPECT_EQ(w.promptText, c.prompt);
    EXPECT_TRUE(w.blinkTimerOn);
    // Read after the prompt is set up, so the change seen is due to the one tick. The timer
    // message is sent directly and the test does not wait a second.
    const bool phase = w.blinkPhase;
    platform::Message tick;
    tick.id = platform::Msg::Timer;
    tick.timerId = blocks::kPromptTimerId;
    platform::SendMsg(blocks::BlocksWindowHandle(), tick);
    EXPECT_NE(w.blinkPhase, phase);
  }
  // Without a first block nothing is pending: the timer stops and the text goes.
  w.pairBlock = 0;
  blocks::BlinkPendingPrompt();
  EXPECT_FALSE(w.blinkTimerOn);
  EXPECT_TRUE(w.promptText.empty());
}

TEST_F(BlocksWindowTest, TheHoverTipShowsAfterTheMouseRestsOnAFieldAndHidesAfterThirtySeconds) {
  BuildSchool();
  ASSERT_TRUE(Open());
  ui::Hover().active = true;
  // Time moves only through tickAfter from here on, which makes the limits exact and the test
  // quick.
  platform::driver::SetFixedClock({}, 1000);
  const platform::Rect field = blocks::BlocksWindow().fields[16];
  platform::Message move;
  move.id = platform::Msg::MouseMove;
  move.point = {field.left + 2, (field.top + field.bottom) / 2};
  platform::SendMsg(blocks::BlocksWindowHandle(), move);
  platform::Message tick;
  tick.id = platform::Msg::Timer;
  tick.timerId = ui::kHoverTimerId;
  const auto tickAfter = [&](std::uint32_t ms) {
    platform::driver::AdvanceFixedClock(ms);
    platform::SendMsg(blocks::BlocksWindowHandle(), tick);
  };
  // At 600 ms of rest there is no tip yet; 200 more make 800, and it shows.
  tickAfter(600);
  EXPECT_EQ(ui::HoverTipShown(), "");
  tickAfter(200);
  EXPECT_EQ(ui::HoverTipShown(), services::LoadResString(13116));
  // The thirty seconds count from the showing and not from the move. At exactly 30000 ms the tip
  // still stands, and one more millisecond hides it.
  tickAfter(30000);  // shown thirty seconds
  EXPECT_NE(ui::HoverTipShown(), "");
  tickAfter(1);
  EXPECT_EQ(ui::HoverTipShown(), "");
  // Gives the real clock back, or the tests that follow would run with the time standing still.
  platform::driver::ReleaseFixedClock();
}

// Fifty records of 52 bytes make the 2600 written on closing.
TEST_F(BlocksWindowTest, MinimisingMinimisesTheMainWindowAndClosingWritesFiftyHistoryRecords) {
  BuildSchool();
  const std::vector<std::uint8_t> spare(52, 0xAB);
  // Fills the 52 bytes just after the fiftieth record, so a write that ran one record too far
  // would show.
  WriteSettingsBytes(files::kBlockSelectionsOffset + 2600, spare);
  ASSERT_TRUE(Open());
  platform::Message minimise;
  minimise.id = platform::Msg::SysCommand;
  minimise.sysCommand = platform::SysCommandCode::Minimise;
  platform::SendMsg(blocks::BlocksWindowHandle(), minimise);
  EXPECT_TRUE(platform::IsMinimised(main_));
  // Only the main window takes the minimised state; the blocks window it owns keeps its own.
  EXPECT_FALSE(platform::IsMinimised(blocks::BlocksWindowHandle()));
  platform::ShowWindowAs(main_, platform::ShowMode::Normal);
  // Copied before closing, so the file is compared with the history as it stood while the window
  // was open.
  const std::vector<std::uint8_t> history(model::BlockHistory().records.begin(), model::BlockHistory().records.begin() + 2600);
  Close();
  EXPECT_EQ(SettingsBytes(files::kBlockSelectionsOffset, 2600), history);
  EXPECT_EQ(SettingsBytes(files::kBlockSelectionsOffset + 2600, 52), spare);
}

}  // namespace
}  // namespace blockstest
