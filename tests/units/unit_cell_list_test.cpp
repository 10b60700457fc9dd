// The format text of a cluster of units, the short label of a unit, the
// detail row that runs out of room, and the least move that starts a drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"
#include "tests/fixtures/school_builder.h"
#include "ui/list_drawing.h"
#include "units/dialogs/unit_cell_list.h"
#include "units/dialogs/unit_marks.h"
#include "units/units.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

// Both values sit in bits 12-13 as the day count less one: one day gives 0 << 12 = 0x0000, and two
// days give 1 << 12 = 0x1000.
constexpr int kSplitDaysOne = 0x0000;  // word 0 bits 12-13: value - 1
constexpr int kSplitDaysTwo = 0x1000;

// Units of one class: `length` units chained from `first`, as specs.
std::vector<UnitSpec> ChainOf(int first, int length, const EntryWords& entry, std::vector<int> relationsOfFirst = {}) {
  std::vector<UnitSpec> specs;
  for (int i = 0; i < length; ++i) {
    // The last unit links back to the first, so the chain is a closed ring: ChainOf(4, 3, ...)
    // gives the links 5, 6 and 4. The links are unit numbers, so the specs must end up in the
    // units list starting at position `first`, or they point at other units.
    const int next = i + 1 < length ? first + i + 1 : first;
    // Only the first unit of the chain carries the relations; the others get an empty list and
    // belong to the cluster through their chain link alone.
    specs.emplace_back(model::kNotPlaced, std::vector<EntryWords>{entry}, 0, next, i == 0 ? relationsOfFirst : std::vector<int>{});
  }
  return specs;
}

class UnitCellListTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  // An entry that is the same in each unit built from it, so the cases below differ only in chain
  // length, split days and relations.
  EntryWords Mat() const { return {s_.room, s_.mat, s_.ana, {s_.g1}}; }
  SevenElements s_{};
};

// Starting from unit 1, the listing must reach each unit of the case, whether it is joined by a
// chain link or by a relation. The return value counts units while the text counts chains, so a
// chain of 12 returns 12 with a text of one character.
TEST_F(UnitCellListTest, TheFormatTextHasOneCharacterPerChainOfTheCluster) {
  struct Case {
    const char* what;
    std::vector<UnitSpec> units;
    std::string text;
  };
  // Units 1-2 are the double, 3 the single and 4-6 the triple. The relations are written on both
  // sides, 1 to 3 and 4, and 3 and 4 back to 1. The expected text "213" gives the chain lengths in
  // that order.
  std::vector<UnitSpec> doubleAndSingleAndTriple = ChainOf(1, 2, Mat(), {3, 4});
  doubleAndSingleAndTriple.emplace_back(model::kNotPlaced, std::vector<EntryWords>{Mat()}, 0, -1, std::vector<int>{1});
  for (const UnitSpec& u : ChainOf(4, 3, Mat(), {1})) doubleAndSingleAndTriple.push_back(u);
  // Lengths above 9 go on with capitals and then small letters: A is 10, so 12 is C; Z is 35 and a
  // is 36, so 39 is d and 40 is e. The same d and e are expected for single units split for one
  // and for two days, so a letter alone does not tell a long chain from a split unit.
  const std::vector<Case> cases = {
      {"a single unit", {UnitSpec(model::kNotPlaced, {Mat()})}, "1"},
      {"a chain of 12", ChainOf(1, 12, Mat()), "C"},
      {"a chain of 39", ChainOf(1, 39, Mat()), "d"},
      {"a chain of 40", ChainOf(1, 40, Mat()), "e"},
      {"a single unit split for one day",
       {UnitSpec(model::kNotPlaced, {Mat()}, kSplitDaysOne, -1, {model::kSplitRelation | 2}), UnitSpec(model::kNotPlaced, {Mat()}, kSplitDaysOne, -1, {model::kSplitRelation | 1})},
       "dd"},
      {"two single units split for two days",
       {UnitSpec(model::kNotPlaced, {Mat()}, kSplitDaysTwo, -1, {model::kSplitRelation | 2}), UnitSpec(model::kNotPlaced, {Mat()}, kSplitDaysTwo, -1, {model::kSplitRelation | 1})},
       "ee"},
      {"a double incompatible with a single and a triple", doubleAndSingleAndTriple, "213"},
  };
  for (const Case& c : cases) {
    // Each case puts its own units in the model, so the numbers in its links and relations count
    // from 1 again.
    fixtures::SetUnits(c.units);
    std::string text;
    std::vector<int> units;
    EXPECT_EQ(units::ListChainUnits(1, text, units), static_cast<int>(c.units.size())) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
}

// Each label fills seven characters: a five-letter subject and two blanks, three letters of each
// of two subjects around a slash, or the number and six blanks. The position is that of the
// subject in its order, or -1 when the label is a number.
TEST_F(UnitCellListTest, TheLabelIsTheSubjectOrTwoSubjectsOrTheNumber) {
  const int matem = fixtures::AddElement(model::kSubjects, "MATEM", "Matemáticas");
  const int lengu = fixtures::AddElement(model::kSubjects, "LENGU", "Lengua");
  // Unit 1 has two entries of the same subject, which must count as one subject; unit 2 has two
  // different ones and gets the shared form.
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{s_.room, matem, s_.ana, {s_.g1}}, EntryWords{s_.room, matem, s_.lui, {s_.g2}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{s_.room, matem, s_.ana, {s_.g1}}, EntryWords{s_.room, lengu, s_.lui, {s_.g2}}})});
  const units::ShortLabel one = units::ShortUnitLabel(1, false);
  EXPECT_EQ(one.text, "MATEM  ");
  EXPECT_EQ(one.position, model::OrderPositionOf(model::kSubjects, matem));
  EXPECT_EQ(units::ShortUnitLabel(2, false).text, "MAT/LEN");
  // With true as second argument the number wins even for unit 2, which has subjects to show.
  const units::ShortLabel number = units::ShortUnitLabel(2, true);
  EXPECT_EQ(number.text, "2      ");
  EXPECT_EQ(number.position, -1);
}

