// The SICE code dialogs on small tables written by the tests: the columns
// that order them, what subjects, groups and periods store.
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
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Pads to the table's fixed width before the line feed, so a record takes width + 1 bytes in the
// file.
std::string SiceTableLine(const std::string& columns, std::size_t width) { return Padded(columns, width) + "\n"; }

class SiceCodeDialogTest : public interchangetest::CodesTest {
 protected:
  void SetUp() override {
    CodesTest::SetUp();
    UseCodeSet(files::kSice, folder_);
    // Zeroes the stored order of all five modes, so a dialog opens in import order unless a test
    // sets another one first.
    for (int mode = 0; mode < 5; ++mode) services::pref::SetByte(services::pref::kSiceCodeOrders + mode, 0);
    std::string subjects;
    // Twelve records are needed for row 11 to give a two-digit record number.
    for (int i = 1; i <= 12; ++i) subjects += SiceTableLine(Padded("S" + std::to_string(i), 20) + "Asignatura " + std::to_string(i), 176);
    WriteTable(folder_, "vako_3ma.txt", subjects);
    WriteTable(folder_, "vako_3ac.txt", SiceTableLine("0001Lectiva", 67) + SiceTableLine("0005Guardia", 67));
  }

  // The field is built with an explicit length of 16 because it is padded with blanks and has no
  // terminator to rely on.
  std::string Code(int kind, int element) const {
    return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kCodeOffset), 16);
  }
};

TEST_F(SiceCodeDialogTest, ASubjectTakesItsRecordNumberAndAnActivity) {
  const int subject = AddCoded(model::kSubjects, "");
  OnDialog("CodigoDatSice1", [](DialogDriver& d) {
    d.ClickRow(200, 11);
    d.ClickRow(300, 1);
    EXPECT_EQ(d.Text(104), "2");
    d.Click(110);
  });
  EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, model::kSubjects, subject), 1);
  // The number fills the first 10 places, 2 blanks follow, and the activity takes the last 4 of
  // the 16.
  EXPECT_EQ(Code(model::kSubjects, subject), "12" + std::string(8, ' ') + "  " + "0005");

  // The next subject is offered the next record and the activity chosen
  // last; the activity alone leaves the number blank.
  const int next = AddCoded(model::kSubjects, "");
  OnDialog("CodigoDatSice1", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(300), std::vector<int>{1});
    d.Click(990);
  });
  EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, model::kSubjects, next), 1);
  EXPECT_EQ(Code(model::kSubjects, next), std::string(12, ' ') + "0005");
}

TEST_F(SiceCodeDialogTest, GroupsSortByAnyColumnEitherWay) {
  // Code, "Columna 1", "Etapa", "Régimen", "Curso".
  const auto group = [](const std::string& code, const std::string& curso) { return SiceTableLine(Padded(code, 10) + "   PRIGEN" + curso, 34); };
  // The file order is 1A, 2B, 1C with courses 001, 003, 002, so neither file order nor code order
  // can pass for descending course order.
  WriteTable(folder_, "vako_3un.txt", group("1A", "001") + group("2B", "003") + group("1C", "002"));
  const int coded = AddCoded(model::kGroups, "1A");
  OnDialog("CodigoDatSice2", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(100), "Código - Columna 1 - Etapa - Régimen - Curso - Modalidad - Turno");
    EXPECT_EQ(d.SelectedRows(106), std::vector<int>{0});  // "A-Importación"
    EXPECT_EQ(d.Rows(106)[11], "D-Curso");
    d.ChooseComboRow(106, 11);
    EXPECT_EQ(d.Text(102), "3");  // 3, 2, 1: the group's own row last
    EXPECT_FALSE(d.Shown(160));
    // In descending order row 0 is 2B (003), and its code replaces the 1A the group came with.
    d.ClickRow(200, 0);
    d.Click(110);
  });
  EXPECT_EQ(interchange::RunElementCodeDialog(platform::kNoWindow, model::kGroups, coded), 1);
  EXPECT_EQ(Code(model::kGroups, coded), Padded("2B", 16));
  // The chosen order is remembered for the groups' mode: 5 is Curso, the fifth column of the
  // title, and 0x80 marks it as descending.
  EXPECT_EQ(services::pref::Byte(services::pref::kSiceCodeOrders + 1), 0x80 + 5);
}

TEST_F(SiceCodeDialogTest, PeriodsSortedByWeekdayGoFromMondayToSunday) {
  std::string slots;
  // The slots are written from Sunday back to Monday. Row 2 is then V in file order and L in
  // alphabetical order, and only a Monday-first order puts X there.
  for (char day : std::string("DSVJXML")) slots += std::string("000") + day + "M01" + day + "09:0010:00\n";
  WriteTable(folder_, "vako_3tr.txt", slots);
  services::pref::SetByte(services::pref::kSiceCodeOrders + 4, 3);  // "A-Día semana"
  std::fill_n(model::Parameters() + model::kPeriodCodesOffset, 12, ' ');
  // 540 and 600 are 09:00 and 10:00 in minutes, the interval that all seven slots share, so the
  // times alone cannot tell them apart.
  model::SetParameterWord(model::kPeriodStartOffset, 540);
  model::SetParameterWord(model::kPeriodEndOffset, 600);
  OnDialog("CodigoDatSice2", [](DialogDriver& d) {
    EXPECT_FALSE(d.Shown(109));
    EXPECT_FALSE(d.Shown(999));
    d.ClickRow(200, 2);
    d.Click(110);
  });
  EXPECT_EQ(interchange::RunPeriodCodeDialog(platform::kNoWindow, 0), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset), 12), "000X        ");
  // The same interval takes Monday's slot whatever the order.
  OnDialog("CodigoDatSice2", [](DialogDriver& d) { d.Click(160); });
  // Button 160 assigns without a chosen row and ends with its own result instead of 1. It also
  // overwrites the 000X stored by the first run.
  EXPECT_EQ(interchange::RunPeriodCodeDialog(platform::kNoWindow, 0), interchange::kCodeDialogAssignedAll);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset), 12), "000L        ");
}

}  // namespace
