// The selection engine of the units list: the records, the fold of the
// criteria, the totals, the criteria themselves, the text of a selection
// and the small shared unit operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "model/lists/placing_selection.h"
#include "model/lists/related_unit_counts.h"
#include "model/notifications.h"
#include "model/model.h"
#include "model/records/header_offsets.h"
#include "model/selection/selection.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// The place word of a unit that is not placed: 254 in the low byte. Flags such as 0x2000 or
// kUnitInvalidBit are ORed onto it without changing that byte, and criterion 26 with the value 254
// matches these units.
constexpr int kUnplaced = 0x0FE;

// One slot of a selection. The joiner ties the criterion to the result of all those before it, 'y'
// for and, 'o' for or. The negation turns round only this criterion, not the fold so far.
struct Criterion {
  int code;
  std::uint32_t value;
  char joiner = 'y';
  bool negated = false;
};

// Fills a selection state from slot 0 upwards. The reset comes first, so slots after the list stay
// empty and sort keys left by an earlier test are lost. A test that needs its own sort keys must
// therefore set them after this call. The list must fit in the slots of the state; the longest one
// used here has five criteria.
void SetCriteria(std::uint8_t* state, std::initializer_list<Criterion> criteria, bool wholeNegated = false) {
  ResetSelectionState(state);
  std::uint32_t mask = wholeNegated ? kWholeNegationBit : 0;
  int slot = 0;
  for (const Criterion& c : criteria) {
    state[kCriterionCodesOffset + slot] = static_cast<std::uint8_t>(c.code);
    state[kCriterionJoinersOffset + slot] = static_cast<std::uint8_t>(c.joiner);
    SetCriterionValue(state, slot, static_cast<std::int32_t>(c.value));
    // Bit n of the mask negates slot n, so negating only the second criterion gives 2. The
    // negation of the whole fold has a bit of its own in the same word and can be combined with
    // these.
    if (c.negated) mask |= 1u << slot;
    ++slot;
  }
  services::WriteU32(state + kNegationMaskOffset, mask);
}

// Rebuilds the list from the active selection state and copies it out up to the 0 that ends it;
// units are numbered from 1, so 0 cannot be one of them. The rebuild also refreshes
// UnitSelectionTotals, which is why tests call this before they read the totals, sometimes
// ignoring the result.
std::vector<int> Listed() {
  EXPECT_NE(RebuildUnitSelection(), nullptr);
  std::vector<int> units;
  for (int i = 0; SelectedItemAt(i) != 0; ++i) units.push_back(SelectedItemAt(i));
  return units;
}

// MATEM and LENGU for 1ESOA and 1ESOB: U1 = MATEM/1ESOA, U2 = LENGU/1ESOA,
// U3 = MATEM/1ESOB, valid and not placed.
struct FoldSchool {
  int matem, lengu, groupA, groupB, teacher;
};

// Builds the three units and clears what outlives a single test: the view preference, the active
// selection and the selection to place. Without those resets, criteria left by an earlier test
// would filter the lists of the next one. Teacher "-" is added before ANA, so ANA is not the first
// teacher.
FoldSchool NewFoldSchool() {
  NewSchool(5, 6, 7);
  FoldSchool s{};
  s.matem = AddSubject("MATEM", {1, 1});
  s.lengu = AddSubject("LENGU", {1});
  AddElement(kRooms, "-", "Sin aula");
  AddElement(kTeachers, "-", "Sin profesor");
  s.teacher = AddElement(kTeachers, "ANA", "Ana");
  s.groupA = AddGroup("1ESOA");
  s.groupB = AddGroup("1ESOB");
  SetUnits({UnitSpec(kUnplaced, {{0, s.matem, s.teacher, {s.groupA}}}),
            UnitSpec(kUnplaced, {{0, s.lengu, s.teacher, {s.groupA}}}),
            UnitSpec(kUnplaced, {{0, s.matem, s.teacher, {s.groupB}}})});
  services::pref::SetByte(kInvalidUnitsViewPreference, kInvalidUnitsHidden);
  ResetSelectionState(ActiveSelectionState().data());
  ResetSelectionState(PlacingCriteriaState().data());
  return s;
}

// Criterion values are unsigned, and a braced initializer does not accept a plain int variable for
// them, since that would be a narrowing conversion.
std::uint32_t Element(int index) { return static_cast<std::uint32_t>(index); }

}  // namespace

TEST(SelectionRecords, EmptyStateAndNewTimetable) {
  const std::array<std::uint8_t, 52> expected = {0, 0, 0, 0,    0, 0, 0, 0,    0, 1, 2, 3, 4, 5, 6, 7,
                                                 0, 0, 0, 0,    0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0, 0,
                                                 0, 0, 0, 0,    0, 0, 0, 0,    255, 255, 255, 255, 255, 255,
                                                 0, 0, 0, 0, 0, 0};
  const SelectionStateBytes empty = EmptySelectionState();
  EXPECT_TRUE(std::equal(empty.begin(), empty.end(), expected.begin()));
  std::array<std::uint8_t, kModelHeaderSize> header{};
  // Filled with a value that is not in the expected bytes, so that any byte of a selection state
  // that ResetModelHeader failed to write would show up in the comparison.
  header.fill(0xAA);
  ResetModelHeader(header.data());
  for (int offset : kSelectionStateOffsets) {
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), header.begin() + offset)) << "offset " << offset;
  }
}

TEST(SelectionRecords, SameCriteriaStopsAtTheFirstEmptySlot) {
  SelectionStateBytes a = EmptySelectionState();
  SelectionStateBytes b = EmptySelectionState();
  SetCriteria(a.data(), {{0, 1}});
  SetCriteria(b.data(), {{0, 1}});
  // The two states now differ in the code and the value of slot 2, but slot 1 of b is empty, so
  // the comparison must end before it reaches them.
  SetCriterionValue(b.data(), 2, 77);  // after the first empty slot
  b[kCriterionCodesOffset + 2] = 9;
  b[kCriterionCodesOffset + 1] = kNoCriterion;
  EXPECT_TRUE(SameCriteria(a.data(), b.data()));
  // The negation mask counts even though the criteria are the same: "MATEM" and "NO {MATEM}"
  // select different units.
  services::WriteU32(b.data() + kNegationMaskOffset, kWholeNegationBit);
  EXPECT_FALSE(SameCriteria(a.data(), b.data()));
}

