// The small timetables as the user prints them from the main menu and from
// the timetable editor: the element selection, "EligeImprePeque", the
// number per page, the title and the printer, then what each page drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/print_settings.h"
#include "platform/canvas.h"
#include "platform/font_record.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/chooser_script.h"
#include "model/model.h"
#include "editor_fixture.h"
#include "print_fixture.h"
#include "services/print_service.h"
#include "tests/fixtures/school_builder.h"

namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::DrawingRecord;
using platform::driver::DrawnText;
using platform::driver::OnDialog;

constexpr int kSmallGroupTimetables = 1031;
constexpr int kSmallRooms = 1032;
constexpr int kAcrossEdit = 2000;
constexpr int kDownEdit = 2001;
constexpr int kChosenButton = 99;

class SmallTimetablesTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    apptest::PrintedReportTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    const auto record = files::PrintOptionsRecord(files::kSmallTimetableRecord);
    std::fill(record.begin(), record.end(), 0);
    mat_ = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    len_ = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    rel_ = fixtures::AddElement(model::kSubjects, "REL", "Religión");
    val_ = fixtures::AddElement(model::kSubjects, "VAL", "Valores");
    room_ = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    for (const char* t : {"ANA", "LUI", "PEP", "EVA"}) teachers_.push_back(fixtures::AddElement(model::kTeachers, t, t));
  }

  // Every offered element, the sheet typed into the dialog, the days left
  // out by their rows, the title and the test printer at the points; the
  // numbers that fit the page taken.
  static void Choose(int across, int down, std::vector<int> daysLeftOut = {}, int points = 7) {
    ChooseSheet(across, down, daysLeftOut, points);
    OnDialog("EligeImprePeque1", [](DialogDriver& d) { d.Click(1); });
  }
  static void ChooseSheet(int across, int down, std::vector<int> daysLeftOut = {}, int points = 7) {
    const auto everything = [](DialogDriver& d) {
      for (std::size_t row = 0; row < d.Rows(200).size(); ++row) d.ClickRow(200, static_cast<int>(row));
      d.Click(1);
    };
    OnDialog("HazSelImpresion", everything);
    OnDialog("HazSelImpresion1", everything);
    OnDialog("EligeImprePeque", [=](DialogDriver& d) {
      EXPECT_TRUE(d.Enabled(996));
      EXPECT_EQ(d.Text(307), "Seleccionar");
      d.SetText(kAcrossEdit, std::to_string(across));
      d.SetText(kDownEdit, std::to_string(down));
      for (int day : daysLeftOut) d.ClickRow(200, day);
      d.Click(1);
    });
    AcceptTitleAndPrinter(points);
  }
  static bool Has(const DrawingRecord& page, const std::string& text) {
    return std::any_of(page.texts.begin(), page.texts.end(), [&](const DrawnText& t) { return t.text == text; });
  }
  // A text drawn on the same line as another.
  static bool HasBeside(const DrawingRecord& page, const std::string& text, const DrawnText& other) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const DrawnText& t) { return t.text == text && t.rect.top == other.rect.top && t.rect.left > other.rect.left; });
  }
  static const DrawnText* Find(const DrawingRecord& page, const std::string& text) {
    const auto it = std::find_if(page.texts.begin(), page.texts.end(), [&](const DrawnText& t) { return t.text == text; });
    return it == page.texts.end() ? nullptr : &*it;
  }

  int mat_ = 0, len_ = 0, rel_ = 0, val_ = 0, room_ = 0;
  std::vector<int> teachers_;
};

