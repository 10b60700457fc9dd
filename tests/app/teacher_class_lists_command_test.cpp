// "Listas de clases de profesores..." through the main menu: when no subject
// holds more classes in the teachers' lists than in its blocks there is
// nothing to choose, and the notice says so instead of showing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_table.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

constexpr int kTeacherClassListsCommand = 2790;

class TeacherClassListsCommandTest : public apptest::StartedShellTest {};

TEST_F(TeacherClassListsCommandTest, ListsWithoutSurplusClassesSaySo) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  platform::driver::ClearShownMessageBoxes();
  ASSERT_TRUE(app::CommandAvailable(kTeacherClassListsCommand));
  app::DispatchCommand(kTeacherClassListsCommand);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "no subject to choose a teacher for";
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  EXPECT_EQ(texts, std::vector<std::string>{"No sobran clases en las listas de los profesores."});
}

}  // namespace
