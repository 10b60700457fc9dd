// "Partes" > "Evaluaciones..." from the main menu: the groups chosen,
// "DatosImprePartEva" answered, then a sheet per group with a row per
// teacher on the test printer, or the pages of an HTML document.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/settings_file.h"
#include "html_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "print/output_texts.h"
#include "print/sheets/sheet_settings.h"
#include "print/title_step.h"
#include "print_fixture.h"
#include "print_school.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "print/view_options.h"
#include "tests/fixtures/test_paths.h"

namespace evaluationtest {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kEvaluationSheets = 2643;
constexpr int kSubgroupsBox = 700;
constexpr int kHtmlButton = 996;
constexpr int kSubgroupSlots = 156;  // group record bytes: subgroup + 1
constexpr int kListingPreferences = 167;
constexpr std::uint8_t kListingCarryBits = 0x06;  // "Varios profesores a un aula", "Sin Profesor, tomar el anterior"

// The widths of the subjects, groups and teachers, and the class column;
// the other columns and the heights 0.
void TypeEvaluationWidths(DialogDriver& d, int subjects, int groups, int teachers, int column) {
  for (const auto& [id, value] : std::vector<std::pair<int, int>>{
           {2000, subjects}, {2001, groups}, {2003, teachers}, {2004, column}, {2005, 0}, {2006, 0}, {2007, 0}, {2008, 0}, {2009, 0}}) {
    d.SetText(id, std::to_string(value));
  }
}

void SetSubgroup(int group, int slot, int subgroup) { model::GroupRecord(group)[kSubgroupSlots + slot] = static_cast<std::uint8_t>(subgroup + 1); }

// Only the units of the teacher are in the parked units selection.
void ListOnlyUnitsOf(int teacher) {
  auto parked = model::HeaderSelectionState(model::kUnitSelectionOffset);
  model::ResetSelectionState(parked.data());
  parked[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(model::kTeachers);
  model::SetCriterionValue(parked.data(), 0, teacher);
}

class EvaluationSheetsTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    PrintedReportTest::SetUp();
    s_ = printtest::NewPrintSchool();
    model::ResetSelectionState(model::HeaderSelectionState(model::kUnitSelectionOffset).data());
    print::CurrentLevel63Kinds() = 0;
  }
  // The lines of the sheets printed, each the texts of one line in order.
  std::vector<std::vector<std::string>> PrintLines(std::vector<int> groupRows, bool subgroups) {
    printtest::ChooseElementRows(std::move(groupRows));
    OnDialog("DatosImprePartEva", [subgroups](DialogDriver& d) {
      TypeEvaluationWidths(d, 5, 4, 5, 30);
      if (d.Checked(kSubgroupsBox) != subgroups) d.Click(kSubgroupsBox);
      d.Click(1);
    });
    AcceptTitleAndPrinter(8);
    pages_ = Print(kEvaluationSheets);
    std::vector<std::vector<std::string>> lines;
    int top = -1;
    for (const auto& t : AllTexts(pages_)) {
      if (lines.empty() || t.rect.top != top) lines.emplace_back();
      top = t.rect.top;
      lines.back().push_back(t.text);
    }
    return lines;
  }
  static bool HasLine(const std::vector<std::vector<std::string>>& lines, const std::vector<std::string>& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static bool HasText(const std::vector<std::vector<std::string>>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return std::find(l.begin(), l.end(), text) != l.end(); });
  }
  int Row(int group) const { return model::OrderPositionOf(model::kGroups, group); }

  printtest::PrintSchool s_{};
  std::vector<platform::driver::DrawingRecord> pages_;
};

