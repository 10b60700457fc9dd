// "Horarios" > "Sustituciones..." (Ctrl+S) opens the substitutions window as
// the work window.
#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Picks a command from the main window's menu, checks the window that the shell state then holds
// as its work window, and picks a second command to see the first window destroyed.
class SubstitutionsCommandTest : public apptest::StartedShellTest {};

TEST_F(SubstitutionsCommandTest, TheCommandOpensTheSubstitutionsWindowAsTheWorkWindow) {
  fixtures::BuildSchool(fixtures::SmallSchool(true));
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, 1168));
  // Kept as a copy, since the shell state names a different window once command 1101 has run.
  const platform::WindowHandle work = services::ShellState().workWindow;
  ASSERT_NE(work, platform::kNoWindow);
  EXPECT_EQ(platform::ClassNameOf(work), "ProgHorSustit");
  EXPECT_EQ(platform::WindowTitle(work), "Sustituciones");
  EXPECT_EQ(services::WorkWindowKind(), 30) << "the undo list names the window by it";
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, 1101));
  EXPECT_FALSE(platform::WindowExists(work)) << "another window takes its place";
  // Read afresh from the shell state: the handle in work is dead by now.
  platform::DestroyAppWindow(services::ShellState().workWindow);
}

}  // namespace
