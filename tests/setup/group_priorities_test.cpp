// The placing priority of the groups, given in "Orden y grupos
// diferenciados..." as the user gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "platform/resources.h"
#include "platform/text1252.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "setup/group_priorities.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_row_texts.h"

namespace {

using platform::driver::DialogDriver;

// Offset of the priority byte inside a group's element record. The value 0 stands for no priority:
// a group holding 0 is not selected when the dialog opens, and deselecting a group writes 0 back.
constexpr int kPriority = 170;

// Fixture for the dialog "OrdenGruposPoner" over a small school with two groups. Since the dialog
// call returns only once the dialog is closed, a test registers its script first; the script then
// runs inside that call, and the test checks the element records and the modified flags
// afterwards.
class GroupPriorities : public fixtures::KeptModelTest {
 protected:
  // The base fixture goes first, then the resources the dialogs need, then the school. The
  // modified flags are zeroed last, so a flag found set by a test comes from the dialog and not
  // from building the school.
  void SetUp() override {
    KeptModelTest::SetUp();
    ASSERT_EQ(platform::LoadResources(), "");
    platform::driver::ClearDialogScripts();
    const fixtures::MathSchool s = fixtures::NewMathSchool();
    groupA_ = s.groupA;
    groupB_ = s.groupB;
    model::Model().modifiedFlags = 0;
  }
  // A dialog that opened without a script fails the test here, so an unexpected extra window does
  // not pass unnoticed.
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    KeptModelTest::TearDown();
  }
  // Returns a reference into the live record, so the tests use it both to plant a value and to
  // read what was stored.
  static std::uint8_t& Priority(int group) { return model::ElementRecordAt(model::kGroups, group)[kPriority]; }
  // Registers the steps for the next opening of the dialog and activates its window before they
  // run. The function is copied into the handler, but locals its lambda captures by reference must
  // still outlive the dialog run.
  static void Script(std::function<void(DialogDriver&)> script) {
    platform::driver::OnDialog("OrdenGruposPoner", [script](DialogDriver& d) {
      platform::ActivateWindow(d.Handle());
      script(d);
    });
  }
  // Runs the priority form of the dialog and passes its result on: the number of groups chosen
  // when accepted, which can be 0, or -1 when cancelled.
  static int Run(std::function<void(DialogDriver&)> script) {
    Script(std::move(script));
    return setup::RunOrdenGruposPonerGroups(platform::kNoWindow);
  }
  // Byte 144 of an element record holds its level, counted from 0; the grouping tests below expect
  // values derived from it.
  static void SetLevel(int kind, int element, int level) { model::ElementRecordAt(kind, element)[144] = static_cast<std::uint8_t>(level); }
  int groupA_ = 0, groupB_ = 0;
};

TEST_F(GroupPriorities, AcceptingWithoutChangesLeavesTheDataUnmodified) {
  Priority(groupA_) = 7;
  std::vector<int> rows;
  EXPECT_EQ(Run([&](DialogDriver& d) {
              rows = d.SelectedRows(200);
              d.Click(1);
            }),
            1);
  // The planted 7 is what preselects the row. In this school the row number equals the group's
  // index.
  EXPECT_EQ(rows, std::vector<int>{groupA_});
  EXPECT_EQ(Priority(groupA_), 7);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(GroupPriorities, ADeselectedGroupLosesItsPriorityAndANewOneTakesTheEditsNumber) {
  Priority(groupA_) = 7;
  EXPECT_EQ(Run([&](DialogDriver& d) {
              // Typed key by key: the third digit is kept, the range bounds the value.
              for (const auto& [typed, read] : {std::pair{"128", "128"}, std::pair{"300", "255"}}) {
                // The edit is emptied and typed into, and moving the focus to the list makes it
                // settle its value: 128 stays, while 300 is brought down to 255, the largest value
                // one byte can hold. The last pass leaves 255 in the edit for the steps that
                // follow.
                d.Focus(31);
                d.SetText(31, "");
                d.Type(31, typed);
                d.Focus(200);
                EXPECT_EQ(d.Text(31), read) << typed;
              }
              // With true as the last argument a click switches just that row, so group A goes out
              // and group B comes in while the edit keeps 255.
              d.ClickRow(200, groupA_, true);
              d.ClickRow(200, groupB_, true);
              d.Click(1);
            }),
            1);
  EXPECT_EQ(Priority(groupA_), 0);
  EXPECT_EQ(Priority(groupB_), 255);
  // Each of the nine bits in the mask must be set; bits outside it are ignored.
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

TEST_F(GroupPriorities, AllTwiceClearsEveryValueAndCancelStoresNothing) {
  Priority(groupA_) = 7;
  EXPECT_EQ(Run([&](DialogDriver& d) {
              // Button 150 alternates: with part of the list chosen it selects the whole list, and
              // with everything chosen it empties it.
              d.Click(150);
              EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{0, 1}));
              d.Click(150);
              EXPECT_TRUE(d.SelectedRows(200).empty());
              d.Click(1);
            }),
            0);
  // Accepting an empty choice still counts as an answer, so the old 7 is overwritten with 0.
  EXPECT_EQ(Priority(groupA_), 0);
  // On the second run both rows are selected before cancelling, so a stored change would show as a
  // nonzero value in A or something other than 3 in B.
  Priority(groupB_) = 3;
  EXPECT_EQ(Run([&](DialogDriver& d) {
              d.Click(150);
              d.Click(2);
            }),
            -1);
  EXPECT_EQ(Priority(groupA_), 0);
  EXPECT_EQ(Priority(groupB_), 3);
}

