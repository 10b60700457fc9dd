// Subjects per teacher and group: the assigned and open counts of a cell,
// the toggle of one entry's teacher, and the automatic assignment's passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/fields/occurrence_index.h"
#include "model/lists/entry_lists.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "platform/menu.h"
#include "platform/testing/print_script.h"
#include "platform/testing/chooser_script.h"
#include "platform/text1252.h"
#include "services/centre_name.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/text_search.h"
#include "services/program_preferences.h"
#include "ui/block_requests.h"
#include "ui/hover_tips.h"
#include "ui/record_grid.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace apptest {
namespace {

using fixtures::BlockSpec;
using Pairs = std::vector<std::pair<int, int>>;
using reports::ProGruEntry;

// Subjects LEN and MAT, groups 1A and 1B, teachers "-", T1 and T2.
struct GroupSchool {
  // Numbers of the elements as the fixtures hand them out. A teacher number of 0 in an entry means
  // that nobody teaches it, so t1 and t2 have to be above 0 once the school is built.
  int len = 0, mat = 0, a = 0, b = 0, t1 = 0, t2 = 0;
};

// The order of the calls fixes the numbers. Teacher 0 must be "-", T1 must be 1 and T2 must be 2,
// because the pending lists and the chosen flags further down are given by position. The count is
// checked first so that a teacher already present doesn't get a second "-" after it, which would
// push T1 to 2.
GroupSchool NewGroupSchool() {
  GroupSchool s;
  fixtures::NewSchool(5, 6, 7);
  s.len = fixtures::AddSubject("LEN", {1});
  s.mat = fixtures::AddSubject("MAT", {1});
  s.a = fixtures::AddGroup("1A");
  s.b = fixtures::AddGroup("1B");
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  if (model::ElementCountOfKind(model::kTeachers) == 0) fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  s.t1 = fixtures::AddElement(model::kTeachers, "T1", "Uno");
  s.t2 = fixtures::AddElement(model::kTeachers, "T2", "Dos");
  return s;
}

// Block and entry both count from 1, so (2, 1) is the first entry of the second block. The result
// is 0 for an entry without teacher.
int TeacherOf(int block, int entry) { return model::EntryTeacher(reports::ProGruEntryAt(block, entry)); }

// Goes in the first field of a BlockSpec, where the other blocks here carry 0. It makes the
// entries of one block fall on the same day, so a teacher in one of them can't take another.
constexpr int kOneCommonDay = 1;

// Tests the cell counts, the toggle and the passes by direct calls, with no window open. Open
// builds the tables a window would need, and TearDown gives them back.
class TeacherGroupSubjects : public ShellTest {
 protected:
  GroupSchool s;

  void SetUp() override {
    ShellTest::SetUp();
    s = NewGroupSchool();
  }
  // The tables that Open fills are shared by the whole program and not owned by the fixture. They
  // are released before the base class takes the shell down, so the next test doesn't start with
  // cells of this school.
  void TearDown() override {
    reports::FreeProGruTables();
    reports::FreeReportGridTables();
    model::FreeElementOccurrenceIndex();
    model::ReleaseClassTeacherTables(0);
    ShellTest::TearDown();
  }

