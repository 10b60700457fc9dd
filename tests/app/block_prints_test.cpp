// The prints of the blocks: the options dialog in its blocks wording, the
// selection print stepped through the values of its criterion, the cells of
// a long block, the font that does not fit, the blocks window's print
// commands and the main menu's list of every block.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/message.h"
#include "print/block_print_options.h"
#include "print/print.h"
#include "print_fixture.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"

namespace {

using fixtures::EntryWords;
using platform::driver::DialogDriver;
using platform::driver::DrawingRecord;
using platform::driver::OnDialog;

constexpr int kSubjectCriterion = 0;
constexpr int kNoNumberBox = 107;
constexpr int kNoCommonDaysBox = 115;
constexpr int kBlockPageBox = 131;
constexpr int kBlockConditionsEdit = 201;
constexpr int kMainBlocksList = 1026;
constexpr int kPrintSelection = 1255;
constexpr int kHideRoomsByte = 82;

class BlockPrintsTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    apptest::PrintedReportTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    for (const char* s : {"MAT", "LEN", "MUS"}) subjects_.push_back(fixtures::AddSubject(s, {1, 1}));
    g1a_ = fixtures::AddGroup("1A");
    g1b_ = fixtures::AddGroup("1B");
    fixtures::AddElement(model::kRooms, "-", "Sin aula");
    a1_ = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
    ana_ = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    fixtures::SetBlocks({{2, {{a1_, subjects_[0], ana_, {g1a_}}}},
                         {2, {{a1_, subjects_[1], ana_, {g1b_}}}},
                         {2, {{a1_, subjects_[2], ana_, {g1a_, g1b_}}}}});
    services::pref::SetByte(services::pref::kDataListingOptions, 0);
  }
  // The active selection: one criterion of the code and value.
  static void SelectBy(int code, int value) {
    std::uint8_t* state = model::ActiveSelectionState().data();
    std::copy_n(model::EmptySelectionState().begin(), model::kSelectionStateBytes, state);
    state[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(code);
    state[model::kCriterionJoinersOffset] = 'y';
    model::SetCriterionValue(state, 0, value);
    ASSERT_NE(model::BuildBlockOffsets(), nullptr);
    ASSERT_NE(model::RebuildBlockSelection(), nullptr);
  }
  // The options answered (one condition; boxes ticked as asked), the title
  // and the printer; the pages the call printed.
  template <typename Call>
  static std::vector<DrawingRecord> PrintAnswered(bool pageByCondition, Call call, std::vector<int> ticked = {}) {
    OnDialog("PideImpBloUni", [pageByCondition, ticked](DialogDriver& d) {
      if (d.Enabled(kBlockConditionsEdit)) d.SetText(kBlockConditionsEdit, "1");
      if (pageByCondition != d.Checked(kBlockPageBox)) d.Click(kBlockPageBox);
      for (int box : ticked) d.Click(box);
      d.Click(1);
    });
    AcceptTitleAndPrinter(8);
    return PagesOf(call);
  }
  std::vector<DrawingRecord> PrintSelection(bool pageByCondition, std::vector<int> ticked = {}) {
    return PrintAnswered(
        pageByCondition,
        [this] {
          const int conditions = print::AskBlockUnitPrintOptions(print::kPrintBlocksList, true);
          ASSERT_EQ(conditions, 1);
          print::PrintBlockSelection(main_, conditions, print::BlockUnitListOptionsFor(false, false));
        },
        std::move(ticked));
  }
  static std::vector<platform::driver::DrawnText> Titles(const std::vector<DrawingRecord>& pages) {
    std::vector<platform::driver::DrawnText> titles;
    for (const auto& t : AllTexts(pages)) {
      if (t.text.rfind("Bloques - ", 0) == 0) titles.push_back(t);
    }
    return titles;
  }
  // The abbreviation of the subject each listing's title names.
  std::vector<std::string> TitledSubjects(const std::vector<DrawingRecord>& pages) const {
    std::vector<std::string> named;
    for (const auto& t : Titles(pages)) {
      for (const char* s : {"MAT", "LEN", "MUS"}) {
        if (t.text.find(s) != std::string::npos) named.push_back(s);
      }
    }
    return named;
  }

  std::vector<int> subjects_;
  int g1a_ = 0, g1b_ = 0, a1_ = 0, ana_ = 0;
};