TEST_F(UnitCellListTest, ARowWiderThanTheListEndsWithTheOverflowMark) {
  // Eight entries in one unit make the row too long for the list; the placement word also carries
  // a unit mark.
  fixtures::SetUnits({UnitSpec(model::kNotPlaced | units::UnitMarkBit(3), std::vector<EntryWords>(8, Mat()))});
  std::vector<std::string> texts;
  // The handler must be registered before the dialog is opened below. It runs inside that call, so
  // `texts` is already filled when the call returns.
  platform::driver::OnDialog("CambiaFormatoArrastrando", [&](platform::driver::DialogDriver& d) {
    // The canvas and the row rectangle are both 2000 wide, so neither of them is what cuts the row
    // short.
    platform::driver::RecordingCanvas recorder(2000, 40);
    d.DrawRow(201, 0, {0, 0, 2000, 16}, recorder.canvas());
    for (const auto& t : recorder.Texts()) texts.push_back(t.text);
    d.Click(2);
  });
  EXPECT_EQ(units::OpenCambiaFormatoArrastrando(main_, {}, 0), 0);
  // Stops the test here if nothing was drawn, because front() and back() on an empty vector are
  // undefined.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "»") << "the list is narrower than the unit's 35 cells";
  EXPECT_EQ(texts.front(), "1");
}

// The limit is a quarter of the character size in whole pixels, and a move must go past it. With a
// width of 8, a move of 2 starts nothing and a move of 3 does. Either axis is enough by itself,
// and a move up or left counts by its distance, as the negative vertical step shows.
TEST_F(UnitCellListTest, AMoveOfLessThanAQuarterCharacterStartsNoDrag) {
  const int cw = ui::ListCharWidth();
  const int ch = ui::ElementLists().textHeight;
  units::UnitDrag drag;
  drag.press = {100, 100};
  EXPECT_FALSE(units::DragLeftPressPoint(drag, {100 + cw / 4, 100 - ch / 4}));
  EXPECT_TRUE(units::DragLeftPressPoint(drag, {100 + cw / 4 + 1, 100}));
  EXPECT_TRUE(units::DragLeftPressPoint(drag, {100, 100 + ch / 4 + 1}));
}

}  // namespace
}  // namespace unitstest
