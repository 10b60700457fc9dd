// The Delphos codes in the Séneca dialogs: the tables of a small code set
// written by the tests, what the dialogs offer and what they store.
#include <algorithm>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "services/program_preferences.h"

namespace {

using interchangetest::Padded;
using interchangetest::Record;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The subjects' table lists the code M1 twice, once for each course, and the tasks' table adds T1.
// The dialog offers both tables in one list: row 0 is M1 in C1, row 1 is M1 in C2 and row 2 is the
// task. An entry is therefore identified by code and course together.
class DelphosCodeDialogTest : public interchangetest::CodesTest {
 protected:
  void SetUp() override {
    CodesTest::SetUp();
    UseCodeSet(files::kDelphos, folder_);
    SetCourses({"C1", "C2"});
    WriteTable(folder_, "vako_3ma.txt",
               Record(84, {{0, "M1"}, {16, "Lengua"}, {66, "LEN"}, {71, "C1"}}) + Record(84, {{0, "M1"}, {16, "Lengua"}, {66, "LEN"}, {71, "C2"}}));
    WriteTable(folder_, "vako_3ac.txt", Record(72, {{0, "T1"}, {16, "GUA"}, {21, "Guardia"}}));
  }

  // Returns the 16 characters of the code field as stored, padding included, so comparisons need a
  // padded text.
  std::string Code(int kind, int element) const {
    return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kCodeOffset), 16);
  }
};

TEST_F(DelphosCodeDialogTest, ATaskTakesTheSubjectOutOfItsCourse) {
  const int subject = AddCoded(model::kSubjects, "M1", 1);
  OnDialog("CodigoDatSeneca", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "Nombre en Delphos");
    // M1 alone would fit the first two entries; the subject's course, index 1, picks the second.
    EXPECT_EQ(d.Text(102), "2");  // its own entry: the code in its course
    EXPECT_EQ(d.SelectedRows(300), std::vector<int>{1});
    EXPECT_FALSE(d.Shown(112));
    EXPECT_FALSE(d.Shown(113));
    // A task belongs to no course, so choosing it moves the course list to its last row, after C1
    // and C2. Accepting then stores -1 as the subject's course together with the code.
    d.ClickRow(200, 2);
    EXPECT_EQ(d.SelectedRows(300), std::vector<int>{2});  // "Sin curso"
    d.Click(110);
  });
  EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, model::kSubjects, subject), 1);
  EXPECT_EQ(Code(model::kSubjects, subject), Padded("T1", 16));
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(subject)), -1);
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

TEST_F(DelphosCodeDialogTest, TheNextSubjectIsOfferedTheEntryAfterTheEarlierOneInItsCourse) {
  AddCoded(model::kSubjects, "M1", 0);
  const int next = AddCoded(model::kSubjects, "", -1);
  OnDialog("CodigoDatSeneca", [](DialogDriver& d) {
    // The earlier subject holds M1 in C1, the first entry, so the second is offered: the same code
    // in C2. Accepting it gives the new subject course index 1.
    EXPECT_EQ(d.Text(102), "2");
    d.Click(990);  // "Nombre-Aceptar": the table's name too
  });
  EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, model::kSubjects, next), 1);
  EXPECT_EQ(Code(model::kSubjects, next), Padded("M1", 16));
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(next)), 1);
  // The name comes from byte 16 of the table's record and is stored padded to the 35 characters of
  // the model's field.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::SubjectRecord(next) + model::kNameOffset), 35), Padded("Lengua", 35));
}

TEST_F(DelphosCodeDialogTest, TeachersAreListedByNameWhateverTheBox) {
  // The stored list order is set to show that it has no effect here: the teachers come by name all
  // the same.
  services::pref::SetByte(services::pref::kCodeListOrder, 0);
  WriteTable(folder_, "vako_3pr.txt", Record(83, {{0, "P1"}, {32, "Zoe"}}) + Record(83, {{0, "P2"}, {32, "Ana"}}));
  const int teacher = AddCoded(model::kTeachers, "P1");
  OnDialog("CodigoAulSeneca", [](DialogDriver& d) {
    // P1 is Zoe, first in the file but second by name. Row 0 is therefore Ana, and clicking it
    // stores P2.
    EXPECT_EQ(d.Text(102), "2");  // Ana, Zoe
    EXPECT_FALSE(d.Shown(160));
    d.ClickRow(200, 0);
    d.Click(110);
  });
  EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, model::kTeachers, teacher), 1);
  EXPECT_EQ(Code(model::kTeachers, teacher), Padded("P2", 16));
}

TEST_F(DelphosCodeDialogTest, AnIntervalCodesOnlyThePeriodOfItsTimes) {
  WriteTable(folder_, "vako_3tr.txt", Record(25, {{0, "I1"}, {12, "8:30"}, {18, "9:25"}}));
  // Two codes of 12 characters are blanked, so that a period left without a code still reads as
  // spaces.
  std::fill_n(model::Parameters() + model::kPeriodCodesOffset, 24, ' ');
  // Times are minutes of the day: 8:30 is 8 * 60 + 30 = 510 and 9:25 is 565. Both periods start
  // with the interval, but the first ends at 570, so the second alone matches at both ends.
  const int times[][2] = {{510, 570}, {510, 565}};
  for (int p = 0; p < 2; ++p) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, times[p][0]);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, times[p][1]);
  }
  OnDialog("CodigoAulSeneca", [](DialogDriver& d) {
    EXPECT_FALSE(d.Shown(109));
    EXPECT_EQ(d.Rows(200), std::vector<std::string>{"8"});  // typing the start's first digit finds it
    // The dialog was opened for period 0, yet this button goes through the other periods too: the
    // code lands in period 1 and period 0 stays blank.
    d.Click(160);
  });
  EXPECT_EQ(interchange::RunPeriodCodeDialog(platform::kNoWindow, 0), interchange::kCodeDialogAssignedAll);
  const char* codes = reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset);
  EXPECT_EQ(std::string(codes, 24), Padded("", 12) + Padded("I1", 12));
}

}  // namespace
