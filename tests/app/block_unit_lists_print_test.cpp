// The printed lists of units, blocks and classes of teachers: the cells each
// record prints, the refusals of empty lists, and the class-teacher list as
// the main menu prints it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "model/model.h"
#include "platform/testing/recording_canvas.h"
#include "print/cell_list_pages.h"
#include "print/print.h"
#include "print_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kClassesOfTeachers = 1027;

class ListsPrintTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    apptest::PrintedReportTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    mat_ = fixtures::AddSubject("MAT", {3, 3, 3});
    ef_ = fixtures::AddSubject("EF", {1, 1});
    group_ = fixtures::AddGroup("1A");
    other_ = fixtures::AddGroup("1B");
    room_ = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    ana_ = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui_ = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  }
  // The texts printed by the call, in the order drawn.
  template <typename Call>
  static std::vector<std::string> Printed(Call call) {
    AcceptTitleAndPrinter(10);
    std::vector<std::string> texts;
    for (const auto& t : AllTexts(PagesOf(call))) texts.push_back(t.text);
    return texts;
  }
  // The texts from the first that equals `from`, `count` of them.
  static std::vector<std::string> From(const std::vector<std::string>& texts, const std::string& from, std::size_t count) {
    const auto at = std::find(texts.begin(), texts.end(), from);
    if (at == texts.end()) return {};
    return {at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, static_cast<std::size_t>(texts.end() - at)))};
  }

  int mat_ = 0, ef_ = 0, group_ = 0, other_ = 0, room_ = 0, ana_ = 0, lui_ = 0;
};

// An unplaced unit prints "0 0", a link to itself 0; a unit placed at
// Tuesday 3 prints "2 3", and the last of a chain its leader's number and
// "U"; then each class's subject, teacher, room and groups.
TEST_F(ListsPrintTest, UnitsPrintTheirCellChainLinkAndClasses) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{room_, mat_, ana_, {group_}}}),
                      UnitSpec(model::MakePlacement(1, 2), {{0, ef_, lui_, {group_, other_}}}, 0, 3),
                      UnitSpec(model::MakePlacement(1, 3), {{0, ef_, lui_, {group_, other_}}}, 0, 2 | model::kLastMark)});
  const std::vector<std::string> texts = Printed([this] { print::PrintUnitListCommand(main_, {1, 2, 3}, {}); });
  EXPECT_EQ(From(texts, "1", 7), (std::vector<std::string>{"1", "0 0", "0", "MAT", "ANA", "A1", "1A"}));
  EXPECT_EQ(From(texts, "2 3", 2), (std::vector<std::string>{"2 3", "3"}));
  EXPECT_EQ(From(texts, "2 4", 3), (std::vector<std::string>{"2 4", "2", "U"}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ListsPrintTest, EmptyListsAreRefusedBeforeTheTitle) {
  print::PrintUnitListCommand(main_, {1}, {});
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{room_, mat_, ana_, {group_}}})});
  print::PrintUnitListCommand(main_, {}, {});
  print::PrintBlockListCommand(main_, {}, {});
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"No hay unidades", "No hay unidades", "No hay bloques"}));
}

// With "Imprimir sólo los elementos relacionados con el seleccionado" and
// a teacher chosen, a block of three classes prints its number, its common
// days and the one class of that teacher; without numbers and common days
// it starts with its classes.
TEST_F(ListsPrintTest, ABlockPrintsOnlyTheClassesOfTheChosenElement) {
  fixtures::SetBlocks({{2, {{0, mat_, ana_, {group_}}, {0, ef_, lui_, {other_}}, {0, mat_, 0, {other_}}}}});
  print::BlockUnitListOptions options;
  options.bits = print::kListOnlyRelated;
  options.relatedKind = model::kTeachers;
  options.relatedElement = lui_;
  options.roomsHidden = true;
  std::vector<std::string> texts = Printed([&] { print::PrintBlockListCommand(main_, {1}, options); });
  EXPECT_EQ(From(texts, "1", 5), (std::vector<std::string>{"1", "2", "EF", "LUI", "1B"}));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "MAT"), 0);
  options.bits = print::kListNoNumber | print::kListNoCell | print::kListTakePreviousTeacher;
  texts = Printed([&] { print::PrintBlockListCommand(main_, {1}, options); });
  EXPECT_EQ(From(texts, "MAT", 9), (std::vector<std::string>{"MAT", "ANA", "1A", "EF", "LUI", "1B", "MAT", "LUI", "1B"}))
      << "the class without a teacher takes the one before";
}

