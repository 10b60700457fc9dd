// The two lists of teachers of the blocks window's "Varios" menu over the
// fixture school: who teaches no group two subjects, and the classes of the
// teachers who teach a group several subjects, with the record of the
// class's block shown beside the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/teacher_report_list.h"
#include "blocks_window_fixture.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "services/shell_state.h"
#include "ui/record_grid.h"

namespace blockstest::teacherlists {
namespace {

using blocks::TeacherReportRow;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kWithoutRepeat = 2748;
constexpr int kWithRepeat = 2749;
constexpr int kRows = 200;
constexpr int kPosition = 99;
constexpr int kBlockNumber = 120;

class TeacherListsTest : public BlockEditingTest {
 protected:
  // The rows the command's dialog showed, the block number shown for each
  // row clicked in turn, and the grid cell highlighted for it.
  struct Shown {
    std::vector<TeacherReportRow> rows;
    std::size_t listRows = 0;
    std::vector<std::string> blockNumbers;
    std::vector<int> highlighted;
  };
  Shown Run(int command, const char* dialog) {
    Shown shown;
    OnDialog(dialog, [&shown](DialogDriver& d) {
      shown.rows = blocks::TeacherReportList();
      shown.listRows = d.Rows(kRows).size();
      EXPECT_EQ(d.Text(kPosition), shown.rows.empty() ? "" : "1");
      for (std::size_t i = 0; i < shown.listRows; ++i) {
        d.ClickRow(kRows, static_cast<int>(i));
        shown.blockNumbers.push_back(d.Text(kBlockNumber));
        shown.highlighted.push_back(ui::RecordGrid().selectedCell);
      }
      d.Click(1);
    });
    Command(command);
    return shown;
  }
};

TEST_F(TeacherListsTest, TheMenuItemsListTheTeachersOfTheBlocks) {
  ASSERT_TRUE(Open());
  // Luis gives LEN to 2A and MUS to 1B; Ana gives 1A both MAT (block 1) and
  // MUS (block 2), and MAT alone to 2A (block 4).
  const Shown without = Run(kWithoutRepeat, "LisProNoRepe");
  EXPECT_EQ(without.rows, (std::vector<TeacherReportRow>{{s_.lui, s_.len, s_.mus}}));
  EXPECT_EQ(without.listRows, 1u);

  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200).size(), 3u) << "every group comes chosen";
    d.Click(1);
  });
  const Shown with = Run(kWithRepeat, "LisProRepe");
  EXPECT_EQ(with.rows, (std::vector<TeacherReportRow>{{s_.ana, s_.mat, 1}, {s_.ana, s_.mus, 2}}));
  EXPECT_EQ(with.blockNumbers, (std::vector<std::string>{"1", "2"}));
  // The header is cell 0; LEN's entry of block 2 takes four cells (subject,
  // teacher, room, one group), so MUS starts at cell 5.
  EXPECT_EQ(with.highlighted, (std::vector<int>{1, 5}));
  EXPECT_TRUE(blocks::TeacherReportList().empty()) << "the list lives as long as its dialog";
}

TEST_F(TeacherListsTest, TheSubjectDescriptionsAreInTheInterfaceFont) {
  ASSERT_TRUE(Open());
  std::vector<bool> bold;
  OnDialog("LisProNoRepe", [&bold](DialogDriver& d) {
    for (const int description : {100, 101}) {
      bold.push_back(platform::ControlUsesFont(platform::DialogItem(d.Handle(), description),
                                               services::ShellState().fonts.boldFont));
    }
    d.Click(1);
  });
  Command(kWithoutRepeat);
  EXPECT_EQ(bold, (std::vector<bool>{true, true}));
}

TEST_F(TeacherListsTest, CancellingTheGroupsOpensNoList) {
  ASSERT_TRUE(Open());
  OnDialog("HazSelImpresion", [](DialogDriver& d) { d.Click(2); });
  Command(kWithRepeat);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// Classes of one run share the groups of the run's last entry; a class
// without groups counts for neither list; one block naming a teacher with
// two subjects for one group repeats.
TEST_F(TeacherListsTest, ClassesTakeTheGroupsOfTheirRun) {
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {}}, {s_.a2, s_.len, s_.lui, {s_.g1a}}}},
             {5, {{s_.a1, s_.mus, s_.ana, {s_.g1a}}}},
             {5, {{s_.a1, s_.len, s_.lui, {s_.g2a}}, {s_.a2, s_.mus, s_.lui, {}}}},
             {5, {{s_.a1, s_.mat, s_.lui, {s_.g1b}}}}});
  EXPECT_EQ(blocks::TeachersWithRepeat(), (std::vector<TeacherReportRow>{{s_.ana, s_.mat, 1}, {s_.ana, s_.mus, 2}}));
  EXPECT_EQ(blocks::TeachersWithoutRepeat(), (std::vector<TeacherReportRow>{{s_.lui, s_.mat, s_.len}}));
  SetBlocks({{5, {{s_.a1, s_.mat, s_.lui, {s_.g1a}}, {s_.a2, s_.len, s_.lui, {s_.g1a}}}}});
  EXPECT_EQ(blocks::TeachersWithRepeat(), (std::vector<TeacherReportRow>{{s_.lui, s_.mat, 1}, {s_.lui, s_.len, 1}}));
  EXPECT_TRUE(blocks::TeachersWithoutRepeat().empty());
}

}  // namespace
}  // namespace blockstest::teacherlists
