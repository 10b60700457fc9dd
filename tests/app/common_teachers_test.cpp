// The common teachers of groups: the table's digits and union letters with
// the minimum common hours, the indifferent subjects and teachers and the
// subgroups; the window as the head of studies opens it through its three
// choices, with the union sizes in its header and the unions written into
// the data; the listings on paper; the timetable file of the evaluations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/undo_dialog.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tutorships/common_teacher_listings.h"
#include "tutorships/common_teachers_table.h"
#include "tutorships/evaluation_timetables.h"
#include "tutorships/grid_window.h"
#include "tutorships/third_groups.h"
#include "tutorships/tutorship_tables.h"
#include "tutorships/tutorships.h"

namespace apptest {
namespace {

namespace tut = tutorships;
using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;

// Groups 1A, 1B, 2A, 2B and the subgroup D1 of 1A; subjects MAT (three
// classes a week), ING (two) and REL (one); teachers ANA, LUI, EVA, PEP.
//   ANA: MAT to 1A, to D1 and to 1B.   LUI: ING to 1A and 2A.
//   EVA: REL to 1B and 2A.             PEP: MAT to 2B alone.
struct CommonSchool {
  // Element numbers as the fixture hands them out. Each kind counts on its own, so a subject and a
  // teacher can carry the same number.
  int maths, english, religion;
  int g1A, g1B, g2A, g2B, d1;
  int ana, lui, eva, pep;
};

CommonSchool NewCommonSchool() {
  fixtures::NewSchool(5, 6, 7);
  CommonSchool s{};
  s.maths = fixtures::AddSubject("MAT", {1, 1, 1});
  s.english = fixtures::AddSubject("ING", {1, 1});
  s.religion = fixtures::AddSubject("REL", {1});
  s.g1A = fixtures::AddGroup("1A");
  s.g1B = fixtures::AddGroup("1B");
  s.g2A = fixtures::AddGroup("2A");
  s.g2B = fixtures::AddGroup("2B");
  s.d1 = fixtures::AddGroup("D1");
  // A slot stores the group number plus one, which leaves 0 for an empty slot: D1 is the fifth
  // group, number 4, so the byte written is 5.
  model::SubgroupSlotBytes(s.g1A)[0] = static_cast<std::uint8_t>(s.d1 + 1);
  // The blank teacher takes number 0, so ANA becomes 1. Without it a real teacher would sit on the
  // record that stands for no teacher.
  fixtures::AddElement(model::kTeachers, "", "");
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  s.eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
  s.pep = fixtures::AddElement(model::kTeachers, "PEP", "Pep");
  // Each unit is unplaced and has a single entry, so two groups share a teacher here through
  // separate units, not through a joint class.
  const auto one = [](int subject, int teacher, int group) { return UnitSpec(model::kNotPlaced, {EntryWords{0, subject, teacher, {group}}}); };
  fixtures::SetUnits({one(s.maths, s.ana, s.g1A), one(s.maths, s.ana, s.d1), one(s.maths, s.ana, s.g1B), one(s.english, s.lui, s.g1A),
                      one(s.english, s.lui, s.g2A), one(s.religion, s.eva, s.g1B), one(s.religion, s.eva, s.g2A),
                      one(s.maths, s.pep, s.g2B)});
  return s;
}

// The table over the units with every group but the subgroup listed.
void BuildTable(const CommonSchool& s, int minimumHours) {
  tut::CommonTeacherTable& t = tut::CommonTeachers();
  // One vector serves both subject and teacher numbers, each with its own bit. Sixteen zeroed
  // entries cover the numbers used here and drop the marks an earlier build may have left.
  t.ignoreMarks.assign(16, 0);
  tut::CollectClassPairs(tut::kUnitsSource);
  t.minimumHours = minimumHours;
  t.order = {static_cast<std::int16_t>(s.g1A), static_cast<std::int16_t>(s.g1B), static_cast<std::int16_t>(s.g2A),
             static_cast<std::int16_t>(s.g2B)};
  // The matrix goes last because it works from what is set above: the class pairs, the marks, the
  // minimum hours and the listed groups.
  tut::BuildCommonTeacherMatrix();
}

void Link(std::vector<int> ring) {
  // Each group points to the next and the last back to the first, so three groups give 1B to 2A,
  // 2A to 2B and 2B to 1B. The modulo closes the ring.
  for (std::size_t i = 0; i < ring.size(); ++i) model::SetGroupLinked(model::GroupRecord(ring[i]), ring[(i + 1) % ring.size()]);
}

class CommonTeachersTableTest : public StartedShellTest {
 protected:
  void TearDown() override {
    // The table is shared by the whole program, so it is released here; otherwise the next test
    // would start with these pairs and unions.
    tut::ReleaseCommonTeacherTables();
    StartedShellTest::TearDown();
  }
  // A cell is a single character: a digit for groups that are not united, a letter for two groups
  // of one union.
  static char Cell(int a, int b) { return static_cast<char>(tut::CommonTeachers().CellAt(a, b)); }
};

TEST_F(CommonTeachersTableTest, CellsCountTheTeachersTwoGroupsShare) {
  const CommonSchool s = NewCommonSchool();
  BuildTable(s, 1);
  EXPECT_EQ(Cell(s.g1A, s.g1B), '1') << "ANA";
  EXPECT_EQ(Cell(s.g1B, s.g2A), '1') << "EVA";
  EXPECT_EQ(Cell(s.g1A, s.g2B), '0');
  // 1A has the pairs MAT with ANA and ING with LUI, hence 2. ANA's class with D1 adds nothing to
  // it.
  EXPECT_EQ(Cell(s.g1A, s.g1A), '2') << "the diagonal counts the group's own class pairs";
  EXPECT_EQ(Cell(s.g2B, s.g2B), '1');

  // A subject below the minimum common hours, an indifferent subject and an
  // indifferent teacher make no common teacher.
  BuildTable(s, 2);
  EXPECT_EQ(Cell(s.g1B, s.g2A), '0') << "REL has one class a week";
  EXPECT_EQ(Cell(s.g1A, s.g2A), '1') << "ING has two";
  // The marks are set after BuildTable, which would clear them. The |= keeps the other bit at that
  // index, since a subject and a teacher can share a number.
  tut::CommonTeachers().ignoreMarks[static_cast<std::size_t>(s.english)] |= tut::kIgnoredSubject;
  tut::CommonTeachers().ignoreMarks[static_cast<std::size_t>(s.ana)] |= tut::kIgnoredTeacher;
  // The pairs need no new collection; rebuilding the matrix is enough for the marks to count.
  // Without ING, 1A and 2A lose LUI, and without ANA, 1A and 1B share nobody.
  tut::BuildCommonTeacherMatrix();
  EXPECT_EQ(Cell(s.g1A, s.g2A), '0');
  EXPECT_EQ(Cell(s.g1A, s.g1B), '0');
}

TEST_F(CommonTeachersTableTest, ATeacherOfAGroupAndItsSubgroupIsListedOnceWithTwoOccurrences) {
  const CommonSchool s = NewCommonSchool();
  BuildTable(s, 1);
  // The third argument is the most teachers to collect. 99 is far above the four of this school,
  // so it cuts nothing off here.
  const tut::CommonTeacherList list = tut::CollectCommonTeachers(s.g1A, s.g1B, 99);
  ASSERT_EQ(list.records.size(), 1u);
  EXPECT_EQ(list.records[0].teacher, s.ana);
  // ANA has one unit with 1A and one with its subgroup D1, and both count for the first group;
  // with 1B she has just one. The record is still single, because it is kept per teacher.
  EXPECT_EQ(list.records[0].occurrencesFirst, 2);
  EXPECT_EQ(list.records[0].occurrencesSecond, 1);
}

TEST_F(CommonTeachersTableTest, TwelveCommonTeachersShowNine) {
  fixtures::NewSchool(5, 6, 7);
  const int maths = fixtures::AddSubject("MAT", {1});
  const int a = fixtures::AddGroup("A");
  const int b = fixtures::AddGroup("B");
  fixtures::AddElement(model::kTeachers, "", "");
  std::vector<UnitSpec> units;
  for (int i = 1; i <= 12; ++i) {
    const int teacher = fixtures::AddElement(model::kTeachers, "T" + std::to_string(i), "Profesor");
    // Both entries of a unit name the same teacher, one for each group, so every pass adds exactly
    // one common teacher.
    units.push_back(UnitSpec(model::kNotPlaced, {EntryWords{0, maths, teacher, {a}}, EntryWords{0, maths, teacher, {b}}}));
  }
  fixtures::SetUnits(units);
  tut::CommonTeacherTable& t = tut::CommonTeachers();
  t.ignoreMarks.assign(16, 0);
  tut::CollectClassPairs(tut::kUnitsSource);
  t.order = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)};
  tut::BuildCommonTeacherMatrix();
  // The cell has room for one digit, so the twelve teachers stop at 9. The collected list below is
  // what gives the true number.
  EXPECT_EQ(Cell(a, b), '9');
  EXPECT_EQ(tut::CollectCommonTeachers(a, b, 13).records.size(), 12u);
  EXPECT_EQ(tut::CollectCommonTeachers(a, b, 5).records.size(), 5u) << "the collection stops at its limit";
}

