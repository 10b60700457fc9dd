// The printed data lists as the user asks for them from the main menu: the
// columns picked in order in "EligeImpresionDatos", the elements, the title
// and the printer, then the pages read back from the recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "print/print.h"
#include "print_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::DrawnText;
using platform::driver::OnDialog;

constexpr int kPrintSubjectsData = 1022;
constexpr int kPrintGroupsData = 1023;
constexpr int kPrintRoomsData = 1024;
constexpr int kColumnList = 99;
constexpr int kCopies = 2000;

// Each test registers its dialog answers first and only then calls Print(), which runs the command
// that opens those dialogs; the pages it returns are searched by the exact text drawn.
class DataListPrintTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    apptest::PrintedReportTest::SetUp();
    // Run after the base set-up, so every test starts from a fresh school. The five days (first
    // argument) decide the length of the subject format checked in the last test.
    fixtures::NewSchool(5, 6, 7);
  }

  // The columns picked in this order, every element, `copies` copies, the
  // title and the test printer.
  static void Choose(std::vector<int> columns, int copies = 1) {
    // The script runs later, when the dialog opens and Choose() has already returned, so it holds
    // its own copy of the columns. The clicks follow the order of the vector, which makes that
    // order the printed one.
    OnDialog("EligeImpresionDatos", [columns](DialogDriver& d) {
      for (int column : columns) d.ClickRow(kColumnList, column);
      d.Click(1);
    });
    const auto everything = [copies](DialogDriver& d) {
      // The rows are counted in the open dialog, so the same script picks every element of
      // whatever kind is printed.
      for (std::size_t row = 0; row < d.Rows(200).size(); ++row) d.ClickRow(200, static_cast<int>(row));
      d.SetText(kCopies, std::to_string(copies));
      d.Click(1);
    };
    // The element dialog goes by one of two names; both get the same answers, so the tests need
    // not know which one opens.
    OnDialog("HazSelImpresion", everything);
    OnDialog("HazSelImpresion1", everything);
    AcceptTitleAndPrinter(8);
  }
  // Gives the first text that matches as a whole, in drawing order, or nullptr. The pointer leads
  // into the caller's vector, so that vector has to be kept in a variable for as long as the
  // result is used.
  static const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text) {
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == text; });
    return it == texts.end() ? nullptr : &*it;
  }
  // Counts whole texts only: "1A" does not count "Grupo 1A", and "1" does not count "Tutor 1". The
  // page number checks depend on this.
  static int Count(const std::vector<DrawnText>& texts, const std::string& text) {
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == text; }));
  }
};

// Rooms offer three columns; the order picked shows in the rows and on the
// page, where the name comes before the number.
TEST_F(DataListPrintTest, RoomsOfferThreeColumnsPrintedInTheOrderPicked) {
  fixtures::AddElement(model::kRooms, "A1", "Aula de musica");
  OnDialog("EligeImpresionDatos", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de Aulas");
    EXPECT_EQ(d.Rows(kColumnList), (std::vector<std::string>{"  Número  ", "  Abreviatura  ", "  Nombre  "}));
    // The accept button stays disabled until at least one column is picked.
    EXPECT_FALSE(d.Enabled(1));
    // The picking order shows as a number before the name while the rows keep their places: row 2
    // picked first becomes "1 Nombre", row 0 picked next becomes "2 Número".
    d.ClickRow(kColumnList, 2);
    d.ClickRow(kColumnList, 0);
    EXPECT_EQ(d.Rows(kColumnList), (std::vector<std::string>{"2 Número  ", "  Abreviatura  ", "1 Nombre  "}));
    EXPECT_TRUE(d.Enabled(1));
    // A click on a picked row drops it, and the columns picked after it are renumbered.
    d.ClickRow(kColumnList, 2);
    EXPECT_EQ(d.Rows(kColumnList)[0], "1 Número  ") << "the later column moves up";
    // From Número 1 alone: Nombre joins as 2, Número is dropped so Nombre becomes 1, and Número
    // picked again comes back as 2.
    d.ClickRow(kColumnList, 2);
    d.ClickRow(kColumnList, 0);
    d.ClickRow(kColumnList, 0);
    EXPECT_EQ(d.Rows(kColumnList), (std::vector<std::string>{"2 Número  ", "  Abreviatura  ", "1 Nombre  "}));
    d.Click(1);
  });
  const auto everything = [](DialogDriver& d) {
    // Only the added room is chosen. It is row 1 of the list and its printed number counts from 1,
    // hence the "2" looked for below; a "1" on the page could then only be a page number.
    d.ClickRow(200, 1);
    d.Click(1);
  };
  OnDialog("HazSelImpresion", everything);
  OnDialog("HazSelImpresion1", everything);
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "Listado de aulas");
    d.Click(1);
  });
  AcceptTitleAndPrinter(10);
  const std::vector<DrawnText> texts = AllTexts(Print(kPrintRoomsData));
  const DrawnText* name = Find(texts, "Aula de musica");
  const DrawnText* number = Find(texts, "2");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(number, nullptr);
  // Left edges give the order of the columns across the page, and equal tops show that both texts
  // stand on one line.
  EXPECT_LT(name->rect.left, number->rect.left) << "the name first";
  EXPECT_EQ(name->rect.top, number->rect.top);
  EXPECT_EQ(Find(texts, "1"), nullptr) << "a list of one page has no page number";
}