TEST(UnitSelection, FoldsLeftToRightWithNegations) {
  const FoldSchool s = NewFoldSchool();
  std::uint8_t* active = ActiveSelectionState().data();
  struct Case {
    std::initializer_list<Criterion> criteria;
    bool whole;
    std::vector<int> expected;
  };
  // In the first case MATEM and 1ESOA leave unit 1, and the 'o' then adds unit 3; negating the
  // whole leaves unit 2. In the third, {2} or {3} gives {2, 3}, and MATEM keeps only 3; if 'y'
  // bound tighter than 'o', the answer would be {2, 3}. The contradictory case must stay last,
  // because the cursor check after the loop relies on an empty list.
  const Case cases[] = {
      {{{0, Element(s.matem)}, {1, Element(s.groupA)}, {1, Element(s.groupB), 'o'}}, false, {1, 3}},
      {{{0, Element(s.matem)}, {1, Element(s.groupA)}, {1, Element(s.groupB), 'o'}}, true, {2}},
      // A o B y C = (A or B) and C
      {{{0, Element(s.lengu)}, {1, Element(s.groupB), 'o'}, {0, Element(s.matem)}}, false, {3}},
      {{{0, Element(s.matem), 'y', true}}, true, {1, 3}},
      {{}, false, {1, 2, 3}},
      {{{0, Element(s.lengu)}, {0, Element(s.lengu), 'y', true}}, false, {}},
  };
  for (const Case& c : cases) {
    SetCriteria(active, c.criteria, c.whole);
    EXPECT_EQ(Listed(), c.expected) << "case with " << c.criteria.size() << " criteria, whole " << c.whole;
  }
  EXPECT_EQ(UnitListCursorRow(), -1);  // the last list was empty
}

TEST(UnitSelection, InvalidUnitsOnlyWhenAskedFor) {
  NewFoldSchool();
  // The invalid bit is ORed onto the place word, so unit 2 stays unplaced and differs from the
  // others only in being invalid.
  SetWordAt(UnitEntryListAt(2), 0, kUnplaced | kUnitInvalidBit);
  std::uint8_t* active = ActiveSelectionState().data();
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3}));
  // Criterion 38 with the value 0 asks for invalid units by itself, so unit 2 is listed although
  // the preference still hides such units.
  SetCriteria(active, {{38, 0}});
  EXPECT_EQ(Listed(), (std::vector<int>{2}));
  EXPECT_EQ(UnitSelectionTotals().invalid, 1);
  ResetSelectionState(active);
  services::pref::SetByte(kInvalidUnitsViewPreference, kInvalidUnitsFirst);
  EXPECT_EQ(Listed(), (std::vector<int>{2, 1, 3}));
  services::pref::SetByte(kInvalidUnitsViewPreference, kInvalidUnitsLast);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3, 2}));
  // The preference is shared by all tests, so the hidden setting is put back for those that run
  // later.
  services::pref::SetByte(kInvalidUnitsViewPreference, kInvalidUnitsHidden);
}

TEST(UnitSelection, ChainsAreVisitedOnceAndCounted) {
  NewSchool(5, 6, 7);
  const int subject = AddSubject("MAT", {3});
  AddElement(kTeachers, "-", "-");
  const int teacher = AddElement(kTeachers, "ANA", "Ana");
  const int group = AddGroup("1A");
  std::vector<UnitSpec> units;
  // A chain of three (3 -> 5 -> 1 -> 3), a unit alone, and a chain of eight.
  units.push_back(UnitSpec(kUnplaced, {{0, subject, teacher, {group}}}, 0, 3));
  // The only unit with two entries. It makes the entry total 14 for 13 units, so a total that
  // counted units in place of entries would be noticed.
  units.push_back(UnitSpec(kUnplaced, {{0, subject, teacher, {group}}, {0, subject, 0, {}}}));
  units.push_back(UnitSpec(kUnplaced, {{0, subject, teacher, {group}}}, 0, 5));
  // The 0x2000 flag gives this unit selection mark 1. It is the one unit here that criterion 38
  // with the value 1 will meet.
  units.push_back(UnitSpec(kUnplaced | 0x2000, {{0, subject, 0, {group}}}));
  units.push_back(UnitSpec(kUnplaced, {{0, subject, teacher, {group}}}, 0, 1));
  // Units 6 to 13: each names the next one, and the last, at i = 7, names unit 6 again to close
  // the ring.
  for (int i = 0; i < 8; ++i) units.push_back(UnitSpec(kUnplaced, {{0, subject, teacher, {group}}}, 0, i == 7 ? 6 : 7 + i));
  SetUnits(units);
  services::pref::SetByte(kInvalidUnitsViewPreference, kInvalidUnitsHidden);
  ResetSelectionState(ActiveSelectionState().data());
  const std::vector<int> listed = Listed();
  EXPECT_EQ(listed.size(), 13u);
  const SelectionTotals& t = UnitSelectionTotals();
  EXPECT_EQ(t.valid, 13);
  EXPECT_EQ(t.units, 13);
  EXPECT_EQ(t.entries, 14);
  EXPECT_EQ(t.weighted, 14);  // no criterion: each unit weighs its entries
  // A chain of n units is counted at index n - 1 for the short ones: two units alone at index 0
  // and the chain of three at index 2. The chain of eight is counted at index 6, not at 7. Each
  // chain counts once, however many of its units are listed.
  EXPECT_EQ(t.chains, (std::array<std::int32_t, 8>{2, 0, 1, 0, 0, 0, 1, 0}));
  EXPECT_GT(t.listWidth, 0);
  EXPECT_EQ(LowestUnitOfChain(5), 1);
  // "Marcada: 1" weighs all entries; joined with 'o' the weights add.
  SetCriteria(ActiveSelectionState().data(), {{0, Element(subject)}, {38, 1, 'o'}});
  Listed();
  // The subject appears in all 14 entries. Only unit 4 has mark 1, and it adds its single entry
  // again, although the subject criterion has already counted it.
  EXPECT_EQ(UnitSelectionTotals().weighted, 14 + 1);
}

