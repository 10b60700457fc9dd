// The run panel: its number formats, the unit line, and what the panel of
// Poner rápido draws where.
#include <gtest/gtest.h>

#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/runs/recording_panel.h"

namespace {

TEST(RunPanelFormats, HundredthsAndShortNumbers) {
  const struct {
    int value;
    const char* text;
  } hundredths[] = {{5, "0.05"}, {57, "0.57"}, {0, "0.00"}, {100, "1.00"}, {1234, "12.34"}};
  for (const auto& c : hundredths) EXPECT_EQ(runs::FormatHundredths(c.value), c.text) << c.value;
  EXPECT_EQ(runs::ShortNumberText(12345), "2345  ");
  EXPECT_EQ(runs::ShortNumberText(7), "7     ");
}

class RunPanel : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
};

TEST_F(RunPanel, AUnitLineTooLongForTheWindowEndsWithTheMark) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  runs_test::RecordingPanel narrow(20);
  runs::DrawUnitLine(1);
  ASSERT_EQ(narrow.texts.size(), 1u);
  const runs_test::DrawnText& line = narrow.texts[0];
  EXPECT_EQ(line.line, 28);
  EXPECT_TRUE(line.small);
  EXPECT_EQ(line.text.rfind("1     ", 0), 0u);
  EXPECT_EQ(line.text.substr(line.text.size() - 2), "\xC2\xBB");
  EXPECT_EQ(generator::Run().lastUnitShown, 1);

  runs_test::RecordingPanel wide(200);
  runs::DrawUnitLine(1);
  ASSERT_EQ(wide.texts.size(), 1u);
  EXPECT_EQ(wide.texts[0].text.find("\xC2\xBB"), std::string::npos);
  runs::DrawUnitLine(0);  // no unit: nothing drawn
  EXPECT_EQ(wide.texts.size(), 1u);
}

TEST_F(RunPanel, PonerRapidoShowsDepthTimeAndUnplacedUnits) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  generator::Run().runMode = runs::kRunPlaceFast;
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
  EXPECT_EQ(panel.Find("Unidades difíciles: "), nullptr);
  generator::Run().difficultLineShown = true;
  runs::PaintRunPanel();
  ASSERT_NE(panel.Find("Unidades difíciles: "), nullptr);
  EXPECT_EQ(panel.Find("Unidades difíciles: ")->column, 40);
}

}  // namespace

TEST_F(RunPanel, PonerCambiarDrawsTheChangePassItemsOnlyForTheWholeTimetable) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  generator::RunState& run = generator::Run();
  run.runMode = runs::kRunPlaceChange;
  run.phases[runs::kPlaceChangeSwitch] = 1;
  run.attemptsLimit = 255;
  const char* const passItems[] = {"6 Reponer-Volver: ", "F2 Mover reponer: ", "Bajar: ", "7 Ent-Grab.Indef.: ",
                                   "0 Unid.cas.: ", "4 Unid.dia-hor: "};
  {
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
  run.selectedClassCells = 4;
  runs_test::RecordingPanel panel;
  runs::PaintRunPanel();
  for (const char* item : passItems) EXPECT_EQ(panel.Find(item), nullptr) << item;
  EXPECT_NE(panel.Find("F8 Reiniciar: "), nullptr);
}
