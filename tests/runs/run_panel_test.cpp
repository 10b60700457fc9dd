// The run panel: its number formats, the unit line, and what the panel of
// Poner rápido draws where.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/gap_statistics.h"
#include "runs/place_change_panel.h"
#include "runs/panel_state_lines.h"
#include "runs/panel_surface.h"
#include "runs/place_change_state.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "platform/canvas.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/test_windows.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/runs/recording_panel.h"

namespace {

// FormatHundredths takes a whole number of hundredths and keeps two decimals and a leading zero: 5
// becomes "0.05" and 1234 becomes "12.34".
TEST(RunPanelFormats, HundredthsAndShortNumbers) {
  const struct {
    int value;
    const char* text;
  } hundredths[] = {{5, "0.05"}, {57, "0.57"}, {0, "0.00"}, {100, "1.00"}, {1234, "12.34"}};
  for (const auto& c : hundredths) EXPECT_EQ(runs::FormatHundredths(c.value), c.text) << c.value;
  // A short number fills six characters: at most the last four digits, then blanks. 12345 loses
  // its first digit, and 7 gets five blanks, which overwrite a longer number drawn there before.
  EXPECT_EQ(runs::ShortNumberText(12345), "2345  ");
  EXPECT_EQ(runs::ShortNumberText(7), "7     ");
}

class RunPanel : public fixtures::KeptModelTest {
 protected:
  // Some tests write directly into the gap scoreboard of the working model, so it is emptied
  // together with the run state before the base class takes over.
  void TearDown() override {
    generator::Run() = generator::RunState{};
    model::Working().placement.gapScoreboard = model::GapScoreboard{};
    KeptModelTest::TearDown();
  }
};

TEST_F(RunPanel, AUnitLineTooLongForTheWindowEndsWithTheMark) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  // The argument is the width in columns. The text of unit 1 does not fit in 20 columns but does
  // fit in the 200 used further down.
  runs_test::RecordingPanel narrow(20);
  runs::DrawUnitLine(1);
  ASSERT_EQ(narrow.texts.size(), 1u);
  const runs_test::DrawnText& line = narrow.texts[0];
  EXPECT_EQ(line.line, 28);
  EXPECT_TRUE(line.small);
  EXPECT_EQ(line.text.rfind("1     ", 0), 0u);
  // The mark is one character but two bytes in UTF-8, so the last two bytes of the text are
  // compared.
  EXPECT_EQ(line.text.substr(line.text.size() - 2), "\xC2\xBB");
  // Drawing the line also records its unit in the run state.
  EXPECT_EQ(generator::Run().lastUnitShown, 1);

  // The newer panel receives the drawing although the narrow one still exists, so its list starts
  // with this line.
  runs_test::RecordingPanel wide(200);
  runs::DrawUnitLine(1);
  ASSERT_EQ(wide.texts.size(), 1u);
  EXPECT_EQ(wide.texts[0].text.find("\xC2\xBB"), std::string::npos);
  runs::DrawUnitLine(0);  // no unit: nothing drawn
  EXPECT_EQ(wide.texts.size(), 1u);
}

// The unit line drawn again over a longer text with accented capitals (the
// accents reach above the line's text cell) leaves nothing of it: the panel
// looks as if only the second text had been drawn.
TEST_F(RunPanel, ARedrawnUnitLineLeavesNoPixelOfTheTextBefore) {
  // CreateScreenFonts puts its fonts into the shell state. They are copied from there and the
  // earlier ones put back at once, because the drawing below takes font and cell size from the
  // copy.
  const services::ScreenFontSet savedFonts = services::ShellState().fonts;
  services::CreateScreenFonts();
  const services::ScreenFontSet fonts = services::ShellState().fonts;
  services::ShellState().fonts = savedFonts;
  const auto draw = [&fonts](const std::vector<std::string>& texts) {
    auto canvas = std::make_unique<platform::driver::RecordingCanvas>(600, 40 * fonts.fixedLineHeight);
    canvas->canvas().SelectFont(fonts.fixedFont);
    runs::CanvasPanelSurface surface(canvas->canvas(), fonts.fixedCharWidth, fonts.fixedLineHeight, 600);
    for (const std::string& text : texts) {
      // The box covers the whole width and two lines, 28 and 29. It is cleared before each text,
      // so the second pass has to remove the accents of the first as well.
      surface.ClearBox(0, 28, 600 / fonts.fixedCharWidth, 2);
      surface.Text(0, 28, text, runs::kStyleNormal, true);
    }
    return canvas;
  };
  // The longer text with its accented capitals comes first. The other canvas never sees it, so any
  // pixel that differs is a remainder of it.
  const auto both = draw({"1     ED.ÉTICA ÁNGEL ÑOÑO", "2     MAT"});
  const auto second = draw({"2     MAT"});
  int differing = 0;
  for (int y = 0; y < 40 * fonts.fixedLineHeight; ++y) {
    for (int x = 0; x < 600; ++x) differing += both->Image().PixelAt(x, y) != second->Image().PixelAt(x, y) ? 1 : 0;
  }
  EXPECT_EQ(differing, 0) << "pixels of the first text stay";
}

