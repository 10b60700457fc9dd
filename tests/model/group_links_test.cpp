// Groups related through the groups that always accompany them in units.
#include <gtest/gtest.h>

#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

constexpr int kValid = kNotPlaced;
constexpr int kInvalid = kNotPlaced | kUnitInvalidBit;

struct Groups {
  int a, b, c, d;
};

// Groups a, b, c, d and a subject; c declares d as related.
Groups FourGroups() {
  NewSchool(5, 6, 7);
  AddSubject("MAT", {1});
  const Groups g{AddGroup("A"), AddGroup("B"), AddGroup("C"), AddGroup("D")};
  // The byte holds the group index plus one. Only c declares; d's record is left as it is, which
  // makes the link one-way.
  GroupRecord(g.c)[152] = static_cast<std::uint8_t>(g.d + 1);
  return g;
}

UnitSpec GroupUnit(int header, std::vector<int> groups) { return UnitSpec(header, {{0, 1, 0, std::move(groups)}}); }

}  // namespace

TEST(GroupLinks, RelatedThroughTheirCompanions) {
  const Groups g = FourGroups();
  // Each case asks about a and b, which declare nothing themselves. Their link has to come from c
  // accompanying a and d accompanying b, and a valid unit holding both a and b breaks it.
  struct Case {
    const char* what;
    std::vector<UnitSpec> units;
    int expected;
  } cases[] = {
      {"c always with a, d always with b", {GroupUnit(kValid, {g.a, g.c}), GroupUnit(kValid, {g.b, g.d})}, 1},
      {"c not always with a",
       {GroupUnit(kValid, {g.a, g.c}), GroupUnit(kValid, {g.a}), GroupUnit(kValid, {g.b, g.d})}, 0},
      {"a and b share a unit",
       {GroupUnit(kValid, {g.a, g.c}), GroupUnit(kValid, {g.b, g.d}), GroupUnit(kValid, {g.a, g.b})}, 0},
      {"the shared unit is invalid",
       {GroupUnit(kValid, {g.a, g.c}), GroupUnit(kValid, {g.b, g.d}), GroupUnit(kInvalid, {g.a, g.b})},
       1},
      {"a in no valid unit", {GroupUnit(kInvalid, {g.a}), GroupUnit(kValid, {g.b, g.d})}, 1},
      {"no companion declares", {GroupUnit(kValid, {g.a}), GroupUnit(kValid, {g.b})}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The units are replaced for each case, while the groups and c's declaration stay from the
    // single FourGroups call.
    SetUnits(c.units);
    EXPECT_EQ(GroupsLinkedByUnits(g.a, g.b), c.expected);
  }
}

TEST(GroupLinks, ItselfNeverAndDeclaredAlways) {
  const Groups g = FourGroups();
  SetUnits({GroupUnit(kValid, {g.a, g.b, g.c, g.d})});
  EXPECT_EQ(GroupsLinkedByUnits(g.c, g.c), 0);
  // c and d accompany both groups here, but a and b meet in the same valid unit, so the companions
  // do not link them.
  EXPECT_EQ(GroupsLinkedByUnits(g.a, g.b), 0);
  EXPECT_EQ(GroupDeclaresLink(g.c, g.d), 1);
  EXPECT_EQ(GroupDeclaresLink(g.d, g.c), 0);
  EXPECT_EQ(GroupsLinkedByUnits(g.c, g.d), 1);  // declared, though they share the unit
  // Byte 155 takes a declaration too, in the same index plus one form. With the units unchanged,
  // it turns the earlier 0 for a and b into 1.
  GroupRecord(g.a)[155] = static_cast<std::uint8_t>(g.b + 1);
  EXPECT_EQ(GroupsLinkedByUnits(g.a, g.b), 1);
}