  // The blocks, the classes each teacher has been given without a block,
  // and every cell of T1 and T2 with 1A and 1B computed as the window does.
  void Open(const std::vector<BlockSpec>& blocks, const Pairs& t1Pending, const Pairs& t2Pending = {}) {
    // The order matters: blocks and pending lists go in first, then the indexes are built over
    // them, then the grid gets its keys, and the cells are computed last from all of these. A
    // failed ASSERT leaves just this helper, and the test that called it goes on.
    fixtures::SetBlocks(blocks);
    // The position in the outer list is the teacher number, so the empty first list belongs to
    // "-". In a pair the subject comes first; {s.len, 0} is one class of LEN still without a
    // block, and giving the pair twice makes two pending classes.
    fixtures::SetTeacherClassLists({{}, t1Pending, t2Pending});
    ASSERT_EQ(model::BuildTeacherClassLists(), 1);
    ASSERT_NE(model::BuildSubjectTeacherIndex(0), nullptr);
    ASSERT_GE(model::BuildElementOccurrenceIndex(model::kGroups, model::kBlockTable), 0);
    reports::ReportGrid& g = reports::CurrentReportGrid();
    // Rows are teachers and columns are groups. A cell is found through these keys, so a group
    // that isn't among them, such as 99, has no cell.
    g.rowKeys = {static_cast<std::int16_t>(s.t1), static_cast<std::int16_t>(s.t2)};
    g.columnKeys = {static_cast<std::int16_t>(s.a), static_cast<std::int16_t>(s.b)};
    reports::AllocateProGruTables();
    reports::RecomputeAllProGruCells();
  }
  // MAT of T1 and LEN without teacher for 1A on one common day: T1 cannot take both.
  std::vector<BlockSpec> SharedDayBlock() const { return {{kOneCommonDay, {{0, s.mat, s.t1, {s.a}}, {0, s.len, 0, {s.a}}}}}; }
  // The text is "assigned-open": "1-0" is one entry the teacher already has and none left to take.
  // It reads the computed cells, so the tests call RecomputeAllProGruCells after a toggle before
  // they compare it.
  std::string Cell(int teacher, int group) const { return reports::ProGruCellText(teacher, group); }
  // The count packs two numbers: the pairs still pending in the upper 16 bits and those already
  // given in the lower 16. One pending and none given is 0x10000, and the shift leaves 1.
  int Pending(int teacher, int subject) const { return reports::CountTeacherSubjectPairs(teacher, subject) >> 16; }
};

// Two blocks offer LEN in 1A without teacher. With two classes of LEN pending T1 can take both,
// hence "0-2"; T2 has none pending and gets "0-0" in the same column.
TEST_F(TeacherGroupSubjects, OpenEntriesAreBoundedByTheSubjectsStillPending) {
  const std::vector<BlockSpec> two = {{0, {{0, s.len, 0, {s.a}}}}, {0, {{0, s.len, 0, {s.a}}}}};
  Open(two, {{s.len, 0}, {s.len, 0}});
  EXPECT_EQ(Cell(s.t1, s.a), "0-2");
  EXPECT_EQ(Cell(s.t1, s.b), "0-0");
  EXPECT_EQ(Cell(s.t2, s.a), "0-0");
  reports::ComputeProGruCell(s.t1, s.a);
  // An entry of the lists is subject, block, entry, so the two open ones are entry 1 of block 1
  // and entry 1 of block 2.
  EXPECT_EQ(reports::ProGruTables().lists[reports::kProGruOpen], (std::vector<ProGruEntry>{{s.len, 1, 1}, {s.len, 2, 1}}));

  // The same two free entries with one class pending: the smaller of 2 and 1 counts, so the cell
  // says "0-1".
  Open(two, {{s.len, 0}});
  EXPECT_EQ(Cell(s.t1, s.a), "0-1");
}

TEST_F(TeacherGroupSubjects, AnEntryWithoutGroupsCountsForTheGroupsOfTheNextEntry) {
  // LEN has an empty group list and is followed by MAT with 1A, so LEN is taken as taught to 1A
  // too. It is open to T1 there, and 1B gets nothing from it.
  Open({{0, {{0, s.len, 0, {}}, {0, s.mat, s.t2, {s.a}}}}}, {{s.len, 0}});
  EXPECT_EQ(Cell(s.t1, s.a), "0-1");
  EXPECT_EQ(Cell(s.t2, s.a), "1-0");
  EXPECT_EQ(Cell(s.t1, s.b), "0-0");
  reports::ComputeProGruCell(s.t1, s.a);
  EXPECT_EQ(reports::ProGruTables().lists[reports::kProGruOpen], (std::vector<ProGruEntry>{{s.len, 1, 1}}));
  // The lists carry no teacher or group of their own: they answer for the cell computed last. That
  // is why the cell of T2 is computed here before its assigned list is read.
  reports::ComputeProGruCell(s.t2, s.a);
  EXPECT_EQ(reports::ProGruTables().lists[reports::kProGruAssigned], (std::vector<ProGruEntry>{{s.mat, 1, 2}}));
}

TEST_F(TeacherGroupSubjects, AnEntryThatWouldRepeatTheTeacherInItsBlockIsNotOpen) {
  // T1 has LEN pending and the block has LEN free for 1A, yet the open count stays 0 because T1
  // already gives MAT in that block on the same day. The 1 is that MAT.
  Open(SharedDayBlock(), {{s.len, 0}});
  EXPECT_EQ(Cell(s.t1, s.a), "1-0");
}

TEST_F(TeacherGroupSubjects, TheViewOfWhatIsLeftShowsOnlyCellsWithMoreThanOneAndSomethingOpen) {
  // Gives T1 two different cells: 1A has MAT and nothing open (1-0), while 1B has MAT and a free
  // LEN that T1 could take (1-1).
  Open({{0, {{0, s.mat, s.t1, {s.a}}}}, {0, {{0, s.mat, s.t1, {s.b}}}}, {0, {{0, s.len, 0, {s.b}}}}}, {{s.len, 0}});
  EXPECT_EQ(Cell(s.t1, s.a), "1-0");
  EXPECT_EQ(Cell(s.t1, s.b), "1-1");
  const struct {
    int group;
    bool onlyPending;
    bool shown;
  } cases[] = {{s.a, false, true}, {s.a, true, false}, {s.b, true, true}, {s.b, false, true}};
  for (const auto& c : cases) EXPECT_EQ(reports::ProGruCellShown(s.t1, c.group, c.onlyPending), c.shown) << c.group << c.onlyPending;
  // T2 has 0-0 with 1A, and a cell with nothing in it stays blank even in the full view.
  EXPECT_FALSE(reports::ProGruCellShown(s.t2, s.a, false));
  // The last argument selects the colour table. With table 0 the 1-1 cell gets slot 8; -1 means no
  // colour, which is the answer for 4 and for a group that has no column.
  EXPECT_EQ(reports::ProGruCellColourIndex(s.t1, s.b, 0), 8);
  EXPECT_EQ(reports::ProGruCellColourIndex(s.t1, s.b, 4), -1);
  EXPECT_EQ(reports::ProGruCellColourIndex(s.t1, 99, 0), -1);
}

TEST_F(TeacherGroupSubjects, ToggleAssignsThenRemovesAndThePairReturnsToPending) {
  Open({{0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  const ProGruEntry e{s.len, 1, 1};
  // Cleared after Open, so the flags raised while the school was built can't satisfy the check
  // below. What is found there comes from the toggle.
  model::Model().modifiedFlags = 0;
  ASSERT_EQ(reports::ToggleProGruEntry(s.t1, s.a, e), 1);
  EXPECT_EQ(TeacherOf(1, 1), s.t1);
  EXPECT_NE(model::WordAt(reports::ProGruEntryAt(1, 1), 1) & model::kEntryRoomFixed, 0);  // by hand
  EXPECT_EQ(Pending(s.t1, s.len), 0);
  EXPECT_EQ(reports::CountTeacherSubjectPairs(s.t1, s.len) & 0xFFFF, 1);
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);
  reports::RecomputeAllProGruCells();
  EXPECT_EQ(Cell(s.t1, s.a), "1-0");

  // The same call with the same entry undoes the assignment: the toggle goes by whether the entry
  // already has this teacher.
  ASSERT_EQ(reports::ToggleProGruEntry(s.t1, s.a, e), 1);
  EXPECT_EQ(TeacherOf(1, 1), 0);
  // Removing the teacher leaves the four top bits of this word at zero, so no mark of the
  // assignment stays on a free entry.
  EXPECT_EQ(model::WordAt(reports::ProGruEntryAt(1, 1), 1) & 0xF000, 0);
  EXPECT_EQ(Pending(s.t1, s.len), 1);
  reports::RecomputeAllProGruCells();
  EXPECT_EQ(Cell(s.t1, s.a), "0-1");
}

TEST_F(TeacherGroupSubjects, AssigningATeacherAlreadyInTheBlockSaysSoAndChangesNothing) {
  Open(SharedDayBlock(), {{s.len, 0}});
  // Boxes shown earlier would spoil the count of exactly one below. The refused toggle returns 0,
  // leaves the entry free and keeps the class pending.
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(reports::ToggleProGruEntry(s.t1, s.a, {s.len, 1, 2}), 0);
  EXPECT_EQ(TeacherOf(1, 2), 0);
  EXPECT_EQ(Pending(s.t1, s.len), 1);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, services::LoadResString(reports::kTeacherInBlockMessage));
}

// The tip's lines: the group and its subgroups, the teacher, the subjects
// assigned and open with the teacher's pairs of each, and the background.
TEST_F(TeacherGroupSubjects, TheCellTipNamesTheSubjectsWithTheTeachersPairsAndTheBackground) {
  // The slot holds the group number plus one, so the number of 1B goes in raised by 1 and the tip
  // still names 1B as the subgroup of 1A.
  model::SubgroupSlotBytes(s.a)[0] = static_cast<std::uint8_t>(s.b + 1);
  Open({{0, {{0, s.mat, s.t1, {s.a}}}}, {0, {{0, s.len, 0, {s.a}}}}}, {{s.mat, 1}, {s.len, 0}});
  // A table must be selected for the tip to end in its "Fondo" line; with kProGruNoColourTable,
  // tried at the end of the test, that line is absent and there would be five lines here.
  services::pref::SetByte(reports::kPrefProGruColourTable, 0);
  reports::CurrentReportGrid().cursorRow = 1;  // T2's row: T1's cell is not the selected one
  const std::string text = platform::Utf8From1252(reports::ProGruCellTipText(s.a, s.t1));
  std::vector<std::string> lines;
  // Splits at the line breaks. The last piece has no break after it, so find gives npos, substr
  // takes the rest and the condition then ends the loop before the wrapped value of at is used.
  for (std::size_t at = 0, next = 0; next != std::string::npos; at = next + 1) {
    next = text.find('\n', at);
    lines.push_back(text.substr(at, next == std::string::npos ? next : next - at));
  }
  ASSERT_EQ(lines.size(), 6u) << text;
  EXPECT_EQ(lines[1], "Subgrupos: 1B");
  EXPECT_EQ(lines[3].rfind("Asignadas: MAT", 0), 0u) << lines[3];
  EXPECT_EQ(lines[3].substr(lines[3].size() - 5), "(1-0)");
  // The label takes 11 characters, the subject is padded to 11 and the pairs "(1-0)" take 5, so
  // the line has 27 in all.
  EXPECT_EQ(lines[3].size(), std::string("Asignadas: ").size() + 11 + 5);
  EXPECT_EQ(lines[4].rfind("Por asignar: LEN", 0), 0u) << lines[4];
  EXPECT_EQ(lines[4].substr(lines[4].size() - 5), "(0-1)");
  EXPECT_EQ(lines[5], "Fondo 9");  // 1 + 1 entries: slot 8

  reports::CurrentReportGrid().cursorRow = 0;
  // "Fondo 9" is 7 characters long, so cutting at size - 7 starts at the last line. Slots are
  // shown from 1: slot 0 appears as 1, and the cell's own slot 8 follows in brackets as 9. The
  // offset comes from the UTF-8 text, so it fits while both encodings have the same length.
  EXPECT_EQ(reports::ProGruCellTipText(s.a, s.t1).substr(text.size() - 7), "Fondo 1 (9)") << "the selected cell is painted with slot 0";
  services::pref::SetByte(reports::kPrefProGruColourTable, reports::kProGruNoColourTable);
  EXPECT_EQ(reports::ProGruCellTipText(s.a, s.t1).find("Fondo"), std::string::npos);
}

TEST_F(TeacherGroupSubjects, TheAbbreviationViewShowsTheSubjectsOfBothListsOnTwoLines) {
  Open({{kOneCommonDay, {{0, s.mat, s.t1, {s.a}}, {0, s.len, 0, {s.a}}}}, {0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}, {s.len, 0}});
  services::pref::SetByte(reports::kPrefProGruView, reports::kProGruAbbreviations);
  // Each subject is cut to two letters, with the assigned ones on the first line and the open ones
  // on the second. LEN is pending twice and free twice, but the entry in the block T1 already
  // teaches doesn't count, which leaves one LEN.
  EXPECT_EQ(reports::ProGruCellDisplay(s.t1, s.a), "MA\nLE") << "a block with T1 already in it is not open";
  services::pref::SetByte(reports::kPrefProGruView, 0);
  EXPECT_EQ(reports::ProGruCellDisplay(s.t1, s.a), "1-1");
}

// The passes with nothing to stop them.
reports::ProGruAutoResult RunAll(const std::vector<std::uint8_t>& chosen) {
  // The flags go by teacher number, so {0, 1, 0} leaves T1 alone to be assigned. The function is
  // asked between passes with the number of the pass about to start, and true would end the run
  // there.
  return reports::RunProGruAutoPasses(chosen, [](int) { return false; });
}

TEST_F(TeacherGroupSubjects, AutomaticPassesAssignOnlyCellsWithMoreThanOneAndSomethingOpen) {
  // T1: 1-1 with 1A (qualifies), 0-1 with 1B (does not); T2 has nothing pending.
  Open({{0, {{0, s.len, s.t1, {s.a}}}}, {0, {{0, s.mat, 0, {s.a}}}}, {0, {{0, s.mat, 0, {s.b}}}}},
       {{s.mat, 0}, {s.mat, 0}});
  // A fixed seed makes the random draws of the passes the same in each run.
  services::SeedRandomWith(7);
  const reports::ProGruAutoResult none = RunAll({0, 0, 1});
  // T2 has no class pending, so the first pass finds nothing to give and is also the last.
  EXPECT_EQ(none.passes, 1);
  EXPECT_EQ(none.assigned, 0);

  const reports::ProGruAutoResult r = RunAll({0, 1, 1});
  EXPECT_EQ(r.assigned, 1);
  // Pass 1 gives MAT in 1A to T1 and pass 2 finds no cell left that qualifies. A run that isn't
  // stopped therefore counts one pass more than those that assign.
  EXPECT_EQ(r.passes, 2);
  EXPECT_EQ(TeacherOf(2, 1), s.t1);
  EXPECT_EQ(model::WordAt(reports::ProGruEntryAt(2, 1), 2) & 0x1000, 0x1000);  // automatic
  // One class of MAT is still pending and block 3 is free, but with 1B the cell is 0-1, a single
  // entry in total, and the passes leave it alone.
  EXPECT_EQ(TeacherOf(3, 1), 0);
  EXPECT_EQ(Cell(s.t1, s.a), "2-0");
}

TEST_F(TeacherGroupSubjects, ASubjectPendingOnceGoesToTheFirstOpenEntryOnly) {
  // Blocks 2 and 3 both offer LEN in 1A, while T1 has one class of it pending. The cell is 1-1;
  // block 2 takes the class and block 3 stays free.
  Open({{0, {{0, s.mat, s.t1, {s.a}}}}, {0, {{0, s.len, 0, {s.a}}}}, {0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  const reports::ProGruAutoResult r = RunAll({0, 1, 0});
  EXPECT_EQ(r.assigned, 1);
  EXPECT_EQ(TeacherOf(2, 1), s.t1);
  EXPECT_EQ(TeacherOf(3, 1), 0);
  EXPECT_EQ(Pending(s.t1, s.len), 0);
}

TEST_F(TeacherGroupSubjects, TiedCellsAreDrawnAtRandomAndTheOtherFollowsInALaterPass) {
  // T1 teaches MAT in 1A and 1B and has LEN pending for each.
  const std::vector<BlockSpec> blocks = {{0, {{0, s.mat, s.t1, {s.a}}}}, {0, {{0, s.mat, s.t1, {s.b}}}},
                                         {0, {{0, s.len, 0, {s.a}}}}, {0, {{0, s.len, 0, {s.b}}}}};
  std::vector<int> firstTaken;
  // Both cells are 1-1, so which goes first depends on the draw. Over six seeds each must come
  // first at least once; for an even draw the chance of six equal results is 2 in 64, and as the
  // seeds are fixed the outcome doesn't vary between runs.
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    // The blocks are laid out again for each seed, since the run before has filled both free
    // entries.
    Open(blocks, {{s.len, 0}, {s.len, 0}});
    services::SeedRandomWith(seed);
    int first = 0;
    const reports::ProGruAutoResult r = reports::RunProGruAutoPasses({0, 1, 0}, [&](int pass) {
      // When pass 2 is about to start just one of the two entries has its teacher, so if it isn't
      // block 3 it was block 4. After the run both are filled and the order can no longer be seen.
      if (pass == 2) first = TeacherOf(3, 1) != 0 ? 3 : 4;
      return false;
    });
    EXPECT_EQ(r.passes, 3);
    EXPECT_EQ(TeacherOf(3, 1), s.t1);
    EXPECT_EQ(TeacherOf(4, 1), s.t1);
    firstTaken.push_back(first);
  }
  EXPECT_NE(std::count(firstTaken.begin(), firstTaken.end(), 3), 0);
  EXPECT_NE(std::count(firstTaken.begin(), firstTaken.end(), 4), 0);
}

TEST_F(TeacherGroupSubjects, AStopBetweenPassesKeepsWhatWasAssigned) {
  const std::vector<BlockSpec> blocks = {{0, {{0, s.mat, s.t1, {s.a}}}}, {0, {{0, s.mat, s.t1, {s.b}}}},
                                         {0, {{0, s.len, 0, {s.a}}}}, {0, {{0, s.len, 0, {s.b}}}}};
  Open(blocks, {{s.len, 0}, {s.len, 0}});
  // True for pass 2 stops the run after the first pass, and what that pass gave is kept.
  const reports::ProGruAutoResult r = reports::RunProGruAutoPasses({0, 1, 0}, [](int pass) { return pass == 2; });
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.assigned, 1);
  EXPECT_EQ(r.passes, 1);
  // Adds the two comparisons as 0 or 1. The random draw isn't seeded here, so the test asks that
  // exactly one block was filled and not which.
  EXPECT_EQ((TeacherOf(3, 1) != 0) + (TeacherOf(4, 1) != 0), 1);
}

// Through the real window: the groups chosen, the keys, the commands of
// the menu and the cell's dialog.
class TeacherGroupSubjectsWindow : public StartedShellTest {
 protected:
  GroupSchool s;

  void SetUp() override {
    StartedShellTest::SetUp();
    s = NewGroupSchool();
  }
  void TearDown() override {
    // The window is closed while the shell still stands; the check covers a test that failed
    // before opening it. Scripts that no dialog used are then dropped, so they can't answer a
    // dialog of the next test.
    if (Work() != platform::kNoWindow) platform::SendMsg(Work(), reports::ReportCloseMessage());
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // The window over every group.
  void Open(const std::vector<BlockSpec>& blocks, const Pairs& t1Pending) {
    fixtures::SetBlocks(blocks);
    fixtures::SetTeacherClassLists({{}, t1Pending});
    // The script has to be in place before the window is opened, because the choice of groups is
    // asked on the way. The second click adds row 1 to row 0, so both 1A and 1B become columns,
    // and button 1 accepts.
    platform::driver::OnDialog("HazSelImpresion", [](platform::driver::DialogDriver& d) {
      d.ClickRow(200, 0);
      d.ClickRow(200, 1, true);
      d.Click(1);
    });
    ASSERT_NE(reports::OpenTeacherGroupSubjectsWindow(), platform::kNoWindow);
    Repaint();
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  static platform::WindowHandle Pane() { return platform::ChildById(Work(), reports::kGridPaneId); }
  static void Repaint() {
    platform::RepaintNow(Work());
    platform::RepaintNow(Pane());
  }
  // Sends a menu command as the user would, lets the messages it posted be handled and repaints,
  // so that checks made afterwards see the window settled.
  static void Command(int id) {
    platform::SendMsg(Work(), platform::CommandMessage(id));
    platform::DispatchPending();
    Repaint();
  }
  static bool Greyed(int id) {
    return (platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(id)) & platform::menuflag::kGrey) != 0;
  }
  static bool Checked(int id) {
    return (platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(id)) & platform::menuflag::kChecked) != 0;
  }
};

// "Asignar más de 1 asignatura profesor..." runs the blocks' check before
// the teachers are chosen (its questions on subjects that cannot fit or may
// be wrongly given and on teachers not fixed); a stop there ends the
// command, a go on leads to the choice of teachers.
TEST_F(TeacherGroupSubjectsWindow, TheAutomaticAssignmentRunsTheBlocksCheckFirstAndAStopEndsIt) {
  Open({{0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  ui::BlockRequests& requests = ui::BlockWindows();
  ASSERT_TRUE(requests.checkAssignments) << "the blocks register their check at start-up";
  // The check belongs to the running program and not to this test. The copy is taken before the
  // loop replaces it, and the destructor puts it back on any way out, a failed ASSERT included.
  struct Restore {
    ui::BlockRequests& requests;
    std::function<int(platform::WindowHandle)> check;
    ~Restore() { requests.checkAssignments = check; }
  } restore{requests, requests.checkAssignments};
  // With 1 the check reports a stop and the dialog of teachers must not appear; with 0 it must,
  // and the script leaves it with button 2. The check has to run once in both rounds.
  for (const int stopped : {1, 0}) {
    int checks = 0;
    bool teachersChosen = false;
    requests.checkAssignments = [&checks, stopped](platform::WindowHandle) {
      ++checks;
      return stopped;
    };
    platform::driver::OnDialog("HazSelImpresion", [&teachersChosen](platform::driver::DialogDriver& d) {
      teachersChosen = true;
      d.Click(2);
    });
    Command(1592);
    EXPECT_EQ(checks, 1) << stopped;
    EXPECT_EQ(teachersChosen, stopped == 0) << stopped;
    // In the round that stops nobody used the script, and it would otherwise still be waiting in
    // the next one.
    platform::driver::ClearDialogScripts();
  }
}

TEST_F(TeacherGroupSubjectsWindow, DoubleClickAssignsAndAgainRemovesTheTeacher) {
  Open({{0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  EXPECT_EQ(reports::ProGruCellText(s.t1, s.a), "0-1");
  std::vector<int> teachers;
  std::vector<std::string> rows;
  int shownBlock = 0;
  int markedCell = 0;
  platform::driver::OnDialog("AsignaturasProGru", [&](platform::driver::DialogDriver& d) {
    // The grid and the rows are copied while the dialog is open, before the first double click
    // changes the entry they show.
    rows = d.Rows(200);
    shownBlock = ui::RecordGrid().recordShown;
    markedCell = ui::RecordGrid().selectedCell;
    d.DoubleClickRow(200, 0);
    teachers.push_back(TeacherOf(1, 1));
    // The entry is still at row 0 after it has been assigned, so the same double click reaches it
    // again and takes the teacher off.
    d.DoubleClickRow(200, 0);
    teachers.push_back(TeacherOf(1, 1));
    d.Click(1);
  });
  PressWorkWindowKey(platform::key::kEnter);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find(": LEN"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[0].substr(rows[0].size() - 14), " - 10000 (0-1)") << "the weekly format and the teacher's pairs";
  EXPECT_EQ(shownBlock, 1);
  EXPECT_EQ(markedCell, 1) << "the entry's subject, after the block's header";
  EXPECT_EQ(teachers, (std::vector<int>{s.t1, 0}));
  EXPECT_EQ(reports::CountTeacherSubjectPairs(s.t1, s.len) >> 16, 1);
  EXPECT_EQ(reports::ProGruCellText(s.t1, s.a), "0-1");
}

// F1 in the window opens the page of its command; in the cell's dialog F1
// and "Ayuda" open the dialog's own page, and back in the window F1 opens
// the window's again.
TEST_F(TeacherGroupSubjectsWindow, HelpOpensThePageOfTheWindowAndOfItsDialog) {
  const std::filesystem::path help = test_paths::HelpFolder();
  // The pages are looked up beside the start page, each named by its topic number, so pointing the
  // shell at the start page of the test folder is enough.
  services::ShellState().helpFilePath = (help / services::kHelpStartPage).string();
  Open({{0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  platform::driver::ClearBrowserRequests();
  PressWorkWindowKey(platform::key::kF1);
  platform::driver::OnDialog("AsignaturasProGru", [](platform::driver::DialogDriver& d) {
    d.PressKey(platform::key::kF1);
    platform::DispatchPending();  // the main window answers F1 while the dialog is open
    d.Click(services::kHelpCommand);
    d.PressKey(platform::key::kEscape);
  });
  PressWorkWindowKey(platform::key::kEnter);
  PressWorkWindowKey(platform::key::kF1);
  const auto page = [&help](int topic) { return (help / (std::to_string(topic) + ".html")).string(); };
  const std::string window = page(reports::kTeacherGroupSubjectsCommand);
  const std::string dialog = page(31113);
  // The order shows who answered: F1 in the window, F1 in the dialog, "Ayuda" in the dialog, and
  // F1 in the window once the dialog has closed.
  EXPECT_EQ(platform::driver::BrowserRequests(), (std::vector<std::string>{window, dialog, dialog, window}));
  EXPECT_TRUE(std::filesystem::exists(window));
  EXPECT_TRUE(std::filesystem::exists(dialog));
  platform::driver::ClearBrowserRequests();
}

TEST_F(TeacherGroupSubjectsWindow, TheCellSizeStopsAtItsBoundsAndGreysItsItemThere) {
  Open({{0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  const int cw = reports::CrossCharWidth();
  const int lh = reports::CrossLineHeight();
  const struct {
    int command;
    int bound;
    bool width;
  } cases[] = {{1532, 15 * cw, true}, {1533, 3 * cw, true}, {1534, 2 * lh + 1, false}, {1535, lh, false}};
  for (const auto& c : cases) {
    // Presses more often than the range is wide: from 3 to 15 characters there are 12 * cw pixels,
    // so 16 * cw steps of a pixel or more reach the bound and go on trying beyond it. Each case
    // starts from where the one before stopped.
    for (int i = 0; i < 16 * cw; ++i) Command(c.command);
    const reports::ReportGrid& g = reports::CurrentReportGrid();
    EXPECT_EQ(c.width ? g.cellWidth : g.cellHeight, c.bound) << c.command;
    EXPECT_TRUE(Greyed(c.command)) << c.command;
  }
  EXPECT_NE(model::Model().modifiedFlags, 0) << "the environment changed";
}

TEST_F(TeacherGroupSubjectsWindow, TheViewsToggleTheirChecksAndTheAbbreviationsMakeCellsTwoLinesHigh) {
  // The view is a stored preference, so it is set before the window opens to start with neither
  // item checked.
  services::pref::SetByte(reports::kPrefProGruView, 0);
  Open({{0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  Command(1594);
  EXPECT_TRUE(Checked(1594));
  EXPECT_FALSE(Checked(1593));
  EXPECT_EQ(reports::CurrentReportGrid().cellHeight, 2 * reports::CrossLineHeight() + 1);
  // Nothing is assigned in this 0-1 cell, so the first line is empty and the open LEN stays on the
  // second.
  EXPECT_EQ(reports::ProGruCellDisplay(s.t1, s.a), "\nLE");
  Command(1593);
  EXPECT_TRUE(Checked(1593));
  // The two views are independent: had 1593 switched the abbreviations off, this command would
  // switch them on and the item would end up checked.
  Command(1594);
  EXPECT_FALSE(Checked(1594));
}

TEST_F(TeacherGroupSubjectsWindow, TypingALetterSelectsTheNextTeacherWhoseAbbreviationBeginsWithIt) {
  Open({{0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  platform::Message c;
  c.id = platform::Msg::Char;
  // A small letter finds abbreviations in capitals. The search starts after the selected row: from
  // T1 it goes to T2, and the second time it wraps round to T1.
  c.character = 't';
  platform::SendMsg(Work(), c);
  EXPECT_EQ(reports::GridCursorRowKey(), s.t2);
  EXPECT_EQ(platform::WindowTitle(platform::ChildById(Work(), 100)), "2");
  platform::SendMsg(Work(), c);
  EXPECT_EQ(reports::GridCursorRowKey(), s.t1);
}

TEST_F(TeacherGroupSubjectsWindow, TheNameSearchesSelectTheTeachersRowAndTheGroupsColumn) {
  Open({{0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  auto answer = [](const std::string& text) {
    // The last search text is shared by the program, so it is emptied before each search, and
    // again at the end of the test.
    services::CurrentSearchText().clear();
    // The text is captured by value because the script runs later, when the key is pressed and
    // answer has already returned.
    platform::driver::OnDialog("BuscarCad", [text](platform::driver::DialogDriver& d) {
      d.SetText(101, "");
      d.Type(101, text);
      if (d.Checked(201)) d.Click(201);  // downward
      d.Click(1);
    });
  };
  answer("Dos");
  PressWorkWindowKey(platform::key::kF2);
  EXPECT_EQ(reports::GridCursorRowKey(), s.t2);
  answer("1B");
  PressWorkWindowKey(platform::key::kF2, platform::mod::kControl);
  EXPECT_EQ(reports::GridCursorColumnKey(), s.b);
  EXPECT_EQ(reports::GridCursorRowKey(), s.t2) << "the row stays";
  services::CurrentSearchText().clear();
}

TEST_F(TeacherGroupSubjectsWindow, InsertShowsTheTipOfTheSelectedCell) {
  Open({{0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  // A tip left over from before would pass the check below, so it is hidden first and the text
  // found must come from the key.
  ui::HideHoverTip();
  PressWorkWindowKey(platform::key::kInsert);
  EXPECT_NE(ui::HoverTipShown().find("Por asignar: LEN"), std::string::npos) << ui::HoverTipShown();
  ui::HideHoverTip();
}

TEST_F(TeacherGroupSubjectsWindow, PrintingPutsTheTeachersTheGroupHeadersAndTheShownCellsOnThePage) {
  Open({{0, {{0, s.len, 0, {s.a}}}}}, {{s.len, 0}});
  const std::string pdf = ::testing::TempDir() + "vako_profesor_grupo.pdf";
  platform::driver::InstallTestPrinter(pdf);
  // With the PDF output off, the pages go to the test printer, which records the texts drawn on
  // them.
  services::PrintEngine().toPdf = false;
  services::SetCentreName("CEIP Prueba");
  // The answers are used in the order the print asks for them: the printer first, then the font
  // size.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(8)});
  std::string title;
  platform::driver::OnDialog("TituloImpresion", [&](platform::driver::DialogDriver& d) {
    title = d.Text(101);
    d.Click(1);
  });
  // Pages from earlier prints may still be recorded, so the new one is found by its position after
  // these.
  const std::size_t before = platform::driver::PrintedPages().size();
  PressWorkWindowKey(platform::key::kF7, platform::mod::kShift);
  EXPECT_EQ(title, "Asignaturas profesor-grupo");
  ASSERT_EQ(platform::driver::PrintedPages().size(), before + 1);
  std::vector<std::string> texts;
  for (const auto& t : platform::driver::PrintedPages()[before].texts) texts.push_back(t.text);
  auto count = [&](const std::string& text) { return std::count(texts.begin(), texts.end(), text); };
  // Compares whole texts. The other cells are 0-0 and print nothing, so a single "0-1" also shows
  // that the free entry wasn't offered to T2 or under 1B.
  EXPECT_EQ(count("0-1"), 1) << "only T1 with 1A shows anything";
  EXPECT_EQ(count("B"), 1) << "the header of 1B, one character a line";
  // Matches by the beginning, since the text of the row may go on after the abbreviation.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("T2", 0) == 0; }), 1);
  platform::driver::RemoveTestPrinter();
}

}  // namespace
}  // namespace apptest
