// Separating the classes a teacher gives to a group: the units made
// incompatible with R marks, or given a new separated group "GSP n".
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/lists/teacher_group_pairs.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/group_separation_dialog.h"
#include "units/dialogs/separated_groups.h"
#include "units/links/r_mark_questions.h"
#include "units/links/unit_words.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdSeparateClasses = 2769;

class GroupSeparationTest : public UnitsWindowUndoTest {
 protected:
  // The base set-up has to run first, since the school is built on the state it prepares.
  void SetUp() override {
    UnitsWindowUndoTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  // n units of MAT by ANA for 1A, unrelated.
  void SetMathUnits(int n) {
    std::vector<UnitSpec> units;
    // The units share their group and teacher but have no links between them, so all n count as
    // independent.
    for (int i = 0; i < n; ++i) units.emplace_back(model::kNotPlaced, std::vector<EntryWords>{EntryWords{s_.room, s_.mat, s_.ana, {s_.g1}}});
    fixtures::SetUnits(units);
  }
  // One flag byte per unit, indexed by unit number. Units are numbered from 1, hence the extra
  // byte for index 0.
  static std::vector<std::uint8_t> AllUnits() { return std::vector<std::uint8_t>(static_cast<std::size_t>(model::UnitCount() + 1), 1); }
  // The group goes in the low 16 bits and the teacher above them: group 2 with teacher 3 gives 3 x
  // 65536 + 2 = 196610.
  static int GroupPair(int group, int teacher) { return group | (teacher << 16); }
  SevenElements s_{};
};

TEST_F(GroupSeparationTest, TheButtonsFollowTheSelectedAndIndependentUnits) {
  struct Case {
    int units;
    int param;          // -1: nothing selected at the start
    int clickedRow;     // -1: none
    bool addGroup;
    bool incompatible;
  };
  // The week has 5 days. With 6 independent units only the new group is offered, because they
  // cannot all fall on different days; with 5 both ways are open. A single selected line leaves
  // both buttons disabled.
  const Case cases[] = {
      {3, -1, 1, false, false},  // one line selected
      {6, 0, -1, true, false},   // days + 1 independent units
      {5, 0, -1, true, true},    // as many as the days
  };
  for (const Case& c : cases) {
    SetMathUnits(c.units);
    // Both start at true, the opposite of what the first case expects, so that case fails if the
    // dialog script does not run.
    bool addGroup = true;
    bool incompatible = true;
    bool next = false;
    OnDialog("ELIJASEPSELUNI", [&](DialogDriver& d) {
      if (c.clickedRow >= 0) {
        d.ClickRow(200, c.clickedRow);  // the caret only
        // Space selects the row under the caret; the click alone would leave the selection empty.
        d.PressKey(platform::key::kSpace);
      }
      addGroup = d.Enabled(402);
      incompatible = d.Enabled(400);
      next = d.Enabled(110);
      d.Click(2);
    });
    // A pair given at the start also enables button 110, which stays disabled when the dialog
    // opens with -1.
    const int param = c.param < 0 ? -1 : GroupPair(s_.g1, s_.ana);
    EXPECT_EQ(units::OpenElijaSepSelUni(main_, param, AllUnits()), -1);
    EXPECT_EQ(addGroup, c.addGroup) << c.units;
    EXPECT_EQ(incompatible, c.incompatible) << c.units;
    EXPECT_EQ(next, c.param >= 0) << c.units;
  }
}

TEST_F(GroupSeparationTest, TheSelectedUnitsBecomeIncompatibleWithRMarks) {
  SetMathUnits(3);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  // The -1 is a placeholder: the list can only be empty afterwards if the script has read the
  // selection.
  std::vector<int> selectedAfter{-1};
  OnDialog("ELIJASEPSELUNI", [&](DialogDriver& d) {
    // Button 400 asks the question, which takes the scripted Yes, and then clears the selection.
    // Leaving by 110 makes the call return 1, whereas leaving by 2 without changes returned -1 in
    // the test above.
    d.Click(400);
    selectedAfter = d.SelectedRows(200);
    d.Click(110);
  });
  EXPECT_EQ(units::OpenElijaSepSelUni(main_, GroupPair(s_.g1, s_.ana), AllUnits()), 1);
  EXPECT_TRUE(selectedAfter.empty());
  // Three units give 3 x 2 / 2 = 3 pairs, and all of them must be linked.
  for (const auto& [a, b] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}}) EXPECT_EQ(model::AreUnitsLinked(a, b), 1) << a << b;
  for (int unit = 1; unit <= 3; ++unit) EXPECT_EQ(units::IsUnitRMarked(unit), 1) << unit;
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Poner incompatibles todas las unidades seleccionadas?");
}

