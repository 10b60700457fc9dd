// The meeting finder as the user meets it: the groups chosen, the rows and
// their candidates, choices by hand, the order of the rows, the larger
// layout, a chain of units put in the meeting cell, and "Cancelar" giving
// the changes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "meeting_school.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "services/shell_state.h"
#include "tutorships/meeting_rows.h"
#include "tutorships/meeting_state.h"
#include "tutorships/tutorships.h"
#include "ui/element_list.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using meetingtest::Placed;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
namespace tut = tutorships;

// The list of rows has this id in the finder, in its larger layout and in the dialog that picks
// the rows for a search.
constexpr int kRows = 200;
constexpr int kPutOrTake = 161;
constexpr int kOrder = 109;
// A click on it ends "ProfEtcp" and the finder goes on in "ProfEtcp1", so a script that presses it
// makes it its last step.
constexpr int kLayout = 11000;
constexpr int kAllGroups = 150;  // "Todos" of the group selection
constexpr int kLargeLayoutByte = 399;

// A test scripts the dialogs first and then calls Run, since the finder only returns once its
// dialogs are closed; the checks on the finder's state therefore stand inside the scripts.
class MeetingFinderDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    school = meetingtest::NewMeetingSchool();
    model::AllocateUndoBuffers();
    // With this byte at zero the finder opens as "ProfEtcp"; a choice of the larger layout kept
    // from an earlier test would open the other dialog and leave the scripts unused.
    services::ShellState().preferences[kLargeLayoutByte] = 0;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
    // Unit 1 is the meeting of T1, T2 and T3. 1A: a class of T1 (a meeting
    // teacher), of T4 and of T5; 1B: T6 and T4; 2A: a chain of three
    // classes of T7 (units 7, 8, 9) and a class of T8.
    const auto& g = school.groups;
    const auto& t = school.teachers;
    const int m = school.maths;
    // The link is the number of the next unit of the chain, or -1 for a unit that stands alone.
    auto cls = [&](int teacher, int group, int link = -1) {
      return UnitSpec(model::kNotPlaced, {EntryWords{0, m, teacher, {group}}}, 0, link);
    };
    // The place in the list gives the unit's number, from 1: the classes are units 2 to 10. The
    // chain is a ring, 7 to 8, 8 to 9 and 9 back to 7, so a unit put in before them would need the
    // links renumbered.
    units = {UnitSpec(model::kNotPlaced, {EntryWords{0, school.meeting, t[0], {}}, EntryWords{0, school.meeting, t[1], {}},
                                          EntryWords{0, school.meeting, t[2], {}}}),
             cls(t[0], g[0]), cls(t[3], g[0]), cls(t[4], g[0]), cls(t[5], g[1]), cls(t[3], g[1]),
             cls(t[6], g[2], 8), cls(t[6], g[2], 9), cls(t[6], g[2], 7), cls(t[7], g[2])};
  }
  void TearDown() override {
    // Scripts refer to the locals of their test, so none may stay behind for the next one.
    platform::driver::ClearDialogScripts();
    model::FreeUndoBuffers();
  }

  // Writes the units, chooses every offered group and runs the finder for
  // the meeting at the cell.
  int Run() {
    // The units reach the model only here, so a test may still change the list before it calls
    // Run.
    fixtures::SetUnits(units);
    OnDialog("HazSelImpresion", [](DialogDriver& d) {
      d.Click(kAllGroups);
      d.Click(1);
    });
    return tut::RunMeetingFinder(platform::kNoWindow, tut::kMeetingUnits, meetingtest::kMeetingCell, 1);
  }
  // The row has to be looked up again after "Ordenar", which moves the groups. A group without a
  // row gives the row count, which is no valid row.
  int RowOf(int group) const {
    const auto& rows = tut::MeetingFinder().rowGroup;
    return static_cast<int>(std::find(rows.begin(), rows.end(), group) - rows.begin());
  }
  // A click on the candidate column (1: the first shown) of the row.
  static void ClickColumn(DialogDriver& d, int row, int column, bool twice = false) {
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), kRows);
    const platform::Rect rect = platform::ListItemRect(list, row);
    // Columns are 14 characters wide and the click lands two characters inside: column 1 is hit at
    // 16 character widths, column 2 at 30. The height is the middle of the row.
    const platform::Point at{(14 * column + 2) * ui::ElementLists().charWidth, (rect.top + rect.bottom) / 2};
    platform::driver::Click(list, at);
    if (twice) platform::driver::DoubleClick(list, at);
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // Copies the entries and then the relations of all units, so that two moments can be compared
  // byte by byte; a pointer would only show the present state.
  std::vector<std::uint8_t> UnitTable() const {
    const int count = model::UnitCount();
    const auto& entries = model::OffsetTables().unitEntries;
    const auto& relations = model::OffsetTables().unitRelations;
    const std::uint8_t* first = model::UnitEntryListAt(1);
    // The offset after the last unit marks the end of its entries: with ten units the bytes run
    // from offset 1 to offset 11.
    std::vector<std::uint8_t> bytes(first, first + entries[count + 1] - entries[1]);
    const std::uint8_t* relation = model::UnitRelationRecordAt(1);
    bytes.insert(bytes.end(), relation, relation + relations[count + 1] - relations[1]);
    return bytes;
  }

  meetingtest::MeetingSchool school;
  std::vector<UnitSpec> units;
};

