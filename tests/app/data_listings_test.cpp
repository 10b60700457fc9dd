// "Listados datos horarios..." from the main menu: the columns picked in
// "Impresión de listados de datos de horarios", the elements, the title
// step, then the listing as a text file or on the printed page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "print_fixture.h"
#include "print_school.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace datalistingtest {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kDataListings = 1085;
constexpr int kPrintGroupTimetables = 1042;
constexpr int kFirstPosition = 100;
constexpr int kFirstAbbreviation = 200;
constexpr int kFirstName = 300;
constexpr int kTitleEdit = 101;
constexpr int kTextFileBox = 111;

class DataListingsTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    PrintedReportTest::SetUp();
    s_ = printtest::NewPrintSchool();
    services::SetCentreName("Colegio de prueba");
    path_ = std::filesystem::temp_directory_path() / ("vako_listado_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path_);
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    PrintedReportTest::TearDown();
  }

  // The boxes clicked in order (200-203 abbreviations, 300-303 names), every
  // element of the first column chosen.
  static void PickColumns(std::vector<int> boxes) {
    OnDialog("EligeImpresionList", [boxes](DialogDriver& d) {
      for (int box : boxes) d.Click(box);
      d.Click(1);
    });
    const auto everything = [](DialogDriver& d) {
      for (std::size_t row = 0; row < d.Rows(200).size(); ++row) d.ClickRow(200, static_cast<int>(row));
      d.Click(1);
    };
    OnDialog("HazSelImpresion", everything);
    OnDialog("HazSelImpresion1", everything);
  }
  // The listing written as a new text file under the title.
  std::string WriteText(std::vector<int> boxes, const std::string& title) {
    std::filesystem::remove(path_);
    PickColumns(std::move(boxes));
    OnDialog("TituloImpresion", [title](DialogDriver& d) {
      d.SetText(kTitleEdit, title);
      d.Click(kTextFileBox);
      d.Click(1);
    });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path_)});
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kDataListings));
    platform::DispatchPending();
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  printtest::PrintSchool s_{};
  std::filesystem::path path_;
};

// Clicking a kind's other box switches its column in place; clicking a
// ticked box takes the column out and moves the later ones up.
TEST_F(DataListingsTest, TheColumnsKeepTheOrderTheyWereClickedIn) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}})});
  OnDialog("EligeImpresionList", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Impresión de listados de datos de horarios");
    EXPECT_FALSE(d.Enabled(1));
    d.Click(kFirstAbbreviation + model::kTeachers);
    d.Click(kFirstAbbreviation + model::kSubjects);
    d.Click(kFirstAbbreviation + model::kGroups);
    EXPECT_TRUE(d.Enabled(1));
    EXPECT_EQ(d.Text(kFirstPosition + model::kTeachers), "1");
    EXPECT_EQ(d.Text(kFirstPosition + model::kSubjects), "2");
    EXPECT_EQ(d.Text(kFirstPosition + model::kGroups), "3");
    d.Click(kFirstName + model::kSubjects);
    EXPECT_TRUE(d.Checked(kFirstName + model::kSubjects));
    EXPECT_FALSE(d.Checked(kFirstAbbreviation + model::kSubjects));
    EXPECT_EQ(d.Text(kFirstPosition + model::kSubjects), "2") << "the column became names where it stood";
    d.Click(kFirstAbbreviation + model::kTeachers);
    EXPECT_EQ(d.Text(kFirstPosition + model::kTeachers), " ");
    EXPECT_EQ(d.Text(kFirstPosition + model::kSubjects), "1");
    EXPECT_EQ(d.Text(kFirstPosition + model::kGroups), "2");
    d.Click(kFirstName + model::kSubjects);
    d.Click(kFirstAbbreviation + model::kGroups);
    EXPECT_FALSE(d.Enabled(1)) << "no column left";
    d.Click(2);
  });
  EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kDataListings));
  platform::DispatchPending();
  EXPECT_TRUE(platform::driver::PrintedPages().empty());
}

// The teachers with their subjects, groups and rooms as a text file without
// a title: two empty lines first, each teacher at 11 characters, its rows
// sorted column by column. The class without groups takes the groups of the
// class after it; subjects of one abbreviation make one row whatever their
// level; a class repeated in another unit is listed once.
TEST_F(DataListingsTest, TheTextFileListsEachTeachersDistinctClasses) {
  const int mat2 = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas segundo");
  model::SetLevel(model::SubjectRecord(mat2), 2);
  fixtures::SetUnits({
      UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.len, s_.ana, {}}, {0, s_.mat, s_.lui, {s_.groupA, s_.groupB}}}),
      UnitSpec(model::MakePlacement(0, 1), {{s_.room, s_.mat, s_.ana, {s_.groupC}}}),
      UnitSpec(model::MakePlacement(0, 2), {{s_.room, mat2, s_.ana, {s_.groupC}}}),
      UnitSpec(model::MakePlacement(0, 3), {{0, s_.len, s_.lui, {s_.groupA}}}),
  });
  const std::string text = WriteText({kFirstAbbreviation + model::kTeachers, kFirstAbbreviation + model::kSubjects,
                                      kFirstAbbreviation + model::kGroups, kFirstAbbreviation + model::kRooms},
                                     "");
  EXPECT_EQ(text.substr(0, 4), "\r\n\r\n");
  const std::filesystem::path golden = std::filesystem::path(test_paths::TextGolden()) / "teacher_classes.txt";
  if (std::getenv("VAKO_WRITE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << text;
  std::ifstream in(golden, std::ios::binary);
  EXPECT_EQ(text, std::string(std::istreambuf_iterator<char>(in), {}));
}

// A timetable print frees the units' index with its tables when it ends;
// the listing made after it still reads every unit, not the first one over
// and over, and the tutor marks its selection recomputes land in each unit's
// own classes: LUI, made the tutor of 1B meanwhile, gives a tutor class.
TEST_F(DataListingsTest, AListingAfterATimetablePrintReadsAndMarksEveryUnit) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}}),
                      UnitSpec(model::MakePlacement(0, 1), {{s_.room, s_.len, s_.lui, {s_.groupB}}}),
                      UnitSpec(model::MakePlacement(1, 0), {{s_.room, s_.rel, s_.ana, {s_.groupB}}})});
  const std::vector<int> columns{kFirstAbbreviation + model::kTeachers, kFirstAbbreviation + model::kSubjects,
                                 kFirstAbbreviation + model::kGroups};
  const std::string before = WriteText(columns, "");
  ASSERT_NE(before.find("REL"), std::string::npos);
  model::SetTutorGroup(s_.lui, s_.groupB);
  printtest::ChooseElementRows({0});
  OnDialog("DatosImpreHor", [](DialogDriver& d) { d.Click(1); });
  AcceptTitleAndPrinter(8);
  ASSERT_FALSE(Print(kPrintGroupTimetables).empty());
  EXPECT_EQ(WriteText(columns, ""), before);
  for (int unit = 1; unit <= 3; ++unit) {
    const int classWord = model::WordAt(model::UnitEntryListAt(unit) + model::kWordBytes, 1);
    EXPECT_EQ((classWord & model::kEntryTutorClass) != 0, unit == 2) << "unit " << unit;
  }
}