// 1A and 1B united share ANA: "B"; 2A and 2B share nobody: "A". Dissolving
// turns the letters back into digits.
TEST_F(CommonTeachersTableTest, UnionsAreLetteredAndDissolvedBackToDigits) {
  const CommonSchool s = NewCommonSchool();
  // The rings must be in the data before the table is built, because the build reads the unions
  // from there.
  Link({s.g1A, s.g1B});
  Link({s.g2A, s.g2B});
  BuildTable(s, 1);
  // The letter carries the count as well: A stands for no common teacher, B for one. ANA alone is
  // shared, so the cell shows B in both halves of the table.
  EXPECT_EQ(Cell(s.g1A, s.g1B), 'B');
  EXPECT_EQ(Cell(s.g1B, s.g1A), 'B');
  EXPECT_EQ(Cell(s.g2A, s.g2B), 'A');
  EXPECT_EQ(Cell(s.g1A, s.g1A), '2') << "the diagonal of a ring of two stays a digit";
  // Two rings of two groups give 4 here, so this field is not a count of rings.
  EXPECT_EQ(tut::CommonTeachers().unions, 4);
  // The field doubles as a request: this value asks the recount to dissolve the unions, and the
  // recount leaves 0 in it.
  tut::CommonTeachers().unions = tut::kDissolveUnions;
  tut::RecountCommonTeachers();
  EXPECT_EQ(Cell(s.g1A, s.g1B), '1');
  EXPECT_EQ(Cell(s.g2A, s.g2B), '0');
  EXPECT_EQ(tut::CommonTeachers().unions, 0);
}

