// The course table dialog "Cursos" and the course choice "Elija curso de ",
// used as the user uses them.
#include <string>
#include <vector>

#include "files/course_records.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "tests/fixtures/school_builder.h"

namespace {

using interchangetest::CodesTest;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Helpers for scripting the "CursosDatos" dialog, which shows 16 courses at a time. Its fields are
// numbered by visible row: row r has its course number in 256 + r, its name in 768 + r and its
// code in 1024 + r, whichever course is scrolled into it.
class CourseTableTest : public CodesTest {
 protected:
  // Courses C1, C2, ... named "Curso 1", "Curso 2", ...
  void MakeCourses(int count) {
    std::vector<std::string> codes;
    for (int c = 1; c <= count; ++c) codes.push_back("C" + std::to_string(c));
    SetCourses(codes);
    for (int c = 0; c < count; ++c) {
      const std::string name = "Curso " + std::to_string(c + 1);
      // The name starts at byte 12, right after the 12 characters of the code. The copy writes no
      // end mark, so it relies on SetCourses having left the rest of the record blank.
      std::copy(name.begin(), name.end(), files::CourseRecordData(c) + 12);
    }
  }

  // Must be called before the click that asks for a course number. The number is the one the user
  // sees, counted from 1, while the model's links count from 0.
  static void AnswerNumber(int number) {
    OnDialog("PideNumeroEntre", [number](DialogDriver& d) {
      d.SetText(31, std::to_string(number));
      d.Click(1);
    });
  }

  // Sends the dialog the message its scroll bar would send; the position matters for the thumb
  // codes and is left at 0 for paging.
  static void Scroll(DialogDriver& d, platform::ScrollCode code, int position = 0) {
    platform::Message m;
    m.id = platform::Msg::VScroll;
    m.scrollCode = code;
    m.scrollPosition = position;
    m.control = platform::DialogItem(d.Handle(), 112);
    platform::SendMsg(d.Handle(), m);
  }
};

TEST_F(CourseTableTest, TheRowsFollowTheScrollBar) {
  MakeCourses(20);
  OnDialog("CursosDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(256), "1");
    EXPECT_EQ(d.Text(768), "Curso 1");
    EXPECT_EQ(d.Text(1024), "C1");
    // With 20 courses and 16 rows the top row can run from 0 to 4. At 4 the first row shows course
    // 5 and the last one, 4 + 15 = 19 counted from 0, shows "Curso 20".
    Scroll(d, platform::ScrollCode::ThumbPosition, 4);
    EXPECT_EQ(d.Text(256), "5");
    EXPECT_EQ(d.Text(768 + 15), "Curso 20");
    // A page up from 4 would pass the start, so it stops at the first course.
    Scroll(d, platform::ScrollCode::PageUp);
    EXPECT_EQ(d.Text(256), "1");
    Scroll(d, platform::ScrollCode::PageDown);
    EXPECT_EQ(d.Text(256), "5");  // stops at the last 16 courses
    EXPECT_FALSE(d.Enabled(1280));  // no Séneca codes: no code choice
    d.Click(101);
  });
  EXPECT_EQ(interchange::EditCourses(), 0);
}

TEST_F(CourseTableTest, InsertingMovesTheCourseLinksAndForbidsCancel) {
  MakeCourses(3);
  const int subject = AddCoded(model::kSubjects, "", 2);
  const int none = AddCoded(model::kSubjects, "", -1);
  const int group = AddCoded(model::kGroups, "", 0);
  OnDialog("CursosDatos", [](DialogDriver& d) {
    // Inserting at 1 puts an empty course before the first one, so each existing course moves down
    // a row.
    AnswerNumber(1);
    d.Click(109);
    EXPECT_EQ(d.Text(768), "");
    EXPECT_EQ(d.Text(768 + 1), "Curso 1");
    EXPECT_FALSE(d.Enabled(102));
    d.PressKey(platform::key::kEscape);  // does nothing now
    EXPECT_TRUE(d.IsOpen());
    d.Click(101);
  });
  EXPECT_EQ(interchange::EditCourses(), 1);
  EXPECT_EQ(files::CourseRecordCount(), 4);
  // The links follow their courses: 2 becomes 3 and 0 becomes 1, while -1, which means no course,
  // must not be counted up.
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(subject)), 3);
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(none)), -1);
  EXPECT_EQ(model::GroupCourse(model::GroupRecord(group)), 1);
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