// A counter drawn again and again in the bold font, as "Intentos: " is while
// a run goes, looks as if drawn once: the ink its digits put past their
// cells does not darken into a dot after the number.
TEST_F(RunPanel, ACounterDrawnManyTimesLeavesNoDotAfterItsDigits) {
  // The created fonts stay in the shell state for the whole test and are put back only at its end,
  // after the last drawing.
  const services::ScreenFontSet savedFonts = services::ShellState().fonts;
  services::CreateScreenFonts();
  const services::ScreenFontSet fonts = services::ShellState().fonts;
  const int width = 40 * fonts.fixedCharWidth;
  const int height = 4 * fonts.fixedLineHeight;
  // Draws the values from the first to the last in order and repeats this forty times, so that
  // faint ink outside the cleared cells has time to add up.
  const auto draw = [&](unsigned from, unsigned to) {
    auto canvas = std::make_unique<platform::driver::RecordingCanvas>(width, height);
    canvas->canvas().SelectFont(fonts.boldFont);
    runs::CanvasPanelSurface surface(canvas->canvas(), fonts.fixedCharWidth, fonts.fixedLineHeight, width);
    // DrawPanelNumber has no surface argument and draws on the one installed here.
    runs::UsePanelSurface(&surface);
    for (int pass = 0; pass < 40; ++pass) {
      for (unsigned value = from; value <= to; ++value) runs::DrawPanelNumber(value, 1, 10);
    }
    // The surface is local to this function, so it is uninstalled before it goes out of scope;
    // otherwise the panel would keep a pointer to a destroyed object.
    runs::UsePanelSurface(nullptr);
    return canvas;
  };
  for (const unsigned last : {218u, 397u, 7777u}) {
    SCOPED_TRACE(last);
    // For 218 this canvas runs through 209 to 218, ten values with the same number of digits, and
    // ends each pass on 218.
    const auto counted = draw(last - 9, last);
    // From and to are equal, so this canvas gets only the last value, also forty times. A
    // difference can therefore come only from the nine values before it.
    const auto once = draw(last, last);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) differing += counted->Image().PixelAt(x, y) != once->Image().PixelAt(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "pixels of the earlier counts stay";
  }
  services::ShellState().fonts = savedFonts;
}

TEST_F(RunPanel, PonerRapidoShowsDepthTimeAndUnplacedUnits) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  generator::Run().runMode = runs::kRunPlaceFast;
  // The number must appear as " 17 " at column 20, right after its label, which is 20 characters
  // long and starts at column 0.
  generator::Run().unplacedCount = 17;
  runs_test::RecordingPanel panel;
  runs::PaintRunPanel();
  const struct {
    const char* text;
    int column, line;
  } expected[] = {{"Profundidad: ", 85, 3}, {"F4 Ver Cond. Inic.", 20, 3}, {"Tiempo: ", 0, 21},
                  {"Unidades sin poner: ", 0, 23}, {" 17 ", 20, 23}, {"[", 26, 23}};
  for (const auto& e : expected) {
    const runs_test::DrawnText* t = panel.Find(e.text);
    ASSERT_NE(t, nullptr) << e.text;
    EXPECT_EQ(t->column, e.column) << e.text;
    EXPECT_EQ(t->line, e.line) << e.text;
  }
  // The line of difficult units depends on a flag of the run state, which is still off at the
  // first painting. After the flag is set, the same panel must contain it, and since it was absent
  // before, it comes from the second painting.
  EXPECT_EQ(panel.Find("Unidades difíciles: "), nullptr);
  generator::Run().difficultLineShown = true;
  runs::PaintRunPanel();
  ASSERT_NE(panel.Find("Unidades difíciles: "), nullptr);
  EXPECT_EQ(panel.Find("Unidades difíciles: ")->column, 40);
}