TEST_F(CommonTeachersTableTest, TheSubgroupListJoinsTheAbbreviations) {
  fixtures::NewSchool(5, 6, 7);
  // Eight groups are needed so that number 7 exists for the second slot.
  for (const char* name : {"G0", "G1", "G2", "SUB3", "G4", "G5", "G6", "SUB7"}) fixtures::AddGroup(name);
  std::uint8_t* slots = model::SubgroupSlotBytes(0);
  slots[0] = 4;  // group 3
  slots[1] = 8;  // group 7
  EXPECT_EQ(model::FormatSubgroupList(0), "SUB3-SUB7");
  EXPECT_EQ(model::FormatSubgroupList(1), "");
}

class CommonTeachersWindowTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    // The record of boxes shown is kept across tests, and a test below compares it whole, so it
    // must start empty.
    platform::driver::ClearShownMessageBoxes();
    // A stored preference would otherwise decide the view in which the window opens.
    services::pref::SetByte(tut::kPrefCommonView, 0);
  }
  void TearDown() override {
    // A cancelled opening leaves no window to destroy, hence the check. The window goes before the
    // base fixture takes down the shell it belongs to.
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    // A cancelled opening can leave scripts unused, and some of them hold a pointer to this
    // fixture, so they must not outlive it.
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  static std::string Field(int id) { return platform::WindowTitle(platform::ChildById(Work(), id)); }
  // The row of the group in a list of the subgroups dialog: its first
  // character and its display position.
  static int RowOf(const DialogDriver& d, int list, int group) {
    // The first character alone would not tell 1A from 1B; the display position makes the text
    // unique.
    const std::string text = std::string(1, static_cast<char>(model::GroupRecord(group)[0])) +
                             std::to_string(model::OrderPositionOf(model::kGroups, group));
    const std::vector<std::string> rows = d.Rows(list);
    // When no row matches, the result is the number of rows, one past the last, and not -1.
    return static_cast<int>(std::find(rows.begin(), rows.end(), text) - rows.begin());
  }
  // The three choices of the opening: the groups (by the script given), a
  // minimum of common hours typed, every subject and teacher offered as
  // they come.
  void Open(const std::function<void(DialogDriver&)>& chooseGroups, const std::string& hours = "1") {
    // The scripts are queued before the command is chosen, because the dialogs open and wait for
    // their answers while it runs.
    platform::driver::OnDialog("HazSelGruposSubPC", chooseGroups);
    platform::driver::OnDialog("PideNumeroEntre", [hours](DialogDriver& d) {
      d.SetText(31, hours);
      d.Click(1);
    });
    // One script answers one dialog. The first pass serves the subjects and the second the
    // teachers, so index 0 and 1 of captions_ and selected_ follow that order.
    for (int kind = 0; kind < 2; ++kind) {
      platform::driver::OnDialog("HazSelImpresion", [this](DialogDriver& d) {
        captions_.push_back(d.Caption());
        selected_.push_back(d.SelectedRows(200));
        d.Click(1);
      });
    }
    // The test writes the school straight into the model, so the menu has to be brought up to date
    // before its command can be chosen.
    app::UpdateMainMenuState();
    // A failed ASSERT leaves only this helper and not the test that called it, so the callers
    // check the work window again before using it.
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, tut::kCommonTeachersCommand));
    platform::DispatchPending();
    // A dialog that nobody scripted means the opening asked something these tests do not expect.
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  }
  static void ChooseAll(DialogDriver& d) {
    d.Click(150);
    d.Click(100);
  }
  std::vector<std::string> captions_;
  std::vector<std::vector<int>> selected_;
};

