// "Imprimir..." of the marks window through the test printer: every day
// across one page with the cells' lines and the week's totals, and a font
// too large for the page sent back to the printer set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/print_script.h"
#include "reports/reports.h"
#include "services/print_service.h"

namespace apptest {
namespace {

class MarksPrintTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek();
    platform::driver::InstallTestPrinter(::testing::TempDir() + "vako_marcas.pdf");
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
    services::PrintEngine().toPdf = false;
    platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
  }
  void TearDown() override {
    if (services::ShellState().workWindow != platform::kNoWindow) platform::DestroyAppWindow(services::ShellState().workWindow);
    platform::driver::ClearDialogScripts();
    platform::driver::RemoveTestPrinter();
    StartedShellTest::TearDown();
  }
  // Ana's class on her "?" cell on Tuesday's second period; the window open.
  void Open() {
    model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.ana)), 1, 1, model::kMarkQuestion);
    fixtures::SetUnits({UnitSpec(At(1, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})});
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kMarksCommand));
    platform::DispatchPending();
  }
  static std::vector<std::string> Printed(std::size_t page) {
    std::vector<std::string> texts;
    for (const auto& t : platform::driver::PrintedPages()[page].texts) texts.push_back(t.text);
    return texts;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  Week w_;
};

TEST_F(MarksPrintTest, TheWeekPrintsOnOnePageWithTheCellsAndTheTotals) {
  Open();
  const auto printer = platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false);
  platform::driver::ScriptChooserAnswers({printer, platform::driver::AnswerPrintFont(8)});
  const std::size_t before = platform::driver::PrintedPages().size();
  PressWorkWindowKey(platform::key::kF7, platform::mod::kShift);
  ASSERT_EQ(platform::driver::PrintedPages().size() - before, 1u);
  const std::vector<std::string> texts = Printed(before);
  EXPECT_TRUE(Has(texts, "?!N no respetados"));
  EXPECT_TRUE(Has(texts, "Lunes"));
  EXPECT_TRUE(Has(texts, "Viernes"));
  EXPECT_TRUE(Has(texts, "?:1"));
  EXPECT_TRUE(Has(texts, "Total ?:1 (0f-0c) - Total !:0 (0f-0c) - Total N:0 (0f-0c)"));
}

TEST_F(MarksPrintTest, AFontTooLargeForThePageGoesBackToTheSetUp) {
  Open();
  const auto printer = [] { return platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false); };
  platform::driver::ScriptChooserAnswers({printer(), platform::driver::AnswerPrintFont(40), printer(), platform::driver::AnswerPrintFont(8)});
  const std::size_t before = platform::driver::PrintedPages().size();
  PressWorkWindowKey(platform::key::kF7, platform::mod::kShift);
  std::vector<std::string> boxes;
  for (const auto& b : platform::driver::ShownMessageBoxes()) boxes.push_back(b.text);
  EXPECT_EQ(boxes, std::vector<std::string>{"La fuente elegida es demasiado grande"});
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 4u);
  EXPECT_EQ(platform::driver::PrintedPages().size() - before, 1u);
}

}  // namespace
}  // namespace apptest
