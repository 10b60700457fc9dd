// The exports of the units window's "Archivo" menu: the field export writes
// the listed units only, and the exports to an administration system are
// enabled with the system's codes once a writer of its format is there.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/admin_codes.h"
#include "files/timetable_state.h"
#include "interchange/regional_exports.h"
#include "interchange/timetable_exports.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "interchange/export_dialogs.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::UnitSpec;

// Runs the window's field export to a real file and checks when the administration exports are
// greyed. The field export takes its rows from the listed selection, which is set up before the
// window opens. The greying tests change process-wide state, the administration codes and the
// registered writers, and read the menu again after each change. They therefore unregister their
// writer and zero the codes at the end, or later tests would inherit them.
class UnitsExportsTest : public UnitsWindowTest {};

TEST_F(UnitsExportsTest, FieldExportWritesTheListedUnits) {
  const SevenElements s = NewSevenElementSchool();
  // This state must be filled before OpenOnUnits, since the window takes its first selection from
  // it. The teacher criterion for ana leaves units 1 and 3 listed.
  auto parked = model::HeaderSelectionState(model::kUnitSelectionOffset);
  model::ResetSelectionState(parked.data());
  parked[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(model::kTeachers);
  model::SetCriterionValue(parked.data(), 0, s.ana);
  OpenOnUnits({UnitSpec(model::MakePlacement(0, 0), {{s.room, s.mat, s.ana, {s.g1}}}),
               UnitSpec(model::MakePlacement(1, 2), {{s.room, s.len, s.lui, {s.g2}}}),
               UnitSpec(model::MakePlacement(3, 4), {{s.room, s.mat, s.ana, {s.g2}}})});
  ASSERT_EQ(ListCount(), 2);
  interchange::RegisterFieldExports();  // as the program does at start-up
  interchange::TimetableFieldFlags() = {};
  // Two fields are switched on, which come out as day and period counted from 1: placement (0, 0)
  // gives "1 1" and (3, 4) gives "4 5". Unit 2 at (1, 2) would add "2 3" if the export ignored the
  // list.
  interchange::TimetableFieldFlags()[0] = interchange::TimetableFieldFlags()[1] = true;
  platform::driver::OnDialog("Exporta", [](platform::driver::DialogDriver& d) { d.Click(1); });
  const std::filesystem::path file = folder_ / "unidades.txt";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
  Command(1062);
  EXPECT_EQ(Texts().back(), "Terminado correctamente");
  // Binary mode keeps the carriage returns, so the comparison covers the line endings too.
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1 1\r\n4 5\r\n");
  EXPECT_EQ(ListCount(), 2) << "the window keeps its selection";
  platform::driver::ClearDialogScripts();
}

TEST_F(UnitsExportsTest, SystemExportsNeedTheirCodesAndAWriter) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  files::SetCodeSetNumber(3);
  files::SetAdministrationSystem(files::kSice);
  EXPECT_TRUE(Greyed(1136));
  interchange::RegisterRegionalWriter(files::kSice, [](platform::WindowHandle, const interchange::RegionalExportRequest&) { return true; });
  EXPECT_FALSE(Greyed(1136));
  EXPECT_TRUE(Greyed(1086)) << "Séneca's codes are not active";
  // A null writer takes the registration back.
  interchange::RegisterRegionalWriter(files::kSice, nullptr);
  files::TimetableFile().adminCodes.fill(0);
}

TEST_F(UnitsExportsTest, SenecaExportIsLiveWithSenecaCodes) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  interchange::RegisterSenecaExport();
  files::SetCodeSetNumber(3);
  files::SetAdministrationSystem(files::kSeneca);
  EXPECT_FALSE(Greyed(1086));
  files::SetAdministrationSystem(files::kRayuela);
  EXPECT_TRUE(Greyed(1086));
  EXPECT_TRUE(Greyed(1173)) << "Rayuela has no writer";
  interchange::RegisterRegionalWriter(files::kSeneca, nullptr);
  files::TimetableFile().adminCodes.fill(0);
}

}  // namespace
}  // namespace unitstest
