// "Importar de Reparto...": the distribution's teachers put into the block
// entries where the distribution leaves no doubt.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

class DistributionImportTest : public BlockEditingTest {
 protected:
  // (teacher, subject) pairs of the distribution.
  static void SetPairs(const std::vector<std::pair<int, int>>& pairs) {
    std::vector<int> words;
    for (const auto& [teacher, subject] : pairs) words.insert(words.end(), {model::MakeOwnerWord(teacher, 0), subject});
    words.push_back(0xFFFF);
    fixtures::WriteWords(model::kDistributionPairTable, words);
    model::RecountDistributionPairs();
  }
};

TEST_F(DistributionImportTest, OnlySubjectsOfOneTeacherWithMatchingCountsTakeIt) {
  // MUS twice without teacher (blocks 2 and 3), where Luis has it twice;
  // MAT (Ana) given to two teachers; LEN given once to Ana but taught by Luis.
  SetBlocks({{5, {{s_.a1, s_.mat, 0, {s_.g1a}}}},
             {3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}, {s_.a1, s_.mus, 0, {s_.g1a}}}},
             {2, {{s_.a1, s_.mus, 0, {s_.g1b}}}}});
  SetPairs({{s_.lui, s_.mus}, {s_.lui, s_.mus}, {s_.ana, s_.mat}, {s_.lui, s_.mat}, {s_.ana, s_.len}});
  ASSERT_TRUE(Open());
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(2569);
  EXPECT_TRUE(Shown("Terminado correctamente"));
  EXPECT_EQ(BlockEntries(3)[0].teacher, s_.lui);
  EXPECT_NE(BlockEntries(3)[0].subject & model::kEntryRoomFixed, 0);
  EXPECT_EQ(BlockEntries(2)[1].teacher, 0) << "Luis teaches block 2 already at that time";
  EXPECT_EQ(BlockEntries(1)[0].teacher, 0) << "a subject of two teachers is skipped";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 27);
}

TEST_F(DistributionImportTest, WithoutTeachersInTheDistributionNothingIsAsked) {
  SetPairs({{0, s_.mus}});
  ASSERT_TRUE(Open());
  Command(2569);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No hay profesores en Reparto por departamentos que importar"});
}

}  // namespace
}  // namespace blockstest
