// The prints of the substitutions window through the test printer: the
// listing of the listed substitutions, the listing in sections of the last
// criterion's values, and the substitution sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "substitutions/substitution_prints.h"
#include "substitutions/substitutions.h"
#include "substitutions_window_fixture.h"

namespace substitutiontest {
namespace {

constexpr int kCmdPrintCursor = 3303;
constexpr int kCmdPrintListing = 3306;
constexpr int kCmdPrintSections = 3307;

class SubstitutionPrintsTest : public SubstitutionsWindowTest {
 protected:
  void SetUp() override {
    SubstitutionsWindowTest::SetUp();
    platform::driver::InstallTestPrinter(::testing::TempDir() + "vako_sustituciones.pdf");
    services::PrintEngine().toPdf = false;
    before_ = platform::driver::PrintedPages().size();
  }
  void TearDown() override {
    platform::driver::RemoveTestPrinter();
    SubstitutionsWindowTest::TearDown();
  }
  // The title and printer dialogs answered for one print.
  static void AnswerPrintDialogs() {
    platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(9)});
  }
  std::vector<platform::driver::DrawnText> Printed() const {
    std::vector<platform::driver::DrawnText> texts;
    const auto& pages = platform::driver::PrintedPages();
    for (std::size_t p = before_; p < pages.size(); ++p) texts.insert(texts.end(), pages[p].texts.begin(), pages[p].texts.end());
    return texts;
  }
  std::vector<std::string> PrintedTexts() const {
    std::vector<std::string> texts;
    for (const auto& t : Printed()) texts.push_back(t.text);
    return texts;
  }
  // The texts printed from the first that is `first` on, `count` of them.
  std::vector<std::string> PrintedFrom(const std::string& first, std::size_t count) const {
    const std::vector<std::string> texts = PrintedTexts();
    const auto at = std::find(texts.begin(), texts.end(), first);
    if (at == texts.end()) return {};
    return std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, texts.end() - at)));
  }
  std::size_t before_ = 0;
};

// T1 teaches 1A maths at period 0 of Monday, T2 1B language at periods 0
// and 1; 1B goes away at period 0; T2 is absent on a Saturday.
TEST_F(SubstitutionPrintsTest, TheListingPrintsTheCellsOfEachRowInSixCharacterColumns) {
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 0, s_.language, T(2), {G(1)}),
              Class(0, 1, s_.language, T(2), {G(1)})});
  fixtures::AddAbsence(kMonday, T(1), {T(3)});
  fixtures::AddExcursion(kMonday, G(1), {0});
  fixtures::AddAbsence(fixtures::PackedDate(2024, 11, 16), T(2), {T(4)}, 1);
  services::pref::SetByte(services::pref::kSubstitutionView, substitutions::kViewSubjects | substitutions::kViewGroups);
  ASSERT_TRUE(Open());
  AnswerPrintDialogs();
  Command(kCmdPrintListing);
  ASSERT_EQ(platform::driver::PrintedPages().size() - before_, 1u);
  EXPECT_EQ(PrintedFrom("T1", 4), (std::vector<std::string>{"T1", "1", "MAT", "T3"}));
  EXPECT_EQ(PrintedFrom("1B", 8), (std::vector<std::string>{"1B", "Excur", "LEN", "Excur", "1B", "LEN", "No", "1B"}))
      << "an excursion: its group, Excur, and away or not per period";
  EXPECT_EQ(PrintedFrom("3", 5), (std::vector<std::string>{"3", "S", "16-11-24", "T2", "2"}))
      << "a Saturday lists no period of a five-day week";

  services::pref::SetByte(services::pref::kSubstitutionView, 0);
  before_ = platform::driver::PrintedPages().size();
  AnswerPrintDialogs();
  Command(kCmdPrintListing);
  const std::vector<platform::driver::DrawnText> texts = Printed();
  const auto x = [&texts](const std::string& text) {
    const auto at = std::find_if(texts.begin(), texts.end(), [&](const platform::driver::DrawnText& t) { return t.text == text; });
    return at == texts.end() ? -1 : at->rect.left;
  };
  const int column = x("L") - x("1");
  ASSERT_GT(column, 0);
  EXPECT_EQ(x("T3") - x("1"), 5 * column) << "number, date (two columns), teacher, type, then one column a period";
}

// The command is greyed then; the listing itself refuses too.
TEST_F(SubstitutionPrintsTest, AnEmptyListPrintsNothing) {
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Greyed(kCmdPrintListing));
  substitutions::PrintSubstitutionListing(substitutions::SubstitutionsWindowHandle());
  EXPECT_EQ(Texts(), std::vector<std::string>{"No hay sustituciones"});
  EXPECT_EQ(platform::driver::PrintedPages().size(), before_);
}

