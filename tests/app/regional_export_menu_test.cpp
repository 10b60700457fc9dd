// The exports to the administration systems in the main menu: with the
// codes of a system active, its export stays greyed until a writer of the
// system's format is there.
#include <gtest/gtest.h>

#include <vector>

#include "app/main_window.h"
#include "files/admin_codes.h"
#include "files/timetable_state.h"
#include "interchange/regional_exports.h"
#include "model/model.h"
#include "platform/menu.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

// The main-menu command of each system, by system number.
constexpr int kExportCommands[] = {1069, 1088, 1091, 1135, 1172, 1833};

class RegionalExportMenuTest : public apptest::StartedShellTest {
 protected:
  void TearDown() override {
    // Takes back the writer the first test registers. The Seneca test expects the Delphos export
    // greyed even with its codes active, so a writer left behind would make it fail.
    interchange::RegisterRegionalWriter(files::kDelphos, nullptr);
    files::TimetableFile().adminCodes.fill(0);
    apptest::StartedShellTest::TearDown();
  }
  // Masks out the grey bit, so other state bits don't count. It reads the menu as last refreshed,
  // so UpdateMainMenuState must run after each change.
  bool Grey(int id) const {
    return (platform::MenuItemState(platform::WindowMenu(main_), platform::MenuItemRef::Id(id)) & platform::menuflag::kGrey) != 0;
  }
};

TEST_F(RegionalExportMenuTest, GreyedUntilTheSystemHasAWriter) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  files::SetCodeSetNumber(3);
  files::SetAdministrationSystem(files::kDelphos);
  app::UpdateMainMenuState();
  for (int id : kExportCommands) EXPECT_TRUE(Grey(id)) << id;

  // The writer only has to be there: no menu item is chosen here, so its result is not used.
  interchange::RegisterRegionalWriter(files::kDelphos, [](platform::WindowHandle, const interchange::RegionalExportRequest&) { return true; });
  app::UpdateMainMenuState();
  for (int system = 0; system < files::kAdministrationSystems; ++system) {
    // The index doubles as the system number, so kExportCommands must keep the order of the system
    // constants.
    EXPECT_EQ(Grey(kExportCommands[system]), system != files::kDelphos) << system;
  }
  // The writer and the active system stay as they were, so only the code set can grey the export
  // now.
  files::SetCodeSetNumber(0);
  app::UpdateMainMenuState();
  EXPECT_TRUE(Grey(1088)) << "the codes are off";
}

TEST_F(RegionalExportMenuTest, SenecaIsLiveWithItsCodesAndTheOthersStayGreyed) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  files::SetCodeSetNumber(3);
  for (int active = 0; active < files::kAdministrationSystems; ++active) {
    files::SetAdministrationSystem(active);
    app::UpdateMainMenuState();
    for (int system = 0; system < files::kAdministrationSystems; ++system) {
      EXPECT_EQ(Grey(kExportCommands[system]), !(active == files::kSeneca && system == files::kSeneca)) << active << " " << system;
    }
  }
  // The loop ends with the last system active; without choosing Seneca again, its export could be
  // grey for that reason alone.
  files::SetAdministrationSystem(files::kSeneca);
  files::SetCodeSetNumber(0);
  app::UpdateMainMenuState();
  EXPECT_TRUE(Grey(1069)) << "the codes are off";
}

}  // namespace
