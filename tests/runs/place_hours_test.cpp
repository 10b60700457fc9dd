// "Poner horas": the placing order walked with the full placing of one unit,
// with its confirmation before each unit and its difficult units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "files/run_parameter_block.h"
#include "runs/place_hours_dialogs.h"
#include "runs/runs.h"
#include "services/random.h"
#include "tests/runs/search_week.h"

using namespace search_test;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kStopBox = 701;
constexpr int kConfirmBox = 702;

class PlaceHours : public CommandTest {};

void ChooseOptions(int box) {
  OnDialog("PidePonerhorasPon", [box](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Poner horas");
    if (box != 0) d.Click(box);
    d.Click(kOk);
  });
}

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

// The stop and the confirmation are one choice that may also be neither;
// "tipo 16" starts clear at every opening and the other boxes are kept.
TEST_F(PlaceHours, TheStopAndTheConfirmationAreOneChoice) {
  auto set = files::RunParameterSet();
  files::SetRunByte(set, files::RunByte::NotConsidered, 0x07);
  struct Case {
    std::vector<int> clicks;
    bool stop, confirm;
    int mode;
  };
  const std::vector<Case> cases = {{{kStopBox, kConfirmBox}, false, true, runs::kConfirmEachUnit},
                                   {{kStopBox, kConfirmBox, kConfirmBox}, false, false, runs::kConfirmNone},
                                   {{kConfirmBox, kStopBox}, true, false, runs::kStopOnFailure}};
  for (const Case& c : cases) {
    OnDialog("PidePonerhorasPon", [&c](DialogDriver& d) {
      EXPECT_FALSE(d.Checked(716));
      EXPECT_TRUE(d.Checked(717));
      for (int box : c.clicks) d.Click(box);
      EXPECT_EQ(d.Checked(kStopBox), c.stop);
      EXPECT_EQ(d.Checked(kConfirmBox), c.confirm);
      d.Click(700);
      d.Click(kOk);
    });
    runs::PlaceHoursOptions options;
    ASSERT_TRUE(runs::AskPlaceHoursOptions(options));
    EXPECT_EQ(options.confirm, c.mode);
    EXPECT_TRUE(options.clearNonFixed);
    EXPECT_EQ(files::RunInt8(files::RunByte::NotConsidered), 0x06);
  }
  files::SetRunByte(set, files::RunByte::NotConsidered, 0);
}

}  // namespace
