// The listing of listed units written as an HTML page ("Salida HTML" of
// "Listados de unidades..."): the rows of a cluster, a unit fixed with "F",
// the meeting limit and a document without elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "print/html/html_documents.h"
#include "print/html/html_writer.h"
#include "print/units_listing.h"
#include "units/units.h"

namespace {

using fixtures::UnitSpec;
using htmltest::CountOf;
using htmltest::DialogDriver;
using htmltest::OnDialog;

constexpr int kHtmlButton = 996;
constexpr int kHtmlAlternateYes = 739;
constexpr int kHtmlFixedF = 0x8000;  // fix code "F" in relation word 0

class UnitsListingHtmlTest : public htmltest::HtmlOutputTest {
 protected:
  void SetUp() override {
    HtmlOutputTest::SetUp();
    s_ = htmltest::NewHtmlSchool();
    print::ListedUnits().options = 0;
  }
  // "Salida HTML" after the clicks, the teachers chosen, the title; the page.
  std::string ListAsHtml(std::vector<int> teachers, std::vector<int> clicks = {}) {
    OnDialog("PideImpUnisListadas", [clicks](DialogDriver& d) {
      for (int id : clicks) d.Click(id);
      EXPECT_TRUE(d.Enabled(kHtmlButton));
      d.Click(kHtmlButton);
    });
    std::vector<int> rows;
    for (int t : teachers) rows.push_back(model::OrderPositionOf(model::kTeachers, t));
    ChooseRows(rows);
    AcceptHtmlTitle("Unidades");
    units::AskListPrintOptions(main_, print::kListingOfUnits);
    return htmltest::ReadFileText(page_);
  }
  htmltest::HtmlSchool s_;
};

// Three equal linked units are one row "1-2-3" with hours 3; two linked
// units that differ are two rows, the first with a dashed bottom and both
// on one background. Tables have LF lines indented by their depth, the
// head and foot CR LF; the caption names the kind before the element.
TEST_F(UnitsListingHtmlTest, ClustersShareRowsAndBackgrounds) {
  std::vector<UnitSpec> units = {UnitSpec(model::kNotPlaced, {{s_.roomA, s_.mat, s_.ana, {s_.groupA}}}, 0, -1, {2, 3}),
                                 UnitSpec(model::kNotPlaced, {{s_.roomA, s_.mat, s_.ana, {s_.groupA}}}, 0, -1, {1, 3}),
                                 UnitSpec(model::kNotPlaced, {{s_.roomA, s_.mat, s_.ana, {s_.groupA}}}, 0, -1, {1, 2}),
                                 UnitSpec(model::kNotPlaced, {{s_.roomB, s_.len, s_.ana, {s_.groupA, s_.groupB}}}, 0, -1, {5}),
                                 UnitSpec(model::kNotPlaced, {{s_.roomB, s_.len, s_.ana, {s_.groupB}}}, 0, -1, {4})};
  fixtures::SetUnits(units);
  const std::string page = ListAsHtml({s_.ana}, {kHtmlAlternateYes});
  EXPECT_NE(page.find(">1-2-3</td>"), std::string::npos);
  EXPECT_EQ(CountOf(page, "\n <tr style"), 3) << "rows 1-2-3, 4 and 5";
  EXPECT_EQ(CountOf(page, "dashed"), 7) << "the seven cells of row 4";
  EXPECT_NE(page.find("<caption>Unidades - Profesor: <font"), std::string::npos) << "the caption names the kind listed";
  ExpectGolden(page, "listado_unidades.htm");
}

// A unit fixed with "F" under option "F" stands alone with its number and,
// in bold, its day and period.
TEST_F(UnitsListingHtmlTest, AUnitFixedWithFShowsItsPlacementInBold) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(1, 2), {{0, s_.mat, s_.ana, {s_.groupA}}}, kHtmlFixedF, -1, {2}),
                      UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.groupA}}}, 0, -1, {1})});
  const std::string page = ListAsHtml({s_.ana}, {101});
  EXPECT_NE(page.find(">1<b>&nbsp;*[M H:3]</b>"), std::string::npos) << page;
  EXPECT_NE(page.find(">2</td>"), std::string::npos);
}

// A meeting of fourteen teachers under the limit shows ten and "(...)".
TEST_F(UnitsListingHtmlTest, AMeetingUnderTheLimitShowsTenTeachers) {
  model::SubjectRecord(s_.len)[145] |= 0x04;
  std::vector<fixtures::EntryWords> entries;
  std::vector<int> teachers;
  for (int t = 0; t < 14; ++t) teachers.push_back(fixtures::AddElement(model::kTeachers, "T" + std::to_string(t + 10), "Profe"));
  for (int t : teachers) entries.push_back({0, s_.len, t, {}});
  entries.back().groups = {s_.groupA};
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, entries)});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  const std::string page = ListAsHtml({teachers[0]});
  EXPECT_NE(page.find("(...)"), std::string::npos);
  EXPECT_NE(page.find(">T19</font>"), std::string::npos);
  EXPECT_EQ(page.find(">T20</font>"), std::string::npos);
}

// An entry's groups stand four a line in one font tag; a fictitious room of an
// entry that shows something else is "&nbsp;".
TEST_F(UnitsListingHtmlTest, GroupLinesShareTheirFontAndAFictitiousRoomIsBlank) {
  const int fic = fixtures::AddElement(model::kRooms, "FIC", "Aula ficticia");
  model::SetLevel(model::ElementRecordAt(model::kRooms, fic), model::kFictitiousLevel);
  std::vector<int> groups{s_.groupA, s_.groupB};
  for (const char* code : {"2C", "2D", "3E"}) groups.push_back(fixtures::AddGroup(code));
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{s_.roomA, s_.mat, s_.ana, groups}, {fic, s_.len, s_.ana, {s_.groupA}}})});
  const std::string page = ListAsHtml({s_.ana});
  EXPECT_NE(page.find("1A-1B-2C-2D<br>3E</font>"), std::string::npos) << page;
  EXPECT_EQ(page.find("1A-1B-2C-2D</font>"), std::string::npos);
  print::HtmlBytes tag;
  print::WriteHtmlKindFontTag(tag, model::kRooms);
  EXPECT_NE(page.find("A1</font><br>&nbsp;<br>" + std::string(tag.begin(), tag.end()) + "&nbsp;</font>"), std::string::npos)
      << "the room column: A1 level with the groups' two lines, then the fictitious room";
}

// Without elements the document is its head and foot.
TEST_F(UnitsListingHtmlTest, NoElementsGiveHeadAndFootOnly) {
  print::ListedUnits().elementsLeft = 0;
  print::HtmlBytes page;
  print::WriteHtmlBlockUnitListingDocument(page);
  print::HtmlBytes expected;
  print::WriteHtmlHead(expected);
  print::WriteHtmlFoot(expected);
  EXPECT_EQ(page, expected);
}

}  // namespace
