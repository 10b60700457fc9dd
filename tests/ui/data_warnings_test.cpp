// The data warning before runs, prints and the version 18 write, as the user
// answers it.
#include "ui/data_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "school_fixture.h"
#include "services/key_hook.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class DataWarningsTest : public uitest::SchoolTest {
 protected:
  // Groups 1A (a hole between two classes on Monday), 1B (no hole) and the
  // multiple group 1M (a hole too); 1A shown second, 1B first.
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    using namespace model;
    const auto [s, a, b] = fixtures::NewMathSchool();
    a_ = a;
    b_ = b;
    multiple_ = fixtures::AddGroup("1M");
    fixtures::MakeMultipleGroup(multiple_, 2);
    const int t = fixtures::AddElement(kTeachers, "ANA", "Ana");
    teacher_ = t;
    fixtures::SetUnits({fixtures::UnitSpec(MakePlacement(0, 0), {{0, s, t, {a}}}),
                        fixtures::UnitSpec(MakePlacement(0, 3), {{0, s, t, {a}}}),
                        fixtures::UnitSpec(MakePlacement(1, 0), {{0, s, t, {b}}}),
                        fixtures::UnitSpec(MakePlacement(1, 1), {{0, s, t, {b}}}),
                        fixtures::UnitSpec(MakePlacement(2, 0), {{0, s, t, {multiple_}}}),
                        fixtures::UnitSpec(MakePlacement(2, 4), {{0, s, t, {multiple_}}})});
    SetOrderSlotAt(kGroups, 0, b);
    SetOrderSlotAt(kGroups, 1, a);
    files::TimetableFile().header.printOptions[10] = 0;
  }
  int a_ = 0, b_ = 0, multiple_ = 0, teacher_ = 0;
};

TEST_F(DataWarningsTest, ListsOrdinaryGroupsWithHolesAndSilencesOnlyOnContinue) {
  fixtures::Built built;
  ASSERT_EQ(built.result, 0);
  struct Case {
    bool tick;
    int button;
    int result;
    bool silenced;
  };
  for (const Case c : {Case{true, 2, -1, false}, Case{false, 1, 0, false}, Case{true, 1, 0, true}}) {
    OnDialog("MensajeAvisosDatos", [&](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), "Aviso");
      EXPECT_EQ(d.Text(100), "Grupos no múltiples con huecos");
      // Only 1A, at display position 1; the multiple group is left out.
      EXPECT_EQ(d.Rows(2000), std::vector<std::string>{"11"});
      if (c.tick) d.Click(700);
      d.Click(c.button);
    });
    EXPECT_EQ(ui::WarnSingleGroupsWithGaps(), c.result);
    EXPECT_EQ(ui::DataWarningSilenced(ui::kWarnSingleGroupsWithGaps), c.silenced);
  }
  // Silenced: no group is examined and no dialog shows.
  EXPECT_EQ(ui::WarnSingleGroupsWithGaps(), 0);
  EXPECT_EQ(files::TimetableFile().header.printOptions[10], 1);
}

