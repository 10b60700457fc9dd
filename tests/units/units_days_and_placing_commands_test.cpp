// Two commands of the units window over the whole timetable: "Comprobar
// mínimos días", which looks for clusters of linked units that need more
// days than the week has, and "Copiar Selección a poner...", which makes the
// active selection the selection to place and keeps the old one first among
// the saved ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

constexpr int kCmdCheckMinimumDays = 1934;
constexpr int kCmdCopyToPlace = 1495;
constexpr int kFirstSavedToPlace = 51;

class DaysAndPlacingCommandsTest : public UnitsWindowTest {
 protected:
  // A week of four days; units 1..linked mutually incompatible, then one
  // unit alone.
  void OpenOnFourDays(int linked) {
    fixtures::NewSchool(4, 6, 5);
    const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    const int group = fixtures::AddElement(model::kGroups, "1A", "Primero A");
    const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    std::vector<UnitSpec> units;
    for (int u = 1; u <= linked + 1; ++u) {
      std::vector<int> relations;
      for (int v = 1; u <= linked && v <= linked; ++v) {
        if (v != u) relations.push_back(v);
      }
      units.emplace_back(model::kNotPlaced, std::vector<EntryWords>{{0, mat, ana, {group}}}, 0, -1, relations);
    }
    OpenOnUnits(units);
    platform::driver::ClearShownMessageBoxes();
  }
  static std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> state) { return {state.begin(), state.end()}; }
};

TEST_F(DaysAndPlacingCommandsTest, AClusterNeedingMoreDaysIsSelectedWhenTheUserStops) {
  OpenOnFourDays(5);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(kCmdCheckMinimumDays);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("Núm.unidad: 1\nEl mínimo número de días necesario es: 5"), std::string::npos) << Texts()[0];
  EXPECT_NE(Texts()[0].find("¿Continuar?"), std::string::npos) << Texts()[0];
  EXPECT_EQ(ListCount(), 5) << "the cluster of unit 1, not the unit alone";

  // Going on past it leaves the list as it was.
  Command(kCmdAllUnits);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(kCmdCheckMinimumDays);
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_EQ(ListCount(), 6);
}

TEST_F(DaysAndPlacingCommandsTest, ClustersWithinTheWeekGiveTheNoticeWithTheWeeksDays) {
  OpenOnFourDays(4);
  Command(kCmdCheckMinimumDays);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No hay unidades e incompatibles que necesiten más de 4 días"});
  EXPECT_EQ(ListCount(), 5);
}

// The first copy finds no selection to place: the saved ones stay where
// they are. The second keeps the first copy as saved selection 51 and moves
// the old 51 on to 52.
TEST_F(DaysAndPlacingCommandsTest, CopyingTheSelectionToPlaceKeepsTheOldOneFirstAmongTheSaved) {
  OpenOnFourDays(1);
  model::ResetSelectionState(model::PlacingCriteriaState().data());
  ASSERT_FALSE(model::PlacingSelectionHasCriteria());
  const std::vector<std::uint8_t> saved51 = Bytes(model::UnitHistoryRecord(kFirstSavedToPlace));
  units::AddUnitCriterion(0, model::kTeachers, 1);
  const std::vector<std::uint8_t> first = Bytes(model::ActiveSelectionState());
  model::Model().modifiedFlags = 0;
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(kCmdCopyToPlace);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Copiar la selección actual como Selección a poner?"});
  EXPECT_EQ(Bytes(model::PlacingCriteriaState()), first);
  EXPECT_EQ(Bytes(model::UnitHistoryRecord(kFirstSavedToPlace)), saved51);
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);

  units::AddUnitCriterion(0, model::kSubjects, 1);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(kCmdCopyToPlace);
  EXPECT_EQ(Bytes(model::PlacingCriteriaState()), Bytes(model::ActiveSelectionState()));
  EXPECT_EQ(Bytes(model::UnitHistoryRecord(kFirstSavedToPlace)), first);
  EXPECT_EQ(Bytes(model::UnitHistoryRecord(kFirstSavedToPlace + 1)), saved51);
}

TEST_F(DaysAndPlacingCommandsTest, TheErrorSelectionAndTheUnitsToPlaceAreNotCopied) {
  struct Case {
    int code;
    const char* error;
  };
  for (const Case& c : {Case{63, "No se puede guardar como selección a poner una selección de error"},
                        Case{51, "No puede guardarse como selección a poner las unidades seleccionadas a poner"}}) {
    SCOPED_TRACE(c.code);
    OpenOnFourDays(1);
    model::ResetSelectionState(model::PlacingCriteriaState().data());
    std::uint8_t* state = model::ActiveSelectionState().data();
    state[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(c.code);
    Command(kCmdCopyToPlace);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.error});
    EXPECT_FALSE(model::PlacingSelectionHasCriteria());
    Close();
  }
}

}  // namespace
}  // namespace unitstest