TEST_F(CommonTeachersWindowTest, OneGroupOfAUnionBringsItsRingWithOneNotice) {
  const CommonSchool s = NewCommonSchool();
  Link({s.g1B, s.g2A, s.g2B});
  // Only 2A is chosen; 1B and 2B have to come in through the ring.
  Open([&](DialogDriver& d) {
    d.ClickRow(200, RowOf(d, 200, s.g2A));
    d.Click(100);
  });
  ASSERT_NE(Work(), platform::kNoWindow);
  EXPECT_EQ(platform::WindowTitle(Work()), "Profesores comunes (Unidades)");
  std::vector<std::string> notices;
  for (const auto& box : platform::driver::ShownMessageBoxes()) notices.push_back(box.text);
  // The whole list is compared, so a separate notice for each added group would fail the test.
  EXPECT_EQ(notices, std::vector<std::string>{"Se han añadido a los grupos seleccionados\nsus grupos unidos no seleccionados"});
  // A sorted copy is compared: the test is about which groups are listed, not about their order on
  // the screen.
  std::vector<std::int16_t> listed = tut::CommonTeachers().order;
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::int16_t>{static_cast<std::int16_t>(s.g1B), static_cast<std::int16_t>(s.g2A),
                                                static_cast<std::int16_t>(s.g2B)}));
  EXPECT_EQ(captions_, (std::vector<std::string>{"Elija asignaturas a no tener en cuenta en Profesores Comunes",
                                                  "Elija profesores a no tener en cuenta en Profesores Comunes"}));
  ASSERT_EQ(selected_.size(), 2u);
  EXPECT_EQ(selected_[1], std::vector<int>{0}) << "teacher 0 is always chosen";
  // The ring of three counts in the last number, for unions of more than two groups.
  EXPECT_EQ(Field(tut::kUnionSizesField), "Uniones: 0-0-1");
}