// The blocks window's Shift+F12: the finder for a block and no cell first
// asks for the groups, never offering the block's own.
TEST_F(MeetingFinderDialogTest, AFinderForABlockAsksForTheGroupsButTheBlocksOwn) {
  fixtures::SetUnits(units);
  const auto& g = school.groups;
  fixtures::SetBlocks({{0, {EntryWords{0, school.maths, school.teachers[0], {g[0]}}}},
                       {0, {EntryWords{0, school.maths, school.teachers[1], {g[1]}}}}});
  std::string title;
  // A copy taken while the dialog is open, because the checks come after the finder has returned.
  tut::MeetingFinderState finder;
  std::vector<int> offered;
  OnDialog("HazSelImpresion", [&](DialogDriver& d) {
    title = d.Caption();
    finder = tut::MeetingFinder();
    // Bit 0 of a group's mark tells whether the selection offers it.
    for (const int group : g) offered.push_back(model::ElementMarkArray()[group] & 1);
    d.Click(2);
  });
  tut::RunMeetingFinderForBlock(platform::kNoWindow, 2);
  EXPECT_EQ(title, "Elija grupos");
  EXPECT_EQ(finder.listKind, tut::kMeetingBlocks);
  EXPECT_EQ(finder.item, 2);
  EXPECT_EQ(finder.cell, tut::kNoMeetingCell);
  // Block 2 holds 1B alone, hence the single 0; 1A belongs to block 1 and is still offered.
  EXPECT_EQ(offered, (std::vector<int>{1, 0, 1, 1}));
}

