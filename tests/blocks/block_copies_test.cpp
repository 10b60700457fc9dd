// Copies of blocks as the user makes them: "&Duplicar bloque..." through
// PideDupBloUni, "Duplicar selección sustituyendo..." and "&Duplicar bloques
// grupo...".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/window/blocks_window.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "services/program_preferences.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using fixtures::EntryWords;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Scripts the answers to each dialog, sends the copy command to the open window, and then reads
// the model to see what was copied. The answers have to be registered before the command, since
// the checks right after it rely on the dialogs being finished. Blocks are addressed by position
// from 1, so a copy placed beside its original renumbers the blocks behind it, and the expected
// numbers include that shift. Tests that don't call SetBlocks start from the fixture's four
// blocks.
constexpr int kCount = 31;
constexpr int kAtEnd = 106;
constexpr int kWithTeachers = 107;
constexpr int kList = 200;
constexpr int kTeacherMarks = 0x3000;
constexpr int kSubjectMarks = 0xE000;
constexpr int kDuplicationOptions = 405;  // of the blocks: bit 0 "Añadir al final", bit 5 "Con profesores"
constexpr std::uint8_t kWithTeachersBit = 0x20;

class BlockCopiesTest : public BlockEditingTest {
 protected:
  // PideDupBloUni answered with the count (nothing typed for 0) and options.
  static void AnswerCopies(int count, bool atEnd, bool withTeachers, bool* countEnabled = nullptr, std::string* shown = nullptr) {
    // The lambda copies the pointers, not what they point to, so the caller's variables must live
    // until the command has run. The count field is read before anything is typed, which captures
    // the state and value the dialog itself proposes.
    OnDialog("PideDupBloUni", [=](DialogDriver& d) {
      if (countEnabled != nullptr) *countEnabled = d.Enabled(kCount);
      if (shown != nullptr) *shown = d.Text(kCount);
      if (count > 0) d.SetText(kCount, std::to_string(count));
      // A click toggles the box, so it is clicked only when its present state differs from the
      // wanted one.
      if (d.Checked(kAtEnd) != atEnd) d.Click(kAtEnd);
      if (d.Checked(kWithTeachers) != withTeachers) d.Click(kWithTeachers);
      d.Click(1);
    });
  }
  static void ChooseInSelection(int kind, const std::vector<int>& elements, std::string* title = nullptr) {
    OnDialog("HazSelImpresion", [=](DialogDriver& d) {
      if (title != nullptr) *title = d.Caption();
      // Rows follow the display order, so each element number is converted first. The first click
      // replaces the row selection and the later ones, with true, add to it.
      for (std::size_t i = 0; i < elements.size(); ++i) d.ClickRow(kList, model::OrderPositionOf(kind, elements[i]), i > 0);
      d.Click(1);
    });
  }
};

TEST_F(BlockCopiesTest, ASimpleBlockIsCopiedAfterItselfWithoutItsTeachersAndTheirMarks) {
  // Block 2 carries marks on both its subject and its teacher, so the copies can show that both
  // are dropped. Blocks 1 and 3 refer to each other, to test renumbering.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {2, {{s_.a1, s_.mus | kSubjectMarks, s_.lui | kTeacherMarks, {s_.g1b}}}},
             {5, {{s_.a2, s_.len, s_.ana, {s_.g2a}}}, 0, {1}}});
  model::SetIncompatibleBlocksOf(1, {3});
  ASSERT_TRUE(Open());
  CursorAt(2, blocks::kFieldSubject);
  // Starts as the opposite of the expected value, so the check also fails if the dialog never
  // appeared.
  bool enabled = false;
  AnswerCopies(2, false, false, &enabled);
  Command(1316);
  EXPECT_TRUE(enabled) << "a simple block may have many copies";
  // Three blocks plus two copies: the copies of block 2 take positions 3 and 4, and the old block
  // 3 becomes 5.
  ASSERT_EQ(model::BlockCount(), 5);
  for (int copy : {3, 4}) {
    EXPECT_EQ(BlockEntries(copy), (std::vector<EntryWords>{{s_.a1, s_.mus, 0, {s_.g1b}}})) << copy;
    EXPECT_TRUE(model::IncompatibleBlocksOf(copy).empty());
  }
  EXPECT_EQ(BlockEntries(5)[0].subject, s_.len) << "the later block moved up";
  EXPECT_EQ(model::IncompatibleBlocksOf(1), std::vector<int>{5}) << "with its references";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 110);
}

