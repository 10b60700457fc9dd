// The format repairs of the criterion "Formato cambiado": a subject whose
// classes form other sessions than its format says takes those sessions.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/model.h"
#include "model/relations/multiple_rooms_marking.h"
#include "model/selection/selection.h"
#include "tests/fixtures/school_builder.h"

namespace {


// Only trailing zeros are dropped, so a zero between two lengths survives: {2, 0, 1} reads back
// whole, while a format rewritten to {1, 1} compares equal without padding.
std::vector<int> LessonLengthsOf(int subject) {
  std::vector<int> lengths;
  for (int i = 0; i < model::kFormatLessons; ++i) lengths.push_back(model::SubjectFormat(model::SubjectRecord(subject), i));
  while (!lengths.empty() && lengths.back() == 0) lengths.pop_back();
  return lengths;
}

// Every slot past the end of the list is set to 0, so no length of an earlier format remains
// behind a shorter one.
void WriteLessonLengths(int subject, const std::vector<int>& lengths) {
  for (int i = 0; i < model::kFormatLessons; ++i) {
    model::SetSubjectFormat(model::SubjectRecord(subject), i, i < static_cast<int>(lengths.size()) ? lengths[i] : 0);
  }
}

class FormatRepairTest : public ::testing::Test {
 protected:
  // The test also calls this once per case, so it has to rebuild everything a case may have
  // changed, the marks included.
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    maths = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    group = fixtures::AddGroup("1A");
    std::fill_n(model::ElementMarkArray(), model::kElementMarkArraySize, 0);
  }
  // The class of maths: chains of the given lengths, mutually incompatible.
  void Class(const std::vector<int>& chains) {
    std::vector<fixtures::UnitSpec> units;
    std::vector<int> firsts;
    for (const int length : chains) {
      firsts.push_back(static_cast<int>(units.size()) + 1);
      for (int k = 0; k < length; ++k) {
        const int self = static_cast<int>(units.size()) + 1;
        // The last argument is the 1-based number of the next unit in the chain, and the last unit
        // points back to the first. Chains {1, 2} give 1 to 1, 2 to 3 and 3 to 2.
        units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{0, maths, 0, {group}}}, 0,
                           k + 1 < length ? self + 1 : firsts.back());
      }
    }
    // Only the first units of the chains name each other, in both directions. Chains {2, 2} relate
    // units 1 and 3; the numbers are 1-based, hence a - 1 as the index.
    for (const int a : firsts) {
      for (const int b : firsts) {
        if (a != b) units[static_cast<std::size_t>(a - 1)].relations.push_back(b);
      }
    }
    fixtures::SetUnits(units);
  }
  int maths = 0, group = 0;
};

TEST_F(FormatRepairTest, EachModeMarksOrRewritesTheSubjectAsItSays) {
  struct Case {
    const char* what;
    int mode;
    std::vector<int> format, chains;
    std::uint8_t markBefore;
    std::vector<int> formatAfter;
    std::uint8_t markAfter;
    int result;
  };
  const std::vector<Case> cases = {
      {"check only", model::kFormatCheckOnly, {2, 0, 1}, {2, 2}, 0, {2, 0, 1}, 0, 1},
      {"a zero keeps its place", model::kFormatRewrite, {2, 0, 1}, {2, 2}, 0, {2, 0, 2}, 0, 1},
      {"more sessions than before", model::kFormatRewrite, {2}, {1, 2, 1}, 0, {2, 1, 1}, 0, 1},
      {"a session above 15 periods", model::kFormatRewrite, {2}, {16}, 0, {2}, 0, 1},
      {"agreeing sessions are marked", model::kFormatMarkAgreeing, {2, 1}, {1, 2}, 0, {2, 1}, 1, 0},
      {"disagreeing ones are not", model::kFormatMarkAgreeing, {2}, {1, 1}, 0, {2}, 0, 1},
      {"the first class rewrites", model::kFormatRewriteFirst, {3}, {1, 1}, 0, {1, 1}, 1, 1},
      {"a marked subject stays", model::kFormatRewriteFirst, {3}, {1, 1}, 1, {3}, 1, 1},
      {"one period is no format", model::kFormatRewriteFirstOfSeveral, {3}, {1}, 0, {3}, 1, 1},
      {"two periods are", model::kFormatRewriteFirstOfSeveral, {3}, {2}, 0, {2}, 1, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    WriteLessonLengths(maths, c.format);
    Class(c.chains);
    // Set after SetUp, which clears all marks.
    model::ElementMarkArray()[maths] = c.markBefore;
    // Building the school and its units may leave flags set, so they are cleared last and only the
    // checked call can raise them.
    model::Model().modifiedFlags = 0;
    EXPECT_EQ(model::CheckUnitGroupsSplit(1, c.mode), c.result) << c.what;
    EXPECT_EQ(LessonLengthsOf(maths), c.formatAfter) << c.what;
    EXPECT_EQ(model::ElementMarkArray()[maths], c.markAfter) << c.what;
    // The flag must be raised exactly when the format changed. Comparing with c.format works
    // because no case's format ends in a zero, which LessonLengthsOf would drop.
    EXPECT_EQ(model::Model().modifiedFlags != 0, LessonLengthsOf(maths) != c.format) << c.what;
  }
}

}  // namespace