TEST_F(RunPanel, PonerCambiarDrawsTheChangePassItemsOnlyForTheWholeTimetable) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  generator::RunState& run = generator::Run();
  run.runMode = runs::kRunPlaceChange;
  run.phases[runs::kPlaceChangeSwitch] = 1;
  // At 255 the attempts are unlimited, which turns the "5 Mover: " item grey; it is still drawn in
  // its place.
  run.attemptsLimit = 255;
  const char* const passItems[] = {"6 Reponer-Volver: ", "F2 Mover reponer: ", "Bajar: ", "7 Ent-Grab.Indef.: ",
                                   "0 Unid.cas.: ", "4 Unid.dia-hor: "};
  {
    // The block ends this panel before the next one is built, so the items found here cannot
    // appear in the second check.
    runs_test::RecordingPanel panel;
    runs::PaintRunPanel();
    for (const char* item : passItems) EXPECT_NE(panel.Find(item), nullptr) << item;
    const runs_test::DrawnText* move = panel.Find("5 Mover: ");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->column, 0);
    EXPECT_EQ(move->line, 7);
    EXPECT_EQ(move->style, runs::kStyleGrey) << "nothing to move while the attempts are unlimited";
    EXPECT_EQ(panel.Find("F7 Quit.Pref.sólo dif: ")->style, runs::kStyleNormal);
    EXPECT_EQ(panel.Find("F2 Mover reponer: ")->line, 11);
  }
  // With class cells selected the run no longer covers the whole timetable, and the items of the
  // change pass must disappear. "F8 Reiniciar: " stays, which shows that the panel itself was
  // painted.
  run.selectedClassCells = 4;
  runs_test::RecordingPanel panel;
  runs::PaintRunPanel();
  for (const char* item : passItems) EXPECT_EQ(panel.Find(item), nullptr) << item;
  EXPECT_NE(panel.Find("F8 Reiniciar: "), nullptr);
}

// The gap statistics of a record: labels 12 columns apart, the values 5
// columns after their labels; minutes only for the current record and minima
// I and II; a record not scored yet shows dashes.
TEST_F(RunPanel, GapStatisticsShowTheRecordOfTheirSlot) {
  model::GapScoreboard& s = model::Working().placement.gapScoreboard;
  s = model::GapScoreboard{};
  s.total = 45;
  // PackGapScore joins two numbers in one value. The panel takes them apart again: 6 goes under
  // the second label and 2 under "NºPr:".
  s.packed = generator::PackGapScore(6, 2);
  s.minimumThreeTotal = 47;
  s.minimumThreeExcess = generator::PackGapScore(3, 1);
  // Minutes are switched on for all three drawings, yet the slot of minimum III keeps the labels
  // "Huec:" and "MáxH:".
  generator::Run().gapsInMinutes = true;
  runs_test::RecordingPanel panel;
  runs::DrawGapStatistics(panel, 10, 4, runs::kGapSlotCurrent);
  runs::DrawGapStatistics(panel, 50, 4, runs::kGapSlotMinimumThree);
  // This slot was not filled after the scoreboard was emptied, so it gives the dashes.
  // DrawGapValues draws no labels, and its columns are 0, 12 and 24.
  runs::DrawGapValues(panel, 0, 5, runs::kGapSlotMinimumOne);
  using Drawn = std::tuple<std::string, int, int>;
  std::vector<Drawn> drawn;
  for (const runs_test::DrawnText& t : panel.texts) drawn.emplace_back(t.text, t.column, t.line);
  // The order counts too: for each record the three labels come first, then the three values. From
  // column 10 the labels stand at 10, 22 and 34, and the values at 15, 27 and 39.
  const std::vector<Drawn> expected = {
      {"Min.:", 10, 4}, {"MáxM:", 22, 4}, {"NºPr:", 34, 4}, {"45", 15, 4}, {"6", 27, 4}, {"2", 39, 4},
      {"Huec:", 50, 4}, {"MáxH:", 62, 4}, {"NºPr:", 74, 4}, {"47", 55, 4}, {"3", 67, 4}, {"1", 79, 4},
      {"--", 0, 5},     {"--", 12, 5},    {"--", 24, 5}};
  EXPECT_EQ(drawn, expected);
}

