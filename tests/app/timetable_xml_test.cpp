// "Exportar xml para Gestin...": the placed timetable as periods, rooms,
// subjects, teachers, classes and lessons, through the menu command with
// "Elija horario a exportar" and the save dialog answered as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "xml_export_fixture.h"
#include "tests/fixtures/test_paths.h"

namespace xmltest {
namespace {

constexpr int kMultipleGroupsBox = 800;

class TimetableXmlTest : public XmlExportTest {
 protected:
  // The command with "Elija horario a exportar" accepted, multiple groups
  // ticked when asked.
  std::string Export(bool multipleGroups = false) {
    OnDialog("PideTipoHorExp", [multipleGroups](DialogDriver& d) {
      if (multipleGroups) d.Click(kMultipleGroupsBox);
      d.Click(kTermAccept);
    });
    return Run(kTimetableXmlCommand);
  }
};

// The lines between the first line holding `from` and the next holding `to`.
std::string Section(const std::string& document, const std::string& from, const std::string& to) {
  const std::size_t start = document.find(from);
  if (start == std::string::npos) return {};
  return document.substr(start, document.find(to, start) - start);
}

TEST_F(TimetableXmlTest, TheFixtureSchoolGivesItsGoldenDocument) {
  NewXmlSchool();
  const std::string document = Export();
  ExpectGolden(document, "timetable.xml");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Terminado correctamente"});
  EXPECT_EQ(platform::driver::ShownChoosers().at(0).file.proposedName, "horario");
}

// One subject taught by one teacher to the same groups in five units is
// one lesson whose times follow the teacher's week, not the unit numbers.
TEST_F(TimetableXmlTest, UnitsOfOneTeacherSubjectAndGroupSetAreOneLesson) {
  const XmlSchool s = NewXmlSchool();
  using fixtures::UnitSpec;
  std::vector<UnitSpec> units;
  for (const int day : {4, 2, 0, 3, 1}) units.push_back(UnitSpec(model::MakePlacement(day, 1), {{s.roomA, s.len, s.lui, {s.groupB, s.groupA}}}));
  fixtures::SetUnits(units);
  const std::string document = Export();
  EXPECT_EQ(CountOf(document, "<lesson id="), 1);
  EXPECT_NE(document.find("      <periods>5</periods>\r\n"), std::string::npos);
  EXPECT_NE(document.find("<lesson_classes id=\"CL_1_A CL_1_B\"/>"), std::string::npos);
  std::string days;
  for (std::size_t at = document.find("<assigned_day>"); at != std::string::npos; at = document.find("<assigned_day>", at + 1)) {
    days += document[at + 14];
  }
  EXPECT_EQ(days, "12345");
}

TEST_F(TimetableXmlTest, AbbreviationsEqualAsIdentifiersWriteNoFile) {
  NewXmlSchool();
  fixtures::AddOwnGroup("3\xBA" "A", "Tercero A");
  fixtures::AddOwnGroup("3\xAA" "A", "Tercera A");
  EXPECT_EQ(Export(), "");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Resultan con abreviaturas repetidas al pasarlos a xml:\nGrupos 3-4: 3_A"});
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
  platform::driver::ClearDialogScripts();  // "Elija horario a exportar" never opened
}

TEST_F(TimetableXmlTest, MultipleGroupsJoinTheLessonsOnlyWhenAsked) {
  const XmlSchool s = NewXmlSchool();
  const int both = fixtures::AddOwnGroup("1AB", "Primero A y B");
  fixtures::MakeMultipleGroup(both, 2);
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s.gym, s.ing, s.eva, {s.groupA, both}}})});
  EXPECT_NE(Export(false).find("<lesson_classes id=\"CL_1_A\"/>"), std::string::npos);
  EXPECT_NE(Export(true).find("<lesson_classes id=\"CL_1_A CL_1AB\"/>"), std::string::npos);
}

// A cell without a time range of its own takes the period's, and without
// either the question comes first and the times are left out.
TEST_F(TimetableXmlTest, CellsWithoutTimesAskFirstAndOmitTheirTimes) {
  NewXmlSchool();
  model::SetParameterWord(model::kPeriodEndOffset + 2 * 2, 0);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(Run(kTimetableXmlCommand), "");
  EXPECT_EQ(Boxes().at(0), "No est\xC3\xA1n puestas todas las horas de comienzo y final de clases \xC2\xBF" "Continuar?");
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  const std::string document = Export();
  const std::string wednesday = Section(document, "<assigned_day>3</assigned_day>", "</time>");
  EXPECT_NE(wednesday, "");
  EXPECT_EQ(wednesday.find("starttime"), std::string::npos);
  EXPECT_NE(Section(document, "<assigned_day>1</assigned_day>", "</time>").find("<assigned_starttime>0900</assigned_starttime>"),
            std::string::npos);
}

// The sample school through the real window: one teacher element per
// teacher after the placeholder.
TEST_F(TimetableXmlTest, TheSampleSchoolListsEveryTeacher) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  services::SetCentreName("Colegio de muestra");
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  const std::string document = Export();
  EXPECT_EQ(document.substr(0, document.find('\n') + 1), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n");
  EXPECT_EQ(CountOf(document, "<teacher id=\"TR_"), model::ElementCountOfKind(model::kTeachers) - 1);
  EXPECT_GT(CountOf(document, "<lesson id=\"LS_"), 0);
}

}  // namespace
}  // namespace xmltest