TEST_F(GroupPriorities, OnlyMultipleGroupsLeaveNothingToChoose) {
  fixtures::MakeMultipleGroup(groupA_, 2);
  fixtures::MakeMultipleGroup(groupB_, 2);
  Priority(groupA_) = 9;
  // The -1 is a marker: the vector can end up empty only if the script really ran and read the
  // list.
  std::vector<int> rows = {-1};
  EXPECT_EQ(Run([&](DialogDriver& d) {
              d.Click(150);
              rows = d.SelectedRows(200);
              d.Click(1);
            }),
            0);
  EXPECT_TRUE(rows.empty());
  // A multiple group is not offered, so accepting leaves its 9 alone. This differs from a
  // deselected group, whose value becomes 0 although the result is 0 in both cases.
  EXPECT_EQ(Priority(groupA_), 9);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

// The description line shows the caret group's short description (kind
// letter, number and name), its stored code page 1252 name as text.
TEST_F(GroupPriorities, TheDescriptionLineShowsTheShortDescriptionAsText) {
  const char name[] = "1\xBA A Primaria";
  // The length leaves out the terminating zero, so only the characters of the name are
  // overwritten.
  std::memcpy(model::ElementRecordAt(model::kGroups, groupA_) + model::kNameOffset, name, sizeof name - 1);
  std::string shown;
  Run([&](DialogDriver& d) {
    d.ClickRow(200, groupA_);
    shown = d.Text(205);
    d.Click(2);
  });
  // Byte BA of code page 1252 becomes the two bytes C2 BA in UTF-8; finding them proves the name
  // was converted and not passed through raw.
  EXPECT_NE(shown.find("1\xC2\xBA A Primaria"), std::string::npos) << shown;
  EXPECT_EQ(shown, platform::Utf8From1252(ui::ElementShortDescription(model::kGroups, groupA_)));
}

// The level list shows each level's code and name, not only the letter
// that typing jumps by.
TEST_F(GroupPriorities, TheLevelListShowsEachLevelsCodeAndName) {
  int changed = 0;
  // Labels are numbered kind by kind, so this index is the first label of the groups' block.
  ASSERT_EQ(model::SetLabel(model::kLabelsPerKind * model::kGroups, "1PRI Primero", &changed), 1);
  std::vector<std::string> texts;
  Run([&](DialogDriver& d) {
    platform::driver::RecordingCanvas recording(300, 20);
    // Drawing row 0 on a recording canvas yields the strings the row paints, which the row's own
    // text would not reveal.
    d.DrawRow(300, 0, {0, 0, 300, 20}, recording.canvas());
    for (const auto& t : recording.Texts()) texts.push_back(t.text);
    d.Click(2);
  });
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.find("Primero") != std::string::npos; }))
      << ::testing::PrintToString(texts);
}

