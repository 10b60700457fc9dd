// The recess-guard dialogs: the guards listed by rating with their total
// value, the teachers' order they give, and the counts per rating class.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/painted_texts.h"
#include "platform/testing/recording_canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "setup/recess_guard_dialogs.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

using platform::driver::DialogDriver;

class RecessGuards : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    ASSERT_EQ(platform::LoadResources(), "");
    platform::driver::ClearDialogScripts();
    const fixtures::MathSchool s = fixtures::NewMathSchool();
    for (const char* name : {"ANA", "BEA", "CAR"}) teachers_.push_back(fixtures::AddElement(model::kTeachers, name, name));
    // Unit u is a guard of teacher teachers_[(u - 1) % 3].
    std::vector<fixtures::UnitSpec> units;
    for (int u = 1; u <= 4; ++u) units.emplace_back(0x0102, std::vector<fixtures::EntryWords>{{0, s.subject, teachers_[(u - 1) % 3], {}}});
    fixtures::SetUnits(units);
    model::Model().modifiedFlags = 0;
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    KeptModelTest::TearDown();
  }
  static std::vector<int> TeacherOrder() {
    std::vector<int> order;
    for (int p = 0; p < model::ElementCountOfKind(model::kTeachers); ++p) order.push_back(model::ElementAtOrderPosition(model::kTeachers, p));
    return order;
  }
  std::vector<int> teachers_;
};

TEST_F(RecessGuards, TheGuardsGiveTheTeachersTheirPlaceOnceFromTheEndOfTheList) {
  // Unit 4 (ANA) rated 1, unit 1 (ANA) 3, unit 2 (BEA) 16; unit 3 is no guard.
  const std::vector<std::uint8_t> ratings = {0, 0x40 | 2, 0x40 | 15, 0, 0x40 | 0};
  std::vector<std::string> rows;
  std::string total, rating;
  platform::driver::OnDialog("GuardiasRecreo", [&](DialogDriver& d) {
    rows = d.Rows(200);
    total = d.Text(202);
    rating = d.Text(124);
    d.Click(110);
  });
  EXPECT_EQ(setup::RunRecessGuardsDialog(ratings), 1);
  EXPECT_EQ(rows, (std::vector<std::string>{"A4", "A1", "B2"}));
  EXPECT_EQ(total, "TV:20");
  EXPECT_EQ(rating, "1 : Hueco al lado antes o después");
  // From the last row up: BEA, then ANA once; CAR keeps its place after them.
  EXPECT_EQ(TeacherOrder(), (std::vector<int>{0, teachers_[1], teachers_[0], teachers_[2]}));
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
  EXPECT_NE(model::Model().header[76 + model::kTeachers] & 0x80, 0);
}

// A row names the guard's teacher by abbreviation and level, five characters
// each; the selected row's teacher is described on one line.
TEST_F(RecessGuards, ARowShowsTheTeachersCodeAndLevelAndTheLineDescribesTheTeacher) {
  int changed = 0;
  ASSERT_EQ(model::SetLabel(model::kLabelsPerKind * model::kTeachers, "MAEST", &changed), 1);
  model::ElementRecordAt(model::kTeachers, teachers_[0])[144] = 0;  // level 0, "MAEST"
  const std::vector<std::uint8_t> ratings = {0, 0x40 | 2, 0, 0, 0};
  std::vector<std::string> texts;
  std::string teacher;
  platform::driver::OnDialog("GuardiasRecreo", [&](DialogDriver& d) {
    platform::driver::RecordingCanvas recording(400, 40);
    d.DrawRow(200, 0, {0, 0, 400, 20}, recording.canvas());
    for (const auto& t : recording.Texts()) texts.push_back(t.text);
    teacher = d.Text(123);
    d.Click(1);
  });
  setup::RunRecessGuardsDialog(ratings);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "ANA  ");
  EXPECT_EQ(texts[1], "MAEST");
  std::array<char, 200> line{};
  model::DescribeElementLine(teachers_[0], model::kTeachers, line.data());
  EXPECT_EQ(teacher, platform::Utf8From1252(line.data()));
  EXPECT_NE(teacher.find(": ANA"), std::string::npos) << teacher;
}

// The rating stands on the screen beside the unit number, inside the list's
// column, in every row.
TEST_F(RecessGuards, EveryRowShowsItsRatingOnTheScreen) {
  const std::vector<std::uint8_t> ratings = {0, 0x40 | 2, 0x40 | 15, 0, 0};  // unit 1 rated 3, unit 2 rated 16
  std::set<std::string> shown;
  platform::driver::OnDialog("GuardiasRecreo", [&](DialogDriver& d) {
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
    for (const platform::driver::PaintedText& t : platform::driver::RenderedTexts(d.Handle())) {
      if (t.painter == list) shown.insert(t.text);
    }
    d.Click(1);
  });
  setup::RunRecessGuardsDialog(ratings);
  EXPECT_EQ(shown, (std::set<std::string>{"ANA  ", "1", "3", "BEA  ", "2", "16"}));
}

TEST_F(RecessGuards, WithoutGuardsTheListIsEmptyAndTheValueZero) {
  const std::vector<std::uint8_t> ratings(5, 0);
  std::vector<std::string> rows = {"?"};
  std::string total;
  platform::driver::OnDialog("GuardiasRecreo", [&](DialogDriver& d) {
    rows = d.Rows(200);
    total = d.Text(202);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunRecessGuardsDialog(ratings), 0);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(total, "TV:0");
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(RecessGuards, TheClassCountsShowTheirValues) {
  setup::RatingClassCounts counts{};
  counts[0][0] = 2;   // value 2
  counts[0][15] = 1;  // value 16
  std::vector<std::string> texts;
  platform::driver::OnDialog("GuarRecreo", [&](DialogDriver& d) {
    texts = {d.Text(100), d.Text(115), d.Text(116), d.Text(216), d.Text(300)};
    d.Click(1);
  });
  EXPECT_EQ(setup::RunRecessGuardClassesDialog(counts), 0);
  EXPECT_EQ(texts, (std::vector<std::string>{"2", "1", "18", "0", "1) Hueco al lado antes o después"}));
}

}  // namespace