// Without a cell a block's finder hides what needs the cell and the
// teacher-mark boxes; the subject and room boxes stay.
TEST_F(MeetingFinderDialogTest, ABlocksFinderWithoutACellHidesTheCellControls) {
  fixtures::SetUnits(units);
  const auto& g = school.groups;
  fixtures::SetBlocks({{0, {EntryWords{0, school.maths, school.teachers[0], {g[0]}}}},
                       {0, {EntryWords{0, school.maths, school.teachers[1], {g[1]}}}}});
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    d.Click(kAllGroups);
    d.Click(1);
  });
  OnDialog("ProfEtcp", [](DialogDriver& d) {
    // Among these, 161 puts the unit in the cell or takes it out and 131 looks for teachers to
    // leave out; the search, 130, has to remain.
    for (int id : {161, 163, 131, 150, 151, 152, 153, 154, 155, 156}) EXPECT_FALSE(d.Shown(id)) << id;
    for (int id : {165, 166, 160, 130}) EXPECT_TRUE(d.Shown(id)) << id;
    d.Click(2);
  });
  tut::RunMeetingFinderForBlock(platform::kNoWindow, 2);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(MeetingFinderDialogTest, RowsKeepTheirChoicesThroughOrderAndLayout) {
  bool shown = false;
  OnDialog("ProfEtcp", [&](DialogDriver& d) {
    // A script whose dialog never opens checks nothing, so the flag proves that this one ran.
    shown = true;
    EXPECT_EQ(d.Caption(), "Profesores compatibles con reunión en cada grupo");
    const auto& s = tut::MeetingFinder();
    ASSERT_EQ(s.rowGroup, (std::vector<std::int16_t>{static_cast<std::int16_t>(school.groups[0]),
                                                     static_cast<std::int16_t>(school.groups[1]),
                                                     static_cast<std::int16_t>(school.groups[2]),
                                                     static_cast<std::int16_t>(school.groups[3])}));
    EXPECT_EQ(meetingtest::ListOf(school.groups[0]), (std::vector<int>{3, 4})) << "the meeting teacher's class left out";
    // 1A takes T4's class (unit 3); 1B then shows no choice of T4.
    ClickColumn(d, 0, 1, true);
    EXPECT_EQ(tut::ChosenCandidate(0), 3);
    // The second candidate of 1B is unit 6, also a class of T4: the later choice stands and the
    // one of 1A is cleared.
    ClickColumn(d, 1, 2, true);
    EXPECT_EQ(tut::ChosenCandidate(1), 6);
    EXPECT_EQ(tut::ChosenCandidate(0), 0) << "T4 cannot stay with both groups";
    ClickColumn(d, 0, 2, true);
    // The chain of 2A counts as one candidate, shown as unit 7 in column 1, so column 2 is unit
    // 10.
    ClickColumn(d, 2, 2, true);
    const std::vector<int> chosen = {tut::ChosenCandidate(0), tut::ChosenCandidate(1), tut::ChosenCandidate(2)};
    EXPECT_EQ(chosen, (std::vector<int>{4, 6, 10}));
    // "Ordenar" twice: the rows come back in the groups' order with their choices.
    d.Click(kOrder);
    EXPECT_EQ(s.rowGroup[0], school.groups[3]) << "the group without candidates first";
    EXPECT_EQ(tut::ChosenCandidate(RowOf(school.groups[2])), 10);
    d.Click(kOrder);
    EXPECT_EQ(s.rowGroup[0], school.groups[0]);
    EXPECT_EQ((std::vector<int>{tut::ChosenCandidate(0), tut::ChosenCandidate(1), tut::ChosenCandidate(2)}), chosen);
    // A double click on the chosen candidate only takes the choice away.
    ClickColumn(d, 2, 2, true);
    EXPECT_EQ(tut::ChosenCandidate(2), 0);
    d.Click(kLayout);
  });
  OnDialog("ProfEtcp1", [&](DialogDriver& d) {
    EXPECT_EQ(tut::ChosenCandidate(0), 4);
    EXPECT_EQ(tut::ChosenCandidate(1), 6);
    EXPECT_EQ(d.Rows(kRows).size(), 4u);
    d.Click(2);
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(BoxTexts().empty());
  // The larger layout is remembered in bit 1 after the finder closes.
  EXPECT_NE(services::ShellState().preferences[kLargeLayoutByte] & 0x02, 0);
}

TEST_F(MeetingFinderDialogTest, ChainPutInTheCellIsFixedAndCancelGivesItBack) {
  // The comma writes the units before the table is read. Run writes the same units again, so the
  // copy still holds as the state to return to.
  const std::vector<std::uint8_t> before = (fixtures::SetUnits(units), UnitTable());
  std::vector<int> placements;
  std::string letters;
  OnDialog("ProfEtcp", [&](DialogDriver& d) {
    const int row = RowOf(school.groups[2]);
    ClickColumn(d, row, 1, true);
    ASSERT_EQ(tut::ChosenCandidate(row), 7);
    EXPECT_TRUE(d.Enabled(kPutOrTake));
    // The answer must be waiting before the click, which does not return until the box is
    // answered.
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    d.Click(kPutOrTake);
    // The ring is read from unit 8, so the chosen unit 7 comes last: it takes the meeting cell,
    // and 8 and 9 the two periods before it.
    for (int u : {8, 9, 7}) {
      placements.push_back(model::GetUnitPlacementWord(u));
      letters += model::GetUnitCodeLetter(u);
    }
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    d.Click(2);
  });
  EXPECT_EQ(Run(), 0);
  // Days and periods count from 0 here and from 1 on screen: Placed(1, 2) is the "2-3" of the
  // question.
  EXPECT_EQ(placements, (std::vector<int>{Placed(1, 0), Placed(1, 1), Placed(1, 2)}));
  EXPECT_EQ(letters, "fff");
  const std::vector<std::string> texts = BoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  // Only the start of the question is compared; the lines after it are left open.
  EXPECT_EQ(texts[0].rfind("¿Poner la unidad del cursor (se fijará con f) en el día-hora 2-3?\n", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1], "¿Abandonar los cambios?");
  EXPECT_EQ(UnitTable(), before);
}

TEST_F(MeetingFinderDialogTest, ChainThatDoesNotFitTheDayIsLeftUnplaced) {
  std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(school.groups[2]));
  // Only the third period of the day stays free for 2A. Three periods in a row around it, 0 to 2,
  // 1 to 3 or 2 to 4, each meet a blocked one.
  for (int p : {0, 1, 3, 4, 5}) model::SetGridMark(grid, 1, p, model::kMarkNo);
  OnDialog("ProfEtcp", [&](DialogDriver& d) {
    const int row = RowOf(school.groups[2]);
    ClickColumn(d, row, 1, true);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    d.Click(kPutOrTake);
    // The dialog is accepted, not cancelled, so the units are unplaced because the chain failed
    // and not because changes were given up.
    d.Click(110);
  });
  EXPECT_EQ(Run(), 0);
  for (int u : {7, 8, 9}) EXPECT_EQ(model::GetUnitPlacementWord(u), model::kNotPlaced) << "unit " << u;
  const std::vector<std::string> texts = BoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "No puede colocarse la unidad seguida");
}

