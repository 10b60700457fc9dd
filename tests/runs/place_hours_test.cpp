// "Poner horas": the placing order walked with the full placing of one unit,
// with its confirmation before each unit and its difficult units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/runs.h"
#include "services/random.h"
#include "tests/runs/search_week.h"

using namespace search_test;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kOk = 1;
constexpr int kContinue = 6;
constexpr int kCancel = 2;
constexpr int kStopBox = 701;
constexpr int kConfirmBox = 702;
constexpr int kAttemptsWord = 50;
constexpr int kDepthWord = 49;

class PlaceHours : public CommandTest {};

void ChooseOptions(int box) {
  OnDialog("PidePonerhorasPon", [box](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Poner horas");
    if (box != 0) d.Click(box);
    d.Click(kOk);
  });
}

}  // namespace

// With the confirmation the question comes before each unit not yet tried;
// Cancelar ends the run and keeps what was placed.
TEST_F(PlaceHours, ConfirmationBeforeEachUnit) {
  SearchWeek week;
  const int first = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  const int second = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
  SearchWeek::SetWord(kDepthWord, 3);
  week.Write();
  ChooseOptions(kConfirmBox);
  std::vector<std::string> texts;
  for (const int answer : {kContinue, kCancel}) {
    OnDialog("PideConfUnidad", [&texts, answer](DialogDriver& d) {
      texts.push_back(d.Text(101));
      d.Click(answer);
    });
  }
  services::SeedRandomWith(4);
  runs::PlaceUnitsCommand(0);
  EXPECT_EQ(texts, (std::vector<std::string>{"La unidad siguiente es la próxima unidad",
                                             "La unidad siguiente es la próxima unidad"}));
  EXPECT_NE(PlacedCell(first), model::kNoCell);
  EXPECT_EQ(PlacedCell(second), model::kNoCell);
}

// A unit no search can place is counted difficult once per failure; with
// the attempts limit at 0 it is never tried again after later successes.
TEST_F(PlaceHours, AFailureIsCountedOnceAndNotRetriedWithLimitZero) {
  SearchWeek week;
  SearchWeek::OnlyCells(week.teacher2, {});
  const int impossible = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}});
  SearchWeek::SetWord(kAttemptsWord, 0);
  SearchWeek::SetWord(kDepthWord, 3);
  week.Write();
  ChooseOptions(kStopBox);
  int asked = 0;
  OnDialog("PideConfUnidad", [&asked](DialogDriver& d) {
    ++asked;
    EXPECT_EQ(d.Text(101), "La unidad siguiente no se ha podido poner");
    d.Click(kContinue);
  });
  services::SeedRandomWith(6);
  runs::PlaceUnitsCommand(0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(generator::Run().difficultCount, 1);
  EXPECT_EQ(PlacedCell(impossible), model::kNoCell);
}