// 1A's two classes are taught with 1C, which has two more on Monday between
// them: 1A behaves as a subgroup of 1C, whose day has no hole, so no group
// is listed.
TEST_F(DataWarningsTest, AGroupBehavingAsASubgroupIsNotListed) {
  using namespace model;
  const int c = fixtures::AddGroup("1C");
  const int subject = 0;
  const int t = ElementCountOfKind(kTeachers) - 1;
  fixtures::SetUnits({fixtures::UnitSpec(MakePlacement(0, 0), {{0, subject, t, {a_, c}}}),
                      fixtures::UnitSpec(MakePlacement(0, 3), {{0, subject, t, {a_, c}}}),
                      fixtures::UnitSpec(MakePlacement(0, 1), {{0, subject, t, {c}}}),
                      fixtures::UnitSpec(MakePlacement(0, 2), {{0, subject, t, {c}}}),
                      fixtures::UnitSpec(MakePlacement(1, 0), {{0, subject, t, {b_}}}),
                      fixtures::UnitSpec(MakePlacement(1, 1), {{0, subject, t, {b_}}})});
  fixtures::Built built;
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(ui::WarnSingleGroupsWithGaps(), 0);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(DataWarningsTest, TheMeetingWarningListsTheMarkedElementsInDisplayOrder) {
  model::ElementMarkArray()[a_] = 2;
  model::ElementMarkArray()[b_] = 2;
  model::ElementMarkArray()[multiple_] = 0;
  OnDialog("MensajeAvisosDatos", [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(100), "Reuniones no ficticias sin profesor");
    // Each row: the record's first character and the display position.
    EXPECT_EQ(d.Rows(2000), (std::vector<std::string>{"10", "11"}));
    d.Click(700);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunDataWarningDialog(ui::kWarnMeetingsWithoutTeacher, model::kGroups), 0);
  EXPECT_TRUE(ui::DataWarningSilenced(ui::kWarnMeetingsWithoutTeacher));
  EXPECT_FALSE(ui::DataWarningSilenced(ui::kWarnSingleGroupsWithGaps));
}

TEST_F(DataWarningsTest, TwoDoubleClicksGiveTheTypeBackAndLeaveTheDataModified) {
  const int before = model::TypeBits(model::GroupRecord(a_));
  model::Model().modifiedFlags = 0;
  platform::driver::OnDialog("VerCambiarTipos16", [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "Grupos");
    EXPECT_EQ(d.Text(103), "T: 0");
    d.DoubleClickRow(102, 1);  // 1A, shown second
    EXPECT_EQ(d.Text(100), "2");
    EXPECT_EQ(d.Text(103), "T: 1");
    EXPECT_EQ(model::TypeBits(model::GroupRecord(a_)), before | 0x8000);
    d.DoubleClickRow(102, 1);
    EXPECT_EQ(d.Text(103), "T: 0");
    d.Click(2);
  });
  EXPECT_EQ(ui::RunVerCambiarTipos16(platform::kNoWindow, model::kGroups), -1);
  EXPECT_EQ(model::TypeBits(model::GroupRecord(a_)), before);
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

// The no-teacher element keeps its type; F2 asks for a text and puts the
// list on the teacher found, whose place and description the dialog shows.
TEST_F(DataWarningsTest, TheNoTeacherKeepsItsTypeAndF2FindsATeacher) {
  struct KeyHook {
    KeyHook() { services::InstallMessageFilterHook(); }
    ~KeyHook() { services::RemoveMessageFilterHook(); }
  } hook;  // the program's key hook, which turns the function keys into commands
  const int none = model::OrderPositionOf(model::kTeachers, 0);
  const int ana = model::OrderPositionOf(model::kTeachers, teacher_);
  std::vector<int> found;
  std::string place;
  std::string description;
  platform::driver::OnDialog("VerCambiarTipos16", [&](DialogDriver& d) {
    d.DoubleClickRow(102, none);
    EXPECT_EQ(d.Text(103), "T: 0");
    OnDialog("BuscarCad", [](DialogDriver& search) {
      search.SetText(101, "");
      search.Type(101, "ana");
      search.Click(1);
    });
    d.Focus(102);
    d.PressKey(platform::key::kF2);
    platform::DispatchPending();
    found = d.SelectedRows(102);
    place = d.Text(100);
    description = d.Text(502);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunVerCambiarTipos16(platform::kNoWindow, model::kTeachers), 1);
  EXPECT_EQ(model::TypeBits(model::TeacherRecord(0)) & 0x8000, 0);
  EXPECT_EQ(found, std::vector<int>{ana});
  EXPECT_EQ(place, std::to_string(ana + 1));
  EXPECT_NE(description.find("Ana"), std::string::npos) << description;
}

}  // namespace
