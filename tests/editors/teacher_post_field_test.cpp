// What the post choosers' results store in a teacher: the main post in
// bits 0-5 of byte 216, the second post + 1 in byte 217.
#include <gtest/gtest.h>

#include "editors/teacher_post_field.h"
#include "editors_fixture.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

namespace editorstest {
namespace {

class TeacherPostFieldTest : public EditorsTest {};

TEST_F(TeacherPostFieldTest, ResultsSetOrTakeAwayThePostsAndRepeatsChangeNothing) {
  fixtures::NewSchool(5, 6, 7);
  const int teacher = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  model::TeacherRecord(teacher)[216] = 0xC0;  // bits 6-7 are not the post's
  struct Step {
    int result;
    bool changed;
    int mainByte;
    int secondByte;
  };
  const Step steps[] = {
      {255, false, 0xC0, 0},      // "Quitar 2º cargo" without a second post
      {128 + 4, true, 0xC0, 5},   // "Poner 2º cargo" on post 5
      {128 + 4, false, 0xC0, 5},
      {7, true, 0xC7, 5},         // the main post 8
      {7, false, 0xC7, 5},
      {255, true, 0xC7, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.result);
    EXPECT_EQ(editors::StoreTeacherPost(teacher, s.result), s.changed);
    EXPECT_EQ(model::TeacherRecord(teacher)[216], s.mainByte);
    EXPECT_EQ(model::TeacherRecord(teacher)[217], s.secondByte);
  }
}

}  // namespace
}  // namespace editorstest