TEST_F(CommonTeachersWindowTest, UnionSizesCountUnionsOfTwoAndOfMore) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddSubject("MAT", {1});
  std::vector<int> g;
  for (int i = 0; i < 8; ++i) g.push_back(fixtures::AddGroup("G" + std::to_string(i)));
  fixtures::AddElement(model::kTeachers, "", "");
  // One unit is enough, since the sizes come from the rings and not from who teaches whom.
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{0, 0, 0, {g[0]}}})});
  Link({g[0], g[1]});
  Link({g[2], g[3]});
  Link({g[4], g[5], g[6], g[7]});
  Open(ChooseAll, "0");
  ASSERT_NE(Work(), platform::kNoWindow);
  EXPECT_EQ(Field(tut::kUnionSizesField), "Uniones: 0-2-1");
  EXPECT_EQ(tut::CommonTeachers().minimumHours, 1) << "0 is taken as 1";
}

TEST_F(CommonTeachersWindowTest, ACancelledGroupDialogOpensNothingAndChangesNoSubgroup) {
  const CommonSchool s = NewCommonSchool();
  // A copy and not a pointer, because the slots are read again after the dialog has run. A group
  // has eight of them.
  const std::vector<std::uint8_t> before(model::SubgroupSlotBytes(s.g1A), model::SubgroupSlotBytes(s.g1A) + 8);
  Open([&](DialogDriver& d) {
    d.ClickRow(200, RowOf(d, 200, s.g2B));
    d.Click(600);  // 2B becomes a subgroup
    d.Click(2);
  });
  EXPECT_EQ(Work(), platform::kNoWindow);
  EXPECT_EQ(std::vector<std::uint8_t>(model::SubgroupSlotBytes(s.g1A), model::SubgroupSlotBytes(s.g1A) + 8), before);
  EXPECT_TRUE(tut::CommonTeachers().pairs.empty()) << "nothing left allocated";
}

// 2B made a subgroup of 1A in the dialog: the data change with an undo step
// of their own, which gives the old bytes back.
TEST_F(CommonTeachersWindowTest, ASubgroupChangeIsUndoneByDeshacer) {
  const CommonSchool s = NewCommonSchool();
  const std::vector<std::uint8_t> before(model::SubgroupSlotBytes(s.g1A), model::SubgroupSlotBytes(s.g1A) + 8);
  // Building the school may already have marked the data as changed; cleared here, the flags
  // checked below can come only from the dialog.
  model::Model().modifiedFlags = 0;
  Open([&](DialogDriver& d) {
    d.ClickRow(200, RowOf(d, 200, s.g2B));
    d.Click(600);
    // With 1A selected in the main list, the double click on 2B in the other list gives it to 1A.
    // The 600 before it is needed, as it turns 2B into a subgroup.
    d.ClickRow(200, RowOf(d, 200, s.g1A));
    d.DoubleClickRow(300, RowOf(d, 300, s.g2B));
    ChooseAll(d);
  });
  ASSERT_NE(Work(), platform::kNoWindow);
  const std::uint8_t* slots = model::SubgroupSlotBytes(s.g1A);
  // D1 already fills the first slot, so all eight are searched for 2B's number plus one.
  ASSERT_NE(std::find(slots, slots + 8, s.g2B + 1), slots + 8);
  EXPECT_EQ(model::Model().modifiedFlags & model::kDataEditFlags, model::kDataEditFlags);
  // Age 0 is the newest undo step, so this fails if the change made no step of its own.
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 48);
  platform::DestroyAppWindow(Work());
  platform::driver::OnDialog("DeshacerCambios", [](DialogDriver& d) { d.Click(101); });
  app::UndoChangesCommand(main_);
  EXPECT_EQ(std::vector<std::uint8_t>(model::SubgroupSlotBytes(s.g1A), model::SubgroupSlotBytes(s.g1A) + 8), before);
}

