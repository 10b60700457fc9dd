// "Mover niveles" from the levels dialog: the marked rows moved or sorted,
// as the user does it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/data.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kEditLevels = 1241;
constexpr int kAbbreviationBox = 256;
constexpr int kMoveButton = 95;

class LevelMovesTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    fixtures::NewSmallSchool("LEN", "Lengua");
    ASSERT_TRUE(Open(model::kSubjects));
  }
  // The levels dialog with the first abbreviations, the move dialog run by
  // `move`; the abbreviations of the first `count` boxes afterwards.
  std::vector<std::string> MoveLevels(std::vector<std::string> abbreviations, std::function<void(DialogDriver&)> move,
                                      int count) {
    std::vector<std::string> after;
    OnDialog("NivelesDatos", [&](DialogDriver& d) {
      for (std::size_t i = 0; i < abbreviations.size(); ++i) d.SetText(kAbbreviationBox + static_cast<int>(i), abbreviations[i]);
      OnDialog("MueveNiveles", move);
      d.Click(kMoveButton);
      for (int i = 0; i < count; ++i) after.push_back(d.Text(kAbbreviationBox + i));
      d.Click(101);
    });
    Command(kEditLevels);
    return after;
  }
};

TEST_F(LevelMovesTest, SortingWithSeveralMarkedSortsOnlyThoseAndBlanksGoLast) {
  EXPECT_EQ(MoveLevels({"z", "C", "y", "b", "x", "A"}, [](DialogDriver& d) {
              for (int row : {1, 3, 5}) d.ClickRow(200, row, true);
              d.Click(107);  // "Ordenar por siglas"
              d.Click(110);
            }, 6),
            (std::vector<std::string>{"z", "A", "y", "b", "x", "C"}));
  EXPECT_EQ(MoveLevels({"", "B", "", "A"}, [](DialogDriver& d) {
              for (int row : {0, 1, 2, 3}) d.ClickRow(200, row, true);
              d.Click(150);  // "Blancos al final"
              d.Click(110);
            }, 4),
            (std::vector<std::string>{"B", "A", "", ""}));
}

TEST_F(LevelMovesTest, TheMarkedRowsGatherAroundTheDestinationAndTheLastRowStays) {
  // "Mover selección", then a double click on the destination: 1 and 4
  // around 2.
  EXPECT_EQ(MoveLevels({"A", "B", "C", "D", "E"}, [](DialogDriver& d) {
              d.ClickRow(200, 1);
              d.ClickRow(200, 4, true);
              d.Click(108);
              d.DoubleClickRow(200, 2);
              d.Click(110);
            }, 5),
            (std::vector<std::string>{"A", "B", "C", "E", "D"}));
  // The fictitious level is neither marked nor a destination.
  EXPECT_EQ(MoveLevels({"A", "B"}, [](DialogDriver& d) {
              d.ClickRow(200, 0);
              d.ClickRow(200, 62, true);
              d.Click(108);
              d.DoubleClickRow(200, 62);
              d.Click(110);
            }, 2),
            (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace datatest
