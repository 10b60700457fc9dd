// The prints of the two lists of teachers: the columns of a row, the groups
// of a row's block (only the chosen ones, none for a block that is not
// valid) wrapped under an indent, and "Imprimir" of an empty list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/teacher_lists.h"
#include "blocks/teacher_report_list.h"
#include "model/model.h"
#include "print_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_selection.h"

namespace {

using blocks::TeacherReportRow;
using platform::driver::DialogDriver;
using platform::driver::DrawnText;
using platform::driver::OnDialog;

constexpr int kGroups = 20;
constexpr int kLeftOutGroup = 3;

class TeacherListsPrintTest : public apptest::PrintedReportTest {
 protected:
  void SetUp() override {
    apptest::PrintedReportTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    mat_ = fixtures::AddSubject("MAT", {1});
    len_ = fixtures::AddSubject("LEN", {1});
    for (int g = 0; g < kGroups; ++g) groups_.push_back(fixtures::AddGroup("G" + std::to_string(g + 10)));
    fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
    ana_ = fixtures::AddElement(model::kTeachers, "ANA", "Ana Ruiz");
    fixtures::SetBlocks({{1, {{0, mat_, ana_, groups_}}}, {1, {{0, len_, ana_, {groups_[0]}}}}});
    std::uint8_t* marks = model::ElementMarkArray();
    std::fill(marks, marks + kGroups, static_cast<std::uint8_t>(ui::kMarkOffered | ui::kMarkChosen));
    marks[groups_[kLeftOutGroup]] = ui::kMarkOffered;
  }
  void TearDown() override {
    blocks::TeacherReportList().clear();
    apptest::PrintedReportTest::TearDown();
  }
  template <typename Print>
  std::vector<DrawnText> Printed(const std::vector<TeacherReportRow>& rows, Print print) {
    blocks::TeacherReportList() = rows;
    AcceptTitleAndPrinter(8);
    return AllTexts(PagesOf([&] { print(main_); }));
  }
  static const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text) {
    const auto at = std::find_if(texts.begin(), texts.end(), [&text](const DrawnText& t) { return t.text == text; });
    return at == texts.end() ? nullptr : &*at;
  }

  int mat_ = 0, len_ = 0, ana_ = 0;
  std::vector<int> groups_;
};

// The teacher in 46 characters, then each subject in 12, a character apart.
TEST_F(TeacherListsPrintTest, ARowWithoutRepeatPrintsTheTeacherAndTwoSubjects) {
  const auto texts = Printed({{ana_, mat_, len_}}, blocks::PrintTeachersWithoutRepeat);
  const DrawnText* teacher = Find(texts, "ANA        : Ana Ruiz");
  const DrawnText* first = Find(texts, "MAT");
  const DrawnText* second = Find(texts, "LEN");
  ASSERT_TRUE(teacher != nullptr && first != nullptr && second != nullptr);
  const int c = (teacher->rect.right - teacher->rect.left) / 46;
  EXPECT_EQ(first->rect.left, teacher->rect.left + 47 * c);
  EXPECT_EQ(second->rect.left, teacher->rect.left + 60 * c);
  EXPECT_EQ(first->rect.top, second->rect.top);
}

// Block 1 teaches nineteen chosen groups: they run from character 62 and go
// on, three characters in, on the lines after; the group not chosen and the
// row of a block that does not exist print no groups.
TEST_F(TeacherListsPrintTest, TheChosenGroupsOfTheBlockWrapUnderAnIndent) {
  const auto texts = Printed({{ana_, mat_, 1}, {ana_, len_, 99}}, blocks::PrintTeachersWithRepeat);
  const DrawnText* teacher = Find(texts, "ANA        : Ana Ruiz");
  ASSERT_NE(teacher, nullptr);
  const int c = (teacher->rect.right - teacher->rect.left) / 46;
  std::vector<const DrawnText*> groups;
  for (const DrawnText& t : texts) {
    if (t.text.rfind("G", 0) == 0) groups.push_back(&t);
  }
  ASSERT_EQ(groups.size(), static_cast<std::size_t>(kGroups - 1));
  EXPECT_EQ(Find(texts, "G13"), nullptr);
  EXPECT_EQ(groups[0]->rect.left, teacher->rect.left + 62 * c);
  EXPECT_EQ(groups[0]->rect.top, teacher->rect.top);
  const auto wrapped = std::find_if(groups.begin(), groups.end(), [&](const DrawnText* g) { return g->rect.top != teacher->rect.top; });
  ASSERT_NE(wrapped, groups.end());
  EXPECT_EQ((*wrapped)->rect.left, teacher->rect.left + 3 * c);
  EXPECT_EQ((*wrapped)->rect.top, teacher->rect.top + (teacher->rect.bottom - teacher->rect.top));
  // The second row starts below the last line of groups.
  const DrawnText* len = Find(texts, "LEN");
  ASSERT_NE(len, nullptr);
  EXPECT_GT(len->rect.top, groups.back()->rect.top);
  EXPECT_TRUE(blocks::ChosenGroupsOfRow({ana_, len_, 99}).empty());
}

TEST_F(TeacherListsPrintTest, PrintingAnEmptyListDoesNothing) {
  fixtures::SetBlocks({{1, {{0, mat_, ana_, {groups_[0]}}}}});
  OnDialog("LisProNoRepe", [](DialogDriver& d) {
    EXPECT_TRUE(d.Rows(200).empty());
    d.Click(999);
    d.Click(1);
  });
  const std::size_t before = platform::driver::PrintedPages().size();
  blocks::ListTeachersWithoutRepeat(main_);
  EXPECT_EQ(platform::driver::PrintedPages().size(), before);
}

}  // namespace