// Return unites the cursor's groups, F9 writes the ring into the data.
TEST_F(CommonTeachersWindowTest, ReturnUnitesAndF9WritesTheRing) {
  const CommonSchool s = NewCommonSchool();
  Open(ChooseAll);
  ASSERT_NE(Work(), platform::kNoWindow);
  // 2A and 2B share no teacher, so their cell goes from 0 to A when they are united.
  tut::GoToGridCell(s.g2A, s.g2B);
  PressWorkWindowKey(platform::key::kEnter);
  EXPECT_EQ(tut::CommonTeachers().CellAt(s.g2A, s.g2B), 'A');
  EXPECT_EQ(Field(tut::kUnionSizesField), "Uniones: 0-1-0");
  PressWorkWindowKey(platform::key::kDelete);
  EXPECT_EQ(tut::CommonTeachers().CellAt(s.g2A, s.g2B), '0') << "the last union undone";
  PressWorkWindowKey(platform::key::kDelete, platform::mod::kControl);
  EXPECT_EQ(tut::CommonTeachers().CellAt(s.g2A, s.g2B), 'A') << "and made again";
  // Until here the union was checked in the table alone; from now on the links are read from the
  // model.
  PressWorkWindowKey(platform::key::kF9);
  EXPECT_EQ(model::LinkedGroupOf(s.g2A), s.g2B);
  EXPECT_EQ(model::LinkedGroupOf(s.g2B), s.g2A);
  // 255 means that the group is linked to none. F9 must leave the groups outside the union like
  // that.
  EXPECT_EQ(model::LinkedGroupOf(s.g1A), 255);
}

// Tab gives the keyboard to the grid, whose keys still move the cursor;
// Shift+Tab gives it back to the frame.
TEST_F(CommonTeachersWindowTest, TabMovesTheKeyboardToTheGridWhereTheKeysStillMoveTheCursor) {
  NewCommonSchool();
  Open(ChooseAll);
  ASSERT_NE(Work(), platform::kNoWindow);
  platform::ActivateWindow(Work());
  platform::GiveFocus(Work());
  // Activation and focus have to be settled before Tab, or the key could find the keyboard
  // elsewhere.
  platform::DispatchPending();
  const platform::WindowHandle pane = platform::ChildById(Work(), reports::kGridPaneId);
  PressWorkWindowKey(platform::key::kTab);
  EXPECT_EQ(platform::FocusedWindow(), pane);
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  // The cursor row counts from the first visible row, so only the sum names the same row after a
  // scroll. It is copied now because g refers to the live grid.
  const int row = g.firstRow + g.cursorRow;
  // Down goes to the pane itself, as the point is that the grid passes its keys on while it has
  // the keyboard.
  platform::driver::PressKey(pane, platform::key::kDown);
  EXPECT_EQ(g.firstRow + g.cursorRow, row + 1);
  PressWorkWindowKey(platform::key::kTab, platform::mod::kShift);
  EXPECT_EQ(platform::FocusedWindow(), Work());
}