// A timed moving shows the score of its last scoring beside the seconds done:
// labels and values at its start, values only afterwards.
TEST_F(RunPanel, MovingProgressShowsTheLastScoring) {
  model::GapScoreboard& s = model::Working().placement.gapScoreboard;
  s = model::GapScoreboard{};
  s.byTypeTotal = 12;
  s.byTypeExcess = generator::PackGapScore(2, 5);
  runs::PlaceChange().routineLine = 13;
  {
    runs_test::RecordingPanel panel;
    // Zero seconds done is the start of the moving, the call that also draws the labels.
    runs::DrawMoveProgress(0, 30);
    ASSERT_NE(panel.Find("Huec:"), nullptr);
    EXPECT_EQ(panel.Find("Huec:")->column, 47);
    EXPECT_EQ(panel.Find("12")->column, 52);
  }
  // A new panel hides the one of the block above, so the missing "Huec:" shows that later calls
  // draw values only.
  runs_test::RecordingPanel panel;
  runs::DrawMoveProgress(7, 30);
  EXPECT_EQ(panel.Find("Huec:"), nullptr);
  EXPECT_EQ(panel.Find("7")->column, 38);
  EXPECT_EQ(panel.Find("12")->column, 52);
  // The third label would stand at 47 + 24 = 71, and its value five columns further on, at 76. The
  // 5 is the second number packed into the excess above.
  EXPECT_EQ(panel.Find("5")->column, 76);
  runs_test::RecordingPanel late;
  runs::DrawMoveProgress(31, 30);  // past the end: only the box is cleared
  EXPECT_TRUE(late.texts.empty());
}

// Line 30's two drawings, which no command of the program uses: a
// teacher's abbreviation, and a number over a cleared box.
TEST_F(RunPanel, TeacherAbbreviationAndNumberAtTheLeftOfLine30) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  const int teacher = fixtures::AddElement(model::kTeachers, "PEDRO", "Pedro");
  runs_test::RecordingPanel panel;
  runs::DrawTeacherAbbreviation(teacher);
  runs::DrawTeacherAbbreviation(0);  // no teacher: nothing
  // The element count is itself no valid teacher number here. Together with 0 it tests both ends
  // of the range, and neither call may add a text.
  runs::DrawTeacherAbbreviation(model::ElementCountOfKind(model::kTeachers));
  runs::DrawRow30Number(42);
  ASSERT_EQ(panel.texts.size(), 2u);
  EXPECT_EQ(panel.texts[0].text, "PEDRO");
  EXPECT_EQ(panel.texts[1].text, "42");
  for (const runs_test::DrawnText& t : panel.texts) {
    EXPECT_EQ(t.column, 0) << t.text;
    EXPECT_EQ(t.line, 30) << t.text;
  }
  // Two texts but one box: the abbreviation is drawn without clearing anything.
  EXPECT_EQ(panel.clearedBoxes, 1);
}

// On the main window a shorter number leaves nothing of a longer one in
// columns 0 to 10.
TEST_F(RunPanel, Row30NumberClearsElevenColumnsOfTheMainWindow) {
  constexpr int kCharWidth = 8;
  constexpr int kLineHeight = 16;
  const platform::WindowHandle window = platform::driver::CreateTestWindow("RunPanelRow30", {0, 0, 400, 600});
  platform::DispatchPending();
  services::ShellStateData& shell = services::ShellState();
  // With no panel surface installed, the panel draws on the shell's main window in the shell's
  // cell size. Both are replaced for the test and must be put back, since the window is destroyed
  // at its end.
  const platform::WindowHandle savedMain = shell.mainWindow;
  const services::ScreenFontSet savedFonts = shell.fonts;
  shell.mainWindow = window;
  shell.fonts.fixedCharWidth = kCharWidth;
  shell.fonts.fixedLineHeight = kLineHeight;
  // The rightmost column of ink on line 30, -1 when none.
  auto inkEnd = [&] {
    // The search starts at column 20, well to the right of the ten digits of the longest number,
    // and moves left, so the first ink met is the rightmost.
    for (int x = 20 * kCharWidth; x >= 0; --x) {
      for (int y = 30 * kLineHeight; y < 31 * kLineHeight; ++y) {
        if (platform::driver::WindowPixel(window, {x, y}) != platform::kWindowColour) return x;
      }
    }
    return -1;
  };
  // The largest 32-bit signed integer has ten digits and gives the longest text this number can
  // have without a sign.
  runs::DrawRow30Number(2147483647);
  const int longEnd = inkEnd();
  runs::DrawRow30Number(7);
  const int shortEnd = inkEnd();
  // The shell gets its own window and fonts back before the expectations, which need only the two
  // measured positions.
  shell.mainWindow = savedMain;
  shell.fonts = savedFonts;
  platform::DestroyAppWindow(window);
  EXPECT_GT(longEnd, 4 * kCharWidth);
  EXPECT_GE(shortEnd, 0);
  // The 7 must end within two cells, that is before pixel 16. Had the long number stayed, its ink
  // would still end beyond pixel 32.
  EXPECT_LT(shortEnd, 2 * kCharWidth);
}

