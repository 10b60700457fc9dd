// The blocks window's header fields and command state as the selection and
// the cursor change, and the checks run after a block was edited: its
// format notices and the proposal of the R mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

constexpr int kCodeTeacher = 3;
constexpr int kCodeSubject = 0;
constexpr int kCodeWeeklyHours = 6;
// Bit in the first word of a block's second record telling that the R question was put, whatever
// the answer.
constexpr int kRAsked = 0x2000;
constexpr int kAlternation = 145;  // subject condition byte, bits 0-1

std::string Field(int n) { return blocks::BlockStatusFieldText(n); }
// Searching backwards from position 0 can match at the very start and nowhere else.
bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
bool ToolButtonGreyed(int id) {
  // The state is brought up to date first, so the button is read as the present selection leaves
  // it.
  blocks::UpdateBlockMenuState();
  return !platform::ToolButtonEnabled(blocks::BlocksWindow().toolBar, id);
}

TEST_F(BlocksWindowTest, AnEmptySelectionShowsNoCursorBlockAndGreysWhatNeedsSelectedBlocks) {
  BuildSchool();
  ASSERT_TRUE(Open());
  // The same ids are checked enabled first and greyed later, which shows that the empty selection
  // is the cause.
  const std::vector<int> needSelected = {1791, 1792, 1793, 1794, 1376, 1377, 1766, 1402, 1970};
  const std::vector<int> buttonsNeedSelected = {1791, 1792};
  for (int id : needSelected) EXPECT_FALSE(Greyed(id)) << id;
  for (int id : buttonsNeedSelected) EXPECT_FALSE(ToolButtonGreyed(id)) << id;

  // None of the school's blocks answers to the value 9, so this criterion empties the list.
  blocks::AddBlockCriterion(0, kCodeWeeklyHours, 9);
  ASSERT_TRUE(Listed().empty());
  EXPECT_EQ(Field(14), "");
  EXPECT_EQ(Field(15), "");
  EXPECT_EQ(Field(16), "0");
  for (int id : needSelected) EXPECT_TRUE(Greyed(id)) << id;
  for (int id : buttonsNeedSelected) EXPECT_TRUE(ToolButtonGreyed(id)) << id;
  EXPECT_FALSE(Greyed(1208)) << "Subselección stays enabled";
  EXPECT_FALSE(Greyed(1381)) << "a criterion is set: it can be negated";
  Command(1272);  // "Quitar condición"
  EXPECT_TRUE(Greyed(1381));
}

// The balance in field 21 needs exactly one element as criterion. It is absent without criteria,
// appears for Ana, goes when she is negated, returns when the negation is undone, and goes again
// once mat is added.
TEST_F(BlocksWindowTest, OneTeacherShowsHerTwoKindsOfHoursAndTheBalanceWhichTwoCriteriaOrANegationHide) {
  BuildSchool();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(StartsWith(Field(20), "T.Fto:")) << Field(20);
  EXPECT_EQ(Field(21), "") << "no balance without a single element";
  blocks::AddBlockCriterion(0, kCodeTeacher, s_.ana);
  EXPECT_EQ(Field(23), "THS:12-0");
  EXPECT_EQ(Field(2), "");
  EXPECT_TRUE(StartsWith(Field(21), "BPF:")) << Field(21);
  Command(1381);  // "Negar condición"
  EXPECT_EQ(Field(21), "");
  EXPECT_EQ(Field(23), "") << "a negated teacher is no single teacher";
  Command(1381);
  EXPECT_NE(Field(21), "");
  blocks::AddBlockCriterion(1, kCodeSubject, s_.mat);
  EXPECT_EQ(Field(21), "");
  EXPECT_NE(Field(2), "");
}

TEST_F(BlocksWindowTest, AMultipleRoomWeighsItsClassesNotItsUnitsInTheBalance) {
  BuildSchool();
  model::RoomRecord(s_.a1)[150] = 2;  // A1 takes two classes at once
  SetBlocks({{1, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}, {s_.a1, s_.len, s_.lui, {s_.g1b}}}}});
  ASSERT_TRUE(Open());
  blocks::AddBlockCriterion(0, model::kRooms, s_.a1);
  // If both fields were equal, the check below couldn't tell classes from units.
  ASSERT_NE(Field(2), Field(3)) << "two classes of the room share each unit";
  const std::string balance = Field(21);
  // Compares from the opening bracket to the end. A balance without a bracket makes substr throw,
  // as find then gives npos.
  EXPECT_EQ(balance.substr(balance.find('(')), "(" + Field(2) + ")") << balance;
}