// Ctrl+3 shows the third groups of the selected cell; Ctrl+M goes to the
// first triple with at most the common teachers typed.
TEST_F(CommonTeachersWindowTest, TheThreeGroupsViewFindsTheTripleWithFewestCommonTeachers) {
  const CommonSchool s = NewCommonSchool();
  Open(ChooseAll);
  ASSERT_NE(Work(), platform::kNoWindow);
  PressWorkWindowKey('3', platform::mod::kControl);
  ASSERT_NE(tut::CommonTeachers().viewFlags & tut::kThreeGroups, 0);
  const auto answer = [](const std::string& typed) {
    // The typed text is captured by value, since the script runs at the next Ctrl+M, when this
    // call has long returned.
    platform::driver::OnDialog("PideNumeroEntre", [typed](DialogDriver& d) {
      d.SetText(31, typed);
      d.Click(1);
    });
  };
  // A teacher counts for a triple when two of its groups share him. 1A-1B-2B has ANA, 1A-2A-2B has
  // LUI and 1B-2A-2B has EVA, so the lowest count is 1 and a maximum of 0 finds nothing.
  answer("0");
  PressWorkWindowKey('M', platform::mod::kControl);
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text, "No se encuentra") << "every triple shares a teacher";
  answer("1");
  PressWorkWindowKey('M', platform::mod::kControl);
  EXPECT_EQ(reports::GridCursorRowKey(), s.g1A);
  EXPECT_EQ(reports::GridCursorColumnKey(), s.g1B);
  const std::vector<tut::ThirdGroupLine> lines = tut::ThirdGroupsOf(s.g1A, s.g1B);
  // Of the four groups in the table two remain beside 1A and 1B: 2A and 2B. D1, a subgroup, gets
  // no line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].group, s.g2A);
  EXPECT_EQ(lines[0].common, 3) << "ANA, LUI and EVA";
  const int first = tut::GridWindow().firstThirdGroup;
  EXPECT_TRUE(first <= 1 && 1 < first + reports::CurrentReportGrid().visibleRows) << "the band shows the triple's 2B";
  PressWorkWindowKey(platform::key::kF6, platform::mod::kControl | platform::mod::kShift);
  EXPECT_EQ(tut::ThirdGroupsOf(s.g1A, s.g1B)[0].group, s.g2B) << "fewest common teachers first";
}

class CommonTeacherListingsTest : public CommonTeachersTableTest {
 protected:
  void SetUp() override {
    CommonTeachersTableTest::SetUp();
    platform::driver::InstallTestPrinter(::testing::TempDir() + "vako_comunes.pdf");
    // The job must go to the printer installed above, whose output the record reads.
    services::PrintEngine().toPdf = false;
  }
  void TearDown() override {
    // The engine lets go of the printer before it is removed.
    services::ReleasePrinter();
    platform::driver::RemoveTestPrinter();
    CommonTeachersTableTest::TearDown();
  }
  std::vector<std::string> Listing(tut::CommonTeacherListingKind kind, int maximum, int scope) {
    // Both choosers are answered in advance because SetUpPrinter opens them while it runs.
    platform::driver::ScriptChooserAnswers(
        {platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false), platform::driver::AnswerPrintFont(8)});
    EXPECT_NE(services::SetUpPrinter(platform::kNoWindow, 9, 31), 0);
    // The record must exist before the job starts, as it gathers what is printed from then on.
    platform::driver::PrintedTextRecord record;
    tut::PrintCommonTeacherListingJob(main_, kind, {maximum, scope});
    std::vector<std::string> texts;
    for (std::string text : record.Texts()) {
      // Padding blanks would spoil the exact comparisons. For a text of blanks alone the search
      // gives npos, and npos plus one is 0, so the whole text is erased.
      text.erase(text.find_last_not_of(' ') + 1);
      texts.push_back(text);
    }
    return texts;
  }
  static long CountOf(const std::vector<std::string>& texts, const std::string& text) {
    return std::count(texts.begin(), texts.end(), text);
  }
};

