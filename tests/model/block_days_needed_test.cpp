// The days a block needs against the week, and whether its incompatibility
// group can carry the R mark and what class of block it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/lists/block_days_needed.h"
#include "model/model.h"
#include "model/selection/r_mark_checks.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Header flags, combined with the number of common days in the low bits: 3 | kBit7 is three common
// days that are not incompatible with each other.
constexpr int kBit5 = 0x20;
constexpr int kBit7 = 0x80;
constexpr int kDoubleSplit = 0x800;

// Lays words out as the two-byte fields of a record, so a block can be measured without being
// stored in the table.
std::vector<std::uint8_t> Bytes(const std::vector<int>& words) {
  std::vector<std::uint8_t> bytes(2 * words.size());
  for (std::size_t i = 0; i < words.size(); ++i) services::WriteU16(bytes.data() + 2 * i, words[i]);
  return bytes;
}

std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

// Each subject's list gives its sessions day by day, and the shapes are chosen to fall inside or
// outside two or three common days. HUE has sessions 0, 1, 2 and 4, so with three common days
// exactly one lies outside.
class BlockDaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NewSchool(5, 6, 7);
    three = AddSubject("TRE", {1, 1, 1});
    two = AddSubject("DOS", {1, 1});
    lateTwo = AddSubject("TAR", {0, 0, 1, 1});
    gapped = AddSubject("HUE", {1, 1, 1, 0, 1});
    wide = AddSubject("ANC", {1, 1, 0, 1, 1});
    t1 = AddElement(kTeachers, "T1", "Uno");
    t2 = AddElement(kTeachers, "T2", "Dos");
    g1 = AddElement(kGroups, "1A", "Primero A");
    // Shown boxes and scripted answers are kept outside the fixture, so both are emptied here or
    // an earlier test's would be counted.
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({});
  }
  EntryWords Entry(int subject, int teacher = 0) const { return {0, subject, teacher, {g1}}; }

  int three = 0, two = 0, lateTwo = 0, gapped = 0, wide = 0, t1 = 0, t2 = 0, g1 = 0;
};

TEST_F(BlockDaysTest, TheDaysFollowTheCommonDaysAndTheirIncompatibilityKinds) {
  struct Case {
    const char* what;
    int header;
    std::vector<EntryWords> entries;
    int days;
  };
  // With three common days, DOS covers sessions 0 and 1 and TAR covers 2 and 3: the union inside
  // is 3, plus 1 outside, giving 4. Under kBit5 only the larger entry counts, giving 2. With kBit7
  // the common days of ANC shrink to one, and its two outside sessions make 3. For the double
  // split, HUE has three even sessions and one odd, so 3.
  const std::vector<Case> cases = {
      {"no common days: the entry with most sessions", 0, {Entry(three), Entry(two)}, 3},
      {"common days incompatible: their union plus the most outside", 3, {Entry(gapped)}, 4},
      {"common days of one subject only: the most sessions", 3 | kBit5, {Entry(two), Entry(lateTwo)}, 2},
      {"the same without the kind: union and outside add up", 3, {Entry(two), Entry(lateTwo)}, 4},
      {"common days not incompatible: one day for them", 3 | kBit7, {Entry(wide)}, 3},
      {"double split: the larger of even and odd sessions", 3 | kBit7 | kDoubleSplit, {Entry(gapped)}, 3},
      {"common days not incompatible and unused", 2 | kBit7, {Entry(lateTwo)}, 2},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> record = Bytes(RecordWords(c.header, c.entries));
    EXPECT_EQ(CountBlockDaysNeeded(record.data()), c.days) << c.what;
  }
  EXPECT_EQ(CountBlockDaysNeeded(Bytes({kEndWord}).data()), 0);
  SetBlocks({{0, {Entry(three, t1), Entry(two, t2)}}});
  // Only the teacher's own entry counts: T2 has the two sessions of DOS, although the block as a
  // whole needs 3.
  EXPECT_EQ(CountTeacherDaysNeededInBlock(t2, 1), 2);
  EXPECT_EQ(CountTeacherDaysNeededInBlock(t2, 2), 0) << "no such block";
}

TEST_F(BlockDaysTest, TwoIncompatibleBlocksOfThreeDaysDoNotFitAFiveDayWeek) {
  // Blocks 1 and 2 name each other as incompatible, so their days add up to 3 + 3 = 6 in a week of
  // five. Block 3 names none and needs only 2.
  SetBlocks({{0, {Entry(three)}, 0, {2}}, {0, {Entry(three)}, 0, {1}}, {0, {Entry(two)}}});
  EXPECT_EQ(CountBlockGroupDaysNeeded(1), 6);
  EXPECT_EQ(CheckBlockDaysNeeded(3, 0), 0);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(CheckBlockDaysNeeded(1, 2), 1);
  EXPECT_TRUE(BoxTexts().empty()) << "mode 2 is silent";
  EXPECT_EQ(CheckBlockDaysNeeded(1, 0), 1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Bloque nº:  1.\nParece que el bloque originaría demasiadas "
                                                 "incompatibilidades en unidades.\nCorríjalo en bloques o después en Unidades"});
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  // Mode 1 asks whether to go on and returns the answer itself, not 1, so the reply has to be
  // scripted before the call.
  EXPECT_EQ(CheckBlockDaysNeeded(2, 1), platform::kAnswerNo);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].rfind("Bloque nº: 2.\n", 0), 0u) << BoxTexts()[0];
  EXPECT_NE(BoxTexts()[0].find("¿Continuar?"), std::string::npos);
  // A record being edited counts on its own days; one not stored yet has no number.
  platform::driver::ClearShownMessageBoxes();
  // The six sessions of SEI exceed the five days by themselves. The number 0 passed below leaves
  // the "Bloque nº" line out of the message.
  const std::vector<std::uint8_t> six = Bytes(RecordWords(0, {Entry(three), Entry(gapped), Entry(AddSubject("SEI", {1, 1, 1, 1, 1, 1}))}));
  EXPECT_EQ(CheckRecordDaysNeeded(Bytes(RecordWords(0, {Entry(three)})).data(), 0, 0), 0);
  EXPECT_EQ(CheckRecordDaysNeeded(six.data(), 0, 0), 1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Parece que el bloque originaría demasiadas incompatibilidades en unidades."});
}