TEST(UnitSelection, WeightsAndHourTypes) {
  const FoldSchool s = NewFoldSchool();
  // Each bit is one hour type: period 0 has the first type, and period 1, with 0x06, has the
  // second and the third. Unit 1 is placed in period 1, so it counts once at indexes 1 and 2 and
  // not at index 0.
  Parameters()[kPeriodOptionOffset + 0] = 0x01;
  Parameters()[kPeriodOptionOffset + 1] = 0x06;
  SetWordAt(UnitEntryListAt(1), 0, MakePlacement(0, 1));
  SetCriteria(ActiveSelectionState().data(), {{0, Element(s.matem)}, {1, Element(s.groupA)}});
  Listed();
  const SelectionTotals& t = UnitSelectionTotals();
  EXPECT_EQ(t.valid, 1);
  EXPECT_EQ(t.weighted, 1);  // min(1 entry of MATEM, 1 entry of 1ESOA)
  EXPECT_EQ(t.hourTypes[1], 1);
  EXPECT_EQ(t.hourTypes[2], 1);
  EXPECT_EQ(t.hourTypes[0], 0);
}

TEST(UnitSelection, ListWidthIsCapped) {
  NewSchool(5, 6, 7);
  const int subject = AddSubject("MAT", {1});
  const int group = AddGroup("1A");
  // One unit with 400 entries, each with its own group, needs a row far wider than the cap, so the
  // width must come out as exactly kListWidthCap.
  std::vector<EntryWords> entries(400, EntryWords{0, subject, 0, {group}});
  SetUnits({UnitSpec(kUnplaced, entries)});
  ResetSelectionState(ActiveSelectionState().data());
  Listed();
  EXPECT_EQ(UnitSelectionTotals().listWidth, kListWidthCap);
}

// Checks criteria directly, without building a list. In each case one unit must meet the criterion
// and another must miss it; a 0 leaves that side untested, which is possible because units are
// numbered from 1.
TEST(UnitCriteriaTable, EachCodeMeetsAndMisses) {
  const FoldSchool s = NewFoldSchool();
  SetWordAt(UnitEntryListAt(1), 0, MakePlacement(1, 2));
  SetSubjectFormat(SubjectRecord(s.matem), 2, 8);  // 10 weekly sessions
  struct Case {
    int code;
    std::uint32_t value;
    int meets, misses;
  };
  // Many values pack several fields. For code 26, 254 means not placed, while 0x100 finds unit 1
  // on day 1 although it is in period 2. For code 46, bit 24 decides the answer: with it unit 1
  // meets the criterion, without it the same unit does not.
  const Case cases[] = {
      {0, Element(s.matem), 1, 2},
      {6, 9, 1, 2},
      {7, 0, 1, 0},
      {13, 0, 1, 0},
      {15, 2, 3, 1},
      {16, 2, 1, 3},
      {18, 2, 2, 1},
      {25, 1, 1, 0},
      {26, 254, 2, 1},
      {26, 0x100, 1, 2},
      {28, 3 | 0x10000, 1, 0},
      {28, 1 | 0x10000, 2, 1},
      {38, 0, 0, 1},
      {46, static_cast<std::uint32_t>(s.groupA) | 0xFFFF00 | (1u << 24), 1, 3},
      {46, static_cast<std::uint32_t>(s.groupA) | 0xFFFF00, 0, 1},
      {53, 0, 1, 0},
      {58, 0, 0, 1},
      {60, 0, 1, 0},
      {62, 20 | 0x20000, 0, 1},
      {62, 2, 1, 0},
      {68, 2 | (3u << 16), 3, 1},
      {73, 0, 1, 0},
      {75, 0, 1, 0},
      {77, Element(s.groupA) | (1u << 16), 1, 3},
      {85, 4, 1, 0},
      {86, 0, 0, 1},
      {123, 0, 0, 1},
  };
  UnitCriteriaPass pass;
  for (const Case& c : cases) {
    SelectionStateBytes state = EmptySelectionState();
    SetCriteria(state.data(), {{c.code, c.value}});
    // Each case needs a fresh pass that points at its own state. The state is local to the loop
    // body, so a pointer kept from the previous round would refer to an object that no longer
    // exists.
    pass = UnitCriteriaPass{};
    pass.state = state.data();
    if (c.meets != 0) {
      EXPECT_TRUE(EvaluateUnitCriterion(pass, c.meets, 0).holds) << "code " << c.code << " unit " << c.meets;
    }
    if (c.misses != 0) {
      EXPECT_FALSE(EvaluateUnitCriterion(pass, c.misses, 0).holds) << "code " << c.code << " unit " << c.misses;
    }
  }
}

