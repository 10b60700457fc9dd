// The initial condition of a field and the preference marks set by clock
// times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data.h"
#include "editors_fixture.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Checks which dialog the initial-condition commands open, what it stores, and how clock times are
// turned into marks of a subject's availability grid. Scripts are registered before the call or
// command that opens the dialog, and the model is read after it returns. The tests write period
// times and condition words straight into the parameters, two bytes to a word, so word 35 sits at
// offset 70.
class InitialConditionTest : public EditorsTest {
 protected:
  // Times are minutes after midnight, so 540 is 9:00. Starts and ends lie in two tables of
  // two-byte words; 0 and 0 leaves the period without times.
  static void SetPeriod(int period, int start, int end) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * period, start);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * period, end);
  }
};

TEST_F(InitialConditionTest, RespectWordsOfFields) {
  // Positive results are numbers of parameter words. -1 does not mean that a condition is missing:
  // field 22 has one, as the next test shows.
  EXPECT_EQ(editors::RespectWordOfField(2), -2);
  EXPECT_EQ(editors::RespectWordOfField(22), -1);
  EXPECT_EQ(editors::RespectWordOfField(81), 0);
  EXPECT_EQ(editors::RespectWordOfField(26), 44);
  EXPECT_EQ(editors::RespectWordOfField(86), 35);
}

TEST_F(InitialConditionTest, AFieldWithoutConditionOpensTheFieldChoice) {
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(1);
  data::MakeFieldCurrent(2);
  std::vector<std::string> rows;
  OnDialog("SeleccionaCondiniCampo", [&](DialogDriver& d) {
    rows = d.Rows(200);
    d.Click(2);
  });
  Command(1271);
  // Still empty if the dialog never opened, and front() needs a row.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "Escalonada");  // 22, the first field that has one, without its key-letter mark
}

TEST_F(InitialConditionTest, AltReturnEditsTheConditionOfTheFieldUnderTheCursorWhereTheMenuChoosesAField) {
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(1);
  data::MakeFieldCurrent(26);  // a field with a condition of its own
  // Scripts both dialogs and returns the name of the one that opened. The unused script is cleared
  // afterwards, or it would still be waiting at the next call.
  const auto opens = [this](int command) {
    std::string opened;
    for (const char* name : {"PideValorCondIniDato", "SeleccionaCondiniCampo"}) {
      OnDialog(name, [&opened, name](DialogDriver& d) {
        opened = name;
        d.Click(2);
      });
    }
    Command(command);
    platform::driver::ClearDialogScripts();
    return opened;
  };
  EXPECT_EQ(opens(2452), "PideValorCondIniDato");  // Alt+Return
  EXPECT_EQ(opens(2570), "SeleccionaCondiniCampo");  // "Editar Condición Inicial..."
}

TEST_F(InitialConditionTest, TheRespectWordOffersItsModesAndStoresOnlyAChange) {
  struct Case {
    int word;
    std::size_t modes;
  };
  for (const Case c : {Case{59, 5}, Case{45, 5}, Case{35, 4}}) {
    model::SetParameterWord(2 * c.word, 1);
    // Cleared after the word is written, so that a flag found later comes from the dialog.
    model::Model().modifiedFlags = 0;
    OnDialog("PideValorCondIniDato", [&](DialogDriver& d) {
      EXPECT_EQ(d.Rows(2001).size(), c.modes) << c.word;
      EXPECT_EQ(d.SelectedRows(2001), std::vector<int>{1});
      d.Click(110);
    });
    // Accepting returns 1 even though nothing was stored.
    EXPECT_EQ(editors::RunPideValorCondIniDato(platform::kNoWindow, c.word), 1);
    EXPECT_EQ(model::Model().modifiedFlags, 0);
  }
  OnDialog("PideValorCondIniDato", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(2000), "P - Respetar máximas clases seguidas: ");
    EXPECT_EQ(d.Text(99), "Cuándo se considera MxCS (Máximas clases seguidas de profesores) ");
    // The loop left word 35 at 1, so row 3, the last of its four modes, is a change.
    d.ChooseComboRow(2001, 3);
    d.Click(110);
  });
  editors::RunPideValorCondIniDato(platform::kNoWindow, 35);
  EXPECT_EQ(model::ParameterWord(2 * 35), 3);
  EXPECT_NE(model::Model().modifiedFlags & model::kDataEditFlags, 0);
}

TEST_F(InitialConditionTest, PreferencesByClockTimes) {
  for (int p = 0; p < model::PeriodsPerDay(); ++p) SetPeriod(p, 0, 0);
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(1);
  editors::RunPidePrefHoras(window_);
  EXPECT_EQ(LastMessageText(), "No están puestas las horas de comienzo y final de clases");

  SetPeriod(0, 540, 600);
  // 10:30 to 11:30; the gap after 10:00 yields no row.
  SetPeriod(1, 630, 690);
  OnDialog("PidePrefHoras", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200), (std::vector<std::string>{" 9:00-10:00", "10:30-11:30"}));
    EXPECT_TRUE(d.Checked(303));  // "N" at the start
    d.Click(2);
  });
  editors::RunPidePrefHoras(window_);

  // Two periods that overlap: an interval of half the first.
  SetPeriod(1, 570, 630);
  model::SetGridMark(model::AvailabilityGrid(model::SubjectRecord(1)), 0, 0, model::kMarkNo);
  data::RedisplayCurrentElement();
  OnDialog("PidePrefHoras", [](DialogDriver& d) {
    ASSERT_EQ(d.Rows(200).size(), 3u);
    d.Click(800);      // "Lu"
    d.ClickRow(200, 0);
    d.Click(300);      // "B"
    d.Click(110);      // does not clear the half-covered first period
    d.ClickRow(200, 0);
    // 10:00 to 10:30, inside the second period only.
    d.ClickRow(200, 2);
    d.Click(303);      // "N"
    d.Click(110);      // marks the second period, which the last interval overlaps
    d.Click(2);
  });
  editors::RunPidePrefHoras(window_);
  const std::uint8_t* grid = model::AvailabilityGrid(model::SubjectRecord(1));
  EXPECT_EQ(model::GetGridMark(grid, 0, 0), model::kMarkNo);
  // Day 0, period 1. The same period of day 1 stays blank, since only Monday was chosen.
  EXPECT_EQ(model::GetGridMark(grid, 0, 1), model::kMarkNo);
  EXPECT_EQ(model::GetGridMark(grid, 1, 1), model::kMarkBlank);
}

}  // namespace
}  // namespace editorstest
