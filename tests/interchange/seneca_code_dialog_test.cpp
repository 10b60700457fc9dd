// The Séneca and Rayuela code dialogs on small code sets written by the
// tests: what they offer first, what they store.
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "interchange/interchange.h"
#include "interchange/seneca_code_dialog.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/text1252.h"
#include "services/text_search.h"
#include "tests/fixtures/school_builder.h"

namespace {

using interchangetest::CodesTest;
using interchangetest::Record;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Opens the code dialogs on an element, checks which entry they propose and then reads the
// element's record to see what was stored. SetUp makes a Séneca set active with two courses, four
// subjects and one activity; tests for other kinds add their own table before opening the dialog.
// The subject list is ordered by course and then by name, with the activity after the subjects, so
// positions differ from the order in the table. Accepting writes code, and in some cases name or
// course, into the model; cancelling returns -1 and leaves the code as it was.
class SenecaCodeDialogTest : public CodesTest {
 protected:
  void SetUp() override {
    CodesTest::SetUp();
    UseCodeSet(files::kSeneca, folder_);
    SetCourses({"C1", "C2"});
    WriteTable(folder_, "vako_3ma.txt",
               Record(105, {{0, "C1"}, {12, "M01"}, {24, "Lengua Extranjera"}}) +
                   Record(105, {{0, "C1"}, {12, "M02"}, {24, "Lengua Castellana y Literatura"}}) +
                   Record(105, {{0, "C1"}, {12, "M03"}, {24, "Matemáticas"}}) +
                   Record(105, {{0, "C2"}, {12, "M04"}, {24, "Lengua Castellana"}}));
    WriteTable(folder_, "vako_3ac.txt", Record(116, {{0, "S"}, {1, "A01"}, {13, "Recreo"}, {113, "N"}, {114, "N"}}));
  }

  std::string Code(int kind, int element) const {
    return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kCodeOffset), 16);
  }
  std::string Name(int kind, int element) const {
    return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kNameOffset), 35);
  }
  static std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
  }
  static std::string SelectedCode(DialogDriver& d) {
    const std::vector<int> rows = d.SelectedRows(200);
    return rows.empty() ? "" : d.Text(102);
  }
};

TEST_F(SenecaCodeDialogTest, TheFirstSubjectOfACourseIsGuessedByTheWordsOfItsName) {
  const int subject = AddCoded(model::kSubjects, "", 0);
  // The word Lengua fits both M01 and M02, so Castellana decides, and it stays behind as the
  // current search text. M04 has exactly this name but belongs to C2, while the subject is in
  // course 0, C1.
  std::copy_n("Lengua Castellana", 17, model::SubjectRecord(subject) + model::kNameOffset);
  OnDialog("CodigoDatSeneca", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(102), "1");  // by course, then by name: Castellana, Extranjera, Matemáticas
    EXPECT_EQ(d.SelectedRows(300), std::vector<int>{0});
    EXPECT_EQ(d.Text(101), "Nombre en Séneca");
    d.Click(110);
  });
  EXPECT_EQ(interchange::RunSenecaCodeDialog(platform::kNoWindow, model::kSubjects, subject), 1);
  EXPECT_EQ(Code(model::kSubjects, subject), Padded("M02", 16));
  EXPECT_EQ(services::CurrentSearchText(), "Castellana");
}

TEST_F(SenecaCodeDialogTest, TheNextUncodedSubjectIsOfferedTheFollowingEntry) {
  // M02 is second in the table but first in the list, so the entry after it is number 2, M01 by
  // name order.
  AddCoded(model::kSubjects, "M02", 0);
  const int next = AddCoded(model::kSubjects, "", -1);  // no course and no meeting subject: no guess
  OnDialog("CodigoDatSeneca", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(102), "2");
    d.Click(2);
  });
  EXPECT_EQ(interchange::RunSenecaCodeDialog(platform::kNoWindow, model::kSubjects, next), -1);
  EXPECT_EQ(Code(model::kSubjects, next), Padded("", 16));
}

TEST_F(SenecaCodeDialogTest, AnActivityTakesTheSubjectOutOfItsCourse) {
  const int subject = AddCoded(model::kSubjects, "M04", 1);
  OnDialog("CodigoDatSeneca", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(102), "4");
    EXPECT_EQ(d.SelectedRows(300), std::vector<int>{1});
    // Rows count from 0 while field 102 counts from 1: row 4 is the fifth entry, after three
    // subjects of C1 and one of C2. Row 2 of list 300 comes after the two courses and means no
    // course.
    d.ClickRow(200, 4);  // the activity, without course
    EXPECT_EQ(d.SelectedRows(300), std::vector<int>{2});
    d.Click(110);
  });
  EXPECT_EQ(interchange::RunSenecaCodeDialog(platform::kNoWindow, model::kSubjects, subject), 1);
  // The 16 characters are put together from the record: S, then A01 filled to 12, then the two N
  // flags and a closing space.
  EXPECT_EQ(Code(model::kSubjects, subject), "SA01         NN ");
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(subject)), -1);
}

TEST_F(SenecaCodeDialogTest, AGroupTakesItsNameUnderRayuela) {
  UseCodeSet(files::kRayuela, folder_);
  WriteTable(folder_, "vako_3un.txt", Record(35, {{0, "U1"}, {12, "1ºA Prim."}, {22, "C2"}}));
  const int group = AddCoded(model::kGroups, "", -1);
  OnDialog("CodigoDatSeneca", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "Nombre en Rayuela");
    EXPECT_FALSE(d.Shown(999));
    d.Click(990);
  });
  EXPECT_EQ(interchange::RunSenecaCodeDialog(platform::kNoWindow, model::kGroups, group), 1);
  // Padding counts UTF-8 bytes, and the ordinal sign takes two of them but one in Windows-1252.
  // The 36 bytes thus become the 35 characters of the name field.
  EXPECT_EQ(Name(model::kGroups, group), platform::Cp1252FromUtf8(Padded("1ºA Prim.", 36)));
  EXPECT_EQ(model::GroupCourse(model::GroupRecord(group)), 1);
}

TEST_F(SenecaCodeDialogTest, PeriodsOfTheSameIntervalTakeTheirCodes) {
  WriteTable(folder_, "vako_3tr.txt", Record(143, {{0, "T9"}, {12, "Primera"}, {92, "540"}, {96, "600"}}));
  model::SetParameterWord(model::kPeriodStartOffset, 540);
  model::SetParameterWord(model::kPeriodEndOffset, 600);
  model::SetParameterWord(model::kPeriodStartOffset + 2, 600);
  model::SetParameterWord(model::kPeriodEndOffset + 2, 660);
  // The second period runs from 600 to 660 and the table has only 540 to 600. Its old code must
  // survive, while the first period, with the same start and end, takes T9.
  std::copy_n("OLD         ", 12, model::Parameters() + model::kPeriodCodesOffset + 12);
  OnDialog("CodigoAulSeneca", [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(160));
    EXPECT_FALSE(d.Shown(109));
    d.Click(160);
  });
  EXPECT_EQ(interchange::RunPeriodCodeDialog(platform::kNoWindow, 0), 2);
  const char* codes = reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset);
  EXPECT_EQ(std::string(codes, 24), "T9          OLD         ");
}

}  // namespace