namespace {

// A school where each criterion has a unit that meets it and one that
// does not:
// 1 MATEM A1 ANA 1A, placed Monday 2, fixed "f"
// 2 LENGU A2 LUI 1A, not placed; changed, R, difficult and
//   mixed-class marks, mark 1
// 3 MATEM A1 ANA 1B and LENGU A2 LUI 1B (a tutor class), not placed
// 4, 5 MATEM ANA 1A without room, a chain whose last unit is 5
// 6 REC (complementary, level 63) alone, placed Wednesday 5 (a recess, in
//   the afternoon)
// 7 the same as 2, not linked to it
// 8 MATEM ANA and LENGU LUI sharing the group list 1A
struct CriteriaSchool {
  int matem, lengu, rec, a1, a2, ana, lui, groupA, groupB;
};

// Builds the eight units described above and returns the element indexes, so that the cases can
// name subjects, rooms, teachers and groups without fixed numbers. A change to one unit can break
// cases of many codes, because the table relies on the differences between pairs of units, such as
// 2 and 7.
CriteriaSchool NewCriteriaSchool() {
  NewSchool(5, 6, 5);
  Model().generatingBlockMap.clear();  // no unit comes from a block
  CriteriaSchool s{};
  s.matem = AddSubject("MATEM", {1, 1});
  s.lengu = AddSubject("LENGU", {1});
  s.rec = AddSubject("REC", {1});
  // Bit 0x04 of this byte makes the subject complementary. REC needs it so that unit 6 stands
  // apart from the ordinary classes.
  SubjectRecord(s.rec)[145] = 0x04 | 0x80;
  SetLevel(SubjectRecord(s.matem), 1);
  SetLevel(SubjectRecord(s.lengu), 2);
  SetLevel(SubjectRecord(s.rec), 62);
  SubjectRecord(s.matem)[kMarkByteOffset] = 0x02;  // selection mark 1
  AddElement(kRooms, "-", "Sin aula");
  s.a1 = AddElement(kRooms, "A1", "Aula 1");
  s.a2 = AddElement(kRooms, "A2", "Aula 2");
  AddElement(kTeachers, "-", "Sin profesor");
  s.ana = AddElement(kTeachers, "ANA", "Ana");
  s.lui = AddElement(kTeachers, "LUI", "Luis");
  SetTypeBits(ElementRecordAt(kTeachers, s.lui), 0x8000);
  ElementRecordAt(kTeachers, s.lui)[216] = 3;  // post 3
  s.groupA = AddGroup("1A");
  s.groupB = AddGroup("1B");
  // The marks go only to unit 2. 0x0200 is the changed mark, the same bit that MarkUnitChanged
  // sets. Unit 7 has the same entry without any of them, so the two differ in their marks and not
  // in their class.
  const int marks = 0x0200 | 0x0800 | 0x0100 | 0x0400;
  // The word 0x4000 fixes unit 1 with "f". Units 4 and 5 name each other, and 0x8000 on the link
  // of 5 marks it as the last of the chain. The first entry of unit 8 has no groups, so it shares
  // 1A with the entry after it.
  SetUnits({UnitSpec(MakePlacement(0, 1), {{s.a1, s.matem, s.ana, {s.groupA}}}, 0x4000),
            UnitSpec(kUnplaced | 0x2000, {{s.a2, s.lengu, s.lui, {s.groupA}}}, marks),
            UnitSpec(kUnplaced, {{s.a1, s.matem, s.ana, {s.groupB}}, {s.a2, s.lengu | 0x4000, s.lui, {s.groupB}}}),
            UnitSpec(kUnplaced, {{0, s.matem, s.ana, {s.groupA}}}, 0, 5),
            UnitSpec(kUnplaced, {{0, s.matem, s.ana, {s.groupA}}}, 0, 4 | 0x8000),
            UnitSpec(MakePlacement(2, 4), {{0, s.rec, 0, {}}}),
            UnitSpec(kUnplaced, {{s.a2, s.lengu, s.lui, {s.groupA}}}),
            UnitSpec(kUnplaced, {{0, s.matem, s.ana, {}}, {0, s.lengu, s.lui, {s.groupA}}})});
  Parameters()[kPeriodOptionOffset + 1] = 0x02;   // hour type 2
  // Unit 6 is placed on day 2 in period 4, so this label is what puts it in a recess. Moving the
  // unit or the label alone would break the cases that depend on it.
  Parameters()[kPeriodLabel2Offset + 4] = '-';    // a recess
  Model().header[kCellChoiceMarksOffset + 1] = 0x08;
  LastUnitCheckReport() = {2, 0};
  ResetSelectionState(ActiveSelectionState().data());
  ResetSelectionState(PlacingCriteriaState().data());
  return s;
}

}  // namespace

TEST(UnitCriteriaTable, EveryCodeOnTheCriteriaSchool) {
  const CriteriaSchool s = NewCriteriaSchool();
  struct Case {
    int code;
    std::uint32_t value;
    int meets, misses;
  };
  const auto e = [](int index) { return static_cast<std::uint32_t>(index); };
  // In the second case the high half names another subject, stored plus one so that 0 can mean
  // none: REC or LENGU is met by unit 2. For code 50 the top bit decides the answer: the same two
  // subjects are met by unit 1 with it and missed without it. Code 48 with all bits set asks for
  // units without a course, which holds because the block map was cleared.
  const Case cases[] = {
      {0, e(s.matem), 1, 2},
      {0, e(s.rec) | (e(s.lengu) + 1) << 16, 2, 1},
      {1, e(s.groupB), 3, 1},
      {2, e(s.a2), 2, 1},
      {3, e(s.lui), 2, 1},
      {6, 2, 1, 2},
      {7, 1, 1, 2},
      {8, 2, 4, 1},
      {9, 1, 4, 6},
      {10, 1, 2, 1},
      {11, 1, 6, 1},
      {12, 1, 3, 1},
      {13, 0, 2, 0},
      {14, 2, 1, 6},
      {15, 2, 3, 1},
      {16, 2, 1, 3},
      {17, 1, 3, 1},
      {18, 4, 5, 1},
      {24, 1, 6, 1},
      {25, 2, 5, 4},
      {26, 0x200, 6, 1},
      {27, 1, 1, 2},
      {28, 1, 1, 2},
      {29, 1 | (1 << 8) | (1 << 16), 1, 6},
      {30, 1, 2, 1},
      {31, 2, 1, 2},
      {32, 0, 3, 1},
      {33, 1, 2, 1},
      {34, 1, 1, 6},
      {35, 1, 4, 1},
      {36, 0, 1, 0},
      {36, 5, 0, 1},
      {38, 1, 2, 1},
      {39, 0, 1, 0},
      {40, 1, 4, 1},
      {41, 0, 1, 6},
      {42, 1, 6, 1},
      {44, 1, 1, 3},
      {45, 3, 0, 1},
      {46, e(s.groupA) | 0xFFFF00 | (1u << 24), 1, 3},
      {48, 0xFFFFFFFF, 1, 0},
      {49, 1, 0, 1},
      {50, e(s.matem) | e(s.lengu) << 16 | 0x80000000u, 1, 6},
      {50, e(s.matem) | e(s.lengu) << 16, 0, 1},
      {51, 1, 2, 0},
      {52, 0, 1, 0},
      {53, 1, 6, 1},
      {54, 1, 8, 1},
      {55, 0, 1, 0},
      {56, e(s.a1), 1, 2},
      {57, 1, 2, 1},
      {58, 5 << 16, 0, 1},
      {59, 1, 3, 1},
      {60, 1, 6, 1},
      {61, 1, 4, 6},
      {62, 1 | 0x20000, 1, 6},
      {62, 20 | 0x20000, 0, 1},
      {63, 1, 2, 1},
      {64, 1, 0, 1},
      {67, 3, 2, 1},
      {68, 2 | (3u << 16), 3, 1},
      {69, 1, 6, 1},
      {70, 1, 1, 3},
      {71, 1, 0, 1},
      {72, 1, 0, 1},
      {73, 1, 2, 1},
      {74, 1, 0, 1},
      {75, 1, 2, 1},
      {76, e(s.matem) | (1u << 16), 1, 2},
      {77, e(s.groupB) | (2u << 16), 3, 1},
      {78, e(s.a1) | (1u << 16), 1, 2},
      {79, e(s.ana) | (1u << 16), 1, 2},
      {80, 1, 1, 2},
      {81, 1, 0, 1},
      {84, 1, 1, 2},
      {85, 4, 1, 0},
      {124, 1, 1, 2},
      {125, 5, 0, 1},
      {131, 15, 2, 1},
  };
  for (const Case& c : cases) {
    SelectionStateBytes state = EmptySelectionState();
    SetCriteria(state.data(), {{c.code, c.value}});
    UnitCriteriaPass pass;
    pass.state = state.data();
    if (c.meets != 0) {
      EXPECT_TRUE(EvaluateUnitCriterion(pass, c.meets, 0).holds) << "code " << c.code << " unit " << c.meets;
    }
    if (c.misses != 0) {
      EXPECT_FALSE(EvaluateUnitCriterion(pass, c.misses, 0).holds) << "code " << c.code << " unit " << c.misses;
    }
  }
}

