// "Elija curso de " for a group while ITACA codes are active: the courses
// that the groups' courses table does not list for the group's code are
// greyed and cannot be accepted; "Sin curso" always can.
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"

namespace {

using interchangetest::CodesTest;
using interchangetest::Record;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCourseList = 200;
constexpr int kAccept = 110;
constexpr int kNoCourseRow = 3;

class CourseChoiceTest : public CodesTest {
 protected:
  void SetUp() override {
    CodesTest::SetUp();
    SetCourses({"1PRI", "2PRI", "3PRI"});
    // G1 goes with the first and the third course, G2 with the second.
    WriteTable(folder_, "vako_3cg.txt",
               Record(23, {{0, "G1"}, {10, "PR"}, {12, "1PRI"}}) + Record(23, {{0, "G1"}, {10, "PR"}, {12, "3PRI"}}) +
                   Record(23, {{0, "G2"}, {10, "PR"}, {12, "2PRI"}}));
  }
};

// Whether the row draws its text in the greyed colour.
bool RowGreyed(DialogDriver& d, int row) {
  platform::driver::RecordingCanvas canvas(600, 20);
  d.DrawRow(kCourseList, row, {0, 0, 600, 20}, canvas.canvas());
  const auto& texts = canvas.Texts();
  return !texts.empty() && texts.front().textColour == platform::SystemColour(platform::SysColour::GreyText);
}

struct ChoiceCase {
  int system;
  int kind;
  std::vector<bool> allowed;  // the three courses, then "Sin curso"
};

TEST_F(CourseChoiceTest, OnlyTheCoursesListedForTheGroupCanBeChosen) {
  const ChoiceCase cases[] = {
      {files::kItaca, model::kGroups, {true, false, true, true}},
      {files::kSeneca, model::kGroups, {true, true, true, true}},  // no ITACA codes: every course
      {files::kItaca, model::kSubjects, {true, true, true, true}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.system * 10 + c.kind);
    UseCodeSet(c.system, folder_);
    const int element = AddCoded(c.kind, "G1", 1);
    std::vector<bool> greyed, accepting;
    OnDialog("ElijaCurso", [&](DialogDriver& d) {
      for (int row = 0; row <= kNoCourseRow; ++row) {
        greyed.push_back(RowGreyed(d, row));
        d.ClickRow(kCourseList, row);
        accepting.push_back(d.Enabled(kAccept));
      }
      d.ClickRow(kCourseList, 1);
      d.DoubleClickRow(kCourseList, 1);
      if (d.IsOpen()) {
        d.ClickRow(kCourseList, 2);
        d.Click(kAccept);
      }
    });
    const int chosen = interchange::RunElijaCurso(platform::kNoWindow, c.kind, element, 1);
    std::vector<bool> shown;
    for (std::size_t row = 0; row < greyed.size(); ++row) shown.push_back(!greyed[row]);
    EXPECT_EQ(shown, c.allowed);
    EXPECT_EQ(accepting, c.allowed);
    EXPECT_EQ(chosen, c.allowed[1] ? 1 : 2) << "a double click accepts an allowed course only";
  }
}

// Opened on a course the table does not list, the choice cannot be accepted
// until an allowed one is chosen.
TEST_F(CourseChoiceTest, OpenedOnAnUnlistedCourseAceptarWaits) {
  UseCodeSet(files::kItaca, folder_);
  const int group = AddCoded(model::kGroups, "G2", 0);
  OnDialog("ElijaCurso", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(kCourseList), std::vector<int>{0});
    EXPECT_FALSE(d.Enabled(kAccept));
    d.ClickRow(kCourseList, kNoCourseRow);
    d.Click(kAccept);
  });
  EXPECT_EQ(interchange::RunElijaCurso(platform::kNoWindow, model::kGroups, group, 0), -1);
}

}  // namespace
