// The listings and the small timetables written as HTML pages from "Salida
// HTML" of their option sheets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/print_settings.h"
#include "model/model.h"
#include "html_fixture.h"

namespace htmllistingstest {

using htmltest::CountOf;
using htmltest::DialogDriver;
using htmltest::OnDialog;

constexpr int kGroupTimetables = 1042;
constexpr int kGroupsByCell = 1073;
constexpr int kRoomsByDay = 1075;
constexpr int kSmallGroupTimetables = 1031;
constexpr int kSmallTeacherTimetables = 1033;
constexpr int kListingFirstWidth = 2000;
constexpr int kListingGroupLimit = 2007;
constexpr int kListingSkipNoClass = 752;
constexpr int kSmallAcross = 2000;
constexpr int kHtmlButton = 996;

void ListingToHtml(std::vector<int> widths, const std::function<void(DialogDriver&)>& more = {}) {
  OnDialog("ListadoImpreHor", [widths, more](DialogDriver& d) {
    for (std::size_t i = 0; i < widths.size(); ++i) d.SetText(kListingFirstWidth + static_cast<int>(i), std::to_string(widths[i]));
    if (more) more(d);
    EXPECT_TRUE(d.Enabled(kHtmlButton));
    d.Click(kHtmlButton);
  });
}

class HtmlListingsTest : public htmltest::HtmlOutputTest {
 protected:
  void SetUp() override {
    HtmlOutputTest::SetUp();
    s_ = htmltest::NewHtmlSchool();
  }
  htmltest::HtmlSchool s_;
};

// By day and period: a column per marked cell with classes ("No imprimir
// horas no válidas"), labelled by the day's number and the period's letter;
// the golden page holds both groups.
TEST_F(HtmlListingsTest, ByDayAndPeriodTheMarkedCellsWithClassesAreTheColumns) {
  for (int day = 0; day < 5; ++day) {
    for (int period = 0; period < 6; ++period) files::PeriodFill(day, period) = day < 2 ? 0x80 : 0;
  }
  model::SetCellTableEntry(1, 5, -1);  // Tuesday 6 has no classes
  ChooseRows({0, 1});
  ListingToHtml({5, 5, 5, 5, 11}, [](DialogDriver& d) { d.Click(kListingSkipNoClass); });
  AcceptHtmlTitle("Listado");
  const std::string page = Run(kGroupsByCell);
  EXPECT_EQ(CountOf(page, "<hr align=\"center\">"), 0) << "one page";
  EXPECT_EQ(CountOf(page, "<td width=88 align=\"center\"><b>"), 11) << "Monday 1-6 and Tuesday 1-5";
  EXPECT_EQ(page.find("<b>2.6</b>"), std::string::npos);
  EXPECT_EQ(page.find("<b>3."), std::string::npos) << "Wednesday is not marked";
  ExpectGolden(page, "listado_grupos.htm");
}

TEST_F(HtmlListingsTest, AGroupLimitOfZeroShowsNoGroupsOnARoomPage) {
  ChooseRows({model::OrderPositionOf(model::kRooms, s_.roomA)});
  ListingToHtml({5, 5, 5, 5, 11}, [](DialogDriver& d) { d.SetText(kListingGroupLimit, "0"); });
  AcceptHtmlTitle("");
  const std::string page = Run(kRoomsByDay);
  EXPECT_EQ(CountOf(page, "<hr align=\"center\">"), 4) << "a page per day";
  EXPECT_NE(page.find(">MAT  </font>"), std::string::npos);
  EXPECT_EQ(page.find(">1A   </font>"), std::string::npos);
  EXPECT_EQ(page.find(">1B   </font>"), std::string::npos);
}

// Seven teachers at three per row: three rows of the outer table, the last
// with one timetable; the golden page shows the cells' two lines.
TEST_F(HtmlListingsTest, SmallTimetablesGoSoManyToARow) {
  fixtures::AddElement(model::kTeachers, "PEP", "Pep");
  fixtures::AddElement(model::kTeachers, "RAF", "Rafa");
  fixtures::AddElement(model::kTeachers, "SUS", "Susana");
  fixtures::AddElement(model::kTeachers, "TEO", "Teo");
  const auto everyTeacher = [](DialogDriver& d) {
    for (int row = 0; row < static_cast<int>(d.Rows(200).size()); ++row) d.ClickRow(200, row);
    d.Click(1);
  };
  OnDialog("HazSelImpresion", everyTeacher);
  OnDialog("HazSelImpresion1", everyTeacher);
  OnDialog("EligeImprePeque", [](DialogDriver& d) {
    d.SetText(kSmallAcross, "3");
    EXPECT_TRUE(d.Enabled(kHtmlButton));
    d.Click(kHtmlButton);
  });
  AcceptHtmlTitle("Horarios");
  const std::string page = Run(kSmallTeacherTimetables);
  EXPECT_EQ(CountOf(page, "<tr><td width=352 align=\"center\" valign=\"top\">"), 3) << "three rows of (8 x 5 + 4) x 8 pixels";
  EXPECT_EQ(CountOf(page, "<td width=16 align=\"center\" valign=\"top\"></td>"), 4) << "two spacers in each full row";
  EXPECT_NE(page.find("<td valign=\"top\"><br>&nbsp;</td>"), std::string::npos) << "an empty cell has two lines";
  ExpectGolden(page, "horarios_pequenos.htm");
}

// A group's cell with one class ends it with an empty second line in the
// same line of the file; a second class goes on a new line of the file.
TEST_F(HtmlListingsTest, ASmallGroupCellBreaksTheFileLineOnlyBeforeASecondClass) {
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.roomA, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 0), {{s_.roomA, s_.mat, s_.ana, {s_.groupA}},
                                                            {s_.roomB, s_.len, s_.lui, {s_.groupA}}})});
  ChooseRows({model::OrderPositionOf(model::kGroups, s_.groupA)});
  OnDialog("EligeImprePeque", [](DialogDriver& d) { d.Click(kHtmlButton); });
  AcceptHtmlTitle("");
  const std::string page = Run(kSmallGroupTimetables);
  EXPECT_EQ(CountOf(page, ">ANA</font><br>&nbsp;</td>"), 1) << "Monday 1";
  EXPECT_EQ(CountOf(page, ">ANA</font><br>\r\n<font"), 1) << "Tuesday 1";
}

