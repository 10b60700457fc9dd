// Checks of the block and unit lists: the fault found first, its message
// text exactly as shown, and the record left in CheckErrorRecord.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/checks/list_checks.h"
#include "model/model.h"
#include "model/relations/multiple_rooms.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Expects exactly one message box and returns its text. The expectation does not stop the test, so
// the case without a box returns an empty string instead of reading the back of an empty list.
// Boxes pile up between checks, which is why loops call Clear first.
std::string OnlyBoxText() {
  const auto& boxes = platform::driver::ShownMessageBoxes();
  EXPECT_EQ(boxes.size(), 1u);
  return boxes.empty() ? std::string() : boxes.back().text;
}

void Clear() { platform::driver::ClearShownMessageBoxes(); }

// A school with subjects MAT (format 1,1) and LEN (format 2), teachers T1
// and T2, rooms AU1 and AU2, groups 1A and 1B.
struct CheckSchool {
  // The constructor starts a new school, so each test that declares one has its own elements. The
  // members hold the numbers that go into entry words; subjects that a test adds later come after
  // VAC.
  int mat, len, empty, t1, t2, au1, au2, g1, g2;
  CheckSchool() {
    NewSchool(5, 6, 7);
    mat = AddSubject("MAT", {1, 1});
    len = AddSubject("LEN", {2});
    empty = AddSubject("VAC", {});
    t1 = AddElement(3, "T1", "Uno");
    t2 = AddElement(3, "T2", "Dos");
    au1 = AddElement(2, "AU1", "Aula uno");
    au2 = AddElement(2, "AU2", "Aula dos");
    g1 = AddElement(1, "1A", "Primero A");
    g2 = AddElement(1, "1B", "Primero B");
  }
};

}  // namespace

TEST(BlockChecks, MessagesNameTheBlockAndTheField) {
  CheckSchool s;
  struct Case {
    const char* what;
    std::vector<BlockSpec> blocks;
    int failing;
    std::string text;
  };
  // A number beyond its array is shown one higher than it is stored: subject 3 appears as 4 and
  // group 7 as 8. In the first case block 1 is correct, which shows that the result is the number
  // of the failing block and not just a flag. In the last case kW puts the second entry in the
  // same period as the first, so teacher T1 would be needed twice.
  const std::vector<Case> cases = {
      {"subject without format",
       {{1, {{0, s.mat, s.t1, {s.g1}}}}, {1, {{0, s.empty, s.t1, {s.g1}}}}},
       2,
       "Error en bloque número  2.\nAsignatura: VAC  \nCorríjalo en bloques."},
      {"common days above 16",
       {{17, {{0, s.mat, s.t1, {s.g1}}}}},
       1,
       "Error en bloque número  1.\nDías comunes: 17\nCorríjalo en bloques."},
      {"subject beyond the array",
       {{1, {{0, 3, s.t1, {s.g1}}}}},
       1,
       "Error en bloque número  1.\nAsignatura: 4\nCorríjalo en bloques."},
      {"group beyond the array",
       {{1, {{0, s.mat, s.t1, {7}}}}},
       1,
       "Error en bloque número  1.\nGrupo: 8\nCorríjalo en bloques."},
      {"teacher twice at once (joined)",
       {{1, {{0, s.mat, s.t1, {s.g1}}, {0, s.len, s.t1 | kW, {s.g2}}}}},
       1,
       "Profesores repetidos en el bloque número 1.\nCorríjalo en bloques."},
  };
  for (const Case& c : cases) {
    Clear();
    SetBlocks(c.blocks);
    EXPECT_EQ(CheckBlockRecords(0), c.failing) << c.what;
    EXPECT_EQ(CheckErrorRecord(), c.failing) << c.what;
    EXPECT_EQ(OnlyBoxText(), c.text) << c.what;
  }
}

// The same teacher in two entries is a fault only when both fall in one period. UNO lasts one
// period: with kS the second entry takes period 1 after period 0, with kW both take period 0.
TEST(BlockChecks, RepeatedTeacherOnlyWhenItsPeriodsOverlap) {
  CheckSchool s;
  const int one = AddSubject("UNO", {1});
  struct Case {
    const char* what;
    int header;
    int secondTeacherFlags;
    int fails;
  };
  for (const Case& c : std::vector<Case>{{"follows: periods 0 and 1", 1, kS, 0},
                                          {"joined: same period", 1, kW, 1},
                                          {"two segments, no common day", 0, 0, 0}}) {
    Clear();
    SetBlocks({{c.header, {{0, one, s.t1, {s.g1}}, {0, one, s.t1 | c.secondTeacherFlags, {s.g2}}}}});
    EXPECT_EQ(CheckBlockRecords(0), c.fails) << c.what;
    EXPECT_EQ(TestBlockRecord(3, s.t1, 1), c.fails) << c.what;
    // TestBlockRecord finds the same fault without showing a box, so the two calls together leave
    // one box at most.
    EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), static_cast<std::size_t>(c.fails)) << c.what;
  }
}