// Ana teaches 1A two subjects: one row with both; Luis teaches only the
// subgroup 1B, which the sheet of 1A lists only with the subgroups option,
// and then every subject is followed by its group; the class without a
// teacher gives no row.
TEST_F(EvaluationSheetsTest, ARowPerTeacherWithTheSubjectsTaughtToTheGroup) {
  SetSubgroup(s_.groupA, 0, s_.groupB);
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 1), {{s_.room, s_.len, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 2), {{s_.room, s_.rel, s_.lui, {s_.groupB}}}),
                      UnitSpec(model::MakePlacement(0, 3), {{s_.room, s_.val, 0, {s_.groupA}}})});
  services::PrintEngine().copies = 3;  // left by an earlier "Impr. defecto": the selection's one copy prints
  const auto alone = PrintLines({Row(s_.groupA)}, false);
  ASSERT_EQ(pages_.size(), 1u);
  EXPECT_TRUE(HasLine(alone, {"ANA", "MAT", "LEN"}));
  EXPECT_FALSE(HasText(alone, "LUI")) << "a teacher of the subgroup only";
  EXPECT_FALSE(HasText(alone, "VAL")) << "a class without a teacher";
  EXPECT_FALSE(HasText(alone, "Grupo 1B"));

  const auto withSubgroups = PrintLines({Row(s_.groupA)}, true);
  EXPECT_TRUE(HasLine(withSubgroups, {"ANA", "MAT", "1A", "LEN", "1A"}));
  EXPECT_TRUE(HasLine(withSubgroups, {"LUI", "REL", "1B"}));
  EXPECT_FALSE(HasText(withSubgroups, "VAL"));
  EXPECT_TRUE(HasLine(withSubgroups, {"Grupo: ", "Grupo 1A"}));
  EXPECT_TRUE(HasLine(withSubgroups, {"Grupo 1B"})) << "the subgroup named under its group";
}

// A subgroup of level 63 whose kind is not output is neither named nor
// taken; a unit outside the listed units gives nothing, placed or not.
TEST_F(EvaluationSheetsTest, Level63SubgroupsAndUnitsOutsideTheSelectionAreLeftOut) {
  SetSubgroup(s_.groupA, 0, s_.groupB);
  SetSubgroup(s_.groupA, 1, s_.groupC);
  model::SetLevel(model::GroupRecord(s_.groupC), model::kFictitiousLevel);
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 1), {{s_.room, s_.rel, s_.lui, {s_.groupB}}}),
                      UnitSpec(model::MakePlacement(0, 2), {{s_.room, s_.len, s_.ana, {s_.groupC}}})});
  ListOnlyUnitsOf(s_.ana);
  const auto lines = PrintLines({Row(s_.groupA)}, true);
  EXPECT_TRUE(HasLine(lines, {"ANA", "MAT", "1A"}));
  EXPECT_FALSE(HasText(lines, "LUI")) << "Luis's unit is not listed";
  EXPECT_FALSE(HasText(lines, "LEN")) << "the class of the level-63 subgroup";
  EXPECT_FALSE(HasText(lines, "Grupo 2A"));
  EXPECT_TRUE(HasText(lines, "Grupo 1B"));
}

// The group width takes 70 in its box and keeps 60, the teacher width
// shows 30 as it is typed; the room width is always 0 in the record. The
// listing options of the preferences are not touched, nor followed: the
// class without a teacher does not take Ana's.
TEST_F(EvaluationSheetsTest, TheRecordKeepsItsRangesAndTheListingPreferencesStay) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}, {s_.room, s_.rel, 0, {s_.groupA}}})});
  print::SheetSettings roomWidth;
  roomWidth.widths[model::kRooms] = 9;
  ASSERT_TRUE(print::WriteEvaluationSheetSettings(roomWidth));
  const std::uint8_t preferences = services::pref::Byte(kListingPreferences) | kListingCarryBits;
  services::pref::SetByte(kListingPreferences, preferences);
  printtest::ChooseElementRows({Row(s_.groupA)});
  OnDialog("DatosImprePartEva", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de partes de evaluaciones");
    TypeEvaluationWidths(d, 5, 4, 5, 30);
    d.SetText(2001, "70");
    EXPECT_EQ(d.Text(2001), "70");
    d.SetText(2003, "45");
    EXPECT_EQ(d.Text(2003), "30");
    d.Click(1);
  });
  AcceptTitleAndPrinter(8);
  const auto pages = Print(kEvaluationSheets);
  print::SheetSettings read;
  ASSERT_TRUE(print::ReadEvaluationSheetSettings(read));
  EXPECT_EQ(read.widths[model::kGroups], 60);
  EXPECT_EQ(read.widths[model::kTeachers], 30);
  EXPECT_EQ(read.widths[model::kRooms], 0);
  EXPECT_EQ(services::pref::Byte(kListingPreferences), preferences);
  std::vector<std::string> texts;
  for (const auto& t : AllTexts(pages)) texts.push_back(t.text);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Ana Perez"), 1) << "a teacher 30 characters wide shows the name";
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "REL"), texts.end());
}

