// The format a class of units follows, and the class chained again to
// another of its subject's formats, as the format tests of the runs ask.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/lists/recess_units.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"

namespace {

// These are byte offsets into a subject's record. From the byte on, each hex digit above zero is
// the length of one session in periods, so 0x12 is a double and a single, three periods in all.
constexpr int kMainFormatByte = 148;
constexpr int kFirstAlternativeByte = 172;
constexpr int kSecondAlternativeByte = 176;
// Passed as the first extra word of the units built by DoubleAndSingle, where it makes the class
// count as having a fixed unit.
constexpr int kFormatFixedF = 0x8000;

// Every word of every unit: its entry list, then its relation record.
std::vector<int> ClassUnitTables() {
  // Flattens the units into one vector so that two snapshots can be compared with a single
  // EXPECT_EQ. A changed entry, placement, chain link or relation shows up as a difference.
  std::vector<int> words;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    // The relation record is two words plus one for each relation, so a unit incompatible with two
    // others takes four.
    const int relationWords = 2 + model::CountUnitRelations(u);
    // The entry list has no stored length that is read here. It is what remains of the unit's
    // record once the relation words are taken off, so relationWords has to be worked out first.
    const int listWords = model::UnitRecordBytes(u) / model::kWordBytes - relationWords;
    for (int i = 0; i < listWords; ++i) words.push_back(model::WordAt(model::UnitEntryListAt(u), i));
    for (int i = 0; i < relationWords; ++i) words.push_back(model::WordAt(model::UnitRelationRecordAt(u), i));
  }
  return words;
}

// Builds a small school in which one subject, maths, has a second way of splitting its three
// weekly periods while music has none. The helpers then lay out a class of such a subject, either
// as a double and a single or as separate singles, and the tests ask which format it follows or
// chain it again. Unit numbers start at 1, so slot 0 of a FormatChoices vector stays unused.
class UnitFormatsTest : public ::testing::Test {
 protected:
  // Some tests call this again by hand for a fresh school between cases, so it has to assign the
  // members anew and not rely on their earlier values.
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    maths = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    music = fixtures::AddElement(model::kSubjects, "MUS", "Música");
    group = fixtures::AddGroup("1A");
    room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    // Maths: a double and a single, or three singles (second alternative).
    model::SubjectRecord(maths)[kMainFormatByte] = 0x12;
    // Three singles need three digits, so the alternative runs into the next byte: 0x11 and 0x01
    // hold 1, 1, 0 and 1. They add up to three periods, the same as the main format, which is what
    // makes the alternative usable.
    model::SubjectRecord(maths)[kSecondAlternativeByte] = 0x11;
    model::SubjectRecord(maths)[kSecondAlternativeByte + 1] = 0x01;
  }
  fixtures::EntryWords Entry(int subject) const { return {room, subject, ana, {group}}; }
  // A class of the subject: units 1-2 chained, unit 3 alone and
  // incompatible with the chain.
  void DoubleAndSingle(int subject, int word0 = 0, int lastMark = 0, int kind = 0) {
    // The three units share the same entry, which is what makes them one class. The cases that
    // spoil this do so afterwards by writing into a unit's words.
    const std::vector<fixtures::EntryWords> entry = {Entry(subject)};
    // A chain is a ring, so unit 1 links to 2 and unit 2 back to 1, while -1 leaves unit 3
    // unchained. The incompatibility is written on both of its ends, 1 and 3, but not on unit 2,
    // which shares it through the chain.
    fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, entry, word0, 2, {kind | 3}),
                        fixtures::UnitSpec(model::kNotPlaced, entry, word0, 1 | lastMark),
                        fixtures::UnitSpec(model::kNotPlaced, entry, word0, -1, {kind | 1})});
  }
  // n singles of maths, mutually incompatible.
  void Singles(int n) {
    // Each unit lists the others, so for n = 3 unit 1 gets {2, 3}, unit 2 gets {1, 3} and unit 3
    // gets {1, 2}. A relation has to stand on both sides.
    std::vector<fixtures::UnitSpec> units;
    for (int u = 1; u <= n; ++u) {
      std::vector<int> others;
      for (int v = 1; v <= n; ++v) {
        if (v != u) others.push_back(v);
      }
      units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{Entry(maths)}, 0, -1, others);
    }
    fixtures::SetUnits(units);
  }
  // Identifies the class from a clean start, with no unit examined before. The four slots cover
  // units 1 to 3, so this helper must not be used on a larger list.
  static int Choice(int unit) {
    units::FormatChoices choices(4, units::kFormatUnknown);
    return units::IdentifyClassFormat(unit, choices);
  }
  int maths = 0, music = 0, group = 0, room = 0, ana = 0;
};

