// The ITACA code dialog and the wrong-code search on a small code set
// written by the tests: what the dialog offers and stores, how it orders
// the records, and which elements the search stops at.
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "interchange/interchange.h"
#include "interchange/itaca_code_rows.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"

namespace {

using interchangetest::CodesTest;
using interchangetest::Record;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class ItacaCodesTest : public CodesTest {
 protected:
  void SetUp() override {
    CodesTest::SetUp();
    UseCodeSet(files::kItaca, folder_);
    SetCourses({"1PRI", "2PRI"});
    for (int mode = 0; mode < 5; ++mode) services::pref::SetByte(services::pref::kItacaCodeOrders + mode, 0);
  }
  std::string Code(int kind, int element) const {
    return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kCodeOffset), 16);
  }
  static std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
  }
};

TEST_F(ItacaCodesTest, AnOccupationRecordGivesNoCourseWhateverItsCurso) {
  WriteTable(folder_, "vako_3ma.txt",
             Record(114, {{0, "PR"}, {17, "1PRI"}, {27, "LCAS"}, {43, "Lengua"}}) +
                 Record(114, {{0, "PR"}, {17, "2PRI"}, {27, "GUARD"}, {38, "PR"}, {40, "OCU"}, {43, "Guardia"}}));
  const int subject = AddCoded(model::kSubjects, "", 0);
  OnDialog("CodigoDatItaca", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(100), "Enseñanza - Curso - Código - Nombre_castellano - Nombre_valenciano");
    d.ClickRow(200, 1);
    d.Click(110);
  });
  ASSERT_EQ(interchange::ChooseItacaElementCode(platform::kNoWindow, model::kSubjects, subject), 1);
  EXPECT_EQ(Code(model::kSubjects, subject), "GUARD      PROCU");
  EXPECT_EQ(model::SubjectCourse(model::SubjectRecord(subject)), -1);
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

TEST_F(ItacaCodesTest, AnEmptyTableCannotBeAcceptedButSkipped) {
  WriteTable(folder_, "vako_3de.txt", "");
  const int room = AddCoded(model::kRooms, "");
  OnDialog("CodigoDatItaca", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(110));
    EXPECT_TRUE(d.Shown(109));
    d.Click(109);
  });
  EXPECT_EQ(interchange::ChooseItacaElementCode(platform::kNoWindow, model::kRooms, room), 1);
  EXPECT_EQ(Code(model::kRooms, room), Padded("", 16));
  // Without ITACA codes nothing is shown.
  files::SetAdministrationSystem(files::kSeneca);
  EXPECT_EQ(interchange::ChooseItacaElementCode(platform::kNoWindow, model::kRooms, room), 0);
}