// An entry without groups of its own is read with the groups of the next
// entry: both entries of unit 1 take 1A, whose hour type allows only hour
// type 1 of the two its period has (code 72), and its MATEM entry with 1A
// pairs with unit 3 (code 70).
TEST(UnitCriteriaTable, EntriesWithoutGroupsAreReadWithTheNextEntrysGroups) {
  const FoldSchool s = NewFoldSchool();
  constexpr int kPeriod = 2;
  // Bits 0 and 1: the period has hour types 1 and 2. Unit 1 misses code 72 because 1A accepts only
  // the first of them. Unit 2 has the same shape and period but takes 1B, which has no such limit,
  // so it meets the code.
  Parameters()[kPeriodOptionOffset + kPeriod] = 0x03;
  SetTypeBits(GroupRecord(s.groupA), 0x0001);
  // The table of type letters has 16 places for each kind of element. The first place of the
  // groups goes with type bit 0, the bit just given to 1A, and the letter '1' ties that type to
  // hour type 1.
  Model().header[kTypeLettersOffset + 16 * kGroups] = '1';
  SetUnits({UnitSpec(MakePlacement(0, kPeriod), {{0, s.matem, s.teacher, {}}, {0, s.lengu, s.teacher, {s.groupA}}}),
            UnitSpec(MakePlacement(1, kPeriod), {{0, s.matem, s.teacher, {}}, {0, s.lengu, s.teacher, {s.groupB}}}),
            UnitSpec(kUnplaced, {{0, s.matem, s.teacher, {s.groupA}}})});
  const auto meets = [](int code, int unit) {
    SelectionStateBytes state = EmptySelectionState();
    SetCriteria(state.data(), {{code, 1}});
    UnitCriteriaPass pass;
    pass.state = state.data();
    pass.oneUnitTest = true;
    return EvaluateUnitCriterion(pass, unit, 0).holds;
  };
  EXPECT_FALSE(meets(72, 1));
  EXPECT_TRUE(meets(72, 2));
  EXPECT_TRUE(meets(70, 3));
}

// "As-Pr distintos" answers "No" for a class that is not well formed: unit 1
// is incompatible with 2 and 3, which are not incompatible with each other.
TEST(UnitCriteriaTable, DistinctPairsOfAClassNotWellFormedAreNone) {
  const FoldSchool s = NewFoldSchool();
  // Unit 1 always names 2 and 3; only the relations of the other two vary. Units 1 and 2 share the
  // pair MATEM and ANA, while unit 3 has LENGU and ANA.
  const auto units = [&](std::vector<int> second, std::vector<int> third) {
    SetUnits({UnitSpec(kUnplaced, {{0, s.matem, s.teacher, {s.groupA}}}, 0, -1, {2, 3}),
              UnitSpec(kUnplaced, {{0, s.matem, s.teacher, {s.groupA}}}, 0, -1, std::move(second)),
              UnitSpec(kUnplaced, {{0, s.lengu, s.teacher, {s.groupB}}}, 0, -1, std::move(third))});
  };
  units({1}, {1});
  EXPECT_EQ(HasDistinctSubjectTeacherPairs(1), 0);
  // Now each unit names both others, so the three form a proper class and the pairs are compared.
  // Because 1 and 2 share one, the answer is 3 and not that all pairs are distinct.
  units({1, 3}, {1, 2});
  EXPECT_EQ(HasDistinctSubjectTeacherPairs(1), 3) << "\"Sin abrev-pr común\": 3 shares no pair";
}

