// The department choosers and the colour table dialog of the distribution,
// driven as the user would over the open window, and the notes kept through
// the timetable file's sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "departments/departments.h"
#include "distribution_school.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

namespace departmentstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kLines = 200;
constexpr int kAccept = 110;

TEST_F(DistributionWindowTest, TheSetOfTeacherlessDepartmentsOffersOnlyDepartmentsWithoutTeachers) {
  // The starting mask is 4 | 32 = 36. Bit 2 belongs to a listed department and bit 5 to one
  // without a row, so the dialog can show just row 2 as chosen while the stored set still holds
  // both bits.
  model::SetDepartmentSet(model::kTeacherlessDepartmentsOffset, (1u << 2) | (1u << 5));
  ASSERT_TRUE(Open());
  OnDialog("ElijaDepas", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(kLines).size(), 3u);
    EXPECT_EQ(d.SelectedRows(kLines), (std::vector<int>{2}));
    d.ClickRow(kLines, 0, true);  // maths has teachers: it stays unchosen
    EXPECT_EQ(d.SelectedRows(kLines), (std::vector<int>{2}));
    d.Click(kAccept);
  });
  // The dialog runs inside this call, so its script has to be in place first. Argument -2 asks for
  // the teacherless set: accepting returns 1, and the set itself is read back from the model.
  EXPECT_EQ(departments::ChooseDistributionDepartment(-2), 1);
  // Department 5 has no row: its choice is cleared with the others.
  EXPECT_EQ(model::DepartmentSet(model::kTeacherlessDepartmentsOffset), 1u << 2);
  Command(2551);  // the same through the menu rebuilds the no-department grid
  EXPECT_EQ(Keys(departments::kNoDepartmentGrid), (std::vector<int>{663, 512, 763, 602, 512, 702}));
}

// A plain click adds a department to those chosen, as a tick would.
TEST_F(DistributionWindowTest, AClickOnATeacherlessDepartmentKeepsTheOthersChosen) {
  // Naming department 3 adds a fourth row at index 3, so in this list the row number and the
  // department number still agree.
  NameDistributionDepartment(3, "HIS  Historia");
  model::SetDepartmentSet(model::kTeacherlessDepartmentsOffset, 1u << 2);
  ASSERT_TRUE(Open());
  OnDialog("ElijaDepas", [](DialogDriver& d) {
    ASSERT_EQ(d.Rows(kLines).size(), 4u);
    d.ClickRow(kLines, 3);
    d.ClickRow(kLines, 0);  // maths has teachers: it stays unchosen
    EXPECT_EQ(d.SelectedRows(kLines), (std::vector<int>{2, 3}));
    d.Click(kAccept);
  });
  EXPECT_EQ(departments::ChooseDistributionDepartment(-2), 1);
  EXPECT_EQ(model::DepartmentSet(model::kTeacherlessDepartmentsOffset), (1u << 2) | (1u << 3));
}

TEST_F(DistributionWindowTest, OneDepartmentChooserPreselectsAndReturnsTheCurrentLine) {
  ASSERT_TRUE(Open());
  struct Case {
    int preset;
    std::vector<int> current;
    int result;
  };
  // The rows are departments 0, 1 and 2 and then 63, so preset 63 selects row 3 yet comes back as
  // 63, not as 3. Preset 40 has no row: nothing is selected, and accepting without a selection
  // gives -1.
  for (const Case& c : {Case{63, {3}, 63}, Case{1, {1}, 1}, Case{40, {}, -1}}) {
    OnDialog("ElijaDepar", [&c](DialogDriver& d) {
      EXPECT_EQ(d.Rows(kLines).size(), 4u);
      EXPECT_FALSE(d.Shown(111));
      EXPECT_EQ(d.SelectedRows(kLines), c.current) << c.preset;
      d.Click(kAccept);
    });
    EXPECT_EQ(departments::ChooseDistributionDepartment(c.preset), c.result);
  }
  OnDialog("ElijaDepar", [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(111));
    d.ClickRow(kLines, 2);
    d.Click(111);
    d.Click(kAccept);
  });
  // With -3 the dialog also offers control 111, hidden for the presets above. Clicking it adds 128
  // to the chosen department, so row 2 gives 130.
  EXPECT_EQ(departments::ChooseDistributionDepartment(-3), 2 + 128);
  OnDialog("ElijaDepar", [](DialogDriver& d) { d.Click(2); });
  // A highlight of 129, department 1 with the 128 mark, is stored first so that the -1 checked
  // below must come from the cancelled command.
  departments::HighlightedDepartment() = 1 | 128;
  Command(2580);  // cancelled: the highlight goes off
  EXPECT_EQ(departments::HighlightedDepartment(), -1);
}

TEST_F(DistributionWindowTest, ColourTableDialogGivesTheChosenTableOrTheFirst) {
  ASSERT_TRUE(Open());
  OnDialog("ElijaTablaReparto", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(601));
    d.Click(1);
  });
  EXPECT_EQ(departments::ChooseDistributionColourTable(1), 1);
  OnDialog("ElijaTablaReparto", [](DialogDriver& d) {
    // Table n is the button 600 + n: table 1 came up as 601. A preset of -1 leaves the four
    // buttons unticked, and accepting that gives table 0.
    for (int id = 600; id <= 603; ++id) EXPECT_FALSE(d.Checked(id));
    d.Click(1);
  });
  EXPECT_EQ(departments::ChooseDistributionColourTable(-1), 0);
  OnDialog("ElijaTablaReparto", [](DialogDriver& d) {
    d.Click(603);
    d.Click(1);
  });
  Command(1731);
  EXPECT_EQ(departments::BackgroundTable(), 3);
}

TEST_F(DistributionWindowTest, NotesAndPairsKeepTheirBytesThroughATimetableFile) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  SetPairs({{model::MakeOwnerWord(1, 0), 0}, {model::MakeOwnerWord(0, 63), 0}});
  model::AllocateTable(model::kDistributionNoteTable, 1);
  model::AppendNote(1, model::kTeacherRowNote, "linea uno\r\nlinea dos");
  model::AppendNote(model::MakeOwnerWord(0, 63), 0, "sin departamento");
  const int noteBytes = model::NoteTableLength();
  const std::vector<std::uint8_t> notes(model::TableData(model::kDistributionNoteTable),
                                        model::TableData(model::kDistributionNoteTable) + noteBytes);
  // The pair table takes 4 bytes a pair and 2 more, so the two pairs here make 10 bytes. Both
  // tables are copied by value because the reset and the load below change the live ones.
  const std::vector<std::uint8_t> pairs(model::TableData(model::kDistributionPairTable),
                                        model::TableData(model::kDistributionPairTable) + 4 * model::DistributionPairCount() + 2);
  const std::string path = (folder_ / "notas.tod").string();
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, path, files::kWriteNoBackup), 1);
  // Without this reset the comparisons would also pass on the old tables still in memory, even if
  // the load restored nothing.
  ASSERT_EQ(model::ResetDataModel(0), 1);
  ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, path), 1);
  // The length has to match before the bytes are compared: std::equal reads as many bytes from the
  // loaded table as the saved copy holds.
  ASSERT_EQ(model::NoteTableLength(), noteBytes);
  EXPECT_TRUE(std::equal(notes.begin(), notes.end(), model::TableData(model::kDistributionNoteTable)));
  EXPECT_EQ(model::RecountDistributionPairs(), 2);
  EXPECT_TRUE(std::equal(pairs.begin(), pairs.end(), model::TableData(model::kDistributionPairTable)));
}

}  // namespace
}  // namespace departmentstest
