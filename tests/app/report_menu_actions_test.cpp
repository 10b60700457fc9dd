// Every item of the menus of the report windows and of the file manager
// reaches an action of the window's command table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/file_manager.h"
#include "platform/resources.h"
#include "reports/reports.h"
#include "tests/fixtures/menu_guard.h"

namespace {

// Looks through the menus of the report windows and the file manager for items that no action
// would answer. The table pairs a menu's resource name with a predicate that tells whether a
// command id has an action, and a helper returns the items that fail it. Menu_Imp is shared by two
// windows, so its predicate asks both, and an item built for one of them alone is reported.
bool BothTotalsWindowsAct(int id) { return reports::RoomsNeededCommandBuilt(id) && reports::GapTotalsCommandBuilt(id); }

constexpr fixtures::GuardedMenu kMenus[] = {
    {"PROGHOROCUPCASILLAS", reports::CellOccupationCommandBuilt},
    {"ProgHorTotAul", reports::CrossTotalsCommandBuilt},
    {"ProgHorTotAul1", reports::CrossTotalsCommandBuilt},
    {"ProgHorTotAuDep", reports::DepartmentRoomsCommandBuilt},
    {"ProgHorDisClaMix", reports::MixedClassesCommandBuilt},
    {"PROGHORINFPRE", reports::PreferencesReportCommandBuilt},
    {"ProgHorProGrupos", reports::ProGruCommandBuilt},
    {"PROGHORVALPRO", reports::TeacherValuesCommandBuilt},
    {"Menu_Imp", BothTotalsWindowsAct},
    {"Menu_Ayuda", reports::GroupPossibilitiesCommandBuilt, {}, "ProgHorPosGru"},
    {"PROGHORTOTPRE", reports::PreferenceTotalsCommandBuilt},
    {"PROGHORINF1PRE", reports::UnmetReportCommandBuilt},
    {"MENU_INTADMNOES", reports::MarksCommandBuilt},
    {"ProgHorArchivos", app::FileManagerCommandBuilt},
};

TEST(ReportAndFileMenuActions, EveryItemOfTheMenusHasAnAction) {
  // The menus are resources, so loading comes first; an empty text means that it succeeded.
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::MenusWithItemsWithoutAction(kMenus), std::vector<std::string>{});
}

}  // namespace
