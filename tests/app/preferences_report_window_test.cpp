// "Informe preferencias" as the user meets it: Ctrl+I opens the work window
// on its page, the bar, the keys and the wheel change the page, the lines of
// conditions follow what the data uses, the shares and proportions are
// written as the report writes them, and the page prints on one sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "reports/reports.h"
#include "services/print_service.h"

namespace apptest {
namespace {

using reports::PreferencesReportBlock;

// Drives the preferences report window with keys, wheel and printing, and checks the page drawing
// apart from the window. Open places Ana's classes and chooses the command; Caption then tells
// which page is showing, while PageTexts draws any page of any block on a recording canvas, so
// figures can be made up without a timetable. Starting picks out the lines a test cares about. A
// test may close the window itself, so TearDown destroys it only if the shell state still holds
// one.
class PreferencesReportWindow : public StartedShellTest {
 protected:
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // Ana's classes of group A at the cells; the window opened by Ctrl+I.
  void Open(const Week& w, const std::vector<int>& cells) {
    std::vector<UnitSpec> units;
    for (const int c : cells) units.push_back(UnitSpec(c, {EntryWords{w.room, w.mat, w.ana, {w.groupA}}}));
    fixtures::SetUnits(units);
    // The menu state is refreshed after the units are placed and before the command is chosen, so
    // that the menu reflects the new timetable.
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kPreferencesReportCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
    platform::RepaintNow(Work());
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  // A key as the main loop gives it: through the window's accelerator table, else to the window.
  static void Key(platform::WindowHandle window, int key, unsigned modifiers = 0) {
    platform::Message down;
    down.id = platform::Msg::KeyDown;
    down.key = key;
    down.modifiers = modifiers;
    down.window = window;
    if (!platform::ApplyAccelerator(window, services::ShellState().workAccelerators, down)) platform::SendMsg(window, down);
    platform::DispatchPending();
  }
  static std::string Caption() {
    // The title is read after a repaint, so a page change that is still waiting to be painted
    // cannot leave the old caption to be compared.
    platform::RepaintNow(Work());
    return platform::WindowTitle(Work());
  }
  // The texts of the page drawn from the block, in the order drawn.
  static std::vector<std::string> PageTexts(const PreferencesReportBlock& block, int page) {
    platform::driver::RecordingCanvas recording(1200, 900);
    reports::ReportPageDevice device;
    device.canvas = &recording.canvas();
    device.lineHeight = 12;
    device.charWidth = 7;
    reports::DrawPreferencesReport(device, block, page);
    std::vector<std::string> texts;
    for (const auto& t : recording.Texts()) texts.push_back(t.text);
    return texts;
  }
  static std::vector<std::string> Starting(const std::vector<std::string>& texts, const std::vector<std::string>& heads) {
    std::vector<std::string> found;
    for (const std::string& t : texts) {
      for (const std::string& h : heads) {
        // The result keeps the order in which the page drew the lines, not the order of the heads.
        // A text matching two heads would be listed twice, so the heads passed must not be
        // prefixes of one another.
        if (t.rfind(h, 0) == 0) found.push_back(t);
      }
    }
    return found;
  }
};

// Beginnings of the condition lines, cut short of their counts. Searching for all of them makes a
// line that should be hidden show up as an extra entry in the comparison.
const std::vector<std::string> kLineHeads = {
    "Unidades separadas", "Excedida", "Horas incompatibles", "Desdobles", "Máx. casillas", "Prof. con dist", "Aulas o prof"};

TEST_F(PreferencesReportWindow, WithoutAfternoonItOpensOnTheMorningAndScrollsOnlyToTheDays) {
  const Week w = NewWeek();
  Open(w, {At(0, 0), At(1, 2)});
  EXPECT_EQ(Caption(), "Informe de Preferencias: Mañana");
  EXPECT_EQ(services::ShellState().helpContextId, reports::kPreferencesReportCommand);
  Key(Work(), platform::key::kUp);
  EXPECT_EQ(Caption(), "Informe de Preferencias: Días");
  // Already on the first page, Page Up must leave it at 0 instead of wrapping round; Page Down
  // below is held in the same way at the morning, the last page here.
  Key(Work(), platform::key::kPageUp);
  EXPECT_EQ(reports::PreferencesReportPage(), 0);
  Key(Work(), platform::key::kDown);
  Key(Work(), platform::key::kPageDown);
  EXPECT_EQ(Caption(), "Informe de Preferencias: Mañana") << "no afternoon page";
  Key(Work(), platform::key::kF4, platform::mod::kAlt);
  EXPECT_EQ(Work(), platform::kNoWindow);
  // The pointer to the shown figures is null once the window has closed, so it may be followed
  // only while the window is open.
  EXPECT_EQ(reports::ShownPreferencesReport(), nullptr) << "the figures go with the window";
}

TEST_F(PreferencesReportWindow, WithAfternoonItOpensOnTheDaysAndTheWheelTurnsOnePageANotch) {
  const Week w = NewWeek(4);
  Open(w, {At(0, 0), At(1, 4)});
  EXPECT_EQ(Caption(), "Informe de Preferencias: Días");
  platform::Message wheel;
  wheel.id = platform::Msg::MouseWheel;
  wheel.window = Work();
  // A notch of the wheel is 120: negative turns to the next page, positive to the one before. From
  // the days, two notches reach the afternoon and one back gives the morning.
  wheel.wheelDelta = -120;
  platform::SendMsg(Work(), wheel);
  EXPECT_EQ(Caption(), "Informe de Preferencias: Mañana");
  platform::SendMsg(Work(), wheel);
  EXPECT_EQ(Caption(), "Informe de Preferencias: Tarde");
  wheel.wheelDelta = 120;
  platform::SendMsg(Work(), wheel);
  EXPECT_EQ(Caption(), "Informe de Preferencias: Mañana");
  // Page 0 is the page of days. It is drawn from the block directly, so it does not matter that
  // the window now stands on the morning.
  const std::vector<std::string> texts = PageTexts(*reports::ShownPreferencesReport(), 0);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Mañanas \\ Tardes"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Horas grupos no tarde"), texts.end());
}

// The column labels of the square stand below its bottom line, as the
// texts of each row stand below their top line.
TEST_F(PreferencesReportWindow, TheSquaresColumnLabelsStandBelowItsBottomLine) {
  const Week w = NewWeek();
  Open(w, {At(0, 0), At(1, 2)});
  platform::driver::RecordingCanvas recording(1200, 900);
  reports::ReportPageDevice device;
  device.canvas = &recording.canvas();
  device.lineHeight = 12;
  device.charWidth = 7;
  reports::DrawPreferencesReport(device, *reports::ShownPreferencesReport(), 0);
  int bottomLine = 0;
  int right = 0;
  for (const auto& line : recording.Lines()) {
    // The lowest horizontal line is the bottom of the square, and the greatest x of any line is
    // its right edge; texts starting at or beyond that edge are left out.
    if (line.from.y == line.to.y) bottomLine = std::max(bottomLine, line.from.y);
    right = std::max({right, line.from.x, line.to.x});
  }
  // Without a horizontal line bottomLine would stay 0 and the band searched below would mean
  // nothing.
  ASSERT_GT(bottomLine, 0);
  int labels = 0;
  for (const auto& text : recording.Texts()) {
    if (text.rect.left >= right) continue;  // the columns of counts beside the square
    // The band reaches half a line above the bottom line, 6 units, as well as a full line of 12
    // below it, so a label drawn over the line is still found and fails the check instead of being
    // missed.
    if (text.rect.top < bottomLine - device.lineHeight / 2 || text.rect.top > bottomLine + device.lineHeight) continue;
    if (text.text.size() != 1 || text.text[0] < '0' || text.text[0] > '9') continue;
    ++labels;
    EXPECT_GT(text.rect.top, bottomLine) << "label " << text.text << " over the line";
  }
  // One label more than there are days: a five-day week needs six. The count also stops the loop
  // from passing with no labels found.
  EXPECT_EQ(labels, model::DayCount() + 1);
}

TEST_F(PreferencesReportWindow, ASchoolWithoutConditionsShowsOnlyTheLinesAlwaysShownAndTheSetsItUses) {
  const Week w = NewWeek();
  // The set and the day tables have to be ready before the window opens, because the report is
  // built then.
  model::SetNonSimultaneousEntry(0, 0, 1);  // a set of incompatible hours for groups
  model::BuildDayTables();
  Open(w, {At(0, 0), At(1, 2)});
  // A copy, so that the altered block below leaves the window's own figures as they are.
  const PreferencesReportBlock block = *reports::ShownPreferencesReport();
  EXPECT_EQ(Starting(PageTexts(block, 0), kLineHeads),
            (std::vector<std::string>{"Unidades separadas por recreos: 0", "Excedidas clases más huecos prof.: 0",
                                      "Horas incompatibles para grupos: 0"}));
  PreferencesReportBlock split = block;
  // The line on split rooms or teachers is absent while its slot is 0, as the comparison above
  // shows; a count of 1 is enough to bring it in.
  split[reports::kSlotSplitChains] = 1;
  EXPECT_EQ(Starting(PageTexts(split, 0), {"Aulas o prof"}), std::vector<std::string>{"Aulas o prof. seguidos partidos: 1"});
}

// a and b go into the two share slots, morning and afternoon. More than two lines means that
// proportions are expected too, and the test then adds their heading.
struct ShareCase {
  int a, b;
  std::vector<std::string> lines;  // the two share lines, then the proportions
};

TEST_F(PreferencesReportWindow, ShareLinesRoundHalfUpAndProportionsNeedBothHalves) {
  const std::vector<ShareCase> cases = {
      {0, 5, {"Mañana: 0", "Tarde: 5 - 100%"}},
      {5, 0, {"Mañana: 5 - 100%", "Tarde: 0"}},
      {1, 7, {"Mañana: 1 - 13%", "Tarde: 7 - 87%", "2 de 13 horas: 1.62 - 11.38", "1 de 2 horas: .25 - 1.75"}},
      {1, 3, {"Mañana: 1 - 25%", "Tarde: 3 - 75%", "2 de 13 horas: 3.25 - 9.75", "1 de 2 horas: .50 - 1.50"}},
  };
  for (const ShareCase& c : cases) {
    PreferencesReportBlock block{};
    block[reports::kSlotShares] = static_cast<std::int16_t>(c.a);
    block[reports::kSlotShares + 1] = static_cast<std::int16_t>(c.b);
    // Pairs of teachers and hours: two teachers with 13 classes and one with 2, then two places
    // that nobody fills.
    const std::vector<std::int16_t> tallies = {2, 13, 1, 2, 0, 3, 0, 4};
    std::copy(tallies.begin(), tallies.end(), block.begin() + reports::kSlotFrequentTallies);
    std::vector<std::string> expected = c.lines;
    // The heading stands between the shares and the proportions, and is expected only when both
    // halves have classes.
    if (expected.size() > 2) expected.insert(expected.begin() + 2, "Proporción profesores más frecuentes");
    const std::vector<std::string> found =
        Starting(PageTexts(block, 0), {"Mañana:", "Tarde:", "Proporción", "2 de", "1 de"});
    EXPECT_EQ(found, expected) << c.a << " " << c.b;
  }
}

// One sheet; a font too large for 92 characters says so and goes back to
// the printer set-up.
TEST_F(PreferencesReportWindow, PrintingGoesBackToTheSetUpWhenTheFontIsTooLarge) {
  const Week w = NewWeek();
  Open(w, {At(0, 0), At(1, 2)});
  const std::string pdf = ::testing::TempDir() + "vako_informe_preferencias.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  const auto printer = [] { return platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false); };
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ClearShownChoosers();
  // Two rounds of printer and font: 40 points is refused with the message, which brings the
  // printer set-up back, and 8 points fits. The title dialog has a single script, as it is
  // answered once.
  platform::driver::ScriptChooserAnswers({printer(), platform::driver::AnswerPrintFont(40), printer(), platform::driver::AnswerPrintFont(8)});
  std::string title;
  platform::driver::OnDialog("TituloImpresion", [&](platform::driver::DialogDriver& d) {
    title = d.Text(101);
    d.Click(1);
  });
  Key(Work(), platform::key::kF7, platform::mod::kShift);
  EXPECT_EQ(title, "Informe de Preferencias: Mañana");
  std::vector<std::string> boxes;
  for (const auto& b : platform::driver::ShownMessageBoxes()) boxes.push_back(b.text);
  EXPECT_EQ(boxes, std::vector<std::string>{"La fuente elegida es demasiado grande"});
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 4u) << "the set-up is shown again";
  const auto& pages = platform::driver::PrintedPages();
  // The page count is asserted before pages[0] is read, since an empty list would have no first
  // page.
  ASSERT_EQ(pages.size(), 1u);
  const auto& texts = pages[0].texts;
  // The sheet carries the days' text although the window was on the morning page, so printing is
  // not limited to the page shown.
  EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Días asig:"; }), texts.end());
  platform::driver::RemoveTestPrinter();
}

}  // namespace
}  // namespace apptest