TEST_F(BlocksWindowTest, TheCursorBlockShowsItsGeneratedUnitsAndTheirChangedMark) {
  BuildSchool();
  const fixtures::EntryWords entry{s_.a1, s_.mus, s_.lui, {s_.g1b}};
  fixtures::SetUnits(std::vector<fixtures::UnitSpec>(3, fixtures::UnitSpec(model::kNotPlaced, {entry})));
  // Two bytes for each unit number from 0 to 3, with 0 for no block. Units 2 and 3 get block 1 and
  // unit 1 stays at 0, hence "UG:2-3".
  model::Model().generatingBlockMap.assign(2 * 4, 0);
  for (int u = 2; u <= 3; ++u) services::WriteU16(model::Model().generatingBlockMap.data() + 2 * u, 1);
  ASSERT_TRUE(Open());
  ASSERT_EQ(blocks::CursorBlock(), 1);
  EXPECT_EQ(Field(25), "UG:2-3");
  model::MarkBlockChangedAfterGeneration(1);
  // The mark is set in the model, so the status fields are updated before being read again.
  blocks::UpdateBlockCursorStatus();
  EXPECT_EQ(Field(25), "UG:2-3 M");
  blocks::MoveBlockCursorToCell(0, 1);
  EXPECT_EQ(Field(25), "") << "block 2 generated nothing";
}

// The commands the context menu offers enabled, shown from the keyboard.
std::vector<int> ContextMenuCommands() {
  // Earlier menus are forgotten so that the front one is the menu shown here, and the answer is
  // scripted before the message because the menu takes it while open. The result is empty if no
  // menu was shown.
  platform::driver::ClearShownPopupMenus();
  platform::driver::ScriptPopupMenuChoices({0});
  platform::Message key;
  key.id = platform::Msg::ContextMenu;
  key.fromKeyboard = true;
  platform::SendMsg(blocks::BlocksWindow().window, key);
  platform::DispatchPending();
  const auto& shown = platform::driver::ShownPopupMenus();
  return shown.empty() ? std::vector<int>{} : platform::driver::EnabledPopupCommands(shown.front().menu);
}

bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

TEST_F(BlocksWindowTest, TheContextMenuDeletesAGroupButNotAnIncompatibleBlockWhichTheMenuDeletes) {
  BuildSchool();
  // Adds the context menu bit and keeps the other bits of the preference.
  services::pref::SetByte(blocks::pref::kContextMenus,
                          services::pref::Byte(blocks::pref::kContextMenus) | blocks::kContextMenusBit);
  ASSERT_TRUE(Open());
  CursorAt(1, blocks::kFieldGroup, 1);
  EXPECT_TRUE(Has(ContextMenuCommands(), 1261));
  CursorAt(2, blocks::kFieldIncompatible, 0);
  const std::vector<int> onIncompatible = ContextMenuCommands();
  // Without a menu the list would be empty, and the absence of 1261 would prove nothing.
  ASSERT_FALSE(onIncompatible.empty());
  EXPECT_FALSE(Has(onIncompatible, 1261));
  EXPECT_TRUE(Has(onIncompatible, 1795));
  EXPECT_FALSE(Greyed(1261)) << "the menu deletes the incompatibility";
}

TEST_F(BlocksWindowTest, WhileClassesAreAssignedTheThirdLineNamesTheTeacherAndCommandsWaitForTheMode) {
  BuildSchool();
  ASSERT_TRUE(Open());
  EXPECT_FALSE(Greyed(1766));
  // The mode is set straight in the window state, so the fields are refreshed by hand. The -1 at
  // the end means no teacher and leaves the mode.
  blocks::BlocksWindow().assignTeacher = s_.ana;
  blocks::RefreshBlockStatusFields();
  EXPECT_NE(Field(19).find("Ana"), std::string::npos) << Field(19);
  EXPECT_EQ(Field(20), "");
  EXPECT_TRUE(Greyed(1766));
  EXPECT_FALSE(Greyed(1791)) << "searching needs selected blocks only";
  blocks::BlocksWindow().assignTeacher = -1;
}

// Turns the warnings on and adds two subjects that complement each other: UNO has an hour on the
// first day and UNB on the second, so neither fills a block of two days.
class BlockChecksTest : public BlocksWindowTest {
 protected:
  void SetUp() override {
    BlocksWindowTest::SetUp();
    BuildSchool();
    model::SetParameterWord(model::kWarningsSwitchOffset, 1);
    firstDay = fixtures::AddSubject("UNO", {1, 0});
    secondDay = fixtures::AddSubject("UNB", {0, 1});
    model::SubjectRecord(firstDay)[kAlternation] = 1;
  }
  int firstDay = 0;
  int secondDay = 0;
};