TEST(UnitCriteriaTable, StoredValuesOutOfRangeReadAsNotMet) {
  NewFoldSchool();
  // 999 is beyond every list of this small school. The last value has 999 in its low half and
  // 0x7FFF in its high half, so codes that pack two fields get both out of range. The description
  // of such a selection must still give some text.
  const std::uint32_t values[] = {999, 0xFFFFFFFF, 0x7FFF03E7};
  for (int code : {0, 1, 2, 3, 56, 76, 77, 78, 79, 124, 125, 128, 131, 15, 16, 18, 61, 50}) {
    for (std::uint32_t value : values) {
      SelectionStateBytes state = EmptySelectionState();
      SetCriteria(state.data(), {{code, value}});
      UnitCriteriaPass pass;
      pass.state = state.data();
      EXPECT_FALSE(EvaluateUnitCriterion(pass, 1, 0).holds) << "code " << code << " value " << value;
      EXPECT_FALSE(DescribeUnitSelection(state.data()).empty());
    }
  }
}

TEST(UnitSelection, OneUnitTestAgreesWithTheRebuild) {
  const FoldSchool s = NewFoldSchool();
  // Placing unit 3 makes criterion 26 tell it apart from the other two; otherwise the value 254
  // would match all units and prove little.
  SetWordAt(UnitEntryListAt(3), 0, MakePlacement(0, 0));
  const std::initializer_list<Criterion> selections[] = {
      {{0, Element(s.matem)}},
      {{26, 254}},
      {{0, Element(s.lengu)}, {26, 254, 'o'}},
      {{0, Element(s.matem), 'y', true}},
  };
  for (const auto& criteria : selections) {
    SetCriteria(PlacingCriteriaState().data(), criteria);
    // Units are numbered from 1, so the map has one element more than there are units. It starts
    // at zero for each selection and is then shared by all calls of that selection.
    std::vector<std::uint8_t> map(static_cast<std::size_t>(UnitCount()) + 1, 0);
    std::vector<int> inRun;
    for (int u = 1; u <= UnitCount(); ++u) {
      if (UnitMatchesCriteria(u, map.data())) inRun.push_back(u);
    }
    SetCriteria(ActiveSelectionState().data(), criteria);
    // The two vectors can be compared directly because the list is in number order by default and
    // the loop also goes upwards. For LENGU or not placed, both give {1, 2}.
    EXPECT_EQ(inRun, Listed());
  }
  // Inside the selection to place, "Seleccionadas para poner" would test
  // itself: it reads as not met, whatever its value.
  SetCriteria(PlacingCriteriaState().data(), {{51, 1}});
  EXPECT_FALSE(UnitMatchesCriteria(1, nullptr));
  SetCriteria(PlacingCriteriaState().data(), {{51, 0}});
  EXPECT_FALSE(UnitMatchesCriteria(1, nullptr));
  SetCriteria(PlacingCriteriaState().data(), {{51, 1, 'y', true}});
  EXPECT_TRUE(UnitMatchesCriteria(1, nullptr));
}

TEST(UnitSelection, SelectedToPlaceFollowsTheRunsChoice) {
  const FoldSchool s = NewFoldSchool();
  // The selection to place must be set before the active list is rebuilt, since criterion 51 reads
  // it. All three units are unplaced and not fixed, so here the answer depends only on the group.
  SetCriteria(PlacingCriteriaState().data(), {{1, Element(s.groupA)}});
  SetCriteria(ActiveSelectionState().data(), {{51, 1}});
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2}));
  SetCriteria(ActiveSelectionState().data(), {{51, 0}});
  EXPECT_EQ(Listed(), (std::vector<int>{3}));
}

TEST(SelectionText, DescribesTheCriteria) {
  const FoldSchool s = NewFoldSchool();
  SelectionStateBytes state = EmptySelectionState();
  EXPECT_EQ(DescribeUnitSelection(state.data()), "");
  EXPECT_EQ(UnitSelectionLine(state.data()), "Unidades");
  SetCriteria(state.data(), {{0, Element(s.matem)}, {1, Element(s.groupA)}, {1, Element(s.groupB), 'o'}}, true);
  EXPECT_EQ(DescribeUnitSelection(state.data()), " - NO {Asig: MATEM y Grup: 1ESOA o Grup: 1ESOB}");
  struct Case {
    int code;
    std::uint32_t value;
    const char* text;
  };
  // For code 8, 0x20000 asks for "at least" and its absence for "equal". Code 27 holds a range of
  // cells counted at 6 periods a day: the low byte, 8, is day 2 period 3, and the next byte holds
  // the last cell plus one, 17 for cell 16, which is day 3 period 5. A code with no name, such as
  // 200, is shown as its number.
  const Case cases[] = {
      {8, 3 | 0x20000, " - HSeg: >=3"},
      {8, 3, " - HSeg: =3"},
      {27, (1 * 6 + 2) | ((2 * 6 + 4 + 1) << 8), " - DíaH: 2 3-3 5"},
      {48, 0xFFFFFFFF, " - Curso: Sin curso"},
      {7, 2, " - Fij.: F"},
      {38, 0, " - Marcada: 0 (No válida)"},
      {10, 2, " - CMixt: Poner"},
      {73, 1, " - Modif.: Sí"},
      {200, 1, " - 200"},
  };
  for (const Case& c : cases) {
    SetCriteria(state.data(), {{c.code, c.value}});
    EXPECT_EQ(DescribeUnitSelection(state.data()), c.text);
  }

  // A course shows its short name.
  const auto courseShortName = Notifications().courseShortName;
  Notifications().courseShortName = [](int course, char* text) {
    if (course != 1) return false;
    // Copies exactly 8 characters and writes no terminating zero. The two spaces at the end belong
    // to the name and must appear in the text.
    std::string("2ESO-B  ").copy(text, 8);
    return true;
  };
  SetCriteria(state.data(), {{48, 1}});
  EXPECT_EQ(DescribeUnitSelection(state.data()), " - Curso: 2ESO-B  ");
  Notifications().courseShortName = courseShortName;
}

