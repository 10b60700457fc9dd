// The ruled listing of units by element ("Listados de unidades...") and of
// the units of the blocks ("Listados de bloques..."), printed through the
// test printer: the rows of a cluster, the group and number lines, the
// placement of fixed units, the meeting limit and an element without units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "print/units_listing.h"
#include "print_fixture.h"
#include "services/byte_fields.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"

namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::DrawingRecord;
using platform::driver::OnDialog;

constexpr int kTeachersList = 200;
constexpr int kAlternateYes = 739;
constexpr int kMeetingsKind = 800;
constexpr int kFixedJ = 0xC000;  // fix code "J" in relation word 0

class UnitsListingTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    apptest::PrintedReportTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    mat_ = fixtures::AddSubject("MAT", {1, 1, 1});
    ef_ = fixtures::AddSubject("EF", {1, 1});
    a_ = fixtures::AddGroup("1A");
    b_ = fixtures::AddGroup("1B");
    ana_ = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui_ = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    print::ListedUnits().options = 0;
  }

  // The options dialog answered (after the clicks), the teachers chosen,
  // the title and the printer accepted; the pages printed.
  std::vector<DrawingRecord> ListFor(std::vector<int> teachers, std::vector<int> clicks, int listKind = print::kListingOfUnits) {
    const char* dialog = listKind == print::kListingOfUnits ? "PideImpUnisListadas" : "PideImpBloqListados";
    OnDialog(dialog, [clicks](DialogDriver& d) {
      for (int id : clicks) d.Click(id);
      d.Click(1);
    });
    const auto choose = [teachers](DialogDriver& d) {
      for (int t : teachers) d.ClickRow(kTeachersList, model::OrderPositionOf(model::kTeachers, t));
      d.Click(1);
    };
    OnDialog("HazSelImpresion", choose);
    OnDialog("HazSelImpresion1", choose);
    AcceptTitleAndPrinter(8);
    if (listKind == print::kListingOfBlocks) return PagesOf([] { blocks::BlocksListingCommand(0); });
    return PagesOf([this] { units::AskListPrintOptions(main_, print::kListingOfUnits); });
  }

  static std::vector<std::string> Texts(const std::vector<DrawingRecord>& pages) {
    std::vector<std::string> texts;
    for (const auto& t : AllTexts(pages)) texts.push_back(t.text);
    return texts;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The most frequent of the values.
  static int MostFrequent(const std::vector<int>& values) {
    int best = 0;
    long bestCount = 0;
    for (int v : values) {
      const long n = std::count(values.begin(), values.end(), v);
      if (n > bestCount) best = v, bestCount = n;
    }
    return best;
  }
  // The rules across the table (the commonest horizontal length), in the
  // order drawn.
  static std::vector<platform::driver::DrawnLine> Rules(const DrawingRecord& page) {
    std::vector<int> lengths;
    for (const auto& l : page.lines) {
      if (l.from.y == l.to.y) lengths.push_back(l.to.x - l.from.x);
    }
    const int width = MostFrequent(lengths);
    std::vector<platform::driver::DrawnLine> rules;
    for (const auto& l : page.lines) {
      if (l.from.y == l.to.y && l.to.x - l.from.x == width) rules.push_back(l);
    }
    return rules;
  }
  // The colours of the row backgrounds (the commonest fill width), one per
  // framed line.
  static std::vector<platform::ColourRef> Backgrounds(const DrawingRecord& page) {
    std::vector<int> widths;
    for (const auto& f : page.fills) widths.push_back(f.rect.right - f.rect.left);
    const int width = MostFrequent(widths);
    std::vector<platform::ColourRef> colours;
    for (const auto& f : page.fills) {
      if (f.rect.right - f.rect.left == width) colours.push_back(f.brush.colour);
    }
    return colours;
  }

  int mat_ = 0, ef_ = 0, a_ = 0, b_ = 0, ana_ = 0, lui_ = 0;
};