TEST_F(UnitFormatsTest, AClassIsRecognisedOnceThroughItsFirstUnit) {
  DoubleAndSingle(maths);
  units::FormatChoices choices(4, units::kFormatUnknown);
  // The three calls share one vector, so what the first call finds out about the class is seen by
  // the later ones.
  for (int u = 1; u <= 3; ++u) units::IdentifyClassFormat(u, choices);
  // The class is entered under unit 1, the first one asked about, and units 2 and 3 are excluded
  // so that the class is not counted three times. Slot 0 belongs to no unit and stays unknown.
  EXPECT_EQ(choices, (units::FormatChoices{units::kFormatUnknown, units::kMainFormat, units::kFormatExcluded,
                                           units::kFormatExcluded}));
  EXPECT_EQ(Choice(3), units::kMainFormat);  // the single sees the same class
}

TEST_F(UnitFormatsTest, AClassThatCannotChangeItsFormatIsNotApplicable) {
  struct Case {
    const char* what;
    std::function<void()> build;
  };
  // The lambdas hold references and read maths and music when they run, which is after the SetUp
  // of their own case. Each one spoils a single condition of a class that would otherwise be
  // recognised.
  const std::vector<Case> cases = {
      {"a subject without alternative format", [&] { DoubleAndSingle(music); }},
      {"a fixed unit", [&] { DoubleAndSingle(maths, kFormatFixedF); }},
      {"a last mark in the chain", [&] { DoubleAndSingle(maths, 0, model::kLastMark); }},
      {"a split link", [&] { DoubleAndSingle(maths, 0, 0, model::kSplitRelation); }},
      {"a unit with other entries",
       [&] {
         // Word 3 of the entry list is the teacher of the first entry, after the placement, the
         // room and the subject.
         DoubleAndSingle(maths);
         model::SetWordAt(model::UnitEntryListAt(3), 3, 0);  // no teacher
       }},
      {"chains that follow no format",
       [&] {
         // 0x03 is one session of three periods. The total still fits the class, but a double and
         // a single match neither this nor the three singles of the alternative.
         model::SubjectRecord(maths)[kMainFormatByte] = 0x03;
         DoubleAndSingle(maths);
       }},
      {"an alternative of other periods",
       [&] {
         // 0x11 gives two periods against the three of the main format. The class is excluded even
         // though its second alternative would still fit.
         model::SubjectRecord(maths)[kFirstAlternativeByte] = 0x11;
         DoubleAndSingle(maths);
       }},
  };
  for (const Case& c : cases) {
    // The cases write into the subject's record, so without a new school the 0x03 of one case
    // would also spoil the next.
    SetUp();
    c.build();
    EXPECT_EQ(Choice(1), units::kFormatExcluded) << c.what;
  }
  // A class whose other unit was examined already.
  SetUp();
  DoubleAndSingle(maths);
  units::FormatChoices choices(4, units::kFormatUnknown);
  // With unit 3 already settled, asking through unit 1 must not enter the same class a second
  // time.
  choices[3] = units::kMainFormat;
  EXPECT_EQ(units::IdentifyClassFormat(1, choices), units::kFormatExcluded);
}

TEST_F(UnitFormatsTest, ApplyingAnAlternativeChainsTheClassAgainOnSeparateDays) {
  DoubleAndSingle(maths);
  model::SetWordAt(model::UnitEntryListAt(3), 0, 0x0102);  // placed: the new chains leave their cells
  // Cleared so that the check further down shows that chaining the class again sets the flags
  // itself.
  model::Model().modifiedFlags = 0;
  // The first vector holds the wanted choices and the second those applied so far, both indexed by
  // unit. Slot 1 speaks for the whole class: 2 is the second alternative and 0 the main format.
  EXPECT_EQ(units::ApplyUnitFormatsForRun({0, 2, 0, 0}, {0, 0, 0, 0}), 1);
  for (int u = 1; u <= 3; ++u) {
    EXPECT_EQ(model::CountChainUnits(u), 1) << u;
    EXPECT_EQ(model::GetUnitPlacementWord(u), model::kNotPlaced) << u;
  }
  // The three sessions must fall on different days, so each pair has to be related. Before the
  // change, units 1 and 2 were held together by their chain.
  EXPECT_NE(model::AreUnitsRelatedThroughChains(1, 2), 0);
  EXPECT_NE(model::AreUnitsRelatedThroughChains(1, 3), 0);
  EXPECT_NE(model::AreUnitsRelatedThroughChains(2, 3), 0);
  EXPECT_NE(model::Model().modifiedFlags, 0);

  // Back to the main format: a chain of two, incompatible with the single.
  EXPECT_EQ(units::ApplyUnitFormatsForRun({0, 0, 0, 0}, {0, 2, 0, 0}), 1);
  EXPECT_EQ(model::CountChainUnits(1), 2);
  EXPECT_NE(model::AreUnitsInSameChain(1, 2), 0);
  EXPECT_EQ(model::CountChainUnits(3), 1);
  EXPECT_NE(model::AreUnitsRelatedThroughChains(1, 3), 0);
  EXPECT_EQ(Choice(3), units::kMainFormat);
}