// Twelve groups on a sheet of 5 across and 2 down where 3 fit across: the
// band prints as two pages (columns 0-2, then 3-4), then the next sheet.
TEST_F(SmallTimetablesTest, ASheetWiderThanThePagePrintsEachBandAsTwoPages) {
  std::vector<int> groups;
  for (int g = 0; g < 12; ++g) groups.push_back(fixtures::AddGroup("G" + std::string(g < 10 ? "0" : "") + std::to_string(g)));
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, mat_, teachers_[0], {groups[0]}}})});
  ChooseSheet(5, 2);
  OnDialog("EligeImprePeque1", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(1000), "3") << "three fit across";
    EXPECT_EQ(d.Text(kAcrossEdit), "5");
    d.Click(kChosenButton);
  });
  const std::vector<DrawingRecord> pages = Print(kSmallGroupTimetables);
  ASSERT_EQ(pages.size(), 3u);
  const auto titles = [](const DrawingRecord& page) {
    std::vector<std::string> found;
    for (const DrawnText& t : page.texts) {
      if (t.text.size() == 3 && t.text[0] == 'G') found.push_back(t.text);
    }
    return found;
  };
  EXPECT_EQ(titles(pages[0]), (std::vector<std::string>{"G00", "G01", "G02", "G05", "G06", "G07"}));
  EXPECT_EQ(titles(pages[1]), (std::vector<std::string>{"G03", "G04", "G08", "G09"})) << "from column 3 of the band's first row";
  EXPECT_EQ(titles(pages[2]), (std::vector<std::string>{"G10", "G11"}));
  EXPECT_EQ(files::PrintOptionsRecord(files::kSmallTimetableRecord)[0], 5) << "the sheet kept in the timetable";
  EXPECT_TRUE(Has(pages[0], "Horarios de grupos")) << "the title on the first page";
  EXPECT_FALSE(Has(pages[1], "Horarios de grupos"));
}

// A full page of timetables leaves the lines of the page number free.
TEST_F(SmallTimetablesTest, AFullPageKeepsOffTheFooter) {
  std::vector<int> groups;
  for (int g = 0; g < 30; ++g) groups.push_back(fixtures::AddGroup("G" + std::string(g < 10 ? "0" : "") + std::to_string(g)));
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, mat_, teachers_[0], {groups[0]}}})});
  ChooseSheet(3, 99);
  OnDialog("EligeImprePeque1", [](DialogDriver& d) { d.Click(kChosenButton); });
  const std::vector<DrawingRecord> pages = Print(kSmallGroupTimetables);
  ASSERT_GE(pages.size(), 2u) << "more rows than a page holds";
  const DrawnText& pageNumber = pages[0].texts.back();
  ASSERT_EQ(pageNumber.text, "1");
  for (const auto& line : pages[0].lines) {
    EXPECT_LT(std::max(line.from.y, line.to.y), pageNumber.rect.top) << "the timetables keep off the footer";
  }
}

// A group's cell with four classes shows two subjects and teachers and
// "+2"; the tutor stands beside the title with more than 3 days.
TEST_F(SmallTimetablesTest, AGroupCellShowsTwoClassesAndTheNumberLeft) {
  const int group = fixtures::AddGroup("1A");
  const int multiple = fixtures::AddGroup("MUL");
  fixtures::MakeMultipleGroup(multiple, 2);
  model::SetTutorGroup(teachers_[1], group);
  model::Parameters()[model::kPeriodLabelOffset + 2] = 'X';
  fixtures::SetUnits({UnitSpec(model::MakePlacement(1, 2), {{0, mat_, teachers_[0], {group}},
                                                             {0, len_, teachers_[1], {group}},
                                                             {0, rel_, teachers_[2], {group}},
                                                             {0, val_, teachers_[3], {group}}})});
  Choose(2, 2);
  const std::vector<DrawingRecord> pages = Print(kSmallGroupTimetables);
  ASSERT_EQ(pages.size(), 1u);
  const DrawingRecord& page = pages[0];
  for (const char* text : {"MA", "ANA", "LE", "LUI", "T:"}) EXPECT_TRUE(Has(page, text)) << text;
  EXPECT_FALSE(Has(page, "RE")) << "the third class stands behind the count";
  EXPECT_FALSE(Has(page, "MUL")) << "multiple groups are never printed";
  const DrawnText* first = Find(page, "MA");
  const DrawnText* second = Find(page, "LE");
  ASSERT_TRUE(first != nullptr && second != nullptr);
  EXPECT_GT(second->rect.top, first->rect.top);
  EXPECT_TRUE(HasBeside(page, "+2", *second)) << "the count on the second line";
  const DrawnText* label = Find(page, "X");
  ASSERT_TRUE(label != nullptr);
  EXPECT_EQ(label->rect.top, second->rect.top) << "the period's letter beside the second line";
  // The letter keeps clear of the grid's frame, the first upright line on its right.
  int frame = 1 << 30;
  for (const auto& line : page.lines) {
    if (line.from.x == line.to.x && line.from.x > label->rect.left) frame = std::min(frame, line.from.x);
  }
  const int inkRight = (label->flags & platform::kTextRight) != 0 ? label->rect.right : label->rect.left + label->width;
  EXPECT_LE(inkRight + label->width / 2, frame) << "half a letter between the letter and the frame";
}

