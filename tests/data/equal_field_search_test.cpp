// "Siguiente campo igual" and "Seleccionar igual valor actual...": the
// elements whose field equals the current element's.
#include <gtest/gtest.h>

#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

constexpr int kTypes = 5;
constexpr int kModule = 35;       // low nibble of +157, shown with the periodicity
constexpr int kPeriodicity = 59;  // high nibble of +157

// Collects the element numbers whose entry in equalMarks carries the equal-field bit. They come
// out in ascending element order, not list order, so the tests compare them with vectors built by
// counting elements up.
std::vector<int> Marked() {
  std::vector<int> marked;
  const auto& marks = data::DataWindow().equalMarks;
  for (std::size_t e = 0; e < marks.size(); ++e) {
    if (marks[e] & data::kEqualFieldMark) marked.push_back(static_cast<int>(e));
  }
  return marked;
}

TEST_F(DataWindowTest, EqualFieldsGoRoundTheListAndCompareWhatTheControlShows) {
  const int count = model::ElementCountOfKind(model::kSubjects);
  ASSERT_GE(count, 4);
  // The filler gives the subjects periodicity 4 in the high nibble and their number modulo 16 as
  // module, so no filler subject shares periodicity 1 with the current one. Subject 3 becomes
  // 0x43: same module as the last subject, other periodicity.
  for (int s = 0; s < count; ++s) model::SubjectRecord(s)[157] = static_cast<std::uint8_t>(0x40 | (s % 16));
  model::SubjectRecord(0)[157] = 0x23;          // module 3, periodicity 2
  model::SubjectRecord(1)[157] = 0x11;          // module 1, periodicity 1
  model::SubjectRecord(count - 1)[157] = 0x13;  // module 3, periodicity 1
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(count - 1);
  const int last = data::ListCursor(model::kSubjects);
  // Outside the mark-all form the module compares with its periodicity.
  EXPECT_EQ(data::FindEqualFieldElement(1, false, kModule), last) << "no other subject shows 3 with 1";
  // Subject 1 holds 0x11 and the current one 0x13: the modules differ, but the high nibble is 1 in
  // both, which is enough for this field.
  EXPECT_EQ(data::FindEqualFieldElement(1, false, kPeriodicity), model::OrderPositionOf(model::kSubjects, 1));
  model::SubjectRecord(0)[157] = 0x13;
  EXPECT_EQ(data::FindEqualFieldElement(1, false, kModule), model::OrderPositionOf(model::kSubjects, 0))
      << "past the last position comes position 0";
  // In the mark-all form the field alone counts, the current element too.
  model::SubjectRecord(0)[157] = 0x23;
  // The mark-all form returns the list position of the current element itself, and its result is
  // read from the marks.
  EXPECT_EQ(data::FindEqualFieldElement(1, true, kModule), last);
  // The expected marks are worked out from the records by the low nibble alone, so 0x23, 0x43 and
  // 0x13 all count as module 3.
  std::vector<int> module3;
  for (int s = 0; s < count; ++s) {
    if ((model::SubjectRecord(s)[157] & 0xF) == 3) module3.push_back(s);
  }
  ASSERT_GE(module3.size(), 3u);
  EXPECT_EQ(Marked(), module3);
}

TEST_F(DataWindowTest, BitSetsAskForExclusiveOrInclusiveEquality) {
  const int count = model::ElementCountOfKind(model::kSubjects);
  for (int s = 0; s < count; ++s) model::SetTypeBits(model::SubjectRecord(s), 0);
  model::SetTypeBits(model::SubjectRecord(0), 0x5);
  model::SetTypeBits(model::SubjectRecord(1), 0x5);
  model::SetTypeBits(model::SubjectRecord(2), 0x7);
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(0);
  struct Case {
    int answer;
    int result;
    std::vector<int> marked;
  };
  const int cursor = data::ListCursor(model::kSubjects);
  // Yes asks for the same set, so 0x5 matches 0x5 alone. No also accepts 0x7, which has both bits
  // of 0x5 and one more. Cancel gives -1 and leaves no marks, not even the three of the turn
  // before.
  for (const Case& c : {Case{platform::kAnswerYes, cursor, {0, 1}}, Case{platform::kAnswerNo, cursor, {0, 1, 2}},
                        Case{platform::kAnswerCancel, -1, {}}}) {
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    EXPECT_EQ(data::FindEqualFieldElement(1, true, kTypes), c.result) << c.answer;
    EXPECT_EQ(Marked(), c.marked) << c.answer;
  }
  EXPECT_EQ(LastMessageText(), "¿Igualdad en modo exclusivo?");
}

TEST_F(DataWindowTest, AloneInItsKindAnElementFindsItsOwnPosition) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(0);
  // The search has no other position to stop at and comes back to 0, not to the -1 of a cancelled
  // search.
  EXPECT_EQ(data::FindEqualFieldElement(1, false, kModule), 0);
}

}  // namespace
}  // namespace datatest
