// The fix codes and the deletion of the cursor unit from the units window.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

struct FixSchool {
  int mat, len, g1, g2, room, ana, lui;
};

constexpr int kFixCodeF = 2;
constexpr int kFixCodef = 1;
constexpr int kFixCodeJ = 3;
constexpr int kRelationFixedf = 0x4000;  // word 0 of the relation record, bits 14-15

class UnitsFixCommandsTest : public UnitsWindowTest {
 protected:
  // 1 and 2 a chain; 3 fixed with f; 4 alone.
  void SetUp() override {
    UnitsWindowTest::SetUp();
    const FixSchool s = fixtures::NewSmallSchoolAs<FixSchool>("LEN", "Lengua");
    const EntryWords mat{s.room, s.mat, s.ana, {s.g1}};
    fixtures::SetUnits({UnitSpec(model::kNotPlaced, {mat}, 0, 2), UnitSpec(model::kNotPlaced, {mat}, 0, 1),
                        UnitSpec(model::kNotPlaced, {mat}, kRelationFixedf), UnitSpec(model::kNotPlaced, {mat})});
    model::Model().modifiedFlags = 0;
    ASSERT_TRUE(Open());
  }
  void OnUnit(int unit) { units::PutCursorOnListRow(model::FindInSelectionListLinear(unit)); }
};

TEST_F(UnitsFixCommandsTest, TheFTogglesLeaveOtherCodesAndFixWholeChains) {
  OnUnit(3);
  Command(1471);  // "Cambiar Fija (F)" on an f unit
  EXPECT_EQ(model::GetUnitFixCode(3), kFixCodef);
  OnUnit(1);
  Command(1471);
  EXPECT_EQ(model::GetUnitFixCode(1), kFixCodeF);
  EXPECT_EQ(model::GetUnitFixCode(2), kFixCodeF);
  Command(1471);
  EXPECT_EQ(model::GetUnitFixCode(1), 0);
  EXPECT_EQ(model::GetUnitFixCode(2), 0);
}

TEST_F(UnitsFixCommandsTest, AllJAddsTheCodeAndRemovingJRefusesWhenAUnitIsNotJ) {
  OnUnit(4);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  Command(1468);  // "Todas fiJas..." asked twice
  EXPECT_EQ(model::GetUnitFixCode(3), kFixCodeJ);  // f with J added
  EXPECT_EQ(model::GetUnitFixCode(4), kFixCodeJ);

  OnUnit(4);
  Command(1469);  // "Cambiar fiJa" takes unit 4 out of J
  ASSERT_EQ(model::GetUnitFixCode(4), 0);
  platform::driver::ClearShownMessageBoxes();
  Command(2616);  // "Quitar fiJas..."
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "Hay unidades seleccionadas no J");
  EXPECT_EQ(model::GetUnitFixCode(3), kFixCodeJ);
}

TEST_F(UnitsFixCommandsTest, DeletingTheCursorUnitAsksFirst) {
  OnUnit(4);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(1392);
  EXPECT_EQ(model::UnitCount(), 4);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(1392);
  EXPECT_EQ(model::UnitCount(), 3);
  EXPECT_EQ(ListCount(), 3);
}

}  // namespace
}  // namespace unitstest