// Absences of T1 and T2 on Monday and of T4 on Tuesday, the list selected
// by T1: a section for T1, T2 and T4 each, none for the teachers without an
// absence, and the criterion as it was afterwards.
TEST_F(SubstitutionPrintsTest, TheSectionsFollowTheValuesOfTheLastCriterion) {
  fixtures::AddAbsence(kMonday, T(1));
  fixtures::AddAbsence(kMonday, T(2));
  fixtures::AddAbsence(kTuesday, T(4));
  ASSERT_TRUE(Open());
  substitutions::AddSubstitutionCriterion(0, substitutions::kSelectAbsent, T(1));
  AnswerPrintDialogs();
  Command(kCmdPrintSections);
  std::vector<std::string> headings;
  std::vector<std::string> counts;
  for (const std::string& t : PrintedTexts()) {
    if (t.rfind("Sustituciones - ", 0) == 0) headings.push_back(t.substr(0, t.find(" (")));
    if (t.rfind("TS:", 0) == 0) counts.push_back(t);
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Sustituciones - Pr.Sustituido: T1   ", "Sustituciones - Pr.Sustituido: T2   ",
                                                "Sustituciones - Pr.Sustituido: T4   "}));
  EXPECT_EQ(counts, (std::vector<std::string>{"TS:1", "TS:1", "TS:1"}));
  EXPECT_EQ(model::CriterionValue(substitutions::SubstitutionList().active.data(), 0), T(1));
  EXPECT_EQ(substitutions::SubstitutionListLength(), 1);
}

// A record on the first of every month of 2024, the sections stepping the
// date: twelve sections, one per recorded date.
TEST_F(SubstitutionPrintsTest, DateSectionsGoFromOneRecordedDateToTheNext) {
  for (int month = 1; month <= 12; ++month) fixtures::AddAbsence(fixtures::PackedDate(2024, month, 1), T(1));
  ASSERT_TRUE(Open());
  const auto firstDay = static_cast<std::int32_t>(model::DateWithoutWeekday(fixtures::PackedDate(2024, 1, 1)));
  substitutions::AddSubstitutionCriterion(0, substitutions::kSelectDate, firstDay);
  AnswerPrintDialogs();
  Command(kCmdPrintSections);
  const std::vector<std::string> texts = PrintedTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "TS:1"), 12);
  EXPECT_EQ(model::CriterionValue(substitutions::SubstitutionList().active.data(), 0), firstDay);
}

// T1 absent on Monday, no period covered and no option to print the
// classes left uncovered: the sheet names the day and the teacher only.
TEST_F(SubstitutionPrintsTest, ASheetWithoutCoveredPeriodsCarriesDateAndTeacher) {
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 2, s_.maths, T(1), {G(0)})});
  fixtures::AddAbsence(kMonday, T(1));
  SetOrders({0, 0, 0, 0, 0}, 0);
  ASSERT_TRUE(Open());
  AnswerPrintDialogs();
  Command(kCmdPrintCursor);
  ASSERT_EQ(platform::driver::PrintedPages().size() - before_, 1u);
  const std::vector<std::string> texts = PrintedTexts();
  EXPECT_EQ(PrintedFrom("Día: ", 4), (std::vector<std::string>{"Día: ", "11-11-2024 (Lunes)", "Profesor: ", "Profesor 1"}));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Hora: "), 0);

  SetOrders({0, 0, 0, 0, 0}, 0x40);  // "no complem.": the classes left uncovered print
  before_ = platform::driver::PrintedPages().size();
  AnswerPrintDialogs();
  Command(kCmdPrintCursor);
  const std::vector<std::string> withClasses = PrintedTexts();
  EXPECT_EQ(std::count(withClasses.begin(), withClasses.end(), "Hora: "), 2);
  EXPECT_EQ(PrintedFrom("Asignatura: ", 2), (std::vector<std::string>{"Asignatura: ", "Matematicas"}));
}

}  // namespace
}  // namespace substitutiontest