TEST_F(BlockChecksTest, TheRMarkIsProposedOnceForABlockWhoseEntriesShareTheFormat) {
  // Block 1 no entry fills both days; block 2 every entry does.
  SetBlocks({{2, {{0, firstDay, s_.ana, {s_.g1a}}, {0, secondDay, s_.lui, {s_.g1b}}}},
             {2, {{0, s_.mus, s_.ana, {s_.g1a}}, {0, s_.mus, s_.lui, {s_.g1b}}}}});
  const std::string question = services::LoadResString(5334);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  // A No also sets the asked bit, which keeps the second call silent.
  blocks::ProposeRMarkForBlock(1);
  EXPECT_EQ(Texts(), std::vector<std::string>{question});
  EXPECT_NE(model::WordAt(model::BlockSecondRecordAt(1), 0) & kRAsked, 0);
  blocks::ProposeRMarkForBlock(1);
  EXPECT_EQ(Texts().size(), 1u) << "asked once";
  // Gives mus the same condition byte as UNO, so the silence for block 2 comes from its entries,
  // each filling both days.
  model::SubjectRecord(s_.mus)[kAlternation] = 1;
  blocks::ProposeRMarkForBlock(2);
  EXPECT_EQ(Texts().size(), 1u) << "a block of class 4 gets no proposal";

  // Building the blocks again clears the asked bit, so the question can be put once more and
  // answered Yes.
  SetBlocks({{2, {{0, firstDay, s_.ana, {s_.g1a}}, {0, secondDay, s_.lui, {s_.g1b}}}}});
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  blocks::ProposeRMarkForBlock(1);
  EXPECT_EQ(model::WordAt(model::BlockSecondRecordAt(1), 0) & (model::kBlockMarkR | kRAsked), model::kBlockMarkR | kRAsked);
}

TEST_F(BlockChecksTest, LinkingTwoBlocksAsksTheRQuestionOnceWhateverTheAnswer) {
  // Block 1 calls for the mark; blocks 1 and 2 share ANA.
  SetBlocks({{2, {{0, firstDay, s_.ana, {s_.g1a}}, {0, secondDay, s_.lui, {s_.g1b}}}},
             {2, {{0, s_.mus, s_.ana, {s_.g2a}}}}});
  ASSERT_TRUE(Open());
  // The link is started from block 2 and completed by Return on block 1.
  CursorAt(2, blocks::kFieldSubject);
  Command(2496);  // "Añadir incompatible..."
  CursorAt(1, blocks::kFieldSubject);
  platform::driver::ClearShownMessageBoxes();
  // Two answers are scripted, though the R question may come just once: the count below picks out
  // its text, whatever other messages are shown.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo, platform::kAnswerNo});
  Command(1310);  // Return on block 1
  ASSERT_EQ(model::IncompatibleBlocksOf(1), std::vector<int>{2});
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), services::LoadResString(5334)), 1);
  // Linking marks both blocks as asked, also block 2, whose single entry doesn't call for the
  // mark.
  for (int block : {1, 2}) EXPECT_NE(model::WordAt(model::BlockSecondRecordAt(block), 0) & kRAsked, 0) << block;
  EXPECT_EQ(model::WordAt(model::BlockSecondRecordAt(1), 0) & model::kBlockMarkR, 0);
}

// The first notice belongs to highlight bit 0x10. That bit alone doesn't silence it; together with
// the no-notice option it does, while the second notice, not highlighted, still comes. With the
// warnings switch at 0 neither is shown.
TEST_F(BlockChecksTest, TheFormatNoticesLeaveOutTheKindsHighlightedWithoutNotice) {
  SetBlocks({{0, {{0, s_.mat, s_.ana, {s_.g1a}}, {0, s_.mus, s_.lui, {s_.g1b}}}}});
  blocks::WarnBlockFormatProblems(1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Hay asignaturas de distinto formato", "Hay asignaturas con formato fuera de días comunes"}));
  platform::driver::ClearShownMessageBoxes();
  services::pref::SetByte(blocks::pref::kPossibleErrorHighlight, 0x10);
  blocks::WarnBlockFormatProblems(1);
  EXPECT_EQ(Texts().size(), 2u) << "highlighted, but the no-notice box is clear";
  platform::driver::ClearShownMessageBoxes();
  services::pref::SetByte(blocks::pref::kBlockOptions, blocks::kNoHighlightedNoticesBit);
  blocks::WarnBlockFormatProblems(1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Hay asignaturas con formato fuera de días comunes"});
  platform::driver::ClearShownMessageBoxes();
  model::SetParameterWord(model::kWarningsSwitchOffset, 0);
  blocks::WarnBlockFormatProblems(1);
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace blockstest
