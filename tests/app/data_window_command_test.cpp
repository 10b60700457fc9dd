// "Datos" > "Asignaturas...", "Grupos...", "Aulas...", "Profesores..." open
// the data window of the kind in place of the open work window.
#include <gtest/gtest.h>

#include <string>

#include "app/undo_dialog.h"
#include "data/data.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

class DataWindowCommandTest : public apptest::StartedShellTest {};

TEST_F(DataWindowCommandTest, EachDataCommandOpensItsKindInPlaceOfTheWorkWindow) {
  fixtures::BuildSchool(fixtures::SmallSchool(true));
  const char* titles[] = {"Asignaturas", "Grupos", "Aulas", "Profesores"};
  platform::WindowHandle previous = platform::kNoWindow;
  for (int kind = 0; kind < 4; ++kind) {
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, 1101 + kind)) << kind;
    const platform::WindowHandle work = services::ShellState().workWindow;
    ASSERT_NE(work, platform::kNoWindow);
    EXPECT_EQ(platform::ClassNameOf(work), "ProgHorDat");
    EXPECT_EQ(platform::WindowTitle(work), titles[kind]);
    EXPECT_FALSE(platform::WindowExists(previous) && previous != work) << "the previous work window closed";
    EXPECT_EQ(services::WorkWindowKind(), kind + 1) << "the undo list names the window by it";
    previous = work;
  }
  platform::DestroyAppWindow(previous);
  EXPECT_EQ(services::WorkWindowKind(), -1);
}

TEST_F(DataWindowCommandTest, TheUndoListNamesTheDataWindowOfTheChange) {
  fixtures::BuildSchool(fixtures::SmallSchool(true));
  std::string name = "Sustituible";
  name.resize(model::kNameLength, ' ');
  model::SetTextField(model::TeacherRecord(1), model::kNameOffset, model::kNameLength, name.data());
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, 1104));
  platform::DispatchPending();
  data::SetCurrentElement(1);
  data::MakeFieldCurrent(3);
  platform::driver::OnDialog("BuscarSustCad", [](platform::driver::DialogDriver& d) {
    d.SetText(101, "");
    d.Type(101, "Sustituible");
    d.SetText(102, "");
    d.Type(102, "Sustituido");
    EXPECT_TRUE(d.Enabled(1));
    if (d.Checked(303)) d.Click(303);
    d.Click(1);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(services::ShellState().workWindow, 2464));  // "Buscar y sustituir..."
  platform::DispatchPending();
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(model::TeacherRecord(1)) + model::kNameOffset, 10), "Sustituido");
  std::string newest;
  platform::driver::OnDialog("DeshacerCambios", [&](platform::driver::DialogDriver& d) {
    newest = d.Text(201);
    d.Click(2);
  });
  EXPECT_EQ(app::UndoChangesCommand(services::ShellState().workWindow), -1);
  EXPECT_EQ(newest, "Profesores - Sustituir");
}

}  // namespace
