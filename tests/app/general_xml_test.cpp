// "Exportación general xml...": the data and the timetables of the element
// kinds as one ISO-8859-1 document, through the menu command with the
// fields chosen in its dialog and the save dialog answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/model.h"
#include "xml_export_fixture.h"

namespace xmltest {
namespace {

constexpr int kAttributes = 60;
constexpr int kElements = 61;
constexpr int kWithoutClasses = 100;
constexpr int kToggleAll = 201;
constexpr int kLevel63Label = 1115;
constexpr int kLevel63Button = 1116;
constexpr int kTimetableBoxes[] = {15, 25, 35, 45};

// The optional boxes of the dialog.
constexpr int kOptionalBoxes[] = {11, 12, 13, 15, 21, 22, 23, 24, 25, 31, 32, 35, 41, 42, 43, 45, 51, 52, 53, 54, 55};

// The box ticked or not, as asked.
void SetBox(DialogDriver& d, int id, bool on) {
  if (d.Checked(id) != on) d.Click(id);
}

// Only the boxes named ticked among the optional ones (the choice of the
// last export is kept from one to the next).
void TickOnly(DialogDriver& d, std::initializer_list<int> boxes) {
  for (const int id : kOptionalBoxes) SetBox(d, id, std::find(boxes.begin(), boxes.end(), id) != boxes.end());
}

class GeneralXmlTest : public XmlExportTest {
 protected:
  std::string Export(const std::function<void(DialogDriver&)>& choose) {
    OnDialog("PideTipoExpXml", [choose](DialogDriver& d) {
      choose(d);
      d.Click(1);
    });
    return Run(kGeneralXmlCommand);
  }
};

// "Sel/Des. todos" ticks every offered box when none is ticked.
void TickEverything(DialogDriver& d) {
  TickOnly(d, {});
  d.Click(kToggleAll);
  for (const int id : kOptionalBoxes) EXPECT_EQ(d.Checked(id), d.Enabled(id)) << id;
}

TEST_F(GeneralXmlTest, EveryFieldAndTimetableInBothForms) {
  const XmlSchool s = NewXmlSchool();
  std::memcpy(model::GroupRecord(s.groupA) + model::kCodeOffset, "G-001", 5);
  std::memcpy(model::Parameters() + model::kPeriodCodesOffset + 12, "P2", 2);
  const std::string attributes = Export(TickEverything);
  ExpectGolden(attributes, "general_attributes.xml");
  const std::string elements = Export([](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(15)) << "the last choice is kept";
    EXPECT_TRUE(d.Checked(kAttributes)) << "every opening starts on attributes";
    EXPECT_FALSE(d.Enabled(13)) << "no subject has a course";
    d.Click(kElements);
  });
  ExpectGolden(elements, "general_elements.xml");
  EXPECT_EQ(CountOf(elements, "<ACTIVIDAD "), CountOf(attributes, "<ACTIVIDAD "));
}

// "Exportar xml para Gestin..." frees the units' index when it ends, as
// every print does; the dialog opened next still finds the unit of a group
// of level 63 and offers the level-63 choice.
TEST_F(GeneralXmlTest, AfterAnotherExportTheLevel63ChoiceFollowsTheUnits) {
  const XmlSchool s = NewXmlSchool();
  model::SetLevel(model::GroupRecord(s.groupB), model::kFictitiousLevel);
  OnDialog("PideTipoHorExp", [](DialogDriver& d) { d.Click(kTermAccept); });
  ASSERT_FALSE(Run(kTimetableXmlCommand).empty());
  OnDialog("PideTipoExpXml", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(kLevel63Label));
    EXPECT_TRUE(d.Enabled(kLevel63Button));
    d.Click(2);
  });
  EXPECT_EQ(Run(kGeneralXmlCommand), "");
}

TEST_F(GeneralXmlTest, WithoutUnitsEveryElementAndCellIsExportedWithoutTimetables) {
  NewXmlSchool();
  fixtures::SetUnits({});
  const std::string document = Export([](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(kWithoutClasses));
    EXPECT_FALSE(d.Enabled(kWithoutClasses));
    for (const int box : kTimetableBoxes) EXPECT_FALSE(d.Enabled(box));
  });
  EXPECT_EQ(document.find("<HORARIOS>"), std::string::npos);
  EXPECT_NE(document.find("<TRAMOS_HORARIOS tot_tr=\"30\">"), std::string::npos);
  EXPECT_NE(document.find("<PROFESORES tot_pr=\"4\">"), std::string::npos);
}

// A kind none of whose elements has classes lists none.
TEST_F(GeneralXmlTest, AKindWithoutElementsHasAnEmptyList) {
  const XmlSchool s = NewXmlSchool();
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{s.roomA, s.mat, s.ana, {}}})});
  const std::string document = Export([](DialogDriver& d) { TickOnly(d, {}); });
  EXPECT_NE(document.find("    <GRUPOS tot_gr=\"0\">\n    </GRUPOS>\n"), std::string::npos);
  EXPECT_NE(document.find("    <ASIGNATURAS tot_as=\"1\">\n"), std::string::npos);
}

// With no-class cells the slots of the data skip them while the tramo of an
// activity counts every cell of the week.
TEST_F(GeneralXmlTest, SlotNumbersSkipNoClassCellsButTramoCountsEveryCell) {
  const XmlSchool s = NewXmlSchool();
  model::SetCellTableEntry(0, 1, -1);
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 3), {{s.roomA, s.mat, s.ana, {s.groupA}}})});
  const std::string document = Export([](DialogDriver& d) { TickOnly(d, {15, 52, 53}); });
  EXPECT_NE(document.find("<TRAMOS_HORARIOS tot_tr=\"28\">"), std::string::npos);
  EXPECT_NE(document.find("<TRAMO num_tr=\"3\" numero_dia=\"1\" numero_hora=\"4\" hora_inicio=\"12:00\" />"), std::string::npos);
  EXPECT_NE(document.find("<ACTIVIDAD num_act=\"1\" num_un=\"1\" tramo=\"4\" aula=\"2\" profesor=\"2\">"), std::string::npos);
}

TEST_F(GeneralXmlTest, QuotesBecomeApostrophesAndMarkupIsEscaped) {
  NewXmlSchool();
  const std::string document = Export([](DialogDriver& d) { TickOnly(d, {}); });
  EXPECT_NE(document.find("<CENTRO nombre_centro=\"Colegio 'R&amp;D' &lt;Norte&gt;\" autor=\"VAKO\" fecha=\"07/03/2025 09:05:04\">"),
            std::string::npos);
  EXPECT_NE(document.find("nombre=\"Lengua 'castellana'\""), std::string::npos);
  EXPECT_NE(document.find("nombre=\"Ingl\xE9s &amp; &lt;m\xFAsica&gt;\""), std::string::npos);
  EXPECT_NE(document.find("nombre=\"Primero B &#8364;\""), std::string::npos);
}

// Only "Hora de final" gives both times; the number boxes cannot be cleared.
TEST_F(GeneralXmlTest, TheEndTimeBringsTheStartTime) {
  NewXmlSchool();
  const std::string document = Export([](DialogDriver& d) {
    d.Click(10);
    EXPECT_TRUE(d.Checked(10));
    TickOnly(d, {55});
  });
  EXPECT_NE(document.find("<TRAMO num_tr=\"1\" hora_inicio=\" 9:00\" hora_final=\" 9:45\" />"), std::string::npos);
}

}  // namespace
}  // namespace xmltest
