// "Exportar xml para Totedu...": the chosen groups' timetable as the
// "importdb" database document, through the menu command with "Elija
// horario a exportar", the group choice and the save dialog answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "xml_export_fixture.h"

namespace xmltest {
namespace {

constexpr int kAccept = 110;
constexpr int kPeriodEdit = 2000;
constexpr int kFromDay = 100;
constexpr int kFromWeekday = 99;
constexpr int kGroupList = 200;

class ImportdbXmlTest : public XmlExportTest {
 protected:
  // The command with the dialog accepted (after `edit` ran on it) and the
  // groups at the display positions chosen (all but the multiple ones
  // when none are named).
  std::string Export(const std::function<void(DialogDriver&)>& edit = {}, std::vector<int> groupRows = {}) {
    OnDialog("PideTipoHorTotedu", [edit](DialogDriver& d) {
      if (edit) edit(d);
      d.Click(kAccept);
    });
    const auto choose = [groupRows](DialogDriver& d) {
      if (!groupRows.empty()) {
        for (int row = 0; row < static_cast<int>(d.Rows(kGroupList).size()); ++row) {
          const bool wanted = std::find(groupRows.begin(), groupRows.end(), row) != groupRows.end();
          const auto selected = d.SelectedRows(kGroupList);
          if (wanted != (std::find(selected.begin(), selected.end(), row) != selected.end())) d.ClickRow(kGroupList, row, true);
        }
      }
      d.Click(1);
    };
    OnDialog("HazSelImpresion", choose);
    return Run(kImportdbXmlCommand);
  }
};

// The values of the column in the document's order.
std::vector<std::string> Column(const std::string& document, const std::string& name) {
  std::vector<std::string> values;
  const std::string open = "<column name=\"" + name + "\">";
  for (std::size_t at = document.find(open); at != std::string::npos; at = document.find(open, at + 1)) {
    const std::size_t start = at + open.size();
    values.push_back(document.substr(start, document.find('<', start) - start));
  }
  return values;
}

TEST_F(ImportdbXmlTest, TheFixtureSchoolGivesItsGoldenDocument) {
  NewXmlSchool();
  const std::string document = Export();
  ExpectGolden(document, "importdb.xml");
  // The first line ends with a line feed alone, every other with CR LF.
  EXPECT_EQ(document.find('\n'), document.find("?>") + 2);
  EXPECT_EQ(CountOf(document, "\r\n"), CountOf(document, "\n") - 1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Terminado correctamente"});
}

TEST_F(ImportdbXmlTest, SubjectsOfOneAbbreviationAreNumberedInBothTables) {
  const XmlSchool s = NewXmlSchool();
  const int len2 = fixtures::AddElement(model::kSubjects, "LEN", "Lengua dos");
  const int len3 = fixtures::AddElement(model::kSubjects, " LEN", "Lengua tres");
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s.roomA, len3, s.lui, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 1), {{s.roomA, s.len, s.lui, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 2), {{s.roomA, len2, s.lui, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 3), {{s.gym, s.ing, s.eva, {s.groupA}}})});
  const std::string document = Export();
  EXPECT_EQ(Column(document, "asignatura_cod"),
            (std::vector<std::string>{"ING1", "LEN1", "LEN2", "LEN3", "LEN3", "LEN1", "LEN2", "ING1"}));
  EXPECT_EQ(model::Abbreviation(model::SubjectRecord(len3))[0], ' ') << "the data keep their abbreviation";
}

// Only the periods the chosen groups use are bands, numbered without gaps;
// the other groups' classes give no row.
TEST_F(ImportdbXmlTest, BandsCoverThePeriodsOfTheChosenGroups) {
  const XmlSchool s = NewXmlSchool();
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 1), {{s.roomA, s.mat, s.ana, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 4), {{s.roomA, s.len, s.lui, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(2, 3), {{s.gym, s.ing, s.eva, {s.groupB}}})});
  const std::string document = Export({}, {0});
  EXPECT_EQ(Column(document, "franja_cod"), (std::vector<std::string>{"1", "2", "1", "2"}));
  EXPECT_EQ(Column(document, "horadesde"), (std::vector<std::string>{"10:00:00", "13:00:00"}));
  EXPECT_EQ(Column(document, "grupo_cod"), (std::vector<std::string>{"1\xC2\xBA" "A", "1\xC2\xBA" "A", "1\xC2\xBA" "A"}));
  EXPECT_EQ(Column(document, "aula_cod"), (std::vector<std::string>{"A1", "A1", "A1"}));
  EXPECT_EQ(Column(document, "professor_cod"), (std::vector<std::string>{"ANA", "LUI", "ANA", "LUI"}));
}

// The dialog starts with the school year of the clock (7 March 2025), and
// the dates go out as typed, two digits each.
TEST_F(ImportdbXmlTest, TheSchoolPeriodFollowsTheDialog) {
  NewXmlSchool();
  const std::string document = Export([](DialogDriver& d) {
    EXPECT_EQ(d.Text(kPeriodEdit), "Curso: 2024-25");
    EXPECT_EQ(d.Text(kFromDay), "01");
    EXPECT_EQ(d.Text(kFromWeekday), "Domingo");
    d.SetText(kFromDay, "31");
    d.SetText(101, "2");
    EXPECT_EQ(d.Text(kFromWeekday), "Fecha err\xC3\xB3nea");
    EXPECT_FALSE(d.Enabled(kAccept));
    d.SetText(kFromDay, "5");
    EXPECT_TRUE(d.Enabled(kAccept));
    d.SetText(kPeriodEdit, "  Curso & tercer trimestre ");
  });
  EXPECT_EQ(Column(document, "desdefecha"), std::vector<std::string>{"2024-02-05"});
  EXPECT_EQ(Column(document, "hastafecha"), std::vector<std::string>{"2025-06-30"});
  EXPECT_EQ(Column(document, "descripcion").back(), "Curso &amp; tercer trimestre");
}

TEST_F(ImportdbXmlTest, SchoolYearTurnsInSeptember) {
  const struct {
    int year, month;
    const char* text;
  } cases[] = {{2024, 9, "Curso: 2024-25"}, {2025, 8, "Curso: 2024-25"}, {2099, 10, "Curso: 2099-0"}, {2009, 1, "Curso: 2008-9"}};
  for (const auto& c : cases) {
    platform::driver::SetFixedClock({c.year, c.month, 1, 0, 12, 0, 0, 0});
    NewXmlSchool();
    std::string shown;
    OnDialog("PideTipoHorTotedu", [&shown](DialogDriver& d) {
      shown = d.Text(kPeriodEdit);
      d.Click(2);
    });
    EXPECT_EQ(Run(kImportdbXmlCommand), "");
    EXPECT_EQ(shown, c.text);
  }
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
}

TEST_F(ImportdbXmlTest, NoPlacedClassOfTheChosenGroupsWritesNothing) {
  const XmlSchool s = NewXmlSchool();
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 1), {{s.roomA, s.mat, s.ana, {s.groupA}}})});
  EXPECT_EQ(Export({}, {1}), "");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"No hay clases puestas"});
}

}  // namespace
}  // namespace xmltest