// A cluster {1, 2, 3} whose first and third units are equal prints them in
// one row ("Horas" 2, "1-3"), a dashed rule, unit 2's row and a solid rule,
// both rows on one background; unit 4 on the other background.
TEST_F(UnitsListingTest, EqualUnitsOfAClusterShareARowAndItsBackground) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {a_}}}, 0, -1, {2}),
                      UnitSpec(model::kNotPlaced, {{0, ef_, ana_, {a_}}}, 0, -1, {1, 3}),
                      UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {a_}}}, 0, -1, {2}),
                      UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {b_}}})});
  const std::vector<DrawingRecord> pages = ListFor({ana_}, {kAlternateYes});
  ASSERT_EQ(pages.size(), 1u);
  const auto& drawn = pages[0].texts;
  const auto title = std::find_if(drawn.begin(), drawn.end(), [](const auto& t) { return t.text == "Listado de unidades"; });
  const auto heading = std::find_if(drawn.begin(), drawn.end(), [](const auto& t) { return t.text.rfind("Unidades - ", 0) == 0; });
  ASSERT_TRUE(title != drawn.end() && heading != drawn.end());
  EXPECT_GE(heading->rect.top, title->rect.bottom);  // the heading stands under the page's title
  const std::vector<std::string> texts = Texts(pages);
  const auto row1 = std::find(texts.begin(), texts.end(), "1-3");
  ASSERT_NE(row1, texts.end());
  EXPECT_EQ(std::vector<std::string>(row1 - 2, row1 + 4), (std::vector<std::string>{"1/1/0", "2", "1-3", "MAT", "ANA", "1A"}));
  EXPECT_TRUE(Has(texts, "EF"));
  EXPECT_TRUE(Has(texts, "TU:4 (4-0)"));
  std::vector<platform::PenStyle> styles;
  for (const auto& r : Rules(pages[0])) styles.push_back(r.pen.style);
  EXPECT_EQ(styles, (std::vector<platform::PenStyle>{platform::PenStyle::Solid, platform::PenStyle::Dash, platform::PenStyle::Solid,
                                                     platform::PenStyle::Solid}));
  const std::vector<platform::ColourRef> colours = Backgrounds(pages[0]);
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[0], colours[1]);
  EXPECT_NE(colours[1], colours[2]);
}

// Seven groups take three group lines of the units listing; six equal
// units of a cluster take two number lines although they have one entry.
TEST_F(UnitsListingTest, GroupsAndNumbersWrapOnTheirOwnLines) {
  std::vector<int> groups;
  for (int g = 1; g <= 5; ++g) groups.push_back(fixtures::AddGroup("G" + std::to_string(g)));
  groups.insert(groups.begin(), {a_, b_});
  std::vector<UnitSpec> units = {UnitSpec(model::kNotPlaced, {{0, ef_, lui_, groups}})};
  units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{0, mat_, ana_, {a_}}}, 0, -1, std::vector<int>{3, 4, 5, 6, 7});
  for (int u = 3; u <= 7; ++u) units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{0, mat_, ana_, {a_}}}, 0, -1, std::vector<int>{2});
  units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{0, mat_, ana_, {a_}}});
  fixtures::SetUnits(units);
  const std::vector<std::string> lui = Texts(ListFor({lui_}, {}));
  EXPECT_TRUE(Has(lui, "1A-1B-G1") && Has(lui, "G2-G3-G4") && Has(lui, "G5")) << ::testing::PrintToString(lui);
  const std::vector<std::string> ana = Texts(ListFor({ana_}, {}));
  EXPECT_TRUE(Has(ana, "2-3-4-5") && Has(ana, "6-7")) << ::testing::PrintToString(ana);
  EXPECT_TRUE(Has(ana, "8"));
}

// In the blocks listing a line holds four groups and the row shows its
// block's number; the real units are back afterwards.
TEST_F(UnitsListingTest, BlocksListingListsTheUnitsOfTheBlocks) {
  std::vector<int> groups = {a_, b_};
  for (int g = 1; g <= 5; ++g) groups.push_back(fixtures::AddGroup("G" + std::to_string(g)));
  fixtures::SetBlocks({{0, {{0, mat_, ana_, {a_}}}}, {0, {{0, ef_, ana_, groups}}}});
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, mat_, lui_, {a_}}})});
  const std::vector<std::string> texts = Texts(ListFor({ana_}, {}, print::kListingOfBlocks));
  EXPECT_TRUE(Has(texts, "1A-1B-G1-G2") && Has(texts, "G3-G4-G5")) << ::testing::PrintToString(texts);
  EXPECT_TRUE(Has(texts, "Bloques") && Has(texts, "TH:5 (5-0)"));
  const auto ef = std::find(texts.begin(), texts.end(), "EF");
  ASSERT_NE(ef, texts.end());
  EXPECT_EQ(*(ef - 1), "2");  // the row's block
  EXPECT_EQ(model::UnitCount(), 1);
  EXPECT_EQ(model::EntryTeacher(model::EntriesOfUnitOrBlock(1, 6)), lui_);
}