TEST(SelectionText, TheLongestSelectionStaysWithinTheLimit) {
  NewSchool(5, 6, 7);
  const int room = AddElement(kRooms, "\xD1\xD1\xD1\xD1\xD1", "Aula");  // "ÑÑÑÑÑ" in the records' code page
  SelectionStateBytes state = EmptySelectionState();
  SetCriteria(state.data(), {{56, 0x10000 | Element(room), 'y', true}, {75, 1, 'o', true}, {72, 1, 'o', true}, {85, 3, 'o', true},
                             {74, 1, 'o', true}},
              true);
  const std::string text = DescribeUnitSelection(state.data());
  std::size_t characters = 0;
  // The limit is in characters, while the text is UTF-8. Bytes of the form 10xxxxxx continue a
  // character and are not counted, so the five "Ñ" are 5 characters although they take 10 bytes.
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80 ? 1 : 0;
  EXPECT_LE(characters, kSelectionTextLimit);
  EXPECT_NE(text.find("NO A.múltiple+Mayores y Asociadas: ÑÑÑÑÑ"), std::string::npos) << text;
  // The brace that closes the negation of the whole is the last thing written, so finding it shows
  // that the text was not cut short.
  EXPECT_EQ(text.back(), '}');
}

TEST(SharedUnitOperations, MarksPromptsAndRooms) {
  const FoldSchool s = NewFoldSchool();
  // Cleared so that the flags read below can come only from MarkUnitChanged and not from building
  // the school.
  Model().modifiedFlags = 0;
  MarkUnitChanged(2);
  EXPECT_EQ(Model().modifiedFlags, 0x3FB);
  EXPECT_EQ(WordAt(UnitRelationRecordAt(2), 0) & 0x3FF, 0x200);
  EXPECT_EQ(WordAt(UnitRelationRecordAt(1), 0) & 0x200, 0);
  EXPECT_EQ(PickPromptText(1, 17, 0, 0), services::LoadResString(4759) + "17");
  EXPECT_EQ(PickPromptText(6, 0, kSubjects, s.matem), "Elija destino: MATEM");
  SetSecondUnitList({3, 1});
  // The second list is indexed from 0. A position past its end or below zero gives 0, which is no
  // unit, so callers can read on until they meet it.
  EXPECT_EQ(SecondListItemAt(1), 1);
  EXPECT_EQ(SecondListItemAt(2), 0);
  EXPECT_EQ(SecondListItemAt(-1), 0);
}

TEST(SharedUnitOperations, RoomClashAcrossNonSimultaneousPeriods) {
  NewSchool(5, 6, 7);
  const int subject = AddSubject("MAT", {1});
  AddElement(kRooms, "-", "-");
  const int room = AddElement(kRooms, "A1", "Aula");
  const int other = AddElement(kRooms, "A2", "Aula 2");
  const int group = AddGroup("1A");
  SetUnits({UnitSpec(MakePlacement(0, 1), {{0, subject, 0, {group}}}),
            UnitSpec(MakePlacement(0, 3), {{room, subject, 0, {group}}})});
  EXPECT_EQ(IsRoomFreeForUnit(room, 1), 1);
  // After this write periods 1 and 3 of a day count as overlapping. Unit 2 holds A1 in period 3,
  // so the room that was free for unit 1 in period 1 no longer is, while A2 stays free.
  services::WriteU16(Parameters() + kNonSimultaneousOffset + 2 * (1 * kNonSimultaneousRow + 16), 3);
  EXPECT_EQ(IsRoomFreeForUnit(room, 1), 0);
  EXPECT_EQ(IsRoomFreeForUnit(other, 1), 1);
  EXPECT_EQ(IsRoomFreeForUnit(room, 2), 0);  // it already has the room
  EXPECT_EQ(IsRoomFreeForUnit(0, 1), 0);
}

TEST(SharedUnitOperations, UnplacedOrdinaryGroupClass) {
  NewSchool(5, 6, 7);
  const int subject = AddSubject("MAT", {1});
  const int complementary = AddSubject("REC", {1});
  SubjectRecord(complementary)[145] = 0x04;
  AddElement(kTeachers, "-", "-");
  const int teacher = AddElement(kTeachers, "ANA", "Ana");
  const int group = AddGroup("1A");
  const int multiple = AddGroup("M");
  MakeMultipleGroup(multiple, 2);
  struct Case {
    std::vector<UnitSpec> units;
    int expected;
  };
  // The last case is the plain class that must be found. Each of the others differs from it in one
  // property that rules it out: invalid, a multiple group, a complementary subject, or already
  // placed.
  const Case cases[] = {
      {{UnitSpec(kUnplaced | kUnitInvalidBit, {{0, subject, teacher, {group}}})}, 0},
      {{UnitSpec(kUnplaced, {{0, subject, teacher, {multiple}}})}, 0},
      {{UnitSpec(kUnplaced, {{0, complementary, teacher, {group}}})}, 0},
      {{UnitSpec(MakePlacement(0, 0), {{0, subject, teacher, {group}}})}, 0},
      {{UnitSpec(kUnplaced, {{0, subject, teacher, {group}}})}, 1},
  };
  for (const Case& c : cases) {
    SetUnits(c.units);
    EXPECT_EQ(HasUnplacedOrdinaryGroupClass(), c.expected);
  }
}

TEST(SortOrder, DefaultIsNumberOrderAndKeysDecide) {
  const FoldSchool s = NewFoldSchool();
  SelectionStateBytes state = EmptySelectionState();
  EXPECT_LT(CompareBySortSpec(1, 2, kSortUnitList, state.data()), 0);
  EXPECT_EQ(CompareBySortSpec(2, 2, kSortUnitList, state.data()), 0);
  // Unit 9 does not exist, so the comparison gives a tie and does not read a record outside the
  // list.
  EXPECT_EQ(CompareBySortSpec(1, 9, kSortUnitList, state.data()), 0);
  // Subject key first, descending: LENGU (added second) before MATEM? The
  // display positions follow insertion: MATEM 0, LENGU 1.
  state[kSortSpecKeysOffset + 1] = 0 | kSortKeyDescending;
  state[kSortSpecKeysOffset + 0] = 1;
  EXPECT_LT(CompareBySortSpec(2, 1, kSortUnitList, state.data()), 0);
  std::copy(state.begin(), state.end(), ActiveSelectionState().begin());
  EXPECT_EQ(Listed(), (std::vector<int>{2, 1, 3}));
  const std::vector<std::uint16_t> list = {2, 1, 3};
  // The result is a position from 0, so unit 1 is at 1 in {2, 1, 3}. An empty list also gives 0,
  // the same as a hit in the first place.
  EXPECT_EQ(FindInSelectionList(kSortUnitList, 1, list, state.data()), 1);
  EXPECT_EQ(FindInSelectionList(kSortUnitList, 1, {}, state.data()), 0);
  (void)s;
}

