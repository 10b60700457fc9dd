// "Intentar reducir preferencias no respetadas" from the "Horarios" menu on
// the small school's complete timetable with a class on a cell its teacher
// marked "N": the options, the choice of teachers, the notice and the report
// before and after come in turn, every unit stays placed and undo names the
// command.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "files/run_parameter_fields.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "runs/run_poll.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "search_runs.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCommand = 1133;
constexpr int kPlaceChange = 1128;
constexpr int kUndoReduction = 61;
using apptest::kSafetyLimit;
constexpr std::uint32_t kNoBox = 0x4;
using apptest::kDepthWord;
constexpr int kNBefore = 102;
constexpr int kNAfter = 202;

class PreferenceReductionTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    units_ = fixtures::BuildSchool(fixtures::SmallSchool(true));
    ASSERT_GT(units_, 0);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    app::UpdateMainMenuState();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
    folder_ = std::filesystem::temp_directory_path() / "vako_preference_reduction_app";
    std::filesystem::create_directories(folder_);
    services::ShellState().currentFilePath = (folder_ / "colegio").string();
  }
  void TearDown() override {
    services::ShellState().currentFilePath.clear();
    std::filesystem::remove_all(folder_);
    apptest::StartedShellTest::TearDown();
  }
  void Command(int id) {
    runs::RunHeadlessFor(kSafetyLimit);
    platform::PostMsg(main_, platform::CommandMessage(id));
    platform::DispatchPending();
    runs::EndHeadlessRun();
  }
  int units_ = 0;
  std::filesystem::path folder_;
};

TEST_F(PreferenceReductionTest, FromTheMenuOnACompleteTimetable) {
  const platform::MenuHandle menu = platform::WindowMenu(main_);
  EXPECT_EQ(platform::MenuItemText(menu, platform::MenuItemRef::Id(kCommand)),
            "Intentar reducir preferencias no respetadas...");
  OnDialog("PideIndefPonSimple", [](DialogDriver& d) { d.Click(100); });
  Command(kPlaceChange);
  ASSERT_EQ(generator::Run().runMode, 0);
  // The teacher of the first unit marks that unit's cell "N".
  const int word = model::GetUnitPlacementWord(1);
  ASSERT_NE(word & 0xFF, model::kNotPlaced);
  const int day = (word >> 8) & 0x07;
  const int period = word & 0xFF;
  const int teacher = model::EntryTeacher(model::EntriesOfUnitOrBlock(1, 6));
  ASSERT_GT(teacher, 0);
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(teacher)), day, period, model::kMarkNo);
  model::SetParameterWord(2 * kDepthWord, 3);
  services::WriteU32(files::RunArea(files::kPreferenceAreaOffset).data() + files::kPreferenceMaskOffset, kNoBox);

  int before = -1;
  int after = -1;
  OnDialog("PideIndefPre", [](DialogDriver& d) { d.Click(1); });
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    d.Click(150);  // "&Todos"
    d.Click(1);
  });
  OnDialog("PrefReduc", [&](DialogDriver& d) {
    before = std::stoi(d.Text(kNBefore));
    after = std::stoi(d.Text(kNAfter));
    d.Click(1);
  });
  Command(kCommand);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  // The best timetable kept has every unit placed and no more classes on
  // "N" cells than before.
  EXPECT_GE(before, 1);
  EXPECT_LE(after, before);
  for (int u = 1; u <= units_; ++u) EXPECT_NE(model::GetUnitPlacementWord(u) & 0xFF, model::kNotPlaced) << u;
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text.rfind("No hay preferencias no respetadas", 0), 0u);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoReduction);
  EXPECT_EQ(generator::Run().runMode, 0);
  EXPECT_EQ(services::ShellState().programFlags & services::kProgramFlagRun, 0u);
}

}  // namespace