// One column lists the elements alone, under the title.
TEST_F(DataListingsTest, OneColumnListsTheElementsWithoutRows) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}})});
  const std::string text = WriteText({kFirstName + model::kSubjects}, "Listado");
  std::string expected = "Listado\r\n\r\n";
  for (std::string name : {"Matemáticas", "Lengua castellana", "Religión", "Valores sociales"}) {
    name.resize(35, ' ');  // the names as the school keeps them, at full width
    expected += name + "\r\n\r\n";
  }
  EXPECT_EQ(text, expected);
}

// On the printer each teacher heads its rows, whose columns stand side by
// side; "Sin Profesor, tomar el anterior" gives the class without teacher
// to the teacher before it.
TEST_F(DataListingsTest, ThePrintedListingHeadsEachTeachersRows) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}, {0, s_.rel, 0, {s_.groupB}}})});
  const auto print = [&](bool previousTeacher) {
    OnDialog("EligeImpresionList", [previousTeacher](DialogDriver& d) {
      if (d.Checked(1003) != previousTeacher) d.Click(1003);
      d.Click(kFirstAbbreviation + model::kTeachers);
      d.Click(kFirstAbbreviation + model::kSubjects);
      d.Click(kFirstName + model::kGroups);
      d.Click(1);
    });
    printtest::ChooseElementRows({0, 1, 2});
    AcceptTitleAndPrinter(8);
    return AllTexts(Print(kDataListings));
  };
  std::vector<std::string> withPrevious;
  for (const auto& t : print(true)) withPrevious.push_back(t.text);
  EXPECT_NE(std::find(withPrevious.begin(), withPrevious.end(), "ANA"), withPrevious.end());
  const auto ana = std::find(withPrevious.begin(), withPrevious.end(), "ANA");
  ASSERT_NE(ana, withPrevious.end());
  EXPECT_EQ(std::vector<std::string>(ana, ana + 5), (std::vector<std::string>{"ANA", "MAT", "Grupo 1A", "REL", "Grupo 1B"}));
  std::vector<std::string> without;
  for (const auto& t : print(false)) without.push_back(t.text);
  const auto ana2 = std::find(without.begin(), without.end(), "ANA");
  ASSERT_NE(ana2, without.end());
  EXPECT_EQ(std::vector<std::string>(ana2, ana2 + 3), (std::vector<std::string>{"ANA", "MAT", "Grupo 1A"}));
  EXPECT_NE(std::find(without.begin(), without.end(), "REL"), without.end()) << "listed under the teacher 0";
}

// The selection of the elements asks the number of copies (and offers no
// "Impr. defecto"), whatever an earlier command left: the listing prints as
// many copies as asked there, not those of an earlier print.
TEST_F(DataListingsTest, TheListingPrintsTheCopiesOfItsSelection) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s_.room, s_.mat, s_.ana, {s_.groupA}}})});
  services::ShellState().dialogPurposeCode = 105;  // left by the units window's "Borrar aulas fijas"
  services::PrintEngine().copies = 3;               // left by an earlier "Impr. defecto"
  OnDialog("EligeImpresionList", [](DialogDriver& d) {
    d.Click(kFirstAbbreviation + model::kTeachers);
    d.Click(kFirstAbbreviation + model::kSubjects);
    d.Click(1);
  });
  const auto choose = [this](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(2000)) << "copies";
    EXPECT_FALSE(d.Shown(997));
    EXPECT_FALSE(d.Shown(106)) << "no option of another command";
    d.ClickRow(200, model::OrderPositionOf(model::kTeachers, s_.ana));
    d.SetText(2000, "2");
    d.Click(1);
  };
  OnDialog("HazSelImpresion", choose);
  OnDialog("HazSelImpresion1", choose);
  AcceptTitleAndPrinter(8);
  const auto pages = Print(kDataListings);
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& page : pages) {
    EXPECT_EQ(std::count_if(page.texts.begin(), page.texts.end(), [](const auto& t) { return t.text == "ANA"; }), 1);
  }
}

}  // namespace datalistingtest
