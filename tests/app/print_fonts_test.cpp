// "Fuentes de impresión..." (main-menu 1047): the eight rows, a font chosen
// through the font dialog and kept in the timetable's print font block in
// whole points, the question on "Cancelar" after a change, and the fonts
// saved to a ".fue" file and read back byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/print_fonts.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kPrintFontsCommand = 1047;
constexpr int kFirstChooseButton = 500;
constexpr int kSaveButton = 521;
constexpr int kLoadButton = 522;

platform::FontRecord BoldItalic(const char* face) {
  platform::FontRecord record{};
  platform::SetFontHeight(record, -14);
  platform::SetFontWeight(record, platform::kWeightBold);
  platform::SetFontItalic(record, true);
  std::memcpy(record.data() + platform::font_offset::kFaceName, face, std::strlen(face));
  return record;
}

class PrintFontsTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    services::PrintFontBlock() = {};
    model::Model().modifiedFlags = 0;
    platform::driver::ClearShownMessageBoxes();
  }
  // The main-menu command with the dialog answered by the script.
  void Run(const std::function<void(DialogDriver&)>& script) {
    OnDialog("FuentesImpresion", script);
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kPrintFontsCommand));
    platform::DispatchPending();
  }
  // The texts the row's style static paints.
  static std::string Painted(DialogDriver& d, int id) {
    platform::driver::RecordingCanvas canvas(200, 30);
    d.DrawRow(id, 0, {0, 0, 200, 30}, canvas.canvas());
    const auto& texts = canvas.Texts();
    return texts.empty() ? std::string() : texts.back().text;
  }
};

// Opening and cancelling without a change asks nothing and changes nothing;
// a font chosen at 10.5 points in row 1 and accepted is kept at 10 points,
// its row showing "Negrita cursiva".
TEST_F(PrintFontsTest, AChosenFontIsKeptInWholePoints) {
  Run([](DialogDriver& d) { d.Click(2); });
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(model::Model().modifiedFlags, 0);
  std::string style;
  int rows = 0;
  Run([&](DialogDriver& d) {
    for (int k = 0; k < 8; ++k) rows += d.Shown(100 + k) && d.Shown(kFirstChooseButton + k) ? 1 : 0;
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerFont(BoldItalic("Arial"), 105)});
    d.Click(kFirstChooseButton + 1);
    style = Painted(d, 201);
    d.Click(1);
  });
  EXPECT_EQ(rows, 8);
  EXPECT_EQ(style, "Negrita cursiva");
  EXPECT_EQ(services::CategoryPoints(1), 10);
  const auto record = services::CategoryFontRecord(1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + platform::font_offset::kFaceName)), "Arial");
  EXPECT_EQ(model::Model().modifiedFlags & 6, 6);
}

// A size typed into the font dialog's field with a decimal comma or point
// keeps its whole points: the mark is refused with a message, never read
// as 105 points.
TEST_F(PrintFontsTest, ASizeTypedWithDecimalsKeepsItsWholePoints) {
  for (const std::string typed : {"10,5", "10.5"}) {
    platform::driver::ClearShownMessageBoxes();
    std::string size;
    Run([&](DialogDriver& d) {
      platform::driver::ScriptChooserActions(
          {[&typed](const platform::ChooserRequest& r) { return platform::driver::TypeSizeInFontDialog(r, typed); }});
      d.Click(kFirstChooseButton + 1);
      size = Painted(d, 301);
      d.Click(1);
    });
    EXPECT_EQ(size, "10") << typed;
    EXPECT_EQ(services::CategoryPoints(1), 10) << typed;
    std::vector<std::string> boxes;
    for (const auto& box : platform::driver::ShownMessageBoxes()) boxes.push_back(box.text);
    EXPECT_EQ(boxes, std::vector<std::string>{"El tamaño de la fuente se da en puntos enteros: no se toman decimales."}) << typed;
  }
}

// "Cancelar" after a change asks question 6: No keeps the change, Yes
// gives the fonts back.
TEST_F(PrintFontsTest, CancelAfterAChangeAsksWhetherToAbandonIt) {
  for (const int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
    services::PrintFontBlock() = {};
    model::Model().modifiedFlags = 0;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({answer});
    Run([](DialogDriver& d) {
      platform::driver::ScriptChooserAnswers({platform::driver::AnswerFont(BoldItalic("Arial"), 120)});
      d.Click(kFirstChooseButton);
      d.Click(2);
    });
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Abandonar los cambios?");
    EXPECT_EQ(services::CategoryPoints(0), answer == platform::kAnswerNo ? 12 : 0);
    EXPECT_EQ(model::Model().modifiedFlags != 0, answer == platform::kAnswerNo);
  }
}

// "Grabar *.fue" then "Recuperar *.fue" gives the same eight records.
TEST_F(PrintFontsTest, FontsSavedAndReadBackAreTheSame) {
  const fs::path file = fs::temp_directory_path() / ("vako_fuentes_" + std::to_string(::getpid()) + ".fue");
  for (int k = 0; k < 8; ++k) {
    const platform::FontRecord record = BoldItalic(k % 2 == 0 ? "Arial" : "Courier New");
    std::copy(record.begin(), record.end(), services::CategoryFontRecord(k).begin());
  }
  const services::PrintFontBlockBytes saved = services::PrintFontBlock();
  Run([&](DialogDriver& d) {
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
    d.Click(kSaveButton);
    services::PrintFontBlock() = {};
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
    d.Click(kLoadButton);
    d.Click(1);
  });
  EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + services::kPrintFontFileSize, services::PrintFontBlock().begin()));
  fs::remove(file);
}

}  // namespace
