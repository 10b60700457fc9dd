// Teacher posts: the post field's chooser, the selection of teachers by
// post, the posts dialog with its file, and the prints of posts and courses.
#include <gtest/gtest.h>

#include <string>

#include "data/data.h"
#include "data/data_state.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kSelectByPosts = 2460;

int PostByte(int teacher, int byte) { return model::TeacherRecord(teacher)[byte]; }

void SetPostLabel(int post, const char* text) {
  int flag = 0;
  model::SetLabel(4 * model::kLabelsPerKind + model::kPostLabelSlot + post, text, &flag);
}

class TeacherPostsTest : public DataWindowTest {};

TEST_F(TeacherPostsTest, ThePostFieldSetsTheMainAndSecondPosts) {
  fixtures::NewSchool(5, 6, 7);
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  SetPostLabel(4, "JE   Jefatura");
  ASSERT_TRUE(Open(model::kTeachers));
  PressFieldButton(model::kTeachers, ana, 120, [](DialogDriver& d) {
    EXPECT_EQ(d.Caption().rfind("Elija cargo de ", 0), 0u);
    EXPECT_NE(d.Caption().find("Ana"), std::string::npos);
    EXPECT_FALSE(d.Enabled(109)) << "no second post to take away";
    d.ClickRow(200, 4);
    EXPECT_EQ(d.Text(100), "5");
    d.Click(110);
  }, "ElijaCargo0");
  EXPECT_EQ(PostByte(ana, 216), 4);
  EXPECT_EQ(PostByte(ana, 217), 0);
  PressFieldButton(model::kTeachers, luis, 120, [](DialogDriver& d) {
    d.ClickRow(200, 4);
    d.Click(108);  // "Poner 2º cargo"
  }, "ElijaCargo0");
  EXPECT_EQ(PostByte(luis, 217), 5);
  EXPECT_EQ(PostByte(luis, 216), 0);
  PressFieldButton(model::kTeachers, luis, 120, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(102), "2º cargo: 5-JE   ");
    d.Click(109);
  }, "ElijaCargo0");
  EXPECT_EQ(PostByte(luis, 217), 0);
}

TEST_F(TeacherPostsTest, TeachersAreSelectedByTheirMainOrSecondPost) {
  fixtures::NewSchool(5, 6, 7);
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  const int eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
  model::TeacherRecord(ana)[216] = 4;
  model::TeacherRecord(luis)[217] = 5;
  ASSERT_TRUE(Open(model::kTeachers));
  OnDialog("ElijaCargo2", [](DialogDriver& d) { d.Click(1); });
  Command(kSelectByPosts);
  EXPECT_EQ(data::DataWindow().selectionCount, 0);
  OnDialog("ElijaCargo2", [](DialogDriver& d) {
    d.ClickRow(200, 4);
    d.Click(1);
  });
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(100); });
  Command(kSelectByPosts);
  EXPECT_TRUE(data::IsElementSelected(ana));
  EXPECT_TRUE(data::IsElementSelected(luis));
  EXPECT_FALSE(data::IsElementSelected(eva));
}

}  // namespace
}  // namespace datatest