// Each output reads its colour table of the texts from its own record of the
// print options and stores the one chosen back (the high four bits stay);
// the timetables keep their HTML background apart from the printed one.
TEST_F(HtmlListingsTest, EachOutputKeepsItsHtmlColoursInItsOwnRecord) {
  struct Case {
    int command;
    const char* sheet;
    int record;
    bool widths;
    const char* background;
  };
  const Case cases[] = {{kGroupTimetables, "DatosImpreHor", model::kGroups, true, "Tabla fondo: 2"},
                        {kSmallTeacherTimetables, "EligeImprePeque", files::kSmallTimetableRecord, false, "Tabla fondo: Ninguna"},
                        {kRoomsByDay, "ListadoImpreHor", files::kFirstListingRecord + model::kRooms - 1, true, "Tabla fondo: Ninguna"}};
  for (const Case& c : cases) {
    files::PrintOptionsRecord(c.record)[files::kHtmlColourTableByte] = 0xA2;
    files::SetHtmlBackground(c.record, 0x01);
    files::SetPrintBackground(c.record, 0x03);
    ChooseRows({1});
    OnDialog(c.sheet, [c](DialogDriver& d) {
      if (c.widths) {
        for (int i = 0; i < 5; ++i) d.SetText(kListingFirstWidth + i, i < 4 ? "5" : "12");
      }
      d.Click(kHtmlButton);
    });
    OnDialog("TituloHtml", [c](DialogDriver& d) {
      EXPECT_TRUE(d.Checked(602)) << c.sheet;
      EXPECT_EQ(d.Text(113), c.background) << c.sheet;
      d.Click(601);
      d.Click(1);
    });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(page_)});
    EXPECT_FALSE(Run(c.command).empty()) << c.sheet;
    EXPECT_EQ(files::PrintOptionsRecord(c.record)[files::kHtmlColourTableByte], 0xA1) << c.sheet;
    EXPECT_EQ(files::HtmlBackground(c.record), 0x01) << c.sheet;
    EXPECT_EQ(files::PrintBackground(c.record), 0x03) << c.sheet << ": the printed background is not the page's";
  }
}

}  // namespace htmllistingstest
