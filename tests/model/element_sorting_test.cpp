// The order of the elements by their sort keys and the key colours.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/fields/element_sorting.h"
#include "model/fields/fields_state.h"
#include "model/fields/key_colours.h"
#include "model/fields/person_name.h"
#include "model/fields/subgroups.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Sets sort keys for an element kind, builds its order and reads it back position by position; the
// colour tests then follow the steps between differing keys along that order. Keys are code
// numbers, and the descending argument is a bit mask whose bit 0 belongs to the first key. Sorting
// and colouring work on the shared model, so those tests start from NewSchool, and a bit in the
// header makes a kind keep the order it has. The text and name tests pass plain strings instead.
std::vector<int> Order(int kind) {
  std::vector<int> order;
  for (int p = 0; p < ElementCountOfKind(kind); ++p) order.push_back(ElementAtOrderPosition(kind, p));
  return order;
}

std::vector<int> Sorted(int kind, std::initializer_list<int> keys, int descending = 0) {
  SetSortKeys(kind, keys, descending);
  BuildSortedElementOrder(kind);
  return Order(kind);
}

void SetElementLevelForSort(int kind, int element, int level) { model::SetLevel(ElementRecordAt(kind, element), level); }

}  // namespace

TEST(ElementSorting, KeysOrderTheElementsAndTiesKeepTheirNumbers) {
  NewSchool(5, 6, 4);
  for (const char* name : {"ZOE", "BEA", "ANA", "BEA"}) AddElement(kTeachers, name, name);
  EXPECT_EQ(Sorted(kTeachers, {}), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(Sorted(kTeachers, {2}), (std::vector<int>{0, 3, 2, 4, 1}));  // the two BEA in number order
  Model().modifiedFlags = 0;
  // Descending turns the keys but not the ties: the two BEA, 2 and 4, still stand in number order.
  EXPECT_EQ(Sorted(kTeachers, {2}, 0x01), (std::vector<int>{0, 1, 2, 4, 3}));  // element 0 stays first
  EXPECT_EQ(Model().modifiedFlags & 0x06, 0x06);
  // A descending first key with equal values falls to the second key, ascending.
  SetElementLevelForSort(kTeachers, 1, 1);
  SetElementLevelForSort(kTeachers, 2, 2);
  SetElementLevelForSort(kTeachers, 3, 2);
  SetElementLevelForSort(kTeachers, 4, 1);
  // Level descending puts elements 2 and 3 (level 2) before 1 and 4 (level 1). Within level 2 ANA
  // (3) precedes BEA (2), and within level 1 BEA (4) precedes ZOE (1).
  EXPECT_EQ(Sorted(kTeachers, {4, 2}, 0x01), (std::vector<int>{0, 3, 2, 4, 1}));
  Model().header[kHandOrderOffset + kTeachers] = kNotSortedBit;
  SetSortKeys(kTeachers, {2});
  EXPECT_EQ(BuildSortedElementOrder(kTeachers), 0);
  EXPECT_EQ(Order(kTeachers), (std::vector<int>{0, 3, 2, 4, 1}));
}

TEST(ElementSorting, FlagAndLinkKeys) {
  NewSchool(5, 6, 4);
  const int s0 = AddSubject("AAA", {1});
  const int s1 = AddSubject("BBB", {1});
  SubjectRecord(s1)[145] |= 0x80;  // shown "No" under code 32
  EXPECT_EQ(Sorted(kSubjects, {32}), (std::vector<int>{s1, s0}));
  const int a = AddGroup("1A");
  const int b = AddGroup("1B");
  const int c = AddGroup("1C");
  // These link bytes hold the group's number plus 1, which leaves 0 free to mean no link.
  GroupRecord(b)[150] = static_cast<std::uint8_t>(c + 1);
  GroupRecord(c)[150] = static_cast<std::uint8_t>(b + 1);
  EXPECT_EQ(Sorted(kGroups, {45}), (std::vector<int>{c, b, a}));  // by the linked group; none last
  // Subgroups: 1C names 1A; 1A and 1B have none, 1A belongs to group 1C.
  GroupRecord(c)[156] = static_cast<std::uint8_t>(a + 1);
  EXPECT_EQ(CountGroupSubgroups(c), 1);
  EXPECT_EQ(FindGroupOfSubgroup(a), c);
  EXPECT_EQ(FindGroupOfSubgroup(b), 3);  // nobody's subgroup: the number of groups
  EXPECT_EQ(Sorted(kGroups, {36}), (std::vector<int>{a, b, c}));
}

TEST(ElementSorting, TextsCompareWithoutCaseAndAccents) {
  const std::string a(300, 'x');
  std::string b = a;
  b[280] = 'y';
  EXPECT_EQ(CompareTextNoCase(a.c_str(), b.c_str(), 300), 0);  // only 269 characters are looked at
  b[268] = 'y';
  EXPECT_LT(CompareTextNoCase(a.c_str(), b.c_str(), 300), 0);
  const std::string nuno = platform::Cp1252FromUtf8("Nuño ");
  const std::string nanyo = platform::Cp1252FromUtf8("Ñaño ");
  // Ñ counts as a letter of its own after N. Were it folded to N as an accented vowel is to its
  // plain one, the second letters would decide, u after a, and the sign would be the opposite.
  EXPECT_LT(CompareTextNoCase(nuno.c_str(), nanyo.c_str(), 5), 0);
  EXPECT_EQ(SameAbbreviation("MAT1 ", "mat2 ", 0), 1);
  EXPECT_EQ(SameAbbreviation("MAT1 ", "mat2 ", 1), 0);
  EXPECT_EQ(SameAbbreviation("MAT1 ", "MAX1 ", 0), 0);
}

TEST(ElementSorting, PersonNamesSplitIntoFirstNameAndSurnames) {
  auto split = [](const std::string& text, int kind) {
    std::string name = text;
    name.resize(kPersonNameLength, ' ');
    // SplitPersonName takes no kind as an argument; the kind set here in the shared state decides
    // whether a comma is looked for. It goes back to 0 below so that it does not reach later code.
    Fields().currentKind = kind;
    std::array<int, 3> starts{}, ends{};
    const int comma = SplitPersonName(name.c_str(), starts, ends, false);
    std::array<std::string, 3> parts;
    // Should a part come back with its end before its start, the lower bound 0 keeps the negative
    // length from turning into a huge unsigned count, with which substr would take the rest of the
    // name.
    for (int i = 0; i < 3; ++i) parts[i] = name.substr(starts[i], std::max(0, ends[i] - starts[i]));
    Fields().currentKind = 0;
    return std::make_pair(comma, parts);
  };
  using Parts = std::array<std::string, 3>;
  const auto cp = [](std::string_view utf8) { return platform::Cp1252FromUtf8(utf8); };
  EXPECT_EQ(split("Juan de la Fuente", kTeachers), std::make_pair(0, Parts{"Juan", "Fuente", ""}));
  EXPECT_EQ(split(cp("María José García López"), kTeachers).second,
            (Parts{cp("María José"), cp("García"), cp("López")}));
  EXPECT_EQ(split(cp("García López, Ana"), kTeachers), std::make_pair(1, Parts{"Ana", cp("García"), cp("López")}));
  // Outside the teachers the comma is not looked for.
  EXPECT_EQ(split(cp("García López, Ana"), kSubjects).second, (Parts{cp("García"), cp("López,"), "Ana"}));
}

TEST(KeyColours, StepsFollowTheSortedElements) {
  NewSchool(5, 6, 4);
  for (int level : {2, 1, 2, 3, 1}) SetElementLevelForSort(kGroups, AddGroup(std::to_string(level)), level);
  SetSortKeys(kGroups, {4});
  EXPECT_EQ(BuildKeyColours(kGroups, 1), 1);
  std::vector<int> colours;
  for (int g = 0; g < 5; ++g) colours.push_back(StoredKeyColour(kGroups, g));
  // Sorted by level the groups run 1, 4 (level 1), 0, 2 (level 2), 3 (level 3), and the colour
  // goes up at each change of level: 0, 0, 1, 1, 2. Read by group number that is 1, 0, 1, 2, 0.
  EXPECT_EQ(colours, (std::vector<int>{1, 0, 1, 2, 0}));
  // A second build over unchanged keys and elements returns 0.
  EXPECT_EQ(BuildKeyColours(kGroups, 1), 0);
  std::uint8_t options[4] = {0, 0, 0, 0};
  EXPECT_EQ(ElementKeyColour(kGroups, 3, options), 0);  // colouring by key is off
  options[kGroups] = 2;                                 // by the first key
  BuildSortedElementOrder(kGroups);
  EXPECT_EQ(ElementKeyColour(kGroups, 4, options), 2);  // the last position holds the level 3 group
  EXPECT_EQ(KeyColourOf(kGroups, 9, 1, options), 55);
  Model().header[kHandOrderOffset + kGroups] = kNotSortedBit;
  EXPECT_EQ(ElementKeyColour(kGroups, 4, options), 4);  // an unsorted kind: its position
  Model().header[kHandOrderOffset + kGroups] = 0;
}

TEST(KeyColours, StepsWrapFrom55BackToZero) {
  NewSchool(5, 6, 4);
  for (int g = 0; g < 58; ++g) AddElement(kGroups, std::to_string(g), "G");
  SetSortKeys(kGroups, {2});
  BuildKeyColours(kGroups, 1);
  EXPECT_EQ(StoredKeyColour(kGroups, 0), 0);
  // Abbreviations sort as text: "0", "1", "10", "11" ... the 56th different one wraps to 0.
  int wrapped = 0;
  for (int g = 0; g < 58; ++g) wrapped += StoredKeyColour(kGroups, g) == 0 ? 1 : 0;
  // With 58 different abbreviations the steps run past 55 once. Colour 0 falls to the first group
  // in the order and again to the one where the steps start anew, hence 2.
  EXPECT_EQ(wrapped, 2);
}
