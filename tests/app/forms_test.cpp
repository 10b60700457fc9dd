// The forms printed from ".imp" templates ("Impresos"): how a template line
// reads, what each line finds for a group (the classes of its cells, a
// period by its place among the busy ones, its own texts), the millimetres
// at the canvas's resolutions, the line too long, the grid page, and the
// forms of two groups printed from the main menu with a question cancelled
// for the rest of the print.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/os.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "print/print.h"
#include "print_fixture.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using platform::driver::RecordingCanvas;

constexpr int kGroupFormsCommand = 1056;
constexpr int kRoomFormsCommand = 1057;
constexpr int kStopQuestions = 110;

TEST(FormTemplateLines, NumbersLiteralsAndQuestionsReadAsTheTemplateSays) {
  struct Case {
    const char* line;
    int count;
    int length;
    const char* text;
  };
  const Case cases[] = {
      {"; a comment, 1,2,3", 0, 0, nullptr},
      {"1,2,3,4,0,0,0,0,0,0,5,6,7,", 11, 5, nullptr},
      {"1,2,3,4,0,0,0,0,0,0,5", 10, 0, nullptr},   // the last number needs a separator
      {"1,2,3,4,0,0,0,0,0,0,5;x", 10, 0, nullptr},
      {"1, 2 9,3,4,\"Hola\"", 4, 4, "Hola"},         // digits after a blank do not count
      {"1,2,3,4,'Sello'", 4, 5, "Sello"},
      {"1,2,3,'Sello'", 3, 0, nullptr},              // an apostrophe only after the fourth number
      {"1,2,3,4,\"Hola", 4, 0, nullptr},             // a quote left open draws nothing
      {"1,2,3,4,\xBF" "Nombre?", 4, 4, "Pepe"},
  };
  for (const Case& c : cases) {
    const print::TemplateLine line = print::ParseTemplateLine(c.line, false, [](const std::string& q) {
      EXPECT_EQ(q, "Nombre");
      return std::optional<std::string>("Pepe");
    });
    EXPECT_EQ(line.count, c.count) << c.line;
    EXPECT_EQ(line.nothing ? 0 : line.Length(), c.length) << c.line;
    EXPECT_EQ(line.text.value_or(""), c.text == nullptr ? "" : c.text) << c.line;
  }
  EXPECT_EQ(print::ParseTemplateLine("1,2,3,4,-2,", false, {}).Field(print::kRow), -2);
}

class FormsTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    PrintedReportTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    mat_ = fixtures::AddElement(model::kSubjects, "MAT", "Matem\xE1" "ticas");
    len_ = fixtures::AddElement(model::kSubjects, "LEN", "Lengua castellana");
    a_ = fixtures::AddGroup("1A");
    b_ = fixtures::AddGroup("1B");
    room_ = fixtures::AddElement(model::kRooms, "A1", "Aula uno");
    ana_ = fixtures::AddElement(model::kTeachers, "ANA", "Anabel Garc\xED" "a");
    lui_ = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    using fixtures::UnitSpec;
    fixtures::SetUnits({UnitSpec(model::MakePlacement(2, 1), {{room_, mat_, ana_, {a_}}}),
                        UnitSpec(model::MakePlacement(0, 3), {{room_, len_, lui_, {a_, b_}}})});
    ASSERT_EQ(model::BuildBaseTables(true, 0), 0);
  }
  void TearDown() override {
    model::FreeBaseTables(true);
    PrintedReportTest::TearDown();
  }
  // The texts the template draws for the element on a canvas of 254 dpi
  // (a millimetre is ten units).
  static std::vector<platform::driver::DrawnText> Drawn(const std::string& file, int kind, int element) {
    RecordingCanvas canvas(2100, 2970, {254, 254});
    EXPECT_TRUE(print::PrintTemplatePage(canvas.canvas(), file, kind, element, {}));
    return canvas.Texts();
  }
  int mat_ = 0, len_ = 0, a_ = 0, b_ = 0, room_ = 0, ana_ = 0, lui_ = 0;
};

// For group 1A: Wednesday (row 3), period 2: a group number finds nothing
// (the form's own kind), a subject number the subject of its class; column
// -2 is the second period with a class on some day (Monday's fourth);
// lengths 5 and 6 print the abbreviation and the name's first 6
// characters; the rectangle is in millimetres.
TEST_F(FormsTest, AGroupsLinesFindItsClassesAndItsOwnTexts) {
  const std::string file =
      "0,0,50,10,3,2,0,1,0,0,5,\n"
      "0,10,50,20,3,2,1,0,0,0,5,\n"
      "0,20,50,30,1,-2,1,0,0,0,5,\n"
      "0,30,50,40,3,2,0,0,0,1,6,\n"
      "0,40,50,50,0,0,0,0,0,0,5,\n"
      "0,50,50,60,1,0,0,0,0,0,5,\n";
  const auto texts = Drawn(file, model::kGroups, a_);
  std::vector<std::string> shown;
  for (const auto& t : texts) shown.push_back(t.text);
  ASSERT_EQ(shown.size(), 4u) << ::testing::PrintToString(shown);
  EXPECT_EQ(shown[0].substr(0, 3), "MAT");
  EXPECT_EQ(shown[1].substr(0, 3), "LEN");
  EXPECT_EQ(shown[2], "Anabel");
  EXPECT_EQ(shown[3].substr(0, 2), "1A");
  EXPECT_EQ(texts[0].rect.top, 100);
  EXPECT_EQ(texts[0].rect.right, 500);
}