// "Clases profesores..." from the main menu: each teacher with its weekly
// hours split by the subject flag 4 and its subjects, from lists built anew
// from the blocks.
TEST_F(ListsPrintTest, TheTeachersListPrintsTheirHoursSplitByTheSubjectFlag) {
  model::ElementRecordAt(model::kSubjects, ef_)[145] |= 0x04;
  fixtures::SetBlocks({{0, {{0, mat_, ana_, {group_}}}}, {0, {{0, mat_, ana_, {other_}}}}, {0, {{0, ef_, ana_, {group_}}}},
                       {0, {{0, ef_, lui_, {other_}}}}});
  std::vector<std::vector<std::pair<int, int>>> lists(1);
  lists[0] = {{mat_, 0}};
  fixtures::SetTeacherClassLists(lists);
  const std::vector<std::string> texts = Printed([this] {
    app::UpdateMainMenuState();
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kClassesOfTeachers));
  });
  EXPECT_EQ(From(texts, "ANA", 6), (std::vector<std::string>{"ANA", "18", "-2", "MAT", "MAT", "EF"}));
  EXPECT_EQ(From(texts, "LUI", 4), (std::vector<std::string>{"LUI", "0", "-2", "EF"}));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "MAT"), 2) << "not the fictitious teacher's";
}

// A page takes a line of the list while the line starts within the body:
// a body of two and a half lines holds three units.
TEST_F(ListsPrintTest, APageTakesEveryLineThatStartsWithinTheBody) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{room_, mat_, ana_, {group_}}}),
                      UnitSpec(model::kNotPlaced, {{room_, mat_, ana_, {group_}}}),
                      UnitSpec(model::kNotPlaced, {{room_, mat_, ana_, {group_}}}),
                      UnitSpec(model::kNotPlaced, {{room_, mat_, ana_, {group_}}})});
  platform::driver::RecordingCanvas page(2000, 400);
  services::PrintJob& job = services::PrintEngine();
  job.page = &page.canvas();
  job.charWidth = 10;
  job.charsPerLine = 120;
  job.lineHeight = 20;
  job.linePosition = 0;
  job.bodyHeight = 50;
  print::BlockUnitListOptions options;
  options.bits = print::kListNoCell;
  options.relationsHidden = true;
  print::CellListCursor cursor;
  const bool done = print::DrawCellListPage(cursor, {1, 2, 3, 4}, print::UnitCells, options);
  job.page = nullptr;
  EXPECT_FALSE(done);
  EXPECT_EQ(cursor.position, 3u);
}

// A class list that a damaged file left without its end word is read up to
// the end of its table (as the class-teacher window prints the lists it
// holds), and a unit counting more relation words than its record holds
// prints those it has.
TEST_F(ListsPrintTest, DamagedListsPrintWhatTheirTablesHold) {
  fixtures::SetBlocks({{0, {{0, mat_, ana_, {group_}}}}});
  fixtures::WriteWords(model::kTeacherClassListTable, {0xFFFF, mat_, 0x8001, mat_, 0x8001});
  std::vector<std::string> texts = Printed([this] { print::PrintClassTeacherListCommand(main_, print::kClassTeacherTeachers); });
  EXPECT_EQ(From(texts, "ANA", 5), (std::vector<std::string>{"ANA", "18", "-0", "MAT", "MAT"}));
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{room_, mat_, ana_, {group_}}}, 0xFF)});
  texts = Printed([this] { print::PrintUnitListCommand(main_, {1}, {}); });
  EXPECT_EQ(From(texts, "0 0", 3), (std::vector<std::string>{"0 0", "0", "MAT"}));
}

}  // namespace