namespace substitutiontest {
namespace {

constexpr int kCmdDayBoxByPeriods = 3309;
constexpr int kFirstDayBoxNumber = 2000;
constexpr int kRoomWidth = kFirstDayBoxNumber + 4;
constexpr int kBlocksPerRow = kFirstDayBoxNumber + 6;
constexpr int kFirstNote = 2007;

class DayBoxPrintTest : public SubstitutionPrintsTest {
 protected:
  // T1 teaches 1A in the laboratory at periods 0 and 1 of Monday, T2 1B at
  // period 0; T3 covers T1 at 0, T1 keeps his class at 1, T4 covers T2.
  void SetUp() override {
    SubstitutionPrintsTest::SetUp();
    lab_ = fixtures::AddElement(model::kRooms, "LAB", "Laboratorio");
    SetClasses({fixtures::UnitSpec(model::MakePlacement(0, 0), {fixtures::EntryWords{lab_, s_.maths, T(1), {G(0)}}}),
                fixtures::UnitSpec(model::MakePlacement(0, 1), {fixtures::EntryWords{lab_, s_.maths, T(1), {G(0)}}}),
                Class(0, 0, s_.language, T(2), {G(1)})});
    fixtures::AddAbsence(kMonday, T(1), {T(3), 0x8000 | T(1)});
    fixtures::AddAbsence(kMonday, T(2), {T(4)});
  }
  // The day box dialog with these numbers and notes, then the print.
  void PrintByPeriods(std::vector<std::pair<int, int>> numbers, std::vector<std::string> notes = {}) {
    platform::driver::OnDialog("RecuadroImpreSusHo", [numbers, notes](platform::driver::DialogDriver& d) {
      EXPECT_EQ(d.Caption(), "Impresión recuadro sustituciones");
      for (const auto& [id, value] : numbers) d.SetText(id, std::to_string(value));
      for (std::size_t i = 0; i < notes.size(); ++i) d.SetText(kFirstNote + static_cast<int>(i), notes[i]);
      d.Click(1);
    });
    AnswerPrintDialogs();
    before_ = platform::driver::PrintedPages().size();
    Command(kCmdDayBoxByPeriods);
  }
  std::vector<platform::driver::DrawnText> StartingWith(const std::string& prefix) const {
    std::vector<platform::driver::DrawnText> found;
    for (const auto& t : Printed()) {
      if (t.text.rfind(prefix, 0) == 0) found.push_back(t);
    }
    return found;
  }
  std::size_t VerticalRules() const {
    std::vector<int> xs;
    for (std::size_t p = before_; p < platform::driver::PrintedPages().size(); ++p) {
      for (const auto& l : platform::driver::PrintedPages()[p].lines) {
        if (l.from.x == l.to.x && std::find(xs.begin(), xs.end(), l.from.x) == xs.end()) xs.push_back(l.from.x);
      }
    }
    return xs.size();
  }
  int lab_ = 0;
};

TEST_F(DayBoxPrintTest, OneBlockARowPrintsARowPerClassAndNeverTheAbsentTeacherHimself) {
  ASSERT_TRUE(Open());
  PrintByPeriods({{kBlocksPerRow, 1}});
  ASSERT_EQ(platform::driver::PrintedPages().size() - before_, 1u);
  const auto covering = StartingWith("T3");
  const auto other = StartingWith("T4");
  ASSERT_EQ(covering.size(), 1u);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_NE(covering[0].rect.top, other[0].rect.top) << "a row for each class";
  EXPECT_EQ(StartingWith("T1").size(), 1u) << "period 1, where T1 keeps his class, is not printed";
  EXPECT_EQ(StartingWith("LAB").size(), 1u);
  EXPECT_TRUE(StartingWith("Notas:").empty()) << "no note, no notes line";
  const std::size_t withRoom = VerticalRules();

  PrintByPeriods({{kBlocksPerRow, 1}, {kRoomWidth, 0}}, {"Patio cerrado"});
  EXPECT_TRUE(StartingWith("LAB").empty());
  EXPECT_EQ(VerticalRules(), withRoom - 1) << "the room's rule goes with it";
  EXPECT_EQ(StartingWith("Notas:").size(), 1u);
  EXPECT_EQ(StartingWith("Patio cerrado").size(), 1u);
}

// By columns each absent teacher has a column: T3 and T4 cover period 0
// side by side; T1's own period 1 stays empty.
TEST_F(DayBoxPrintTest, ByColumnsEachAbsentTeacherHasAColumn) {
  ASSERT_TRUE(Open());
  platform::driver::OnDialog("RecuadroImpreSusHo", [](platform::driver::DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión recuadro sustituciones por columna");
    d.SetText(kBlocksPerRow, "2");
    d.Click(1);
  });
  AnswerPrintDialogs();
  Command(3308);
  const auto covering = StartingWith("T3");
  const auto other = StartingWith("T4");
  ASSERT_EQ(covering.size(), 1u);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(covering[0].rect.top, other[0].rect.top);
  EXPECT_LT(covering[0].rect.left, other[0].rect.left);
}

// The numbers are kept in the print options of the timetable file, at its
// offsets 423 to 429.
TEST_F(DayBoxPrintTest, TheSevenNumbersTravelWithTheTimetable) {
  ASSERT_TRUE(Open());
  PrintByPeriods({{kFirstDayBoxNumber, 12}, {kRoomWidth, 0}, {kBlocksPerRow, 3}});
  const std::string path = (folder_ / "recuadro.tod").string();
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, path, 0), 1);
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 430u);
  const std::vector<int> numbers = {12, 10, 8, 8, 0, 10, 3};
  for (int n = 0; n < files::kDayBoxNumbers; ++n) {
    EXPECT_EQ(static_cast<unsigned char>(bytes[static_cast<std::size_t>(423 + n)]), numbers[static_cast<std::size_t>(n)]) << n;
  }
}

}  // namespace
}  // namespace substitutiontest