// Vertical positions use the vertical resolution: at 300 x 600 dpi a top
// of 100 mm is 2,362 units down, a left of 100 mm 1,181 across.
TEST_F(FormsTest, MillimetresFollowEachResolution) {
  RecordingCanvas canvas(3000, 3000, {300, 600});
  ASSERT_TRUE(print::PrintTemplatePage(canvas.canvas(), "100,100,150,110,\"X\"\n", model::kGroups, a_, {}));
  ASSERT_EQ(canvas.Texts().size(), 1u);
  EXPECT_EQ(canvas.Texts()[0].rect.top, 2362);
  EXPECT_EQ(canvas.Texts()[0].rect.left, 1181);
}

TEST_F(FormsTest, ALineOfMoreThan255CharactersStopsThePage) {
  RecordingCanvas canvas(100, 100);
  EXPECT_FALSE(print::PrintTemplatePage(canvas.canvas(), std::string(256, 'x') + "\n", model::kGroups, a_, {}));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Línea mayor de 256 caracteres"});
}

// The grid of a 21 x 30 mm page at 254 dpi: lines every 2 mm, doubled
// every 10 mm but for the horizontal line 0.
TEST_F(FormsTest, TheGridDoublesEveryTenMillimetres) {
  RecordingCanvas canvas(210, 300, {254, 254});
  print::DrawFormGrid(canvas.canvas(), {210, 300});
  int vertical = 0, horizontal = 0;
  for (const auto& l : canvas.Lines()) (l.from.x == l.to.x ? vertical : horizontal)++;
  EXPECT_EQ(vertical, 11 + 3);     // 0, 2, ... 20 mm; 0, 10, 20 doubled
  EXPECT_EQ(horizontal, 15 + 2);   // 0, 2, ... 28 mm; 10, 20 doubled
  EXPECT_EQ(canvas.Containing(" 10").size(), 2u);
}

// "Grupos..." of "Impresos": the template chosen where the open dialog
// starts, in the program's folder, two groups, a page each
// with nothing but the template's texts (no centre name, not the title an
// earlier print left); "Canc.&preguntas" at the first question asks none
// again in the print.
TEST_F(FormsTest, TheMainMenuPrintsAPagePerChosenGroup) {
  model::FreeBaseTables(true);
  services::PrintEngine().title = "Listados de datos de horarios";
  const fs::path file = platform::ProgramFolder() / ("vako_impreso_" + std::to_string(::getpid()) + ".imp");
  std::ofstream(file, std::ios::binary) << "10,10,100,20,0,0,0,0,0,0,5,\n10,30,100,40,\xBF" "Curso?\n";
  const auto choose = [this](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kGroups, a_));
    d.ClickRow(200, model::OrderPositionOf(model::kGroups, b_));
    d.Click(1);
  };
  OnDialog("HazSelImpresion", choose);
  OnDialog("HazSelImpresion1", choose);
  int questions = 0;
  OnDialog("Preguntaimpresion", [&questions](DialogDriver& d) {
    ++questions;
    d.Click(kStopQuestions);
  });
  platform::driver::ClearShownChoosers();
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file),
                                          platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(10)});
  const auto pages = Print(kGroupFormsCommand);
  ASSERT_FALSE(platform::driver::ShownChoosers().empty());
  EXPECT_EQ(platform::driver::ShownChoosers().front().file.startFolder, platform::ProgramFolder());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(questions, 1);
  for (std::size_t i = 0; i < 2; ++i) {
    std::vector<std::string> texts;
    for (const auto& t : pages[i].texts) texts.push_back(t.text);
    EXPECT_EQ(texts, std::vector<std::string>{i == 0 ? "1A   " : "1B   "});
  }
  fs::remove(file);
}

// "Aulas..." of "Impresos" offers the ordinary rooms only, with the number
// of copies and "Impr. defecto", whatever selection an earlier command made.
TEST_F(FormsTest, TheRoomFormsOfferTheOrdinaryRoomsWithCopies) {
  model::FreeBaseTables(true);
  const int lab = fixtures::AddElement(model::kRooms, "LAB", "Laboratorios");
  model::RoomRecord(lab)[150] = 2;
  const int second = fixtures::AddElement(model::kRooms, "A2", "Aula dos");
  const fs::path file = platform::ProgramFolder() / ("vako_impreso_aulas_" + std::to_string(::getpid()) + ".imp");
  std::ofstream(file, std::ios::binary) << "10,10,100,20,0,0,0,0,0,0,5,\n";
  services::ShellState().dialogPurposeCode = 105;  // left by the units window's "Borrar aulas fijas"
  std::vector<int> chosen;
  const auto choose = [&](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(2000)) << "copies";
    EXPECT_TRUE(d.Shown(997)) << "Impr. defecto";
    EXPECT_FALSE(d.Shown(106)) << "no option of another command";
    d.ClickRow(200, model::OrderPositionOf(model::kRooms, lab));
    d.ClickRow(200, model::OrderPositionOf(model::kRooms, second));
    chosen = d.SelectedRows(200);
    d.Click(2);
  };
  OnDialog("HazSelImpresion", choose);
  OnDialog("HazSelImpresion1", choose);
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
  EXPECT_TRUE(Print(kRoomFormsCommand).empty());
  EXPECT_EQ(chosen, std::vector<int>{model::OrderPositionOf(model::kRooms, second)}) << "the multiple room is not offered";
  fs::remove(file);
}

}  // namespace