// A settings file this program did not write keeps no width but, at most,
// the room width the sheet has no box for: the sheet opens with the view's
// widths for subjects, groups, teachers, the class column and the extras,
// keeps the room width 0 and goes on to its title.
TEST_F(EvaluationSheetsTest, WithoutWidthsTheSheetTakesTheViewsButNoRoomWidth) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}})});
  print::SheetSettings roomWidthOnly;
  roomWidthOnly.widths[model::kRooms] = 9;
  ASSERT_TRUE(print::WriteEvaluationSheetSettings(roomWidthOnly));
  ASSERT_NE(print::ViewWidth(print::kSheetClassColumn), 0) << "the view has a cell width";
  const std::vector<int> boxes = {2000, 2001, 2003, 2004, 2005, 2006, 2007, 2008, 2009};
  std::vector<std::string> expected;
  for (int w : {0, 1, 3, 4, 5, 6}) expected.push_back(std::to_string(print::ViewWidth(w)));
  expected.insert(expected.end(), {"0", "0", "0"});
  printtest::ChooseElementRows({Row(s_.groupA)});
  std::vector<std::string> shown;
  OnDialog("DatosImprePartEva", [&](DialogDriver& d) {
    for (int id : boxes) shown.push_back(d.Text(id));
    d.Click(1);
  });
  bool titled = false;
  OnDialog("TituloImpresion", [&](DialogDriver& d) {
    titled = true;
    d.Click(2);
  });
  OnDialog("DatosImprePartEva", [](DialogDriver& d) { d.Click(2); });  // again after the cancelled title
  EXPECT_TRUE(Print(kEvaluationSheets).empty());
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(titled) << "\"Título impresión\" reached";
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
  print::SheetSettings kept;
  ASSERT_TRUE(print::ReadEvaluationSheetSettings(kept));
  EXPECT_EQ(kept.widths[print::kSheetClassColumn], print::ViewWidth(print::kSheetClassColumn)) << "kept on acceptance";
  EXPECT_EQ(kept.widths[model::kRooms], 0);
}

// The HTML document: a page per chosen group in display order, whichever
// row was chosen first; a group without classes gets its head and an empty
// table.
class EvaluationHtmlTest : public htmltest::HtmlOutputTest {
 protected:
  void SetUp() override {
    HtmlOutputTest::SetUp();
    s_ = htmltest::NewHtmlSchool();
    model::ResetSelectionState(model::HeaderSelectionState(model::kUnitSelectionOffset).data());
    print::CurrentLevel63Kinds() = 0;
    services::pref::SetByte(services::pref::kHeaderOptions, services::pref::kHeaderCentreName);
    const int empty = fixtures::AddGroup("2A");
    groupRows_ = {model::OrderPositionOf(model::kGroups, empty), model::OrderPositionOf(model::kGroups, s_.groupB)};
  }
  htmltest::HtmlSchool s_;
  std::vector<int> groupRows_;
};

TEST_F(EvaluationHtmlTest, APagePerGroupInDisplayOrder) {
  ChooseRows(groupRows_);
  OnDialog("DatosImprePartEva", [](DialogDriver& d) {
    TypeEvaluationWidths(d, 5, 4, 5, 20);
    d.SetText(2007, "10");
    d.SetText(2100, "Profesor y materias");
    d.SetText(2101, "Nota");
    EXPECT_TRUE(d.Enabled(kHtmlButton));
    d.Click(kHtmlButton);
  });
  AcceptHtmlTitle("Evaluaciones");
  const std::string page = Run(kEvaluationSheets);
  ASSERT_FALSE(page.empty());
  EXPECT_LT(page.find("1B"), page.find("2A")) << "the pages follow the groups' display order";
  ExpectGolden(page, "evaluaciones.htm");
}

// On the sample school: two groups chosen in reverse order give two pages,
// the first group in display order first.
TEST_F(EvaluationHtmlTest, TheSampleSchoolGivesAPagePerChosenGroup) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  services::SetCentreName("Colegio de prueba");
  ChooseRows({3, 1});
  OnDialog("DatosImprePartEva", [](DialogDriver& d) {
    TypeEvaluationWidths(d, 5, 4, 5, 20);
    d.Click(kHtmlButton);
  });
  AcceptHtmlTitle("Evaluaciones");
  const std::string page = Run(kEvaluationSheets);
  EXPECT_EQ(htmltest::CountOf(page, "<hr"), 1) << "two pages";
  const auto nameOf = [](int position) {
    return print::GetElementNameCut(model::kGroups, model::ElementAtOrderPosition(model::kGroups, position), 35);
  };
  const std::size_t first = page.find("<td>" + nameOf(1) + "</td>");
  const std::size_t second = page.find("<td>" + nameOf(3) + "</td>");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_GT(htmltest::CountOf(page, "<tr><td valign=\"top\">"), 2) << "the teachers of the groups";
}

}  // namespace evaluationtest
