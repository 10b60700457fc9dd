// The units that combinations of groups have in common, the possible
// diversification groups of the valid units, and the multiple group made of
// a line of them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "units/links/diversification_sets.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/common_units_dialog.h"
#include "units/dialogs/diversification_dialog.h"
#include "units/dialogs/diversification_group.h"
#include "units/links/group_work_arrays.h"
#include "units/links/unit_words.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using Bytes = std::vector<std::uint8_t>;

constexpr int kLinesList = 200;
constexpr int kMultipleGroupButton = 998;

// Two diversification groups D1 and D2 taught together in 2 units; D1
// with its base group 3A in 3 units, D2 with 3B in 3; 3A and 3B alone in 2
// each. Every group has 5 units and 5 free cells.
class GroupCombinationsTest : public UnitsWindowUndoTest {
 protected:
  void SetUp() override {
    UnitsWindowUndoTest::SetUp();
    BuildSchool();
  }
  void BuildSchool() {
    fixtures::NewSchool(5, 6, 7);
    subject_ = fixtures::AddSubject("MAT", {1});
    a_ = fixtures::AddGroup("3A");
    b_ = fixtures::AddGroup("3B");
    d1_ = fixtures::AddGroup("D1");
    d2_ = fixtures::AddGroup("D2");
    // Each group is free only in the first period of each day, one cell per
    // class: the sets of groups the trial placement looks at.
    for (const int g : {a_, b_, d1_, d2_}) {
      for (int day = 0; day < 5; ++day) {
        for (int period = 0; period < 6; ++period) {
          model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(g)), day, period, period == 0 ? model::kMarkBlank : model::kMarkNo);
        }
      }
    }
    std::vector<UnitSpec> units;
    const auto add = [&](int count, std::vector<int> groups) {
      for (int i = 0; i < count; ++i) units.emplace_back(model::kNotPlaced, std::vector<EntryWords>{EntryWords{0, subject_, 0, groups}});
    };
    add(2, {d1_, d2_});
    add(3, {a_, d1_});
    add(3, {b_, d2_});
    add(2, {a_});
    add(2, {b_});
    fixtures::SetUnits(units);
  }
  static std::uint8_t B(int group) { return static_cast<std::uint8_t>(group); }
  int Groups() const { return model::ElementCountOfKind(model::kGroups); }
  // The groups of the first entry of each unit.
  static std::vector<std::vector<int>> UnitGroups() {
    std::vector<std::vector<int>> groups;
    for (int u = 1; u <= model::UnitCount(); ++u) groups.push_back(units::ReadUnitWords(u).entries[0].groups);
    return groups;
  }
  // The dialog over the lines, the row chosen, "Poner grupo múltiple" and
  // the answer given.
  bool PutMultipleGroup(const Bytes& lines, int row, int answer) {
    platform::driver::ScriptMessageBoxAnswers({answer});
    OnDialog("LisGruDiv", [row](DialogDriver& d) {
      d.ClickRow(kLinesList, row);
      d.Click(kMultipleGroupButton);
      d.Click(1);
    });
    return units::ShowDiversificationGroups(main_, lines, units::BuildGroupWorkArrays());
  }

  int subject_ = 0, a_ = 0, b_ = 0, d1_ = 0, d2_ = 0;
};

// The set {D1, D2} finds 3A and 3B as base groups; the sets each base group
// forms with its diversification group find no base group for it.
TEST_F(GroupCombinationsTest, TheLinesGiveEachSetItsBaseGroups) {
  const Bytes expected = {units::kLineHighlighted, 2, B(d1_), B(a_), 3, B(d2_), B(b_), 3, 255,
                          units::kLineWithoutBase, 3, B(a_), 254, 0, B(d1_), B(d2_), 2, 255,
                          units::kLineWithoutBase, 3, B(b_), 254, 0, B(d2_), B(d1_), 2, 255,
                          255};
  const Bytes lines = units::ListDiversificationLines(units::BuildGroupWorkArrays());
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(units::CountDiversificationLines(lines), 3);
  EXPECT_EQ(units::FindDiversificationLine(lines, 1), 9u);
  EXPECT_EQ(units::FindDiversificationLine(lines, 5), lines.size() - 1);
}

// "Poner grupo múltiple" with No on the first line: the group "M1" joins
// D1, D2, 3A and 3B; it goes to the units of the diversification groups
// without their base groups and to those of the base groups without the
// diversification groups, never to a unit holding both.
TEST_F(GroupCombinationsTest, TheMultipleGroupOfALineHasItsRecordAndItsUnits) {
  const int before = Groups();
  ASSERT_TRUE(PutMultipleGroup(units::ListDiversificationLines(units::BuildGroupWorkArrays()), 0, platform::kAnswerNo));
  ASSERT_EQ(Groups(), before + 1);
  const int m = before;
  std::array<std::uint8_t, 200> expected{};
  std::memset(expected.data(), ' ', 56);
  std::memcpy(expected.data(), "M1", 2);
  std::memcpy(expected.data() + 5, "D1   -D2   -3A   -3B", 20);
  services::WriteU16(expected.data() + 56, m);
  const std::uint8_t* actual = model::GroupRecord(m);
  std::memcpy(expected.data() + model::kAvailabilityGridOffset, model::AvailabilityGrid(model::GroupRecord(d1_)), model::kAvailabilityGridSize);
  expected[144] = 62;
  expected[146] = 255;
  expected[147] = '0';
  expected[148] = 4;
  expected[149] = 1;
  expected[151] = 6;
  services::WriteU16(expected.data() + 166, 0xFFFF);
  expected[177] = static_cast<std::uint8_t>(m);
  const std::uint8_t one[] = {0x00, 0x00, 0x80, 0x3F};
  std::memcpy(expected.data() + 180, one, 4);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "byte " << i;
  EXPECT_EQ(model::ElementCount(model::kCountExtraGroups), 1);
  const std::vector<int> dd = {d1_, d2_, m}, ad = {a_, d1_}, bd = {b_, d2_}, aa = {a_, m}, bb = {b_, m};
  EXPECT_EQ(UnitGroups(), (std::vector<std::vector<int>>{dd, dd, ad, ad, ad, bd, bd, bd, aa, aa, bb, bb}));
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);
}

