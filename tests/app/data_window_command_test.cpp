// "Datos" > "Asignaturas...", "Grupos...", "Aulas...", "Profesores..." open
// the data window of the kind in place of the open work window.
#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "services/shell_state.h"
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
    previous = work;
  }
}

}  // namespace
