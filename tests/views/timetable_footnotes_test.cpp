// The footnotes of a printed timetable: cell texts and names in columns,
// teachers as their numbers, repeated subject texts listed once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "print/timetable_footnotes.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

using namespace fixtures;
using Placed = std::vector<std::pair<int, std::string>>;

// Reduces a line to column and text pairs, so that one comparison checks both position and
// wording.
Placed Flatten(const print::FootnoteLine& line) {
  Placed placed;
  for (const auto& t : line) placed.emplace_back(t.column, t.text);
  return placed;
}

class TimetableFootnotesTest : public KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    NewSchool(5, 6, 7);
  }
};

TEST_F(TimetableFootnotesTest, SubjectsLineUpInColumnsAndARepeatedTextIsListedOnce) {
  const int math = AddElement(model::kSubjects, "MAT", "Matematicas");
  const int lang = AddElement(model::kSubjects, "LEN", "Lengua");
  const int math2 = AddElement(model::kSubjects, "MAT2", "Matematicas 2");
  const int music = AddElement(model::kSubjects, "MUS", "Musica");
  // Short texts get 3 characters, names 10, and there are two items to a line. Starting at 2, the
  // name stands at 2 + 3 + 2 = 7 and the second item at 7 + 10 + 2 = 19. "Matematicas" is cut to
  // 10 characters.
  const auto lines = print::FootnoteLines(model::kSubjects, {math, lang, math2, music}, {3, 10, 2, false});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Flatten(lines[0]), (Placed{{2, "MAT"}, {7, "Matematica"}, {19, "LEN"}, {24, "Lengua"}}));
  EXPECT_EQ(Flatten(lines[1]), (Placed{{2, "MUS"}, {7, "Musica"}})) << "MAT2 prints as MAT in 3 characters";
}

TEST_F(TimetableFootnotesTest, TeachersPrintedAsNumbersListTheirNumbersWithTheirNames) {
  const int ana = AddElement(model::kTeachers, "ANA", "Ana");
  const int luis = AddElement(model::kTeachers, "LUI", "Luis");
  // With one item to a line, each teacher gets a line; the name stands at 2 + 4 + 2 = 8.
  const auto lines = print::FootnoteLines(model::kTeachers, {ana, luis}, {4, 8, 1, true});
  ASSERT_EQ(lines.size(), 2u);
  const std::string anaNumber = "(" + std::to_string(model::OrderPositionOf(model::kTeachers, ana) + 1) + ")";
  EXPECT_EQ(Flatten(lines[0]), (Placed{{2, anaNumber}, {8, "Ana"}}));
  EXPECT_EQ(Flatten(lines[1])[1].second, "Luis");
}

TEST_F(TimetableFootnotesTest, SubjectTotalsListEachGroupWithItsSumAndTheTotal) {
  const int math = AddElement(model::kSubjects, "MAT", "Matematicas");
  const int lang = AddElement(model::kSubjects, "LEN", "Lengua");
  const int guard = AddElement(model::kSubjects, "GUA", "Guardia");
  const int unused = AddElement(model::kSubjects, "MUS", "Musica");
  // This bit of the subject's record puts Guardia in the second group, which has its own sum.
  model::SubjectRecord(guard)[145] |= 0x04;
  const int ana = AddElement(model::kTeachers, "ANA", "Ana");
  // Guardia comes first in display order but prints in the second group.
  const auto lines = print::SubjectTotalsLines(ana, {{guard, 1}, {math, 3}, {unused, 0}, {lang, 2}}, 3, 0);
  // Heading, three subjects and the total make 5 lines: Musica, with a sum of 0, gets none. The
  // group sums are 3 + 2 = 5 and 1, together 6.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(Flatten(lines[0]), (Placed{{0, "Asignaturas: "}}));
  EXPECT_EQ(Flatten(lines[1]), (Placed{{2, "MAT"}, {12, "3"}}));
  EXPECT_EQ(Flatten(lines[2]), (Placed{{2, "LEN"}, {12, "2"}, {23, "5"}})) << "the group's sum on its last line";
  EXPECT_EQ(Flatten(lines[3]), (Placed{{2, "GUA"}, {12, "1"}, {23, "1"}}));
  EXPECT_EQ(Flatten(lines[4]), (Placed{{20, "T: 6"}}));

  const auto named = print::SubjectTotalsLines(ana, {{math, 3}}, 3, 8);
  // Names of 8 characters move the later columns by 9, the width plus one blank: 12 becomes 21, 23
  // becomes 32 and the total goes from 20 to 29.
  EXPECT_EQ(Flatten(named[1]), (Placed{{2, "MAT"}, {7, "Matemati"}, {21, "3"}, {32, "3"}}));
  EXPECT_EQ(Flatten(named[2]), (Placed{{29, "T: 3"}})) << "ends subject width + footnote width + 22 characters in";
}

}  // namespace
