// Chains ("Seguidas") stay whole in every timetable a run keeps: the write
// into the units takes a chain apart out whole, and the best timetable of
// Poner/Cambiar is never one caught in the middle of a chain's move.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/panel_surface.h"
#include "runs/place_change_search.h"
#include "runs/place_change_state.h"
#include "runs/run_frame.h"
#include "tests/fixtures/loaded_back.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class WholeChains : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    generator::RegisterEngineServices();
  }
  void TearDown() override {
    generator::Run() = generator::RunState{};
    CommandTest::TearDown();
  }
};

TEST_F(WholeChains, AWrittenTimetableTakesAChainApartOutWhole) {
  const struct {
    const char* name;
    int first, second;
    int expectedFirst, expectedSecond;
  } cases[] = {
      {"whole", Cell(0, 0), Cell(0, 1), Cell(0, 0), Cell(0, 1)},
      {"another day", Cell(0, 0), Cell(1, 1), model::kNoCell, model::kNoCell},
      {"a period between", Cell(0, 0), Cell(0, 3), model::kNoCell, model::kNoCell},
      {"second before first", Cell(2, 2), Cell(2, 1), model::kNoCell, model::kNoCell},
      {"one unplaced", Cell(0, 0), model::kNoCell, model::kNoCell, model::kNoCell},
      {"both unplaced", model::kNoCell, model::kNoCell, model::kNoCell, model::kNoCell},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SearchWeek week;
    const TwoUnitChain chain = AddChain(week, week.teacher1, week.groupA);
    const int other = AddClass(week, week.teacher2, week.groupB, Cell(4, 5));
    {
      BuiltWeek built(week);
      ASSERT_EQ(built.result, 0);
      std::vector<std::uint8_t> cells = Cells();
      cells[static_cast<std::size_t>(chain.first)] = static_cast<std::uint8_t>(k.first);
      cells[static_cast<std::size_t>(chain.second)] = static_cast<std::uint8_t>(k.second);
      runs::FinishRunWritePlacements(cells.data(), runs::kWriteTableAsGiven);
    }
    EXPECT_EQ(PlacedCell(chain.first), k.expectedFirst);
    EXPECT_EQ(PlacedCell(chain.second), k.expectedSecond);
    EXPECT_EQ(PlacedCell(other), Cell(4, 5));
    ExpectChainsWhole({chain});
  }
}

// Fewer units unplaced, but one unit of a chain out of its place: the best
// stays the last whole timetable, outside a search and inside one (which
// looks only at the units of the chains, and again only at chains whose
// cells moved); the chain whole again, the next best is recorded.
TEST_F(WholeChains, TheBestIsNeverAChainApart) {
  for (const bool inSearch : {false, true}) {
    SCOPED_TRACE(inSearch ? "inside a search" : "outside a search");
    SearchWeek week;
    AddClass(week, week.teacher2, week.groupB, -1);
    const TwoUnitChain chain = AddChain(week, week.teacher1, week.groupA, Cell(0, 0), Cell(0, 1));
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    ASSERT_TRUE(runs::PrepareRunTables());
    std::optional<runs::SearchRecordScope> scope;
    if (inSearch) scope.emplace();
    generator::Run().phases[runs::kPlaceChangeSwitch] = 1;
    runs_test::RecordingPanel panel;
    runs::PlaceChange() = runs::PlaceChangeState{};
    generator::Run().unplacedCount = 1;
    EXPECT_EQ(runs::RecordBestTimetable(), 1);
    model::Working().base.unitCellTable[static_cast<std::size_t>(chain.second)] = Cell(2, 4);
    generator::Run().unplacedCount = 0;
    EXPECT_EQ(runs::RecordBestTimetable(), 1);
    EXPECT_EQ(model::GetTimetableSnapshot(0)[chain.second], Cell(0, 1));
    // The chain whole again in other cells: the next best is recorded.
    model::Working().base.unitCellTable[static_cast<std::size_t>(chain.first)] = Cell(3, 2);
    model::Working().base.unitCellTable[static_cast<std::size_t>(chain.second)] = Cell(3, 3);
    EXPECT_EQ(runs::RecordBestTimetable(), 0);
    EXPECT_EQ(model::GetTimetableSnapshot(0)[chain.second], Cell(3, 3));
    model::Working().base.unitCellTable[static_cast<std::size_t>(chain.first)] = Cell(0, 0);
    model::Working().base.unitCellTable[static_cast<std::size_t>(chain.second)] = Cell(0, 1);
    runs::FreeRunTables();
  }
}

// The check the generation benchmark reports with: units written with a
// chain apart are refused with the program's own message.
TEST_F(WholeChains, LoadingBackNamesAChainApart) {
  SearchWeek week;
  const TwoUnitChain chain = AddChain(week, week.teacher1, week.groupA, Cell(0, 0), Cell(1, 1));
  week.Write();
  const std::string fault = fixtures::LoadBackFault();
  EXPECT_NE(fault.find("Seguidas"), std::string::npos) << fault;
  EXPECT_NE(fault.find(std::to_string(chain.first)), std::string::npos) << fault;
  SearchWeek whole;
  AddChain(whole, whole.teacher1, whole.groupA, Cell(0, 0), Cell(0, 1));
  whole.Write();
  EXPECT_EQ(fixtures::LoadBackFault(), "");
}

}  // namespace
