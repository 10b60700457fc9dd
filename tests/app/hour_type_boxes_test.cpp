// The boxes "1" to "8" of "Imprimir horarios de tipo" in every print sheet
// that offers them, as the user meets them from the main menu: each box
// shows its digit whole beside the next, and ticking box 3 prints hour
// type 3 only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "model/model.h"
#include "model/records/parameter_block.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "print_school.h"
#include "services/centre_name.h"
#include "shell_fixture.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kFirstHourTypeBox = 951;
constexpr int kHourTypeBoxes = 8;
constexpr int kHourTypesInUse = 0x07;  // types 1 to 3

struct Sheet {
  const char* name;
  int command;
};
// The group prints whose sheets offer the hour types: timetables, small
// timetables, the listing by day, the attendance sheets and the timetables
// by subject.
const Sheet kSheets[] = {{"DatosImpreHor", 1042}, {"EligeImprePeque", 1031}, {"ListadoImpreHor", 1071},
                         {"DatosImprePartes", 1113}, {"ListadoImpreHo1", 1082}};

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class HourTypeBoxesTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    s_ = printtest::NewPrintSchool();
    fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                        fixtures::UnitSpec(model::MakePlacement(1, 2), {{s_.room, s_.len, s_.lui, {s_.groupA}}})});
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      model::Parameters()[model::kPeriodOptionOffset + p] = static_cast<std::uint8_t>(1 << (p % 3));
    }
    model::BuildDayTables();
    model::Output().hourTypeFilter = 0;
    services::SetCentreName("Colegio de prueba");
    app::UpdateMainMenuState();
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    model::Output().hourTypeFilter = 0;
    services::SetCentreName("");  // kept apart from the shell state, which the tear-down resets
    apptest::StartedShellTest::TearDown();
  }
  printtest::PrintSchool s_{};
};

TEST_F(HourTypeBoxesTest, EachBoxShowsItsDigitWholeAndBoxThreeChoosesHourTypeThree) {
  for (const Sheet& sheet : kSheets) {
    printtest::ChooseElementRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
    bool seen = false;
    int filter = -1;
    OnDialog(sheet.name, [&](DialogDriver& d) {
      seen = true;
      for (int a = 0; a < kHourTypeBoxes; ++a) {
        const platform::Rect box = d.ItemRect(kFirstHourTypeBox + a);
        EXPECT_GE(box.Width(), d.NeededWidth(kFirstHourTypeBox + a)) << sheet.name << " box " << a + 1 << " cuts its digit";
        for (int b = a + 1; b < kHourTypeBoxes; ++b) {
          EXPECT_FALSE(Overlap(box, d.ItemRect(kFirstHourTypeBox + b))) << sheet.name << " boxes " << a + 1 << " and " << b + 1;
        }
      }
      for (int t = 0; t < kHourTypeBoxes; ++t) {
        EXPECT_EQ(d.Enabled(kFirstHourTypeBox + t), ((kHourTypesInUse >> t) & 1) != 0) << sheet.name << " type " << t + 1;
      }
      d.Click(kFirstHourTypeBox + 2);
      EXPECT_TRUE(d.Checked(kFirstHourTypeBox + 2));
      d.Click(1);
      EXPECT_FALSE(d.IsOpen()) << sheet.name << " accepted";
      filter = model::Output().hourTypeFilter;
    });
    // What follows the sheet (title, printer, the sheet again) is given up.
    for (const char* next : {"TituloImpresion", "TituloImpresion1", "EligeImprePeque1", sheet.name}) {
      OnDialog(next, [](DialogDriver& d) { d.Click(2); });
    }
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, sheet.command)) << sheet.name;
    platform::DispatchPending();
    EXPECT_TRUE(seen) << sheet.name;
    EXPECT_EQ(filter, 1 << 2) << sheet.name << ": hour type 3 only";
    platform::driver::ClearDialogScripts();
    model::Output().hourTypeFilter = 0;
  }
}

}  // namespace