TEST_F(GroupSeparationTest, TheNextSeparatedGroupFollowsTheLargestNumber) {
  struct Case {
    std::vector<std::string> abbreviations;
    int next;
  };
  // Numbers are compared by value, so GSP12 beats GSP9 although it sorts before it as text. Gaps
  // are not filled: 1 and 7 give 8. Abbreviations without a number after GSP, or with GSP not at
  // the start, are ignored, and with none left the numbering starts at 1.
  const Case cases[] = {{{}, 1}, {{"GSP1", "GSP7"}, 8}, {{"GSP12", "GSP9"}, 13}, {{"GSPX", "GS7", "XGSP9"}, 1}};
  for (const Case& c : cases) {
    // A new school for each case keeps the groups of the previous one from raising the number.
    NewSevenElementSchool();
    for (const std::string& a : c.abbreviations) fixtures::AddElement(model::kGroups, a, a);
    EXPECT_EQ(units::NextSeparatedGroupNumber(), c.next) << c.abbreviations.size();
  }
}

// "Separar clases de grupo y profesor..." over three units of ANA with 1A:
// the new group "GSP8" with 4 blank cells by days goes to all three.
TEST_F(GroupSeparationTest, ANewSeparatedGroupIsAddedToTheSelectedUnits) {
  fixtures::AddElement(model::kGroups, "GSP1", "GSP1");
  fixtures::AddElement(model::kGroups, "GSP7", "GSP7");
  std::vector<UnitSpec> units(3, UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.mat, s_.ana, {s_.g1}}}));
  // This unit has neither ANA nor 1A: it must be missing from the dialog's rows and keep its
  // groups.
  units.push_back(UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.len, s_.lui, {s_.g2}}}));
  OpenOnUnits(units);
  const int groups = model::ElementCountOfKind(model::kGroups);
  std::string description;
  OnDialog("ELIJASEPSELUNI", [&](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200), (std::vector<std::string>{"1", "2", "3"}));
    d.Click(402);
    d.Click(2);
  });
  int help = 0;
  // Button 402 of the first dialog leads to this one, so both scripts have to be registered before
  // the command runs.
  OnDialog("ElijaSeparacionGrupo", [&](DialogDriver& d) {
    description = d.Text(98);
    help = services::ShellState().helpContextId;
    d.SetText(200, "4");
    d.Click(402);
    d.Click(110);
  });
  Command(kCmdSeparateClasses);
  EXPECT_EQ(description, "GSP8");
  EXPECT_EQ(help, 31110);
  ASSERT_EQ(model::ElementCountOfKind(model::kGroups), groups + 1);
  // Groups are numbered from 0 and the new one goes at the end, so its number is the old count.
  const int g = groups;
  // The expected record starts as zeros, so any byte not set below must be 0 in the real one.
  std::array<std::uint8_t, 200> expected{};
  // The text area is padded with blanks: the abbreviation starts at byte 0 and the name at byte 5.
  std::memset(expected.data(), ' ', 56);
  std::memcpy(expected.data(), "GSP8", 4);
  std::memcpy(expected.data() + 5, "GSP8", 4);
  services::WriteU16(expected.data() + 56, g);
  expected[144] = 62;
  expected[146] = 255;
  expected[147] = '0';
  expected[151] = 252;
  services::WriteU16(expected.data() + 166, 0xFFFF);
  expected[177] = static_cast<std::uint8_t>(g);
  // The low byte holds the number of blank cells and the high byte how they are counted, 2 being
  // by days: 4 | (2 << 8) = 516.
  services::WriteU16(expected.data() + 178, 4 | (2 << 8));
  // Cells that do not exist in the week are blocked in the grid.
  const std::uint8_t* actual = model::GroupRecord(g);
  // The grid is copied from the record itself, so the loop below compares the bytes around it.
  std::memcpy(expected.data() + model::kAvailabilityGridOffset, actual + model::kAvailabilityGridOffset, model::kAvailabilityGridSize);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "byte " << i;
  // The new group is added after 1A, and the order is part of the comparison.
  for (int unit = 1; unit <= 3; ++unit) EXPECT_EQ(units::ReadUnitWords(unit).entries[0].groups, (std::vector<int>{s_.g1, g})) << unit;
  EXPECT_EQ(units::ReadUnitWords(4).entries[0].groups, std::vector<int>{s_.g2});
}