// In grouping mode every group, a multiple one too, and the last row "S" for
// "Sin grupo" take values; "Agrupar por niveles" gives each group its level
// plus 1 and "Sin grupo" 64, into the byte the caller chose.
TEST_F(GroupPriorities, GroupingModeGivesEveryGroupAndSinGrupoAValueInTheChosenByte) {
  fixtures::MakeMultipleGroup(groupB_, 2);
  SetLevel(model::kGroups, groupA_, 3);
  // The rows count from 0, so the number of groups is also the index of the extra row after the
  // last group.
  const int noGroupRow = model::ElementCountOfKind(model::kGroups);
  for (const int byte : {setup::kGroupingByteFirst, setup::kGroupingByteSecond}) {
    SCOPED_TRACE(byte);
    const int other = byte == setup::kGroupingByteFirst ? setup::kGroupingByteSecond : setup::kGroupingByteFirst;
    // Both bytes are reset on each pass; otherwise the 64 and the 4 left by the first pass would
    // distort the checks of the second.
    model::Model().header[model::kNoGroupGroupingOffset] = 0;
    model::ElementRecordAt(model::kGroups, groupA_)[other] = 0;
    Script([&](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), "Elija los grupos a considerar y cuáles se agrupan");
      EXPECT_EQ(d.Text(101), "Grupos - se agruparán los del mismo valor");
      EXPECT_TRUE(d.Shown(29) && d.Shown(229));
      EXPECT_FALSE(d.Shown(30) || d.Shown(105));
      ASSERT_EQ(static_cast<int>(d.Rows(200).size()), noGroupRow + 1);
      EXPECT_EQ(d.Rows(200).back(), "S");
      d.ClickRow(200, noGroupRow);
      EXPECT_EQ(d.Text(205), "Sin grupo");
      d.Click(229);
      EXPECT_EQ(static_cast<int>(d.SelectedRows(200).size()), noGroupRow + 1);
      d.ClickRow(200, model::OrderPositionOf(model::kGroups, groupB_), true);  // left out
      d.Click(1);
    });
    // One row more than there are groups, less the one switched off, gives exactly the number of
    // groups.
    EXPECT_EQ(setup::RunOrdenGruposPonerGroups(platform::kNoWindow, byte), noGroupRow);
    const auto record = [](int group) { return model::ElementRecordAt(model::kGroups, group); };
    // Level 3 plus 1 gives 4.
    EXPECT_EQ(record(groupA_)[byte], 4);
    EXPECT_EQ(record(groupB_)[byte], 0);
    EXPECT_EQ(record(groupA_)[other], 0);
    EXPECT_EQ(record(groupA_)[kPriority], 0);
    // "Sin grupo" has no element record, so its value lives in the header, in the same place
    // whichever byte the caller chose.
    EXPECT_EQ(model::Model().header[model::kNoGroupGroupingOffset], 64);
    EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
  }
}

// The teachers' grouping: teacher 0 gets 1 by the levels and every other
// teacher its level plus 2; an unselected teacher stores 0.
TEST_F(GroupPriorities, TeacherGroupingStoresEveryTeachersValue) {
  // Replaces the school built by SetUp, because this test needs at least two teachers.
  fixtures::NewMultipleRoomSchool();
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ASSERT_GE(teachers, 2);
  SetLevel(model::kTeachers, 1, 2);
  const auto stored = [](int teacher) { return model::ElementRecordAt(model::kTeachers, teacher)[219]; };
  Script([&](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija los profesores a considerar y cuáles se agrupan");
    EXPECT_EQ(d.Text(101), "Profesores - se agruparán los del mismo valor");
    EXPECT_EQ(static_cast<int>(d.Rows(200).size()), teachers);
    d.Click(229);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunOrdenGruposPonerTeachers(platform::kNoWindow), teachers);
  EXPECT_EQ(stored(0), 1);
  // Teacher 1 has level 2, and 2 plus 2 gives 4.
  EXPECT_EQ(stored(1), 4);
  Script([&](DialogDriver& d) {
    // The nonzero values stored by the first run preselect the whole list, so one switching click
    // leaves out teacher 1 alone.
    EXPECT_EQ(static_cast<int>(d.SelectedRows(200).size()), teachers);
    d.ClickRow(200, model::OrderPositionOf(model::kTeachers, 1), true);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunOrdenGruposPonerTeachers(platform::kNoWindow), teachers - 1);
  EXPECT_EQ(stored(0), 1);
  EXPECT_EQ(stored(1), 0);
  Script([](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(setup::RunOrdenGruposPonerTeachers(platform::kNoWindow), -1);
}

}  // namespace