// The blocks wording of boxes 107 and 115; the units keep the template's.
// Without criteria the conditions cannot be asked and the answer is 1.
TEST_F(BlockPrintsTest, TheOptionsDialogSpeaksOfItsListKind) {
  struct Case {
    int listKind;
    std::string caption, number, cell;
  };
  const Case cases[] = {{print::kPrintBlocksList, "Impresión de Bloques", "No imprimir número de bloque", "No imprimir días comunes"},
                        {print::kPrintUnitsList, "Impresión de Unidades", "No imprimir número de unidad", "No imprimir día-hora"}};
  std::copy_n(model::EmptySelectionState().begin(), model::kSelectionStateBytes, model::ActiveSelectionState().begin());
  for (const Case& c : cases) {
    OnDialog("PideImpBloUni", [&c](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), c.caption);
      EXPECT_EQ(d.Text(kNoNumberBox), c.number);
      EXPECT_EQ(d.Text(kNoCommonDaysBox), c.cell);
      EXPECT_FALSE(d.Enabled(kBlockConditionsEdit));
      EXPECT_FALSE(d.Enabled(200));
      d.Click(1);
    });
    EXPECT_EQ(print::AskBlockUnitPrintOptions(c.listKind, true), 1) << c.caption;
  }
}

// One listing per subject from the selected one round to the one before
// it; unticking "Cambiar página al cambiar condición" keeps them on one
// page. The criterion's value is put back.
TEST_F(BlockPrintsTest, TheSelectionPrintStepsTheSubjectRound) {
  SelectBy(kSubjectCriterion, subjects_[0]);
  auto pages = PrintSelection(true);
  EXPECT_EQ(TitledSubjects(pages), (std::vector<std::string>{"MAT", "LEN", "MUS"}));
  EXPECT_EQ(pages.size(), 3u);
  pages = PrintSelection(false);
  EXPECT_EQ(TitledSubjects(pages), (std::vector<std::string>{"MAT", "LEN", "MUS"}));
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(model::CriterionValue(model::ActiveSelectionState().data(), 0), subjects_[0]);

  SelectBy(kSubjectCriterion, subjects_[1]);
  EXPECT_EQ(TitledSubjects(PrintSelection(false)), (std::vector<std::string>{"LEN", "MUS", "MAT"}));
  const auto texts = AllTexts(pages);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.text.rfind("TUS:", 0) == 0; }), 3)
      << "each listing its totals";
}

// A value above its wheel's top (entries 12 of at most 9) never comes back:
// the print ends when the values return to ones already printed.
TEST_F(BlockPrintsTest, AValueOffItsWheelEndsAfterOneRound) {
  constexpr int kEntriesCriterion = 6;
  SelectBy(kEntriesCriterion, 12);
  EXPECT_EQ(Titles(PrintSelection(false)).size(), 10u);
  EXPECT_EQ(model::CriterionValue(model::ActiveSelectionState().data(), 0), 12);
}