// A line with a group without base group is refused; "Cancelar" does
// nothing; "Sí" makes the group of every line of the chosen line's kind
// (highlighted or not) that has all its base groups.
TEST_F(GroupCombinationsTest, TheQuestionDecidesWhichLinesGetAGroup) {
  const Bytes line = {B(d1_), B(a_), 3, B(d2_), B(b_), 3, 255};
  const auto withFlags = [&line](std::uint8_t flags) {
    Bytes l{flags, 2};
    l.insert(l.end(), line.begin(), line.end());
    return l;
  };
  Bytes lines;
  for (std::uint8_t flags : {units::kLineHighlighted, std::uint8_t{0}, std::uint8_t(units::kLineHighlighted | units::kLineWithoutBase),
                             units::kLineHighlighted}) {
    const Bytes l = withFlags(flags);
    lines.insert(lines.end(), l.begin(), l.end());
  }
  lines.push_back(255);
  struct Case {
    int row;
    int answer;
    int created;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {2, platform::kAnswerYes, 0, {"Hay grupos sin grupo base"}},
      {0, platform::kAnswerCancel, 0, {}},
      {0, platform::kAnswerYes, 2, {}},
      {1, platform::kAnswerYes, 1, {}},
  };
  for (const Case& c : cases) {
    BuildSchool();
    const int before = Groups();
    platform::driver::ClearShownMessageBoxes();
    PutMultipleGroup(lines, c.row, c.answer);
    EXPECT_EQ(Groups() - before, c.created) << c.row << " " << c.answer;
    std::vector<std::string> errors;
    for (const auto& box : platform::driver::ShownMessageBoxes()) {
      if (box.text.rfind("¿Poner grupo múltiple", 0) != 0) errors.push_back(box.text);
    }
    EXPECT_EQ(errors, c.texts) << c.row;
  }
}

// The rows of the groups with the parts of the multiple groups must stay 3
// below 1,280: at 1,277 nothing is created or changed.
TEST_F(GroupCombinationsTest, NoGroupWhenTheGroupRowsWouldReachTheirLimit) {
  const Bytes lines = units::ListDiversificationLines(units::BuildGroupWorkArrays());
  for (const int rows : {1276, 1277}) {
    BuildSchool();
    std::vector<int> multiples;
    for (int i = 0; i < 5; ++i) multiples.push_back(fixtures::AddGroup("MX" + std::to_string(i)));
    int parts = rows - Groups();
    for (const int g : multiples) {
      fixtures::MakeMultipleGroup(g, std::min(parts, 255));
      parts -= std::min(parts, 255);
    }
    int shown = ~0;
    ASSERT_EQ(model::CheckMultipleGroups(&shown), rows);
    const int before = Groups();
    const auto unitsBefore = UnitGroups();
    EXPECT_EQ(units::CreateDiversificationGroup(lines, 0, units::BuildGroupWorkArrays()), rows == 1276 ? 1 : 0) << rows;
    if (rows == 1277) {
      EXPECT_EQ(Groups(), before);
      EXPECT_EQ(UnitGroups(), unitsBefore);
    }
  }
}

// Every combination of the chosen groups with the units naming all of its
// groups, fewer groups first; one group gives one row.
TEST_F(GroupCombinationsTest, CommonUnitsCountEveryCombination) {
  const units::GroupUnitLists lists = units::BuildGroupWorkArrays();
  const units::CommonUnits three = units::CountCommonUnits({a_, d1_, d2_}, lists);
  EXPECT_EQ(three.masks, (Bytes{1, 2, 4, 3, 5, 6, 7}));
  EXPECT_EQ(three.counts, (Bytes{5, 5, 5, 3, 0, 2, 0}));
  EXPECT_EQ(units::CommonUnitsRowText(three, 5), "      D1    D2    : 2");
  std::vector<std::string> rows;
  OnDialog("LisUniComunGru", [&rows](DialogDriver& d) {
    rows = d.Rows(200);
    d.Click(1);
  });
  units::ShowCommonUnits(main_, units::CountCommonUnits({b_}, lists));
  EXPECT_EQ(rows, std::vector<std::string>{"3B    : 5"});
}

// The printed lines: a group, its base group and their classes stay on one
// line, the next ones continue 4 characters in.
TEST_F(GroupCombinationsTest, PrintedLinesContinueIndented) {
  const Bytes lines = {0, 2, B(d1_), B(a_), 3, B(d2_), B(b_), 3, 255, 4, 1, B(a_), 254, 0, 255, 255};
  EXPECT_EQ(units::DiversificationPrintLines(lines, 40),
            (std::vector<std::string>{"  2 D1    3A      3 D2    3B      3", "  1 3A    No      0"}));
  EXPECT_EQ(units::DiversificationPrintLines(lines, 24),
            (std::vector<std::string>{"  2 D1    3A      3", "    D2    3B      3", "  1 3A    No      0"}));
}

}  // namespace
}  // namespace unitstest
