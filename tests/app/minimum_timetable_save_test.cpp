// "Grabar como mínimo I..." (F11) and "Grabar como mínimo III..." (Ctrl+F11),
// from the main window and from the editor: the save dialog proposes, in
// the folder of the open file, the name made of the gap totals, and the file
// written there opens again as the same timetable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/message_loop.h"
#include "editor_fixture.h"
#include "files/files.h"
#include "platform/testing/chooser_script.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using apptest::At;
using apptest::UnitSpec;
using platform::driver::ShownChoosers;

class MinimumTimetableSaveTest : public apptest::EditorTest {
 protected:
  void TearDown() override {
    platform::driver::ClearShownChoosers();
    apptest::EditorTest::TearDown();
  }
  // Ana teaches 1A at the first and third periods of Monday (one gap) and
  // Luis 1B at the first and second; the school is saved in the folder.
  std::vector<UnitSpec> GappedUnits() const {
    return {{At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}}},
            {At(0, 2), {{0, w_.len, w_.ana, {w_.groupA}}}},
            {At(0, 0), {{0, w_.len, w_.lui, {w_.groupB}}}},
            {At(0, 1), {{0, w_.mat, w_.lui, {w_.groupB}}}}};
  }
  void SaveSchoolInFolder() {
    fs::remove(folder_ / "colegio.tod");
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(folder_ / "colegio.tod")});
    ASSERT_EQ(files::SaveTimetableFileAs(main_), 1);
    platform::driver::ClearShownChoosers();
  }
  // A key pressed in the main window and handled by the program's loop.
  void PressInMainWindow(int key, unsigned modifiers) {
    platform::driver::QueueKey(main_, key, modifiers);
    platform::QuitMainLoop(0);
    app::RunMessageLoop();
    platform::DispatchPending();
  }
  static std::vector<int> Placements() {
    std::vector<int> words;
    for (int u = 1; u <= model::UnitCount(); ++u) words.push_back(model::GetUnitPlacementWord(u));
    return words;
  }

  fixtures::ScratchFolder scratch_{"minimum_save"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(MinimumTimetableSaveTest, TheKeysProposeTheGapTotalsNameAndTheFileOpensAgain) {
  struct Case {
    bool inEditor;
    unsigned modifiers;
    const char* name;  // total gaps, "x" (I) or "z" (III), largest gap, "_", teachers at it
  };
  for (const Case& c : {Case{false, 0, "1x1_1.tod"}, Case{false, platform::mod::kControl, "1z1_1.tod"},
                        Case{true, 0, "1x1_1.tod"}, Case{true, platform::mod::kControl, "1z1_1.tod"}}) {
    SCOPED_TRACE(std::string(c.name) + (c.inEditor ? " in the editor" : " in the main window"));
    CloseEditor();
    if (c.inEditor) {
      OpenWith(GappedUnits(), views::kEditorCommand);
    } else {
      fixtures::SetUnits(GappedUnits());
      app::UpdateMainMenuState();
    }
    SaveSchoolInFolder();
    const std::vector<int> placements = Placements();
    const fs::path saved = folder_ / c.name;
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(saved)});
    if (c.inEditor) {
      Key(platform::key::kF11, c.modifiers);
    } else {
      PressInMainWindow(platform::key::kF11, c.modifiers);
    }
    ASSERT_EQ(ShownChoosers().size(), 1u);
    const platform::ChooserRequest& request = ShownChoosers()[0];
    EXPECT_EQ(request.kind, platform::ChooserKind::SaveFile);
    EXPECT_EQ(request.owner, c.inEditor ? Editor() : main_);
    EXPECT_EQ(request.file.proposedName, c.name);
    EXPECT_EQ(fs::path(request.file.startFolder), folder_);
    EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
    ASSERT_TRUE(fs::exists(saved));

    // The main window's command leaves no working timetable behind.
    if (!c.inEditor) {
      EXPECT_TRUE(model::Working().base.unitCellTable.empty());
    }

    CloseEditor();
    fixtures::SetUnits({});
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(saved)});
    ASSERT_EQ(files::OpenTimetableCommand(main_), 1);
    EXPECT_EQ(Placements(), placements);
    fs::remove(saved);
    platform::driver::ClearShownChoosers();
  }
}

TEST_F(MinimumTimetableSaveTest, WithoutUnitsNothingIsSavedAndTheUserIsTold) {
  SaveSchoolInFolder();
  for (int command : {1597, 1598}) {
    platform::driver::ClearShownMessageBoxes();
    app::DispatchCommand(command);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"No hay unidades"}) << command;
    EXPECT_TRUE(ShownChoosers().empty()) << command;
  }
}

}  // namespace
