// "Mover niveles" from the levels dialog: the marked rows moved or sorted,
// as the user does it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/data.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "tests/fixtures/school_builder.h"
#include "window_commands.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kMoveButton = 95;

platform::Point RowCentre(platform::WindowHandle list, int row) {
  const platform::Rect r = platform::ListItemRect(list, row);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The user drags row `from` of the move dialog's list onto row `to`
// (modifiers held on the press); the prompt and the floating row while the
// row is carried are checked on the way.
void Drag(DialogDriver& d, int from, int to, unsigned modifiers = 0) {
  namespace driver = platform::driver;
  const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
  driver::MouseDown(list, RowCentre(list, from), driver::Button::Left, modifiers);
  driver::MoveMouse(list, RowCentre(list, to), platform::mod::kLeftButton);
  const platform::WindowHandle floating = platform::ChildById(list, 1000);
  if (platform::ListItemFromPoint(list, RowCentre(list, from)) < platform::ListCount(list) - 1) {
    EXPECT_EQ(d.Text(99), "Elija destino: ");
    EXPECT_TRUE(platform::WindowVisible(floating));
  }
  driver::MouseUp(list, RowCentre(list, to));
  EXPECT_EQ(d.Text(99), "");
  EXPECT_FALSE(platform::WindowVisible(floating));
}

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

// The rows stand in character cells: rows 9 and 10 put their ")" and ":" at
// the same places, the one-digit number right-aligned under the two digits.
TEST_F(LevelMovesTest, RowNumbersAreRightAlignedSoThatEveryRowLinesUp) {
  const auto drawn = [](DialogDriver& d, int row) {
    platform::driver::RecordingCanvas canvas(600, 30);
    d.DrawRow(200, row, {0, 0, 400, 20}, canvas.canvas(), 0, platform::itemaction::kDrawEntire);
    return canvas.Texts();
  };
  MoveLevels({"AB", "CD"}, [&drawn](DialogDriver& d) {
    const auto nine = drawn(d, 8);
    const auto ten = drawn(d, 9);
    ASSERT_EQ(nine.size(), ten.size());
    const auto at = [](const std::vector<platform::driver::DrawnText>& texts, const std::string& text) {
      for (const auto& t : texts) {
        if (t.text == text) return t.rect.left;
      }
      return -1;
    };
    EXPECT_GT(at(nine, ")"), 0);
    EXPECT_EQ(at(nine, ")"), at(ten, ")"));
    EXPECT_EQ(at(nine, ":"), at(ten, ":"));
    EXPECT_EQ(nine.front().rect.right, ten.front().rect.right) << "the numbers share their right edge";
    d.Click(2);
  }, 0);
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

TEST_F(LevelMovesTest, ADraggedRowMovesAloneAndEndsUnmarked) {
  std::vector<int> marked;
  EXPECT_EQ(MoveLevels({"A", "B", "C", "D", "E"}, [&](DialogDriver& d) {
              Drag(d, 1, 3);
              marked = d.SelectedRows(200);
              d.Click(110);
            }, 5),
            (std::vector<std::string>{"A", "C", "D", "B", "E"}));
  EXPECT_TRUE(marked.empty());
  // Row 63 is never carried, and nothing lands on it.
  for (const auto& [from, to] : std::vector<std::pair<int, int>>{{62, 0}, {0, 62}}) {
    EXPECT_EQ(MoveLevels({"A", "B"}, [&, from = from, to = to](DialogDriver& d) {
                Drag(d, from, to);
                d.Click(110);
              }, 2),
              (std::vector<std::string>{"A", "B"}));
  }
}

TEST_F(LevelMovesTest, DroppingBesideSeveralMarkedAsksWhetherAllMove) {
  // A and B marked, C added with Ctrl on the press and dropped on E.
  const auto dragWithMarks = [](DialogDriver& d) {
    d.ClickRow(200, 0);
    d.ClickRow(200, 1, true);
    Drag(d, 2, 4, platform::mod::kControl);
    d.Click(110);
  };
  struct Case {
    int answer;
    std::vector<std::string> order;
  };
  for (const Case& c : {Case{platform::kAnswerYes, {"D", "A", "B", "C", "E"}},
                        Case{platform::kAnswerNo, {"A", "B", "D", "E", "C"}}}) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    EXPECT_EQ(MoveLevels({"A", "B", "C", "D", "E"}, dragWithMarks, 5), c.order);
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Mover selección?");
  }
}

TEST_F(LevelMovesTest, TheLastTypeIsNeitherDraggedNorADestination) {
  std::vector<std::string> names;
  OnDialog("TiposDatos", [&](DialogDriver& d) {
    for (int t = 0; t < 16; ++t) d.SetText(kAbbreviationBox + t, "T" + std::to_string(t));
    OnDialog("MueveTipos", [&](DialogDriver& m) {
      Drag(m, 15, 0);
      Drag(m, 0, 15);
      Drag(m, 2, 0);
      m.Click(110);
    });
    d.Click(kMoveButton);
    for (int t : {0, 1, 2, 15}) names.push_back(d.Text(kAbbreviationBox + t));
    d.Click(101);
  });
  Command(1242);
  EXPECT_EQ(names, (std::vector<std::string>{"T2", "T0", "T1", "T15"}));
}

}  // namespace
}  // namespace datatest