TEST(UnitSelection, TheRunsChoiceAgreesWithTheListOnTheSmallSchool) {
  const int units = BuildSchool(SmallSchool());
  ASSERT_GT(units, 100);
  services::pref::SetByte(kInvalidUnitsViewPreference, kInvalidUnitsHidden);
  ResetSelectionState(ActiveSelectionState().data());
  // Taken while the active selection is empty, so it counts all valid units. The two halves of
  // criterion 51 must add up to it below.
  const std::size_t validUnits = Listed().size();
  const std::initializer_list<Criterion> selections[] = {
      {{0, 0}},
      {{26, 254}},
      {{26, 0x100}, {0, 1, 'o'}},
      {{0, 2, 'y', true}, {26, 254}},
  };
  for (const auto& criteria : selections) {
    SetCriteria(PlacingCriteriaState().data(), criteria);
    std::vector<std::uint8_t> map(static_cast<std::size_t>(units) + 1, 0);
    std::vector<int> inRun;
    for (int u = 1; u <= units; ++u) {
      if (IsUnitInRun(u, map.data())) inRun.push_back(u);
    }
    SetCriteria(ActiveSelectionState().data(), criteria);
    EXPECT_EQ(Listed(), inRun) << "with " << criteria.size() << " criteria";
    // "Seleccionadas para poner" lists the units of the run that are
    // placed or not fixed, and its negation the rest of the valid units.
    SetCriteria(ActiveSelectionState().data(), {{51, 1}});
    const std::vector<int> toPlace = Listed();
    EXPECT_FALSE(toPlace.empty());
    // std::includes needs both ranges sorted. They are, because the lists keep number order and
    // the loop over the run goes upwards.
    EXPECT_TRUE(std::includes(inRun.begin(), inRun.end(), toPlace.begin(), toPlace.end()));
    SetCriteria(ActiveSelectionState().data(), {{51, 0}});
    EXPECT_EQ(toPlace.size() + Listed().size(), validUnits);
  }
  ResetSelectionState(PlacingCriteriaState().data());
}

TEST(UnitSelection, TheNoticeOfPeriodsWithoutHourTypeComesOncePerRebuild) {
  const FoldSchool s = NewFoldSchool();
  Parameters()[kPeriodOptionOffset + 0] = 0x03;  // the other periods have no hour type
  platform::driver::ClearShownMessageBoxes();
  // Criterion 72 is checked for three units but may show its notice only once. None of them meets
  // it, since they are not placed, so the list comes from MATEM alone.
  SetCriteria(ActiveSelectionState().data(), {{72, 1}, {0, Element(s.matem), 'o'}});
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3}));
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Hay horas sin tipo de hora, que se ignorarán");
  platform::driver::ClearShownMessageBoxes();
  SetCriteria(PlacingCriteriaState().data(), {{72, 1}});
  // Testing units one at a time must show no notice at all; otherwise a run over many units would
  // stop at a message for each.
  for (int u = 1; u <= UnitCount(); ++u) UnitMatchesCriteria(u, nullptr);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  ResetSelectionState(PlacingCriteriaState().data());
}

TEST(SharedUnitOperations, FixedRoomsOccurrencesAndTheImpossibleUnit) {
  NewSchool(5, 6, 7);
  const int subject = AddSubject("MAT", {1});
  AddElement(kRooms, "-", "-");
  const int room = AddElement(kRooms, "A1", "Aula");
  const int group = AddGroup("1A");
  // The second entry names the group twice, so the group occurs three times in unit 1, while the
  // room occurs only twice, once for each entry.
  SetUnits({UnitSpec(kUnplaced, {{room, subject, 0, {group}}, {room, subject, 0, {group, group}}}),
            UnitSpec(MakePlacement(0, 0), {{room, subject, 0, {group}}})});
  EXPECT_EQ(CountOccurrencesFrom(EntriesOfUnitOrBlock(1, 6), kGroups, group), 3);
  EXPECT_EQ(CountOccurrencesFrom(EntriesOfUnitOrBlock(1, 6), kRooms, room), 2);
  // The order of these calls matters. The first one does the fixing and returns 1; a repeat of the
  // same call finds nothing left to change and returns 0.
  EXPECT_EQ(FixOrdinaryClassRooms(0), 1);
  EXPECT_EQ(FixOrdinaryClassRooms(1), 0);
  EXPECT_EQ(FixOrdinaryClassRooms(0), 0);
  EXPECT_NE(WordAt(EntriesOfUnitOrBlock(2, 6), 1) & kEntryRoomFixed, 0);
  // Rooms A1 and 0 exchanged among the classes of unit 2: A1 is its own.
  EXPECT_EQ(AreRoomsFreeForListedClasses(room, 0, {{2, room}}), 1);
  EXPECT_EQ(AreRoomsFreeForListedClasses(0, 0, {{2, room}}), 0);
  platform::driver::ClearShownMessageBoxes();
  WarnIfUnitImpossible(1);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  // Marks all 30 cells of the group with 3, which leaves its class no period to go to. Before this
  // loop the same warning call showed nothing.
  for (int day = 0; day < 5; ++day) {
    for (int p = 0; p < 6; ++p) SetGridMark(AvailabilityGrid(GroupRecord(group)), day, p, 3);
  }
  WarnIfUnitImpossible(1);
  // A unit number that does not exist shows no message, so the single box counted below must come
  // from unit 1.
  WarnIfUnitImpossible(99);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "La unidad actual es imposible por preferencias");
}