TEST(BlockChecks, RepairsSetTheModifiedFlags) {
  CheckSchool s;
  SetBlocks({{1, {{0, s.mat, 0x3000 | kS, {s.g1}}}}});  // no teacher: marks and S must go
  // Cleared so that the flags seen afterwards come from the repair. The second run must leave them
  // at 0, since a repair that repeated itself would mark the timetable as changed at every check.
  Model().modifiedFlags = 0;
  EXPECT_EQ(CheckBlockRecords(0), 0);
  // Word 2 of an entry is the teacher word; with teacher number 0 its flags have nothing to refer
  // to and the whole word becomes 0.
  EXPECT_EQ(WordAt(EntriesOfUnitOrBlock(1, 4), 2), 0);
  EXPECT_EQ(Model().modifiedFlags & 0x3FB, 0x3FB);
  Model().modifiedFlags = 0;
  EXPECT_EQ(CheckBlockRecords(0), 0);  // nothing left to repair
  EXPECT_EQ(Model().modifiedFlags, 0);
}

TEST(BlockChecks, RoomOverItsCapacity) {
  CheckSchool s;
  RoomRecord(s.au1)[150] = 1;  // a multiple room for one class at a time
  // The entries share the room and, through kW, the period, while teachers and groups differ. Two
  // classes in a room for one is then the only fault, and raising the room's limit to 2 removes
  // it.
  SetBlocks({{1, {{s.au1, s.mat, s.t1, {s.g1}}, {s.au1, s.mat, s.t2 | kW, {s.g2}}}}});
  EXPECT_EQ(CheckBlockRecords(0), 1);
  const std::string text = OnlyBoxText();
  EXPECT_NE(text.find("\nSe sobrepasan máximas clases a la hora para este aula."), std::string::npos) << text;
  EXPECT_NE(text.find("Aula uno"), std::string::npos) << text;
  RoomRecord(s.au1)[150] = 2;
  Clear();
  EXPECT_EQ(CheckBlockRecords(0), 0);
}

TEST(UnitChecks, MessagesNameTheUnitAndTheField) {
  CheckSchool s;
  struct Case {
    const char* what;
    std::vector<UnitSpec> units;
    int failing;
    int other;
    std::string text;
  };
  // The high byte of the first word is the day counted from 0, so 0x0500 is day 6 in a week of 5.
  // In the second case unit 1 names unit 2 as incompatible but unit 2 does not name unit 1; a
  // relation must stand on both sides, and the other record reported is 2.
  const std::vector<Case> cases = {
      {"day beyond the week",
       {{0x0500, {{0, s.mat, s.t1, {s.g1}}}}},
       1,
       0,
       "Error en unidad número  1.\nDía: 6\nCorríjalo en Unidades."},
      {"relation not returned",
       {{0x00FE, {{0, s.mat, s.t1, {s.g1}}}, 1, -1, {2}}, {0x00FE, {{0, s.len, s.t2, {s.g2}}}}},
       1,
       2,
       "Error en unidad número  1.\nIncompatible: 2\nCorríjalo en Unidades."},
      {"teacher twice in a unit",
       {{0x00FE, {{0, s.mat, s.t1, {s.g1}}, {0, s.len, s.t1, {s.g2}}}}},
       1,
       0,
       "Error en unidad número  1.\nProfesor: T1   \nCorríjalo en Unidades."},
  };
  for (const Case& c : cases) {
    Clear();
    SetUnits(c.units);
    EXPECT_EQ(CheckUnitRecords(), c.failing) << c.what;
    EXPECT_EQ(CheckErrorRecord(), c.failing) << c.what;
    EXPECT_EQ(CheckErrorOtherRecord(), c.other) << c.what;
    EXPECT_EQ(OnlyBoxText(), c.text) << c.what;
  }
}

TEST(UnitChecks, ChainLongerThanTheDay) {
  CheckSchool s;
  std::vector<UnitSpec> chain;
  // The remainder closes the ring: units 1 to 6 link to the next one and unit 7 links back to 1.
  // Seven in a row do not fit a day of 6 periods.
  for (int u = 1; u <= 7; ++u) chain.push_back({0x00FE, {{0, s.mat, s.t1, {s.g1}}}, 0, u % 7 + 1});
  SetUnits(chain);
  EXPECT_EQ(CheckUnitRecords(), 1);
  EXPECT_EQ(OnlyBoxText(), "Error en unidad número  1.\nDemasiadas seguidas: 7\nCorríjalo en Unidades.");
  chain.pop_back();
  // Unit 6 still pointed to the unit just removed, so it has to close the ring itself. The chain
  // of 6 fills the day exactly and passes.
  chain.back().link = 1;
  SetUnits(chain);
  Clear();
  EXPECT_EQ(CheckUnitRecords(), 0);
}