TEST_F(MeetingFinderDialogTest, SearchCoversTheRowsChosenAndSaysWhenItCannot) {
  constexpr int kSearch = 130;
  std::vector<int> teachers;
  OnDialog("ProfEtcp", [&](DialogDriver& d) {
    // Scripted from inside the finder's script, since each search opens this dialog anew and the
    // two searches answer it differently.
    OnDialog("ElijaGruposEtcp", [](DialogDriver& rows) {
      EXPECT_EQ(rows.SelectedRows(kRows), (std::vector<int>{0, 1, 2, 3}));
      rows.ClickRow(kRows, 3);  // 2B has no class to stay with it
      rows.Click(1);
    });
    d.Click(kSearch);
    const auto& s = tut::MeetingFinder();
    for (int r = 0; r < s.rowCount; ++r) {
      const int unit = tut::ChosenCandidate(r);
      // A row without a choice gives 0, as 2B does here, and adds no teacher.
      if (unit != 0) teachers.push_back(model::EntryTeacher(model::EntriesOfUnitOrBlock(unit, 6)));
    }
    // This time 2B stays selected; it has no candidate, so the search ends with one row it cannot
    // place.
    OnDialog("ElijaGruposEtcp", [](DialogDriver& rows) { rows.Click(1); });
    d.Click(kSearch);
    d.Click(2);
  });
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(teachers.size(), 3u);
  std::sort(teachers.begin(), teachers.end());
  // T4 is a candidate of both 1A and 1B, so a search that ignored the clash could choose units 3
  // and 6 together. After sorting, equal teachers would be neighbours and unique would stop short
  // of the end.
  EXPECT_EQ(std::unique(teachers.begin(), teachers.end()), teachers.end()) << "no teacher stays with two groups";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Terminado correctamente", "Imposible colocar los primeros: 1"}));
}

}  // namespace
