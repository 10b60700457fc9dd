// The units a teacher incompatible-period set affects, by the set's choice.
#include <gtest/gtest.h>

#include "model/model.h"
#include "model/working/option_scope.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

// Asks whether four units fall under the second teacher set for Ana, once for each value of a
// two-bit choice in the parameters. The units are set up once, and between rounds only the
// parameter byte changes. It ends at 0 so that the last choice does not stay in the shared
// parameters.
TEST(OptionScope, UnitsAffectedByATeacherSet) {
  const MathSchool school = NewMathSchool();
  const int ignored = AddElement(kSubjects, "REL", "Religión");
  SubjectRecord(ignored)[163] = 0x02;  // the second teacher set does not count this subject
  const int multiple = AddGroup("M");
  GroupRecord(multiple)[148] = 2;
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  const int luis = AddElement(kTeachers, "LUI", "Luis");
  SetUnits({UnitSpec(kNotPlaced, {{0, school.subject, ana, {school.groupA}}}),
            UnitSpec(kNotPlaced, {{0, school.subject, ana, {multiple}}}),
            UnitSpec(kNotPlaced, {{0, ignored, ana, {}}}),
            UnitSpec(kNotPlaced, {{0, school.subject, luis, {}}})});
  struct Case {
    int choice;
    std::array<int, 4> inScope;  // units 1..4 for the second set (5) and Ana
  };
  // Choice 2 keeps unit 1 alone, while choices 1 and 3 also keep unit 2 with its multiple group.
  const Case cases[] = {{0, {1, 1, 1, 1}}, {1, {1, 1, 0, 0}}, {2, {1, 0, 0, 0}}, {3, {1, 1, 0, 0}}};
  for (const Case& c : cases) {
    // Choice 3 is written as 12, in bits 2 and 3.
    Parameters()[1192] = static_cast<std::uint8_t>(c.choice << 2);
    for (int u = 1; u <= 4; ++u) EXPECT_EQ(IsUnitInOptionScopeOf(u, 5, ana), c.inScope[u - 1]) << c.choice << " " << u;
  }
  EXPECT_EQ(IsUnitInOptionScopeOf(0, 5, ana), 0);
  EXPECT_EQ(IsUnitInOptionScopeOf(1, 7, ana), 0);
  Parameters()[1192] = 0;
}