TEST_F(ItacaCodesTest, OrderingIgnoresCaseAndKeepsTheFileOrderOfEqualRows) {
  WriteTable(folder_, "vako_3pr.txt",
             Record(107, {{0, "Eva"}, {30, "garcia"}, {90, "D1"}}) + Record(107, {{0, "Ana"}, {30, "Ruiz"}, {90, "D2"}}) +
                 Record(107, {{0, "Luz"}, {30, "GARCIA"}, {90, "D3"}}));
  const int teacher = AddCoded(model::kTeachers, "D2");
  const struct {
    int comboRow;  // 3: "A-Apellido1", 4: "D-Apellido1"
    std::vector<std::string> firstLetters;
  } cases[] = {{3, {"E", "L", "A"}}, {4, {"A", "E", "L"}}, {0, {"E", "A", "L"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comboRow);
    OnDialog("CodigoDatItaca", [&c](DialogDriver& d) {
      d.ChooseComboRow(106, c.comboRow);
      EXPECT_EQ(d.Rows(200), c.firstLetters);
      EXPECT_EQ(d.Text(102), c.comboRow == 3 ? "3" : c.comboRow == 4 ? "1" : "2");  // D2 stays selected
      d.Click(2);
    });
    EXPECT_EQ(interchange::ChooseItacaElementCode(platform::kNoWindow, model::kTeachers, teacher), -1);
  }
  // The choice is kept for the next dialog.
  EXPECT_EQ(services::pref::Byte(services::pref::kItacaCodeOrders + model::kTeachers), 0);
}

TEST_F(ItacaCodesTest, AGroupCodeOfTwoListedCoursesAsksForTheCourse) {
  WriteTable(folder_, "vako_3un.txt", Record(66, {{0, "G1"}, {16, "Primero"}}));
  WriteTable(folder_, "vako_3cg.txt", Record(23, {{0, "G1"}, {10, "PR"}, {12, "1PRI"}}) + Record(23, {{0, "G1"}, {10, "PR"}, {12, "2PRI"}}));
  const int group = AddCoded(model::kGroups, "", -1);
  OnDialog("CodigoDatItaca", [](DialogDriver& d) { d.Click(110); });
  bool asked = false;
  OnDialog("ElijaCurso", [&asked](DialogDriver& d) {
    asked = true;
    d.ClickRow(200, 1);
    d.Click(110);
  });
  ASSERT_EQ(interchange::ChooseItacaElementCode(platform::kNoWindow, model::kGroups, group), 1);
  EXPECT_TRUE(asked);
  EXPECT_EQ(model::GroupCourse(model::GroupRecord(group)), 1);

  // One listed course is taken without asking.
  WriteTable(folder_, "vako_3cg.txt", Record(23, {{0, "G1"}, {10, "PR"}, {12, "2PRI"}}));
  const int other = AddCoded(model::kGroups, "", -1);
  OnDialog("CodigoDatItaca", [](DialogDriver& d) { d.Click(110); });
  ASSERT_EQ(interchange::ChooseItacaElementCode(platform::kNoWindow, model::kGroups, other), 1);
  EXPECT_EQ(model::GroupCourse(model::GroupRecord(other)), 1);
}

// A code table or the groups' courses shortened while they are read say so
// and give nothing; read whole they give their records.
TEST_F(ItacaCodesTest, TablesShortenedWhileReadAreReportedAndGiveNothing) {
  WriteTable(folder_, "vako_3un.txt", Record(files::itaca::kGroupRecord, {{0, "G1"}}) + Record(files::itaca::kGroupRecord, {{0, "G2"}}));
  WriteTable(folder_, "vako_3cg.txt", Record(files::itaca::kGroupCourseRecord, {{0, "G1"}, {12, "1PRI"}}));
  platform::driver::InjectShortRead(1);
  EXPECT_FALSE(interchange::ReadCodeTable(files::kGroupTable, files::itaca::kGroupRecord, false));
  platform::driver::InjectShortRead(1);
  EXPECT_FALSE(interchange::LoadGroupCourseTable());
  platform::driver::ClearFileFault();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Error al leer el archivo", "Error al leer el archivo"}));
  const auto groups = interchange::ReadCodeTable(files::kGroupTable, files::itaca::kGroupRecord, false);
  ASSERT_TRUE(groups);
  EXPECT_EQ(groups->size(), 2u * files::itaca::kGroupRecord);
  EXPECT_EQ(interchange::LoadGroupCourseTable()->size(), 1u);
}

TEST_F(ItacaCodesTest, TheWrongCodeSearchOfTheExportNoticesUnlistedGroupCoursesOnce) {
  WriteTable(folder_, "vako_3un.txt", Record(66, {{0, "G1"}}) + Record(66, {{0, "G2"}}));
  WriteTable(folder_, "vako_3cg.txt", Record(23, {{0, "G1"}, {12, "1PRI"}}) + Record(23, {{0, "G2"}, {12, "1PRI"}}));
  const int first = AddCoded(model::kGroups, "G1", 1);   // course not listed
  AddCoded(model::kGroups, "G2", 1);                     // course not listed
  AddCoded(model::kGroups, "G1", 0);                     // sound
  const int wrong = AddCoded(model::kGroups, "G9", 0);   // code not in the table
  const int position = [](int g) { return model::OrderPositionOf(model::kGroups, g); }(wrong);
  bool notice = true;
  EXPECT_EQ(interchange::FindElementWithWrongCode(model::kGroups, -1, &notice), position);
  EXPECT_FALSE(notice);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Hay grupos con curso distinto al que figura en cursos de los grupos"});
  // Without the flag (the data window) the first unlisted course is the answer.
  EXPECT_EQ(interchange::FindElementWithWrongCode(model::kGroups, -1, nullptr), model::OrderPositionOf(model::kGroups, first));
  files::SetCodeSetNumber(0);
  EXPECT_EQ(interchange::FindElementWithWrongCode(model::kGroups, -1, nullptr), -2);
}

// A table of the groups' courses whose length is no whole number of
// records is refused with its message, not read as an empty table that
// would allow every course: the search of wrong codes fails as with an
// unreadable table.
TEST_F(ItacaCodesTest, AGroupCourseTableOfTheWrongSizeIsRefused) {
  WriteTable(folder_, "vako_3un.txt", Record(files::itaca::kGroupRecord, {{0, "G1"}}));
  WriteTable(folder_, "vako_3cg.txt", Record(files::itaca::kGroupCourseRecord, {{0, "G1"}, {12, "1PRI"}}) + "x");
  AddCoded(model::kGroups, "G1", 1);  // its course is not the listed one
  EXPECT_EQ(interchange::FindElementWithWrongCode(model::kGroups, -1, nullptr), -2);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].rfind("Longitud no requerida de archivo\n", 0), 0u) << Texts()[0];
  EXPECT_NE(Texts()[0].find("vako_3cg.txt"), std::string::npos) << Texts()[0];
}

TEST_F(ItacaCodesTest, SubjectsAreSoundWithTheirCourseAndRoomsByCodeAlone) {
  WriteTable(folder_, "vako_3ma.txt",
             Record(114, {{17, "1PRI"}, {27, "LCAS"}}) + Record(114, {{27, "GUARD      PROCU"}}));
  WriteTable(folder_, "vako_3de.txt", Record(67, {{0, "AULA1"}}));
  AddCoded(model::kSubjects, "LCAS", 0);
  AddCoded(model::kSubjects, "GUARD      PROCU", 1);  // an occupation's course does not count
  const int wrongCourse = AddCoded(model::kSubjects, "LCAS", 1);
  EXPECT_EQ(interchange::FindElementWithWrongCode(model::kSubjects, -1, nullptr), model::OrderPositionOf(model::kSubjects, wrongCourse));
  AddCoded(model::kRooms, "AULA1");
  EXPECT_EQ(interchange::FindElementWithWrongCode(model::kRooms, -1, nullptr), -1);
}

}  // namespace