// Drawn again with a shorter text, a line of the main window looks as if
// only the shorter text had ever been drawn there.
TEST_F(RunPanel, ALineDrawnAgainKeepsNothingOfTheLongerText) {
  constexpr int kCharWidth = 8;
  constexpr int kLineHeight = 16;
  fixtures::BuildSchool(fixtures::SmallSchool());
  const platform::WindowHandle window = platform::driver::CreateTestWindow("RunPanelLines", {0, 0, 1000, 600});
  platform::DispatchPending();
  services::ShellStateData& shell = services::ShellState();
  const platform::WindowHandle savedMain = shell.mainWindow;
  const services::ScreenFontSet savedFonts = shell.fonts;
  shell.mainWindow = window;
  shell.fonts.fixedCharWidth = kCharWidth;
  shell.fonts.fixedLineHeight = kLineHeight;
  // The pixels of the line (the window's image taken once).
  const std::string imagePath = ::testing::TempDir() + "run_panel_lines.png";
  auto lineImage = [&](int line) {
    // The lambda returns a value, and the ASSERT macros of GoogleTest work only in functions
    // returning void, so this has to be an EXPECT.
    EXPECT_TRUE(platform::driver::SaveWindowImage(window, imagePath));
    const platform::Bitmap image = platform::LoadBitmapFile(imagePath);
    std::vector<platform::ColourRef> pixels;
    for (int y = line * kLineHeight; y < (line + 1) * kLineHeight; ++y) {
      // 120 columns of 8 pixels are 960, which fits in the window's width of 1000.
      for (int x = 0; x < 120 * kCharWidth; ++x) pixels.push_back(image.PixelAt(x, y));
    }
    return pixels;
  };
  // Each case has two drawings for the same line, a long one and a short one. Those that read
  // their numbers from the run state or the working model set them first, so every call draws its
  // own values.
  const struct {
    const char* name;
    int line;
    std::function<void()> longer, shorter;
  } cases[] = {
      {"pass line", 21, [] { runs::DrawPassLine(7, 1234, 5678, 999); }, [] { runs::DrawPassLine(2, 1, 2, 0); }},
      {"unplaced units", 23,
       [] {
         generator::Run().unplacedCount = 12345;
         runs::DrawUnplacedCountLine(0, false);
       },
       [] {
         generator::Run().unplacedCount = 7;
         runs::DrawUnplacedCountLine(0, true);
       }},
      {"unit counts", 23,
       [] {
         model::Working().load.counters = {1234, 0, 5678, 0, 0, 999};
         runs::DrawUnitCounts();
       },
       [] {
         model::Working().load.counters = {1, 0, 2, 0, 0, 0};
         runs::DrawUnitCounts();
       }},
      {"selection line", 15, [] { runs::DrawSelectionLine(0, 15, runs::kSelectionWithTus); },
       [] { runs::DrawSelectionLine(0, 15, runs::kSelectionShort); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference picture is the shorter text on an empty line.
    runs::ClearPanelArea(c.line, 0, 120);
    c.shorter();
    const auto alone = lineImage(c.line);
    // The area is cleared once more before the longer text, but not between the two drawings. The
    // shorter one has to remove the longer one by itself.
    runs::ClearPanelArea(c.line, 0, 120);
    c.longer();
    c.shorter();
    EXPECT_TRUE(lineImage(c.line) == alone);
  }
  shell.mainWindow = savedMain;
  shell.fonts = savedFonts;
  platform::DestroyAppWindow(window);
}

}  // namespace

namespace {

// The fixed items of the Poner/Cambiar panel at the widest values their
// fields hold, drawn in the program's screen fonts on a recording canvas:
// no item's text meets another's on the lines of the items.
TEST_F(RunPanel, PonerCambiarItemsDoNotMeetAtTheirWidestValues) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  const services::ScreenFontSet savedFonts = services::ShellState().fonts;
  // The parameter block is global and is about to be overwritten, so its bytes are copied first
  // and written back after the painting.
  std::array<std::uint8_t, files::kRunParameterBlockSize> savedBlock{};
  std::copy_n(files::RunParameterBlock().begin(), savedBlock.size(), savedBlock.begin());
  services::CreateScreenFonts();
  const auto set = files::RunParameterSet();
  // Five digits are the widest value these integer fields are tested with.
  for (const files::RunInt field : {files::RunInt::MoveTimetableSeconds, files::RunInt::ImplicatedUnitsTries,
                                    files::RunInt::RelatedGroupsTries, files::RunInt::RelatedUnitsTries,
                                    files::RunInt::DayHourUnitsTries, files::RunInt::RefillRounds,
                                    files::RunInt::RefillMoveSeconds, files::RunInt::PossibleCellUnitsTries,
                                    files::RunInt::GapLoweringMoveSeconds, files::RunInt::RetryCount,
                                    files::RunInt::LowerGapsSeconds, files::RunInt::MoveSeconds,
                                    files::RunInt::RestartUnits}) {
    files::SetRunInt(set, field, 99999);
  }
  // These fields are shorts, where 99999 would not fit, so they get four digits.
  for (const files::RunShort field : {files::RunShort::RestartIncrease, files::RunShort::RestartAfter,
                                      files::RunShort::WriteThreshold}) {
    files::SetRunShort(set, field, 9999);
  }
  // 255 is the largest value of a byte.
  for (const files::RunByte field : {files::RunByte::DifficultLimit, files::RunByte::GapRaiseSteps,
                                     files::RunByte::MinElements, files::RunByte::LowerGapsEvery,
                                     files::RunByte::GapLimitMode, files::RunByte::NotConsidered,
                                     files::RunByte::ThenRemoveGaps, files::RunByte::WriteMinimumFiles,
                                     files::RunByte::RemoveOnlyForDifficult}) {
    files::SetRunByte(set, field, 255);
  }
  model::SetCondition(model::kWordTeacherGapLimitsRespect, 1);  // "Impr.débil", the widest mode
  model::SetCondition(model::kWordWeakEssentialExtraGaps, 99);
  model::SetCondition(model::kWordWeakEssentialTeachers, 99);
  generator::RunState& run = generator::Run();
  run.runMode = runs::kRunPlaceChange;
  run.phases[runs::kPlaceChangeSwitch] = 2;
  run.attemptsLimit = 10;
  run.weakEssentialBudget = 99;

  // The sizes are read after CreateScreenFonts, so the canvas and the line limits below use the
  // cells of the program's own fonts.
  const services::ScreenFontSet fonts = services::ShellState().fonts;
  platform::driver::RecordingCanvas canvas(1600, 800);
  canvas.canvas().SelectFont(fonts.boldFont);
  runs::CanvasPanelSurface surface(canvas.canvas(), fonts.fixedCharWidth, fonts.fixedLineHeight, 1600);
  // PaintRunPanel takes no surface either. The local one is installed just for this call and
  // removed before the test goes on.
  runs::UsePanelSurface(&surface);
  runs::PaintRunPanel();
  runs::UsePanelSurface(nullptr);
  // Block and fonts are put back before the assertion on the number of items, which ends the test
  // early when it fails.
  std::copy(savedBlock.begin(), savedBlock.end(), files::RunParameterBlock().begin());
  services::ShellState().fonts = savedFonts;

  // The lines of the items: 3 to 11.
  std::vector<platform::driver::DrawnText> items;
  for (const platform::driver::DrawnText& t : canvas.Texts()) {
    if (t.rect.top >= 3 * fonts.fixedLineHeight && t.rect.top < 12 * fonts.fixedLineHeight) items.push_back(t);
  }
  // A panel that painted little or nothing would have no overlaps and would pass, so a minimum
  // number of texts is required.
  ASSERT_GE(items.size(), 20u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Starting at i + 1 compares each pair once and no text with itself.
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const platform::Rect& a = items[i].rect;
      const platform::Rect& b = items[j].rect;
      // Two rectangles meet only if they overlap both across and down. Touching edges are allowed:
      // a text ending at 80 and one starting at 80 do not meet, because 80 < 80 is false.
      const bool meet = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      EXPECT_FALSE(meet) << "\"" << items[i].text << "\" meets \"" << items[j].text << "\"";
    }
  }
}

}  // namespace
