// The teachers per share of "Totales preferencias" and its print: a teacher
// whose afternoons are all marked keeps fewer of them than its share of the
// mixed groups' classes, stands out, can be kept as a saved selection, and
// the printed totals end with the lines of the summary.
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

using platform::driver::DialogDriver;

// The afternoon from the fourth period; both groups free all week; Ana
// teaches group A and has every afternoon marked "N".
class TeacherShareList : public StartedShellTest {
 protected:
  // The marks and the class are in the model before the command opens the window, since the tests
  // read the summary without computing it again. A failed assertion here skips the test's body,
  // but TearDown still runs.
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek(4);
    for (int d = 0; d < model::DayCount(); ++d) {
      // Periods count from 0, so 3 to 5 are the fourth to the sixth. Ana is left without a blank
      // in any afternoon, which puts her below her share.
      for (int p = 3; p < 6; ++p) model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(w_.ana)), d, p, model::kMarkNo);
    }
    fixtures::SetUnits({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})});
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kPreferenceTotalsCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
  }
  // Work() has no window if SetUp stopped early or the window was closed, hence the test before
  // destroying it.
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    // Scripts hold references to a test's local strings, so one left unused must not stay for a
    // later test to run.
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // Read from the shell's state at each call and not kept, so it follows the window being opened
  // and closed.
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  Week w_{};
};

TEST_F(TeacherShareList, ATeacherBelowItsShareOfAfternoonsIsCountedAndKeptAsASelection) {
  EXPECT_EQ(reports::PreferenceTotalsState().summary.belowShare[0], 1);
  std::string caption, below, columns;
  // The dialog runs its script inside the SendMsg below, so scripts are set up before it and the
  // captured texts are read after it.
  platform::driver::OnDialog("ProfTotPre", [&](DialogDriver& d) {
    caption = d.Caption();
    below = d.Text(100);
    columns = d.Text(101);
    // 999 asks for the number of the selection to keep, which the second script answers; 1 then
    // closes the list.
    d.Click(999);
    d.Click(1);
  });
  platform::driver::OnDialog("PideNumeroSelec", [](DialogDriver& d) { d.Click(202); });
  // Taken before the command, so that only bits the command itself turns on count in the last
  // check.
  const int flags = model::Model().modifiedFlags;
  platform::SendMsg(Work(), platform::CommandMessage(reports::kFirstShareListCommand));
  EXPECT_EQ(caption, "Proporción clases tarde de grupos mixtos y de mañana: 50.00%");
  EXPECT_EQ(below, "Profesores con menos blancos que su proporción: 1");
  EXPECT_EQ(columns, "Número - Abreviatura - Nombre - Unidades afectadas - Proporción - Tarde");
  // Ana, the one teacher counted, gets mark bit 2 of the saved selection; Luis shows that the
  // others are left out of it.
  EXPECT_NE(model::TestElementMarkBit(2, w_.ana, model::kTeachers), 0);
  EXPECT_EQ(model::TestElementMarkBit(2, w_.lui, model::kTeachers), 0);
  // Bits 1 and 2 must both be newly set: 0 before and 6 after gives 6, but with bit 2 already set
  // before, the result would be 2 and fail.
  EXPECT_EQ(model::Model().modifiedFlags & ~flags & 6, 6);
}

TEST_F(TeacherShareList, APrintedRowPutsEachColumnInItsOwnBoxAsTheListDoes) {
  const std::string pdf = ::testing::TempDir() + "vako_profesores_proporcion.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  // The answers are listed in the order the choosers come up: the printer, then the font size.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(8)});
  platform::driver::OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::OnDialog("ProfTotPre", [](DialogDriver& d) {
    // 998 prints while the list is still open; 1 closes it afterwards.
    d.Click(998);
    d.Click(1);
  });
  platform::SendMsg(Work(), platform::CommandMessage(reports::kFirstShareListCommand));
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_FALSE(pages.empty());
  const auto& texts = pages.front().texts;
  // The first text that is exactly "1" is the position of the first row. The row's other five
  // texts follow it in the order they were drawn, so first[1] to first[5] are the code, the name
  // and the figures.
  const auto first = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "1"; });
  // Guards the indexing below: when no "1" is found, first equals end, the difference is 0 and the
  // test stops here.
  ASSERT_GE(texts.end() - first, 6) << "position, code, name and three figures";
  const int nameWidth = first[2].rect.right - first[2].rect.left;
  EXPECT_EQ(first[0].rect.right, first[1].rect.left);
  EXPECT_EQ(first[2].rect.right, first[3].rect.left);
  for (int i : {3, 4, 5}) EXPECT_EQ(first[i].rect.top, first[0].rect.top);
  // The figures' boxes are 5, 6 and 5 parts wide where the name has 36. Multiplying across avoids
  // a division that rounds: a name 360 wide goes with 50, 60 and 50. The equality is exact, so a
  // box width that had to be rounded would fail.
  EXPECT_EQ((first[3].rect.right - first[3].rect.left) * 36, nameWidth * 5);
  EXPECT_EQ((first[4].rect.right - first[4].rect.left) * 36, nameWidth * 6);
  EXPECT_EQ((first[5].rect.right - first[5].rect.left) * 36, nameWidth * 5);
  platform::driver::RemoveTestPrinter();
}

TEST_F(TeacherShareList, ThePrintedTotalsEndWithTheSummaryLines) {
  const std::string pdf = ::testing::TempDir() + "vako_totales_preferencias.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(8)});
  std::string title;
  platform::driver::OnDialog("TituloImpresion", [&](DialogDriver& d) {
    title = d.Text(101);
    d.Click(1);
  });
  // Boxes shown earlier are dropped, so the check that none appeared speaks of this print alone.
  platform::driver::ClearShownMessageBoxes();
  platform::SendMsg(Work(), platform::CommandMessage(reports::kPrintPreferenceTotalsCommand));
  EXPECT_EQ(title, "Totales de preferencias");
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty()) << "everything fits one page across";
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_FALSE(pages.empty());
  std::vector<std::string> last;
  // Only the last page is collected, so summary lines printed on an earlier page would not pass.
  for (const auto& t : pages.back().texts) last.push_back(t.text);
  // rfind from position 0 matches only at the start of a text, so a line passes whatever figure
  // follows its head, but not when the head stands further in.
  auto has = [&](const std::string& head) {
    return std::any_of(last.begin(), last.end(), [&](const std::string& t) { return t.rfind(head, 0) == 0; });
  };
  EXPECT_TRUE(has("Media de ?: "));
  EXPECT_TRUE(has("Estimación proporción clases de grupos seleccionados: % - "));
  EXPECT_TRUE(has("Proporción clases tarde de grupos mixtos y de mañana: 50.00%"));
  EXPECT_TRUE(has("Profesores con menos blancos que su proporción: 1"));
  platform::driver::RemoveTestPrinter();
}

}  // namespace
}  // namespace apptest