TEST_F(GroupSeparationTest, NoGroupIsAddedForNoBlankCellsOrARefusedQuestion) {
  struct Case {
    bool separatedAlready;
    // Null means that the second dialog must not open at all.
    const char* cells;
    std::vector<std::string> texts;
  };
  // With 0 cells the second dialog closes without a group or a message. In the other case 1A is
  // already separated, so a question comes first, and the No given to it ends the attempt.
  const Case cases[] = {
      {false, "0", {}},
      {true, nullptr, {"G1 1A: Primero A - Separación clases grupo: 3  D\nTodas las unidades seleccionadas tienen este grupo separado. ¿Continuar?"}},
  };
  for (const Case& c : cases) {
    s_ = NewSevenElementSchool();
    // The same word as in a new separated group: 3 cells by days, which the question shows as "3
    // D".
    if (c.separatedAlready) services::WriteU16(model::GroupRecord(s_.g1) + 178, 3 | (2 << 8));
    SetMathUnits(3);
    const int groups = model::ElementCountOfKind(model::kGroups);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    OnDialog("ELIJASEPSELUNI", [](DialogDriver& d) {
      d.Click(402);
      d.Click(2);
    });
    // When no script is registered, a second dialog that opened anyway would be listed by
    // UnscriptedDialogs and fail the check at the end.
    if (c.cells != nullptr) {
      OnDialog("ElijaSeparacionGrupo", [&c](DialogDriver& d) {
        d.SetText(200, c.cells);
        d.Click(403);
        d.Click(110);
      });
    }
    units::OpenElijaSepSelUni(main_, GroupPair(s_.g1, s_.ana), AllUnits());
    EXPECT_EQ(model::ElementCountOfKind(model::kGroups), groups) << c.separatedAlready;
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    EXPECT_EQ(texts, c.texts);
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  }
}

TEST_F(GroupSeparationTest, TeacherEntriesAreCountedOverTheRunsThatHoldTheGroup) {
  // Two classes without groups share 1A and 1B with the third; LUI teaches
  // 1B alone in the last run.
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.mat, s_.ana, {}}, EntryWords{s_.room, s_.len, s_.lui, {}},
                                                     EntryWords{s_.room, s_.len, 0, {s_.g1, s_.g2}}, EntryWords{s_.room, s_.mat, s_.lui, {s_.g2}}})});
  struct Case {
    int teacher, group, count, subject;
  };
  // The first three classes form one run with 1A and 1B. It has two entries with a teacher, ANA
  // and LUI, and both count whichever of the two is asked for; the class with teacher 0 does not.
  // LUI with 1B adds the last run: 2 + 1 = 3. For LUI with 1A the subject is still MAT, from the
  // first class of the run, although LUI's own class there is LEN.
  for (const Case c : {Case{s_.ana, s_.g1, 2, s_.mat}, Case{s_.lui, s_.g2, 3, s_.mat}, Case{s_.lui, s_.g1, 2, s_.mat}}) {
    int subject = -1;
    EXPECT_EQ(model::CountTeacherEntriesWithGroup(c.teacher, c.group, 1, &subject), c.count) << c.teacher << c.group;
    EXPECT_EQ(subject, c.subject);
  }
  // The subject pointer is optional, and a unit number past the last one counts nothing.
  EXPECT_EQ(model::CountTeacherEntriesWithGroup(s_.ana, s_.g2, 2, nullptr), 0) << "no unit 2";
}

}  // namespace
}  // namespace unitstest