TEST_F(CourseTableTest, ACourseInUseIsNotDeleted) {
  MakeCourses(3);
  AddCoded(model::kGroups, "", 2);
  // Course 3 is index 2 and has a group only. Course 2 is index 1 and has both a subject and a
  // group, yet a single message names the subjects, so they are looked at before the groups.
  const struct {
    int course;
    const char* message;
  } cases[] = {{3, "No puede borrarse. Figura en grupos"}, {2, "No puede borrarse. Figura en asignaturas"}};
  AddCoded(model::kSubjects, "", 1);
  AddCoded(model::kGroups, "", 1);
  for (const auto& c : cases) {
    platform::driver::ClearShownMessageBoxes();
    OnDialog("CursosDatos", [&c](DialogDriver& d) {
      AnswerNumber(c.course);
      d.Click(110);
      d.Click(101);
    });
    // A refused deletion counts as no change, hence the result 0.
    EXPECT_EQ(interchange::EditCourses(), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
  }
  OnDialog("CursosDatos", [](DialogDriver& d) {
    // Nothing refers to course 1, so it goes and the later ones move up; the group that was linked
    // to index 2 must then hold 1.
    AnswerNumber(1);
    d.Click(110);
    EXPECT_EQ(d.Text(768), "Curso 2");
    d.Click(101);
  });
  EXPECT_EQ(interchange::EditCourses(), 1);
  EXPECT_EQ(model::GroupCourse(model::GroupRecord(0)), 1);
}

TEST_F(CourseTableTest, ChangesCancelledAreAbandonedOnlyWhenTheUserSaysSo) {
  // Yes throws the changes away and returns 0, No keeps them and returns 1. An appended course
  // needs the same question as an edited name, and after Yes the count is back at 2.
  const struct {
    bool append;
    int answer;
    int result;
  } cases[] = {{false, platform::kAnswerYes, 0}, {false, platform::kAnswerNo, 1}, {true, platform::kAnswerYes, 0}};
  for (const auto& c : cases) {
    // The courses are made anew for each case because an earlier one may have stored "Primero" as
    // the first name.
    MakeCourses(2);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    OnDialog("CursosDatos", [&c](DialogDriver& d) {
      if (c.append) {
        d.Click(111);
        EXPECT_EQ(d.Text(256 + 2), "3");
      } else {
        platform::ActivateWindow(d.Handle());
        d.Focus(768);
        d.SetText(768, "Primero");
        d.Focus(512);  // the name is stored as the field loses the focus
      }
      d.Click(102);
    });
    EXPECT_EQ(interchange::EditCourses(), c.result);
    EXPECT_EQ(Texts(), std::vector<std::string>{"¿Abandonar los cambios?"});
    EXPECT_EQ(files::CourseRecordCount(), c.append && c.result == 1 ? 3 : 2);
    EXPECT_EQ(files::CourseName(0), c.result == 1 ? "Primero" : "Curso 1");
  }
}

TEST_F(CourseTableTest, TheCourseChoiceOffersNoCourseLast) {
  MakeCourses(2);
  const int group = AddCoded(model::kGroups, "", -1);
  OnDialog("ElijaCurso", [](DialogDriver& d) {
    // Two courses and the entry for no course make three rows. The last one stands for -1, so an
    // element without a course opens on row 2, shown as 3.
    EXPECT_EQ(d.Rows(200).size(), 3u);
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{2});
    EXPECT_EQ(d.Text(100), "3");
    EXPECT_NE(d.Caption().find("Elemento"), std::string::npos);
    d.Click(110);
  });
  EXPECT_EQ(interchange::RunElijaCurso(platform::kNoWindow, model::kGroups, group, -1), -1);
  OnDialog("ElijaCurso", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{1});
    d.DoubleClickRow(200, 0);
  });
  EXPECT_EQ(interchange::RunElijaCurso(platform::kNoWindow, model::kGroups, group, 1), 0);
  // Cancelling returns -2 because -1 is already the valid choice of no course. The dialog also
  // opens without an element, with kind and index both -1.
  OnDialog("ElijaCurso", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(interchange::RunElijaCurso(platform::kNoWindow, -1, -1, 0), -2);
}

}  // namespace
