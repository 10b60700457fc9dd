// The common days of the listed blocks set from their subjects' formats.
#include <gtest/gtest.h>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "blocks_window_fixture.h"

namespace blockstest::commondays {
namespace {

// Puts command 2582 to every listed block and compares the common days, the low five bits of a
// block's first record word, before and after. Answering No must leave them alone. After Yes a
// block of one subject takes that subject's lesson count, while a block of several is only capped.
int CommonDays(int block) { return model::WordAt(model::BlockRecordAt(block), 0) & 0x1F; }

class CommonDaysTest : public BlockEditingTest {};

TEST_F(CommonDaysTest, OneClassTakesItsLessonsAndSeveralAreLimitedToTheLastLesson) {
  const int sci = fixtures::AddSubject("CIE", {3, 2, 1});
  SetBlocks({{5, {{s_.a1, sci, s_.ana, {s_.g1a}}}},
             {7, {{s_.a2, s_.len, s_.lui, {s_.g2a}}, {s_.a1, s_.mus, s_.ana, {s_.g1a}}}},
             {2, {{s_.a1, s_.len, s_.lui, {s_.g1b}}, {s_.a1, s_.mus, s_.ana, {s_.g1a}}}}});
  SetGeneratedUnits({2});
  ASSERT_TRUE(Open());
  Command(1271);  // every block listed
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(2582);
  EXPECT_EQ(CommonDays(1), 5) << "No changes nothing";
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(2582);
  // The values start at 5, 7 and 2. The first is replaced by 3, the second falls to the cap of 3,
  // and the third already lies below its cap.
  EXPECT_EQ(CommonDays(1), 3) << "the three lessons of its one subject";
  EXPECT_EQ(CommonDays(2), 3) << "no more than the last lesson of LEN";
  EXPECT_EQ(CommonDays(3), 2) << "a smaller value stays";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 16);
  EXPECT_NE(model::WordAt(model::BlockSecondRecordAt(2), 0) & model::kBlockMarkM, 0) << "block 2 has units and is marked";
}

}  // namespace
}  // namespace blockstest::commondays