TEST_F(UnitFormatsTest, AFormatOfOtherPeriodsOrTheSameSessionsChangesNothing) {
  model::SubjectRecord(maths)[kFirstAlternativeByte] = 0x11;  // two singles: one period short
  DoubleAndSingle(maths);
  const std::vector<int> before = ClassUnitTables();
  model::Model().modifiedFlags = 0;
  // Both calls return 1 although nothing is rewritten: a target of two periods for a class of
  // three is passed over, and so is one whose sessions the class has already. A result of 0 is
  // kept for a class that could not be chained.
  EXPECT_EQ(units::ApplyUnitFormatsForRun({0, 1, 0, 0}, {0, 0, 0, 0}), 1);
  EXPECT_EQ(units::ApplyUnitFormatsForRun({0, 0, 0, 0}, {0, 1, 0, 0}), 1);  // already the main format's sessions
  EXPECT_EQ(ClassUnitTables(), before);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(UnitFormatsTest, ATargetThatDoesNotFitTheWeekLeavesTheClassAsItWas) {
  struct Case {
    const char* what;
    int singles;
    std::vector<int> sessions;
  };
  // Each case breaks one rule. Seven singles ask for one session of 7 and six singles for six
  // sessions, so their totals are right and the week is the obstacle. {2, 2} makes four periods
  // out of three, while {3, 0} adds up but has an empty session.
  const std::vector<Case> cases = {{"a session longer than a day", 7, {7}},
                                   {"more sessions than days", 6, {1, 1, 1, 1, 1, 1}},
                                   {"periods other than the class's", 3, {2, 2}},
                                   {"an empty session", 3, {3, 0}}};
  for (const Case& c : cases) {
    Singles(c.singles);
    const std::vector<int> before = ClassUnitTables();
    // A refusal has to come before anything is written, since the tables are compared word for
    // word afterwards.
    EXPECT_EQ(units::RechainClassToFormat(1, c.sessions), 0) << c.what;
    EXPECT_EQ(ClassUnitTables(), before) << c.what;
  }
  Singles(3);
  model::SetWordAt(model::UnitEntryListAt(2), 3, 0);  // a unit of the class with other entries
  const std::vector<int> before = ClassUnitTables();
  EXPECT_EQ(units::ApplyUnitFormatsForRun({0, 0, 0, 0}, {0, 2, 0, 0}), 0);
  EXPECT_EQ(ClassUnitTables(), before);
}

// The format tests keep the old choices of a class that could not be
// chained again, and take the new ones of a class that was.
TEST_F(UnitFormatsTest, AStepThatCannotChainAClassKeepsTheChoicesApplied) {
  Singles(3);
  model::SetWordAt(model::UnitEntryListAt(2), 3, 0);  // a unit of the class with other entries
  // The step wants to go from the second alternative, which is what three singles are, back to the
  // main format.
  units::FormatChoices current = {0, 0, 0, 0};
  units::FormatChoices applied = {0, 2, 0, 0};
  EXPECT_FALSE(units::ApplyFormatChoiceStep(current, applied));
  // On failure the wanted choices are set back to the applied ones, so both vectors go on
  // describing the chains the units really have.
  EXPECT_EQ(current, (units::FormatChoices{0, 2, 0, 0}));
  EXPECT_EQ(applied, (units::FormatChoices{0, 2, 0, 0}));

  Singles(3);
  current = {0, 0, 0, 0};
  applied = {0, 2, 0, 0};
  EXPECT_TRUE(units::ApplyFormatChoiceStep(current, applied));
  // On success it is the other vector that moves, and the applied choices take the wanted ones.
  EXPECT_EQ(applied, (units::FormatChoices{0, 0, 0, 0}));
  EXPECT_EQ(model::CountChainUnits(1), 2) << "the main format's double";
}

// Only the first length bytes are sorted. Zeros count as no session and the result is closed with
// a zero at index count, so a buffer without zeros needs room for length + 1 bytes.
TEST(SortSessionsDescending, SortsLongestFirstAndEndsWithAZero) {
  struct Case {
    std::vector<std::uint8_t> buffer;
    int length;
    std::vector<std::uint8_t> sorted;
    int count;
  };
  // In the second case the closing zero lands on the 9 just past the length, and in the last one
  // it replaces the second 4, which was never part of the input. Bytes beyond the closing zero
  // keep their value.
  const std::vector<Case> cases = {{{2, 0, 3, 9}, 3, {3, 2, 0, 9}, 2},
                                   {{1, 2, 3, 9}, 3, {3, 2, 1, 0}, 3},
                                   {{0, 0, 9}, 2, {0, 0, 9}, 0},
                                   {{4, 1, 4, 9, 9}, 2, {4, 1, 0, 9, 9}, 2}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> buffer = c.buffer;
    EXPECT_EQ(units::SortSessionsDescending(buffer, c.length), c.count);
    EXPECT_EQ(buffer, c.sorted);
  }
}

}  // namespace
