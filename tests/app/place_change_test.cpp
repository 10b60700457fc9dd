// "Poner/Cambiar" from its accelerator Ctrl+P: the options are accepted with a
// stored set, every unit is placed while the panel names the phase, the
// units keep the result and undo brings the timetable before the command
// back; with nothing left to place the command says so and changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/main_window.h"
#include "app/message_loop.h"
#include "platform/menu.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "runs/panel_surface.h"
#include "runs/run_frame.h"
#include "runs/run_poll.h"
#include "services/shell_state.h"
#include "search_runs.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

constexpr int kUndoPlaceChange = 56;
constexpr int kUndoChoiceCommand = 3313;  // "Deshacer cambios..."
using apptest::kSafetyLimit;

class TextSurface final : public runs::PanelSurface {
 public:
  int Text(int column, int, std::string_view text, int, bool) override {
    texts.emplace_back(text);
    return column + static_cast<int>(text.size());
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }
  bool Shows(const std::string& wanted) const {
    for (const std::string& t : texts) {
      if (t.find(wanted) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> texts;
};

class PlaceChangeTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    units_ = fixtures::BuildSchool(fixtures::SmallSchool(true));
    ASSERT_GT(units_, 0);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    app::UpdateMainMenuState();
    runs::UsePanelSurface(&surface_);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
    // The result files go beside the open timetable.
    folder_ = std::filesystem::temp_directory_path() / "vako_place_change_app";
    std::filesystem::create_directories(folder_);
    services::ShellState().currentFilePath = (folder_ / "colegio").string();
  }
  void TearDown() override {
    services::ShellState().currentFilePath.clear();
    std::filesystem::remove_all(folder_);
    runs::UsePanelSurface(nullptr);
    apptest::StartedShellTest::TearDown();
  }
  std::vector<int> Placements() const {
    std::vector<int> words;
    for (int u = 1; u <= units_; ++u) words.push_back(model::GetUnitPlacementWord(u));
    return words;
  }
  int Unplaced() const {
    int n = 0;
    for (int u = 1; u <= units_; ++u) n += model::GetUnitPlacementWord(u) == model::kNotPlaced ? 1 : 0;
    return n;
  }
  // Ctrl+P with "Defecto 1" chosen in the simple options, "Borrar horas NO
  // fijas" ticked as asked.
  void PlaceChange(bool clearNonFixed) {
    platform::driver::OnDialog("PideIndefPonSimple", [clearNonFixed](platform::driver::DialogDriver& d) {
      if (clearNonFixed) d.Click(709);
      d.Click(100);
    });
    // A search that cannot finish would run until stopped: a minute at most.
    PressCtrlP(kSafetyLimit, nullptr);
  }
  void PressCtrlP(std::uint32_t limit, void (*watch)()) {
    runs::RunHeadlessFor(limit, watch);
    platform::Message key;
    key.id = platform::Msg::KeyDown;
    key.key = 'P';
    key.modifiers = platform::mod::kControl;
    key.window = main_;
    const platform::AcceleratorChoice choice = app::ChooseAccelerator(key);
    ASSERT_TRUE(platform::ApplyAccelerator(choice.target, choice.table, key));
    platform::DispatchPending();
    runs::EndHeadlessRun();
  }

  // "Deshacer cambios...": the texts of its rows by age; the row of the age
  // chosen (-1: "Cancelar").
  std::vector<std::string> ChooseUndoRow(int age) {
    std::vector<std::string> rows;
    platform::driver::OnDialog("DeshacerCambios", [&rows, age](platform::driver::DialogDriver& d) {
      for (int a = 0; a < 9; ++a) rows.push_back(d.Text(200 + a));
      d.Click(age >= 0 ? 100 + age : 2);
    });
    app::DispatchCommand(kUndoChoiceCommand);
    platform::DispatchPending();
    return rows;
  }
  // After a placement and its gap removal, the undo choice lists the gap
  // removal's step, which holds the placed timetable, then the placement's,
  // which holds the timetable before it.
  void ExpectGapRemovalThenPlacementSteps(const std::vector<int>& before) {
    std::vector<std::string> rows = ChooseUndoRow(1);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_NE(rows[1].find("Quitar huecos/Indefinido"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("Poner/Cambiar"), std::string::npos) << rows[2];
    EXPECT_EQ(Unplaced(), 0) << "the timetable the gap removal started from";
    rows = ChooseUndoRow(2);
    EXPECT_EQ(Placements(), before);
  }

  int units_ = 0;
  TextSurface surface_;
  std::filesystem::path folder_;
};

TEST_F(PlaceChangeTest, CtrlPPlacesEveryUnitAndUndoBringsTheTimetableBack) {
  const std::vector<int> before = Placements();
  ASSERT_GT(Unplaced(), 0);
  PlaceChange(true);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(Unplaced(), 0);
  EXPECT_TRUE(surface_.Shows("Poner/Cambiar"));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoPlaceChange);
  EXPECT_EQ(generator::Run().runMode, 0);
  EXPECT_EQ(services::ShellState().programFlags & services::kProgramFlagRun, 0u);

  // The snapshot was taken before "Borrar horas NO fijas" cleared anything.
  ASSERT_EQ(model::RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(Placements(), before);
}

// "Indefinido" ticked in the advanced options: once every unit is placed,
// "Quitar huecos" goes on by itself until it is stopped. Undo then holds the
// placed timetable it started from, and before it the timetable before the
// command.
TEST_F(PlaceChangeTest, GapRemovalAfterThePlacementLeavesItsOwnUndoStep) {
  const std::vector<int> before = Placements();
  platform::driver::OnDialog("PideIndefPonSimple", [](platform::driver::DialogDriver& d) { d.Click(110); });
  platform::driver::OnDialog("PideIndefPon", [](platform::driver::DialogDriver& d) {
    d.Click(709);  // "Borrar horas NO fijas"
    d.Click(703);  // "Indefinido"
    d.Click(1);
  });
  platform::driver::OnDialog("PideTipoHorario0", [](platform::driver::DialogDriver& d) { d.Click(100); });  // "Min. I"
  // Stops the gap removal at its first look at the keyboard.
  PressCtrlP(kSafetyLimit, [] {
    if (generator::Run().runMode == runs::kRunRemoveGaps) runs::RunHeadlessFor(0);
  });
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  ASSERT_EQ(Unplaced(), 0);
  ExpectGapRemovalThenPlacementSteps(before);
}

// "Quitar huecos" from the menu after a placement: its step holds the placed
// timetable, the placement's the one before.
TEST_F(PlaceChangeTest, GapRemovalFromTheMenuAfterThePlacementLeavesItsOwnUndoStep) {
  const std::vector<int> before = Placements();
  PlaceChange(true);
  ASSERT_EQ(Unplaced(), 0);
  platform::driver::OnDialog("PideArchivoIndef", [](platform::driver::DialogDriver& d) { d.Click(101); });
  platform::driver::OnDialog("PideTipoHorario0", [](platform::driver::DialogDriver& d) { d.Click(100); });
  runs::RunHeadlessFor(kSafetyLimit, [] {
    if (generator::Run().runMode == runs::kRunRemoveGaps) runs::RunHeadlessFor(0);
  });
  app::DispatchCommand(1129);
  platform::DispatchPending();
  runs::EndHeadlessRun();
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  ExpectGapRemovalThenPlacementSteps(before);
}

TEST_F(PlaceChangeTest, WithEverySelectedUnitPlacedItSaysSoAndChangesNothing) {
  PlaceChange(false);
  ASSERT_EQ(Unplaced(), 0);
  const std::vector<int> placed = Placements();
  platform::driver::ClearShownMessageBoxes();
  PlaceChange(false);
  const std::vector<platform::MessageBoxSpec>& boxes = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Están puestas todas las clases seleccionadas a poner");
  EXPECT_EQ(Placements(), placed);
}

TEST_F(PlaceChangeTest, GoingToTheDaysAndHoursBringsTheOptionsBackWhenTheyAreClosed) {
  constexpr int kAdvancedAlways = 74;
  services::ShellState().preferences[kAdvancedAlways] |= 1;
  int shown = 0;
  platform::driver::OnDialog("PideIndefPon", [&shown](platform::driver::DialogDriver& d) {
    ++shown;
    d.Click(199);  // "Ir a" the days and hours to place
  });
  platform::driver::OnDialog("PideIndefPon", [&shown](platform::driver::DialogDriver& d) {
    ++shown;
    d.Click(2);
  });
  app::DispatchCommand(1128);
  platform::DispatchPending();
  const platform::WindowHandle daysHours = services::ShellState().workWindow;
  ASSERT_NE(daysHours, platform::kNoWindow);
  EXPECT_EQ(platform::ClassNameOf(daysHours), "ProgHorDiHo");
  EXPECT_EQ(shown, 1);
  platform::SendMsg(daysHours, platform::CommandMessage(1));  // "Aceptar"
  platform::DispatchPending();
  EXPECT_EQ(shown, 2);
  services::ShellState().preferences[kAdvancedAlways] &= static_cast<std::uint8_t>(~1u);
}

}  // namespace