TEST(UnitChecks, OnlyAnIncompatibilityWithinTheChainBreaksIt) {
  CheckSchool s;
  // Two units linked to each other in a ring, each with the other in its relation list, so neither
  // the link nor the relation is one-sided.
  const auto pair = [&](int relation1, int relation2) {
    SetUnits({{0x00FE, {{0, s.mat, s.t1, {s.g1}}}, 0, 2, {relation1}}, {0x00FE, {{0, s.len, s.t2, {s.g2}}}, 0, 1, {relation2}}});
  };
  pair(2, 1);
  EXPECT_EQ(CheckUnitRecords(), 1);
  EXPECT_EQ(CheckErrorOtherRecord(), 2);
  EXPECT_EQ(OnlyBoxText(), "Error en unidad número  1.\nSeguidas: 2\nCorríjalo en Unidades.");
  // The two parts of one split class may follow one another.
  Clear();
  pair(0x8000 | 2, 0x8000 | 1);
  EXPECT_EQ(CheckUnitRecords(), 0);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

TEST(UnitChecks, RepeatsAllowedByTheOptionByteAndInvalidUnitsSkipped) {
  CheckSchool s;
  // The two units differ in bit 0x1000 of the first word, which takes unit 1 out of the check. In
  // unit 2 the room AU1 stands in both entries, and that repeat is the one reported.
  SetUnits({{0x10FE, {{0, s.mat, s.t1, {s.g1}}, {0, s.len, s.t1, {s.g2}}}},
            {0x00FE, {{s.au1, s.mat, s.t2, {s.g1}}, {s.au1, s.len, 0, {s.g2}}}}});
  EXPECT_EQ(CheckUnitRecords(), 2);  // unit 1 is not valid: its repeated teacher is not looked at
  // With this option bit set the repeated room of unit 2 is accepted, so the same units now pass.
  Parameters()[1193] |= 0x40;
  Clear();
  EXPECT_EQ(CheckUnitRecords(), 0);
}

TEST(UnitChecks, DisjointGroupsInOneUnit) {
  CheckSchool s;
  // The byte holds the number of the other group plus one. Setting it on 1A alone is enough for
  // the check to find the pair in one entry.
  GroupRecord(s.g1)[152] = static_cast<std::uint8_t>(s.g2 + 1);
  SetUnits({{0x00FE, {{0, s.mat, s.t1, {s.g1, s.g2}}}}});
  EXPECT_EQ(CheckUnitRecords(), 1);
  EXPECT_EQ(OnlyBoxText(), "Grupos disjuntos en la unidad 1.\nGrupo: 1A   \nCorríjalo en Unidades.");
}

TEST(BlockChecks, TooManyIncompatibleLessonsAskBeforeGoingOn) {
  CheckSchool s;
  const int three = AddSubject("TRE", {1, 1, 1});
  SetBlocks({{3, {{0, three, s.t1, {s.g1}}}}, {3, {{0, three, s.t2, {s.g2}}}}});
  // Each second record is a count followed by that many block numbers: block 1 has one, block 2,
  // and block 2 has one, block 1.
  WriteWords(kBlockSecondTable, {1, 2, 1, 1});  // the two blocks are incompatible
  // The records are longer than the empty ones SetBlocks left, so the start of block 2 has moved
  // and the offsets must be built again.
  BuildBlockOffsets();
  EXPECT_EQ(CheckBlockIncompatibilityEstimate(1, 2), 1);  // 3 + 3 lessons in a week of 5 days
  // Answer 7 to the question ends the check at block 1; answer 6 further down lets it go on to a
  // result of 0. The question is asked only when the argument of CheckBlockRecords is 1.
  platform::driver::ScriptMessageBoxAnswers({7});
  EXPECT_EQ(CheckBlockRecords(1), 1);
  const std::string text = OnlyBoxText();
  // Searching backwards from position 0 matches only at the start, so this tests how the text
  // begins and leaves the details after it open.
  EXPECT_EQ(text.rfind("Bloque nº: 1.\nParece que el bloque originaría demasiadas incompatibilidades en unidades.", 0), 0u)
      << text;
  EXPECT_NE(text.find("¿Continuar?"), std::string::npos);
  Clear();
  platform::driver::ScriptMessageBoxAnswers({6, 6});
  EXPECT_EQ(CheckBlockRecords(1), 0);
  EXPECT_EQ(CheckBlockRecords(0), 0);  // without asking nothing is shown
  WriteWords(kBlockSecondTable, {0, 0});
  BuildBlockOffsets();
  EXPECT_EQ(CheckBlockIncompatibilityEstimate(1, 2), 0);
}