// A "J" unit placed Tuesday, period 3, prints its placement when "J" is
// checked (as it starts) and is never joined with its equal partner; with
// period times the times stand in place of the period.
TEST_F(UnitsListingTest, FixedUnitsShowTheirPlacementAndStayAlone) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(1, 2), {{0, mat_, ana_, {a_}}}, kFixedJ, -1, {2}),
                      UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {a_}}}, 0, -1, {1})});
  std::vector<std::string> texts = Texts(ListFor({ana_}, {}));
  EXPECT_TRUE(Has(texts, " *[M H:3]")) << ::testing::PrintToString(texts);
  EXPECT_TRUE(Has(texts, "1") && Has(texts, "2") && !Has(texts, "1-2"));
  services::WriteU16(model::Parameters() + model::kPeriodStartOffset + 4, 9 * 60);
  services::WriteU16(model::Parameters() + model::kPeriodEndOffset + 4, 10 * 60);
  texts = Texts(ListFor({ana_}, {}));
  EXPECT_TRUE(Has(texts, " *[M  9:00-10:00]")) << ::testing::PrintToString(texts);
}

// A meeting of twelve teachers with the limit asked for prints ten of them
// and "(...)"; listed as a meeting it has the meetings heading.
TEST_F(UnitsListingTest, MeetingsListTenTeachersWhenLimited) {
  model::SubjectRecord(ef_)[145] |= 0x04;
  std::vector<fixtures::EntryWords> entries;
  std::vector<int> teachers;
  for (int t = 0; t < 12; ++t) teachers.push_back(fixtures::AddElement(model::kTeachers, "T" + std::to_string(t + 10), "Profe"));
  for (int t : teachers) entries.push_back({0, ef_, t, {}});
  entries.back().groups = {a_};
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, entries)});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  std::vector<std::string> texts = Texts(ListFor({teachers[0]}, {}));
  EXPECT_TRUE(Has(texts, "(...)"));
  EXPECT_TRUE(Has(texts, "T19") && !Has(texts, "T20")) << ::testing::PrintToString(texts);
  OnDialog("PideImpUnisListadas", [](DialogDriver& d) {
    d.Click(kMeetingsKind);
    d.Click(1);
  });
  AcceptTitleAndPrinter(8);
  texts = Texts(PagesOf([this] { units::AskListPrintOptions(main_, print::kListingOfUnits); }));
  EXPECT_TRUE(Has(texts, "Unidades - Reuniones") && Has(texts, "T21") && Has(texts, "TU:1"));
}

// A teacher without units prints the heading, the column headings and the
// totals; with "Cambiar página al cambiar elemento" each teacher has a page.
TEST_F(UnitsListingTest, ElementsWithoutUnitsPrintHeadingsAndTotals) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {a_}}})});
  const std::vector<DrawingRecord> pages = ListFor({lui_}, {});
  const std::vector<std::string> texts = Texts(pages);
  EXPECT_TRUE(Has(texts, "Horas") && Has(texts, "Pr/Gr/Au") && Has(texts, "TU:0 (0-0)"));
  EXPECT_FALSE(Has(texts, "MAT"));
  EXPECT_EQ(Rules(pages[0]).size(), 1u);
  print::SetNewPagePerListedElement(true);
  EXPECT_EQ(ListFor({ana_, lui_}, {}).size(), 2u);  // ANA and LUI
  print::SetNewPagePerListedElement(false);
  EXPECT_EQ(ListFor({ana_, lui_}, {}).size(), 1u);
}

// The title and printer dialogs of each listing run under its own menu
// command, whose help they show.
TEST_F(UnitsListingTest, EachListingRunsUnderItsOwnCommand) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, mat_, ana_, {a_}}})});
  fixtures::SetBlocks({{0, {{0, mat_, ana_, {a_}}}}});
  services::SetCentreName("Colegio de prueba");
  for (const auto& [listKind, expected] : {std::pair{print::kListingOfUnits, 2592}, std::pair{print::kListingOfBlocks, 2700}}) {
    OnDialog(listKind == print::kListingOfUnits ? "PideImpUnisListadas" : "PideImpBloqListados",
             [](DialogDriver& d) { d.Click(1); });
    const auto choose = [this](DialogDriver& d) {
      d.ClickRow(kTeachersList, model::OrderPositionOf(model::kTeachers, ana_));
      d.Click(1);
    };
    OnDialog("HazSelImpresion", choose);
    OnDialog("HazSelImpresion1", choose);
    int command = 0;
    OnDialog("TituloImpresion", [&command](DialogDriver& d) {
      command = services::ShellState().currentCommandId;
      d.Click(2);
    });
    if (listKind == print::kListingOfBlocks) {
      blocks::BlocksListingCommand(0);
    } else {
      units::AskListPrintOptions(main_, print::kListingOfUnits);
    }
    EXPECT_EQ(command, expected) << listKind;
    EXPECT_EQ(services::ShellState().currentCommandId, 0);
  }
  platform::driver::ClearDialogScripts();
}

}  // namespace