// Two tutors and a co-tutor: three lines, the group's own columns on the
// first only; a teacher's column lists its tutored and co-tutored groups.
TEST_F(DataListPrintTest, TutorsAndCoTutorsTakeALineEach) {
  const int group = fixtures::AddGroup("1A");
  const int other = fixtures::AddGroup("2B");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana Perez");
  const int lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis Gomez");
  const int pep = fixtures::AddElement(model::kTeachers, "PEP", "Pepe Ruiz");
  model::SetTutorGroup(ana, group);
  model::SetTutorGroup(lui, group);
  // This setter takes the group index plus one, unlike SetTutorGroup(), which takes the plain
  // index. Pepe becomes co-tutor of 1A here and tutor of 2B in the next call.
  model::SetTeacherCoTutorPlusOne(model::ElementRecordAt(model::kTeachers, pep), 0, group + 1);
  model::SetTutorGroup(pep, other);
  Choose({0, 1, 2, 3});
  const std::vector<DrawnText> texts = AllTexts(Print(kPrintGroupsData));
  const DrawnText* name = Find(texts, "Grupo 1A");
  const DrawnText* first = Find(texts, "Ana Perez");
  const DrawnText* second = Find(texts, "Luis Gomez");
  ASSERT_TRUE(name != nullptr && first != nullptr && second != nullptr);
  EXPECT_EQ(first->rect.top, name->rect.top) << "the first tutor beside the group";
  EXPECT_GT(second->rect.top, first->rect.top);
  EXPECT_EQ(Count(texts, "Grupo 1A"), 1);
  EXPECT_EQ(Count(texts, "1A"), 1) << "the abbreviation on the first line only";
  EXPECT_EQ(Count(texts, "Pepe Ruiz"), 2) << "the co-tutor of 1A and the tutor of 2B";
  // Counts the texts in the tutor column from Ana's line down to, but not including, the line of
  // group 2B: Ana, Luis and Pepe as co-tutor. Pepe's second mention is on 2B's own line and falls
  // outside.
  const auto lines = std::count_if(texts.begin(), texts.end(), [&](const DrawnText& t) {
    return t.rect.left == first->rect.left && t.rect.top >= first->rect.top && t.rect.top < Find(texts, "Grupo 2B")->rect.top;
  });
  EXPECT_EQ(lines, 3);
}

// A group whose tutors fill more than a page goes on with the next tutor;
// each copy numbers its pages from 1.
TEST_F(DataListPrintTest, ALongTutorListResumesOnTheNextPageInEveryCopy) {
  const int group = fixtures::AddGroup("1A");
  constexpr int kTutors = 150;
  for (int n = 0; n < kTutors; ++n) {
    model::SetTutorGroup(fixtures::AddElement(model::kTeachers, "T" + std::to_string(n), "Tutor " + std::to_string(n)), group);
  }
  // The number column is left out, so the texts "1" and the like counted below come from the page
  // numbers alone.
  Choose({2, 3}, 3);
  const std::vector<platform::driver::DrawingRecord> pages = Print(kPrintGroupsData);
  // Three copies of at least two pages each; with fewer pages nothing would be carried over to a
  // next page.
  ASSERT_GE(pages.size(), 6u);
  // Every copy must take the same number of pages, since the page indexes below are worked out
  // from a third of the total.
  ASSERT_EQ(pages.size() % 3, 0u);
  const std::vector<DrawnText> texts = AllTexts(pages);
  for (int n = 0; n < kTutors; ++n) EXPECT_EQ(Count(texts, "Tutor " + std::to_string(n)), 3) << n;
  const std::size_t perCopy = pages.size() / 3;
  EXPECT_EQ(Count(texts, "1"), 3);
  EXPECT_EQ(Count(texts, std::to_string(perCopy)), 3) << "the last page of each copy";
  const auto& second = pages[1].texts;
  // rfind() from position 0 tests for a prefix, so this finds the first tutor drawn on the second
  // page, whichever number he has.
  const auto firstTutor = std::find_if(second.begin(), second.end(), [](const DrawnText& t) { return t.text.rfind("Tutor ", 0) == 0; });
  ASSERT_NE(firstTutor, second.end());
  // Starting again with Tutor 0 would mean that the page repeats the list instead of resuming it.
  EXPECT_NE(firstTutor->text, "Tutor 0");
  EXPECT_EQ(Count(pages[1].texts, "Grupo 1A"), 0) << "the name only on the group's first line";
  EXPECT_EQ(Count(pages[1].texts, "Listado de grupos"), 0) << "the title on the first page of a copy only";
  // Index perCopy is the first page of the second copy: with six pages in all, perCopy is 2 and
  // pages[2] opens copy two.
  EXPECT_EQ(Count(pages[perCopy].texts, "Listado de grupos"), 1);
}

TEST_F(DataListPrintTest, SubjectsPrintTheirFormatAndAnEmptyKindIsRefused) {
  // Called directly and with no dialog scripted, while the school has no subjects yet: the command
  // has to end at the message box.
  print::PrintDataListCommand(main_, model::kSubjects);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No hay datos para imprimir");
  fixtures::AddSubject("MAT", {2, 1, 1});
  Choose({1, 3});
  const std::vector<DrawnText> texts = AllTexts(Print(kPrintSubjectsData));
  EXPECT_NE(Find(texts, "MAT"), nullptr);
  // Three lessons a week given as 2, 1 and 1 fill the first three digits; the days left of the
  // five print as zeros.
  EXPECT_NE(Find(texts, "21100"), nullptr) << "the lessons of the week's five days at least";
}

}  // namespace