TEST_F(BlockCopiesTest, ABlockOfTwoEntriesIsCopiedOnceAtTheEndWithItsTeachers) {
  ASSERT_TRUE(Open());
  CursorAt(2, blocks::kFieldSubject);
  bool enabled = true;
  std::string shown;
  // A count of 0 types nothing, leaving the dialog's own "1" in the disabled field.
  AnswerCopies(0, true, true, &enabled, &shown);
  Command(1316);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(shown, "1");
  ASSERT_EQ(model::BlockCount(), 5);
  EXPECT_EQ(BlockEntries(5), BlockEntries(2));
  EXPECT_EQ(model::WordAt(model::BlockRecordAt(5), 0), model::WordAt(model::BlockRecordAt(2), 0)) << "the header too";
  EXPECT_TRUE(model::IncompatibleBlocksOf(5).empty()) << "no incompatibilities";
}

TEST_F(BlockCopiesTest, TheSelectionIsCopiedOncePerElementStandingForItsCriterionsElement) {
  ASSERT_TRUE(Open());
  // Blocks 1 and 2 hold 1A, and this criterion also names the element that the chosen ones will
  // replace in the copies.
  blocks::AddBlockCriterion(0, model::kGroups, s_.g1a);
  ASSERT_EQ(Listed(), (std::vector<int>{1, 2}));
  std::string title;
  ChooseInSelection(model::kGroups, {s_.g2a}, &title);
  // Writes the whole options byte, so bit 0 is clear and each copy goes right after its original:
  // 1, copy, 2, copy, 3, 4.
  services::pref::SetByte(kDuplicationOptions, kWithTeachersBit);
  Command(1487);
  // With a start position of 0, rfind can match only at the beginning, so this is a prefix test
  // and the rest of the title is free.
  EXPECT_EQ(title.rfind("Elija elementos a sustituir para duplicar bloques seleccionados de: 1A", 0), 0u) << title;
  ASSERT_EQ(model::BlockCount(), 6);
  // Only 1A gives way to 2A; 1B, the other group of the entry, stays.
  EXPECT_EQ(BlockEntries(2), (std::vector<EntryWords>{{s_.a1, s_.mat, s_.ana, {s_.g2a, s_.g1b}}}));
  EXPECT_EQ(BlockEntries(4)[1].groups, std::vector<int>{s_.g2a}) << "the copy of the old block 2";
  EXPECT_EQ(model::IncompatibleBlocksOf(3), std::vector<int>{1}) << "the original block 2 keeps its incompatibility";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 113);
}

TEST_F(BlockCopiesTest, TheBlocksOfAGroupAreCopiedForEachChosenGroup) {
  services::pref::SetByte(kDuplicationOptions, 0);
  ASSERT_TRUE(Open());
  // This command asks for the source group first and for the target groups after it; both answers
  // are in place before it is sent.
  OnDialog("ElijaDato", [this](DialogDriver& d) { d.DoubleClickRow(kList, model::OrderPositionOf(model::kGroups, s_.g1b)); });
  std::string title;
  ChooseInSelection(model::kGroups, {s_.g2a}, &title);
  Command(1314);
  EXPECT_EQ(title.rfind("Elija grupos para duplicar bloques del grupo: 1B", 0), 0u) << title;
  ASSERT_EQ(model::BlockCount(), 6);
  // Blocks 1 and 3 hold 1B. The copy of block 1 lands at 2 and pushes block 3 to 4, so the copy of
  // block 3 is at 5.
  EXPECT_EQ(BlockEntries(2)[0].groups, (std::vector<int>{s_.g1a, s_.g2a}));
  EXPECT_EQ(BlockEntries(5)[0].groups, std::vector<int>{s_.g2a}) << "the copy of block 3";
}

}  // namespace
}  // namespace blockstest