TEST_F(BlockDaysTest, TheGroupForTheRMarkMustBeMutuallyIncompatibleAndEachMemberSound) {
  // Block 3 lists 1, but 1's other block 2 is not listed by 3.
  SetBlocks({{2, {Entry(two)}, 0, {2, 3}}, {2, {Entry(two)}, 0, {1, 3}}, {2, {Entry(two)}, 0, {1}}});
  // Here 0 means the group can carry the mark and 1 that it cannot. The result depends on the
  // block asked about, since the group is built from that block's own list.
  EXPECT_EQ(CheckIncompatibleGroupForRMark(1, 1), 0);
  EXPECT_EQ(IncompatibilityGroupOf(1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(CheckIncompatibleGroupForRMark(3, 1), 1);
  EXPECT_TRUE(BoxTexts().empty()) << "a group not mutually incompatible fails without a message";
  EXPECT_EQ(ClassifyBlockForRMark(3), 0);

  struct Case {
    const char* what;
    std::vector<BlockSpec> blocks;
    std::string message;
  };
  // Each case breaks one condition and keeps the others, so exactly one message is expected. In
  // the first, DOS has two sessions but the block one common day; in the third, two neighbours of
  // three days need 6 of the 5 available.
  const std::vector<Case> cases = {
      {"format outside the common days", {{1, {Entry(two)}}}, "Hay asignaturas con formato fuera de días comunes"},
      {"an incompatibility kind", {{2 | kBit5, {Entry(two)}}}, "Las incompatibilidades de los días comunes no son todas"},
      {"too many days with the block next door",
       {{3, {Entry(three)}, 0, {2}}, {3, {Entry(three)}, 0, {1}}},
       "Parece que el bloque originaría demasiadas incompatibilidades en unidades."},
      {"an entry with S", {{2, {Entry(two), {0, two, t1 | kS, {g1}}}}}, "Tiene alguna as-pr-au con S o W"},
  };
  for (const Case& c : cases) {
    SetBlocks(c.blocks);
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(CheckIncompatibleGroupForRMark(1, 1), 1) << c.what;
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message}) << c.what;
  }
}

TEST_F(BlockDaysTest, TheClassOfABlockComesFromHowItsEntriesFillTheWidestFormat) {
  // Each fills one of the two sessions, and together they would fill both, but their abbreviations
  // differ, so one teacher giving both still does not count as a full subject.
  const int firstDay = AddSubject("UNO", {1, 0});
  const int secondDay = AddSubject("UNB", {0, 1});
  struct Case {
    const char* what;
    std::vector<BlockSpec> blocks;
    int klass;
  };
  const std::vector<Case> cases = {
      {"every entry full, the same classes next door",
       {{2, {Entry(two, t1), Entry(two, t2)}, 0, {2}}, {2, {Entry(two, t1), Entry(two, t2)}, 0, {1}}},
       4},
      {"every entry full, another teacher next door", {{2, {Entry(two, t1)}, 0, {2}}, {2, {Entry(two, t2)}, 0, {1}}}, 3},
      {"one entry full", {{2, {Entry(two, t1), Entry(firstDay, t2)}}}, 1},
      {"no entry full and no subject of one teacher fills the format", {{2, {Entry(firstDay, t1), Entry(secondDay, t1)}}}, 3},
      {"a group unfit for the mark", {{1, {Entry(two, t1)}}}, 0},
  };
  // Block 1 is the one classified; a second block matters only as its incompatible neighbour.
  // Changing just that neighbour's teacher from T1 to T2 is enough to turn class 4 into 3.
  for (const Case& c : cases) {
    SetBlocks(c.blocks);
    EXPECT_EQ(ClassifyBlockForRMark(1), c.klass) << c.what;
  }
  // Two subjects of one abbreviation and level taught by one teacher fill
  // each other's free sessions.
  const int early = AddSubject("PRI", {1, 0});
  const int late = AddSubject("PRI", {0, 1});
  // Early has session 0 and late session 1, so T1 fills both under PRI. T2's entry leaves session
  // 1 free, and no entry is full alone, which gives class 2 and not 1.
  SetBlocks({{2, {Entry(early, t1), Entry(late, t1), Entry(firstDay, t2)}}});
  EXPECT_EQ(ClassifyBlockForRMark(1), 2);
}

}  // namespace