TEST_F(SmallTimetablesTest, ThreeDaysOrFewerPrintNoTutor) {
  const int group = fixtures::AddGroup("1A");
  model::SetTutorGroup(teachers_[1], group);
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, mat_, teachers_[0], {group}}})});
  Choose(2, 2, {3, 4});
  const std::vector<DrawingRecord> pages = Print(kSmallGroupTimetables);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(Has(pages[0], "T:"));
}

// A room's cell with one class of 5 groups shows the first group and "+4";
// with 12 groups the count stops at 9.
TEST_F(SmallTimetablesTest, ARoomCellCountsTheGroupsAfterTheFirst) {
  std::vector<int> groups;
  for (int g = 0; g < 12; ++g) groups.push_back(fixtures::AddGroup("G" + std::string(g < 10 ? "0" : "") + std::to_string(g)));
  const std::vector<int> five(groups.begin(), groups.begin() + 5);
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{room_, mat_, teachers_[0], five}}),
                      UnitSpec(model::MakePlacement(1, 0), {{room_, len_, teachers_[1], groups}})});
  Choose(2, 2);
  const std::vector<DrawingRecord> pages = Print(kSmallRooms);
  ASSERT_EQ(pages.size(), 1u);
  const DrawingRecord& page = pages[0];
  std::vector<const DrawnText*> firstGroups;
  for (const DrawnText& t : page.texts) {
    if (t.text == "G00") firstGroups.push_back(&t);
  }
  ASSERT_EQ(firstGroups.size(), 2u) << "the first group of each class";
  EXPECT_TRUE(HasBeside(page, "+4", *firstGroups[0]));
  EXPECT_TRUE(HasBeside(page, "+9", *firstGroups[1]));
  EXPECT_FALSE(Has(page, "T:")) << "rooms have no tutor";
  EXPECT_TRUE(Has(page, "ANA")) << "the teacher beside the subject";
}

// The count of further groups or classes cannot be read as part of the
// name before it: the widest five-character groups ("1ºBAC" and 3 more,
// "1ºE49", "WWWWW") and a teacher of three of four characters ("WWW", 2
// more classes) end, as drawn, at least a space before the "+" begins, in
// the test printer's font of one width and in the font the font dialog
// offers a print ("Sans Serif", with "Anchura extra" 0 taking the
// characters' extra width away).
TEST_F(SmallTimetablesTest, TheCountStandsASpaceApartFromTheNameBeforeIt) {
  std::vector<int> groups;
  for (const char* name : {"1\xBA" "BAC", "1\xBA" "E49", "WWWWW", "1\xBA" "E50", "1\xBA" "E51", "1\xBA" "E52"}) {
    groups.push_back(fixtures::AddGroup(name));
  }
  const int wide = fixtures::AddElement(model::kTeachers, "WWWW", "WWWW");
  const std::vector<int> others(groups.begin() + 3, groups.end());
  std::vector<UnitSpec> units;
  for (int first = 0; first < 3; ++first) {
    std::vector<int> unitGroups = {groups[static_cast<std::size_t>(first)]};
    unitGroups.insert(unitGroups.end(), others.begin(), others.end());
    units.push_back(UnitSpec(model::MakePlacement(first, 0), {{room_, mat_, teachers_[0], unitGroups}}));
  }
  units.push_back(UnitSpec(model::MakePlacement(0, 1), {{0, mat_, teachers_[0], {groups[0]}},
                                                        {0, len_, wide, {groups[0]}},
                                                        {0, rel_, teachers_[2], {groups[0]}},
                                                        {0, val_, teachers_[3], {groups[0]}}}));
  fixtures::SetUnits(units);
  constexpr int kPoints = 7;
  constexpr int kPrinterDpi = 600;
  platform::FontRecord offered = platform::StockFontRecord(platform::StockFont::Variable);
  platform::SetFontFaceName(offered, "Sans Serif");
  struct Case {
    int command;
    std::string name;
    std::string count;
  };
  for (const bool proportional : {false, true}) {
    for (const Case& c : {Case{kSmallRooms, "1ºBAC", "+3"}, Case{kSmallRooms, "1ºE49", "+3"}, Case{kSmallRooms, "WWWWW", "+3"},
                          Case{kSmallGroupTimetables, "WWW", "+2"}}) {
      SCOPED_TRACE(c.name + (proportional ? " in Sans Serif" : " in Courier New"));
      Choose(2, 2, {}, kPoints);
      platform::FontRecord font = proportional ? offered : platform::StockFontRecord(platform::StockFont::Fixed);
      if (proportional) {
        platform::FontRecord screen = offered;
        platform::SetFontHeight(screen, platform::FontHeightFromPoints(kPoints, platform::QueryCanvas().Dpi().height));
        platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                                platform::driver::AnswerFont(screen)});
      }
      const std::vector<DrawingRecord> pages = Print(c.command);
      ASSERT_FALSE(pages.empty());
      const DrawnText* name = nullptr;
      for (const DrawnText& t : pages[0].texts) {
        if (t.text == c.name && HasBeside(pages[0], c.count, t)) name = &t;
      }
      ASSERT_NE(name, nullptr);
      const DrawnText* count = nullptr;
      for (const DrawnText& t : pages[0].texts) {
        if (t.text == c.count && t.rect.top == name->rect.top && t.rect.left > name->rect.left) count = &t;
      }
      ASSERT_NE(count, nullptr);
      // A space of the print's font at the printer's resolution.
      platform::SetFontHeight(font, platform::FontHeightFromPoints(kPoints, kPrinterDpi));
      platform::driver::RecordingCanvas measure(100, 100, {kPrinterDpi, kPrinterDpi});
      measure.canvas().SelectFont(platform::FontFromRecord(font));
      const int space = measure.canvas().TextExtent(" ").width;
      EXPECT_LE(name->rect.left + name->width + space, count->rect.right - count->width) << "a space between the name and its count";
    }
  }
}