TEST_F(CommonTeacherListingsTest, PairsAreListedOnceOrBothWaysUpToTheMaximum) {
  const CommonSchool s = NewCommonSchool();
  BuildTable(s, 1);
  const std::vector<std::string> once = Listing(tut::kTwoGroupsListing, 0, tut::kFollowingGroupsOnly);
  // The other three pairs, 1A-1B, 1A-2A and 1B-2A, share one teacher each and exceed the maximum
  // of 0.
  EXPECT_EQ(CountOf(once, "Prof:0"), 3) << "1A-2B, 1B-2B, 2A-2B";
  EXPECT_EQ(CountOf(once, "Prof:1"), 0) << "pairs over the maximum are left out";
  EXPECT_EQ(CountOf(once, "1A: D1"), 1) << "a group with subgroups";
  EXPECT_TRUE(std::none_of(once.begin(), once.end(), [](const std::string& t) { return t.rfind("1B:", 0) == 0; }))
      << "a group without subgroups: no \": \"";
  const std::vector<std::string> both = Listing(tut::kTwoGroupsListing, 1, 0);
  // Listed both ways, the six pairs make twelve lines: three pairs without a common teacher and
  // three with one, each twice.
  EXPECT_EQ(CountOf(both, "Prof:0"), 6);
  EXPECT_EQ(CountOf(both, "Prof:1"), 6);
  EXPECT_EQ(CountOf(both, "ANA"), 2) << "1A-1B and 1B-1A";
}

TEST_F(CommonTeacherListingsTest, TheUnionsListingNamesTheTeachersAndTheSubgroups) {
  const CommonSchool s = NewCommonSchool();
  Link({s.g1A, s.g1B});
  BuildTable(s, 1);
  const std::vector<std::string> texts = Listing(tut::kUnionsListing, 0, 0);
  EXPECT_EQ(CountOf(texts, "Prof:1"), 1);
  EXPECT_EQ(CountOf(texts, "ANA"), 1);
  EXPECT_EQ(CountOf(texts, "Subgrupos:"), 1);
  EXPECT_EQ(CountOf(texts, "D1"), 1) << "1A's subgroups";
}

// "Generar archivo horarios evaluaciones...": a file with one unplaced unit
// per listed group, its teachers in it; the open timetable as it was.
TEST_F(CommonTeachersTableTest, TheEvaluationFileHoldsOneUnitPerGroupAndLeavesTheTimetable) {
  const CommonSchool s = NewCommonSchool();
  BuildTable(s, 1);
  const std::filesystem::path folder = ::testing::TempDir();
  const auto bytesOf = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the file is read whole. Binary mode
    // keeps the bytes as they are on disk.
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, (folder / "antes.tod").string(), files::kWriteNoBackup), 1);
  ASSERT_EQ(tut::WriteEvaluationTimetableTo((folder / "evaluaciones.tod").string(), false), 1);
  // Written again after the evaluations, this file differs from the first if the command touched
  // anything the timetable file holds.
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, (folder / "despues.tod").string(), files::kWriteNoBackup), 1);
  EXPECT_EQ(bytesOf(folder / "antes.tod"), bytesOf(folder / "despues.tod"));

  // This replaces the open timetable, so it comes after the comparison. The element numbers in s
  // are still used below, as the new file keeps them.
  ASSERT_EQ(files::OpenTimetableFile((folder / "evaluaciones.tod").string(), main_), 1);
  // One unit for each of the four listed groups; D1 is not in the table's order and gets none.
  ASSERT_EQ(model::UnitCount(), 4);
  const std::vector<EntryWords> first = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(1, tut::kUnitsSource));
  ASSERT_EQ(first.size(), 2u) << "ANA and LUI teach 1A";
  // The low nine bits hold the teacher's number; the mask drops whatever else the word carries.
  EXPECT_EQ(first[0].teacher & 0x1FF, s.ana);
  EXPECT_EQ(first[0].groups, std::vector<int>{s.g1A});
  const int subject = first[0].subject;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::SubjectRecord(subject)), 4), "EVAL");
  for (int unit = 1; unit <= 4; ++unit) EXPECT_EQ(model::IsUnitInvalid(unit), 0);
}

}  // namespace
}  // namespace apptest
