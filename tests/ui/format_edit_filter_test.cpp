// The characters the format edits take.
#include "ui/format_edit_filter.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/message.h"
#include "school_fixture.h"

namespace {

// Sends single typed characters through the handler behind the format edits and checks which it
// swallows. Passes builds the Char message and calls the handler for one limit directly, so no
// edit control is needed. What gets through depends on the limit and on the model's periods per
// day: six from the fixture, twenty once a test sets them.
class FormatEditFilterTest : public uitest::SchoolTest {};

// True when the filter lets the typed character through unchanged.
bool Passes(int limit, int character) {
  platform::Message m;
  m.id = platform::Msg::Char;
  m.character = character;
  const bool swallowed = ui::FormatEditProc(limit)(m);
  EXPECT_EQ(m.character, character);
  return !swallowed;
}

TEST_F(FormatEditFilterTest, TheLimitDecidesZeroAndTheLetters) {
  ASSERT_EQ(model::PeriodsPerDay(), 6);
  struct Case {
    int limit;
    int character;
    bool passes;
  };
  // 8 is backspace, which has to pass. ':' and '@' are the ASCII neighbours of '9' and 'A', and
  // 'a' counts as ten, above the six periods.
  const Case cases[] = {
      {ui::kWeekFormatLimit, '0', false}, {ui::kWeekFormatLimit, '6', true},  {ui::kWeekFormatLimit, '7', false},
      {ui::kWeekFormatLimit, 8, true},    {ui::kWeekFormatLimit, ':', false}, {ui::kWeekFormatLimit, '@', false},
      {ui::kSubjectFormatLimit, '0', true},   {ui::kSubjectFormatLimit, '3', true},   {ui::kSubjectFormatLimit, 'a', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Passes(c.limit, c.character), c.passes) << c.limit << " " << c.character;
  }
}

TEST_F(FormatEditFilterTest, LettersCountFromTenInEitherCase) {
  // Twenty periods separate the limits: the subject format stops at 15, the week format runs to
  // 20.
  model::SetParameterWord(2, 20);  // periods per day
  EXPECT_TRUE(Passes(ui::kSubjectFormatLimit, 'F'));   // 15
  EXPECT_TRUE(Passes(ui::kSubjectFormatLimit, 'f'));
  EXPECT_FALSE(Passes(ui::kSubjectFormatLimit, 'G'));  // 16
  EXPECT_TRUE(Passes(ui::kWeekFormatLimit, 'G'));
  EXPECT_TRUE(Passes(ui::kWeekFormatLimit, 'K'));  // 20, as many as the periods
  EXPECT_FALSE(Passes(ui::kWeekFormatLimit, 'L'));
}

}  // namespace