// In a proportional font a subject of wide letters ends a third of a
// character before the teacher beside it begins, in a group's cell and in a
// room's: "WW" and "WWWW" are never read as one name.
TEST_F(SmallTimetablesTest, TheSubjectStandsApartFromTheNameBesideIt) {
  const int group = fixtures::AddGroup("1A");
  const int wideSubject = fixtures::AddElement(model::kSubjects, "WWW", "Ancha");
  const int wideTeacher = fixtures::AddElement(model::kTeachers, "WWWW", "WWWW");
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{room_, wideSubject, wideTeacher, {group}}})});
  for (const int command : {kSmallGroupTimetables, kSmallRooms}) {
    SCOPED_TRACE(command);
    Choose(2, 2);
    platform::FontRecord proportional = platform::StockFontRecord(platform::StockFont::Variable);
    platform::SetFontHeight(proportional, platform::FontHeightFromPoints(10, platform::QueryCanvas().Dpi().height));
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerFont(proportional)});
    const std::vector<DrawingRecord> pages = Print(command);
    ASSERT_FALSE(pages.empty());
    const int gap = services::PrintEngine().charWidth / 3;
    const DrawnText* subject = Find(pages[0], "WW");
    ASSERT_NE(subject, nullptr);
    const DrawnText* teacher = nullptr;
    for (const DrawnText& t : pages[0].texts) {
      if (t.text == "WWWW" && t.rect.top == subject->rect.top) teacher = &t;
    }
    ASSERT_NE(teacher, nullptr);
    EXPECT_LE(subject->rect.left + subject->width + gap, teacher->rect.left) << "a third of a character between them";
  }
}

// F7 in the timetable editor prints the small timetables of the kind it
// shows.
class EditorSmallTimetablesTest : public apptest::EditorTest {};

TEST_F(EditorSmallTimetablesTest, F7PrintsTheSmallTimetablesOfTheEditorsKind) {
  Open({UnitSpec(apptest::At(0, 0), {{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / ("vako_pequeno_editor_" + std::to_string(::getpid()) + ".pdf");
  platform::driver::InstallTestPrinter(pdf);
  const auto firstGroup = [](DialogDriver& d) {
    d.ClickRow(200, 0);
    d.Click(1);
  };
  OnDialog("HazSelImpresion", firstGroup);
  OnDialog("HazSelImpresion1", firstGroup);
  OnDialog("EligeImprePeque", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(102), "Grupos");
    d.Click(1);
  });
  OnDialog("EligeImprePeque1", [](DialogDriver& d) { d.Click(1); });
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(7)});
  const platform::driver::PrintedTextRecord printed;
  Key(platform::key::kF7);
  const std::vector<std::string> texts = printed.Texts();
  for (const char* text : {"Horarios de grupos", "1A", "MA", "ANA"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  platform::driver::RemoveTestPrinter();
  std::filesystem::remove(pdf);
}

}  // namespace