// Without number and common days a block starts with its first subject;
// 30 classes run over further lines, each from the second cell.
TEST_F(BlockPrintsTest, ALongBlockGoesOnFromTheSecondCell) {
  fixtures::SetBlocks({{2, std::vector<EntryWords>(30, EntryWords{a1_, subjects_[0], ana_, {g1a_}})}});
  SelectBy(kSubjectCriterion, subjects_[0]);
  const auto pages = PrintSelection(false, {kNoNumberBox, kNoCommonDaysBox});
  const auto texts = AllTexts(pages);
  const auto title = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text.rfind("Bloques - ", 0) == 0; });
  ASSERT_NE(title, texts.end());
  const auto first = title + 1;
  EXPECT_EQ(first->text, "MAT");
  EXPECT_EQ(first->rect.left, title->rect.left);
  const int cell = first->rect.right - first->rect.left;
  std::map<int, int> cellsOnLine;
  for (auto t = first; t != texts.end() && t->text.rfind("THS:", 0) != 0 && t->text.rfind("Bloques", 0) != 0; ++t) {
    if (t->rect.top != first->rect.top) {
      EXPECT_GE(t->rect.left, first->rect.left + cell) << t->text;
    }
    ++cellsOnLine[t->rect.top];
  }
  // 120 cells: a full first line, then one cell fewer on each further line.
  const int perLine = cellsOnLine[first->rect.top];
  ASSERT_GT(perLine, 2);
  EXPECT_EQ(static_cast<int>(cellsOnLine.size()), 1 + (120 - perLine + perLine - 2) / (perLine - 1));
}

TEST_F(BlockPrintsTest, AFontTooLargeForSixtyCharactersAsksForThePrinterAgain) {
  SelectBy(kSubjectCriterion, subjects_[2]);
  OnDialog("PideImpBloUni", [](DialogDriver& d) { d.Click(1); });
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  const auto printer = [] { return platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false); };
  platform::driver::ClearShownChoosers();
  platform::driver::ScriptChooserAnswers({printer(), platform::driver::AnswerPrintFont(40), printer(), platform::driver::AnswerPrintFont(8)});
  const auto pages = PagesOf([this] {
    print::PrintBlockSelection(main_, print::AskBlockUnitPrintOptions(print::kPrintBlocksList, true), {});
  });
  EXPECT_EQ(Boxes(), std::vector<std::string>{"La fuente elegida es demasiado grande"});
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 4u);
  EXPECT_FALSE(Titles(pages).empty());
}

// In the blocks window Alt+F7 closes the window; the menu's "Imprimir
// selección..." prints the listings of the selection.
TEST_F(BlockPrintsTest, TheBlocksWindowPrintsItsSelectionFromTheMenu) {
  ASSERT_EQ(blocks::OpenBlocksWindow(0), 1);
  platform::DispatchPending();
  SelectBy(kSubjectCriterion, subjects_[1]);
  blocks::RefreshBlockList();
  const auto pages = PrintAnswered(false, [] {
    EXPECT_TRUE(platform::driver::ChooseMenuItem(blocks::BlocksWindowHandle(), kPrintSelection));
  });
  EXPECT_EQ(TitledSubjects(pages), (std::vector<std::string>{"LEN", "MUS", "MAT"}));
  EXPECT_EQ(model::BlockSelectionList().count, 1) << "the list is rebuilt on the kept value";
  apptest::PressWorkWindowKey(platform::key::kF7, platform::mod::kAlt);
  platform::DispatchPending();
  EXPECT_EQ(blocks::BlocksWindowHandle(), platform::kNoWindow);
}

// The main menu's list prints every block whatever the parked selection,
// with its rooms although the list hides them, which it still does after.
TEST_F(BlockPrintsTest, TheMainMenuListPrintsEveryBlockWithItsRooms) {
  SelectBy(kSubjectCriterion, subjects_[2]);
  services::pref::SetByte(kHideRoomsByte, 1);
  app::UpdateMainMenuState();
  OnDialog("PideImpBloUni", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(kBlockConditionsEdit));
    EXPECT_TRUE(d.Enabled(101)) << "rooms are shown while the list prints";
    d.Click(1);
  });
  AcceptTitleAndPrinter(8);
  const auto texts = AllTexts(Print(kMainBlocksList));
  for (const char* s : {"MAT", "LEN", "MUS", "A1"}) {
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [s](const auto& t) { return t.text == s; })) << s;
  }
  EXPECT_EQ(services::pref::Byte(kHideRoomsByte), 1);
}

}  // namespace
