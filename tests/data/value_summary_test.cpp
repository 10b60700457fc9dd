// "Resumen de valores...": the rows of the summary, how they count and mark
// the values, and the dialog of the data window's "Varios" menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/value_summary.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Checks the summary at three levels: the rows of one field, the rows of a whole kind, and the
// dialog with its print. The tests write values straight into element records and compare the
// finished text. A value row has three characters for the value, then a mark at position 3, the
// count and the percentage. The mark is @ for the value with the largest count and # for the
// others.
constexpr int kValueSummary = 2479;
constexpr int kMaxGaps2 = 113;    // teacher byte 205
constexpr int kStaggering = 22;   // subject byte 146, one value per bit
constexpr int kEquivalent = 60;   // rooms: yes/no, byte 146

// For a row of spaces only, the search returns npos, and npos + 1 is 0, so the whole row is
// erased.
std::string Trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// The width of 30 is checked before the padding is cut off, so the expected texts in the tests can
// stay short. The pointer is optional and receives the largest count.
std::vector<std::string> Rows(int kind, int code, int* largest = nullptr) {
  std::vector<std::string> rows;
  const int most = data::SummariseFieldValues(kind, code, &rows);
  if (largest != nullptr) *largest = most;
  for (std::string& row : rows) {
    EXPECT_EQ(row.size(), 30u);
    row = Trimmed(row);
  }
  return rows;
}

class ValueSummaryTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
  }
  static void Teachers(std::vector<int> maxGaps2) {
    for (int value : maxGaps2) {
      const int t = fixtures::AddElement(model::kTeachers, "PRO", "Profesor");
      model::TeacherRecord(t)[205] = static_cast<std::uint8_t>(value);
    }
  }
};

TEST_F(ValueSummaryTest, OneSharedValueIsMarkedAtAHundredPercent) {
  Teachers({2, 2, 2});
  model::TeacherRecord(0)[205] = 9;  // the no-teacher element is not counted
  int largest = 0;
  EXPECT_EQ(Rows(model::kTeachers, kMaxGaps2, &largest), (std::vector<std::string>{"2  @3   100%", "No #0   0%"}));
  EXPECT_EQ(largest, 3);
}

// Both values are held by two of the four teachers, 50 percent each. The rows come in ascending
// order of value, not in the order of entry, and the tie goes to 1.
TEST_F(ValueSummaryTest, EqualLargestCountsMarkOnlyTheLowerValue) {
  Teachers({3, 1, 3, 1});
  EXPECT_EQ(Rows(model::kTeachers, kMaxGaps2), (std::vector<std::string>{"1  @2   50%", "3  #2   50%", "No #0   0%"}));
}

TEST_F(ValueSummaryTest, RoomsAreCountedWithoutTheNoRoomAndStaggeringBitsEachCount) {
  for (int value : {0, 0, 7}) {
    const int room = fixtures::AddElement(model::kRooms, "AUL", "Aula");
    model::RoomRecord(room)[146] = static_cast<std::uint8_t>(value);
  }
  // The count of 4 includes the no-room element, while the percentages are taken over the three
  // real rooms: 1 of 3 is 33 and 2 of 3 is 67. The Def row keeps its # although its count is the
  // larger one.
  ASSERT_EQ(model::ElementCountOfKind(model::kRooms), 4);
  EXPECT_EQ(Rows(model::kRooms, kEquivalent), (std::vector<std::string>{"Var@1   33%", "Def#2   67%"}));

  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  // One subject adds to two rows here, so the percentages, each taken over the two subjects, come
  // to more than 100 together. LEN has no bit set and is counted under No.
  model::SubjectRecord(mat)[146] = 0x05;  // bits 0 and 2: values 1 and 3
  EXPECT_EQ(Rows(model::kSubjects, kStaggering),
            (std::vector<std::string>{"1  @1   50%", "3  #1   50%", "No #1   50%"}));
}

TEST_F(ValueSummaryTest, AKindWithoutElementsShowsItsLabelsAndEmptyOutOfRangeRows) {
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 0);
  const std::vector<std::string> rows = data::ValueSummaryRows(model::kSubjects);
  ASSERT_FALSE(rows.empty());
  int labels = 0;
  for (const std::string& row : rows) {
    // Empty rows have to be skipped before position 3 is read. That position then tells a value
    // row from a field label.
    if (row.empty()) continue;
    if (row[3] != '#' && row[3] != '@') {
      ++labels;
      continue;
    }
    const std::string value = Trimmed(row);
    // With no elements there is nothing to divide by, and the rows end after the count without a
    // percentage.
    EXPECT_TRUE(value == "No #0" || value == "Def#0") << value;
  }
  EXPECT_GT(labels, 3);
}

TEST_F(ValueSummaryTest, TheDialogOfTheVariosMenuShowsAndPrintsTheTeachersSummary) {
  Teachers({2});
  model::ConditionValueByLetter(model::TeacherRecord(1), 81, 3);  // weekly maximum of gaps
  ASSERT_TRUE(Open(model::kTeachers));
  EXPECT_FALSE(Greyed(kValueSummary));
  const PdfPrint print("vako_resumen.pdf", "Resumen de valores ");
  OnDialog("ResumenValores", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Resumen de valores de Profesores");
    std::vector<std::string> rows = d.Rows(200);
    for (std::string& row : rows) row = Trimmed(row);
    const std::vector<std::string> expected = {"Máx.huecos", "3  @1   100%", "No #0   0%"};
    // The three rows must stand directly one after another, which ties the values to their label.
    // The position of the block in the list is left open.
    EXPECT_NE(std::search(rows.begin(), rows.end(), expected.begin(), expected.end()), rows.end());
    d.Click(999);
    d.Click(1);
  });
  Command(kValueSummary);
  EXPECT_TRUE(print.Written());
}

}  // namespace
}  // namespace datatest
