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

constexpr int kGroupsByCell = 1073;
constexpr int kRoomsByDay = 1075;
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

}  // namespace htmllistingstest
