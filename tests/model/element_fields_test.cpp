// Level, second level and second post fields, their suffixes, and the sizes
// of list records and of the substitution section.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/lists/record_lengths.h"
#include "model/model.h"
#include "model/records/element_fields.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

TEST(ElementFields, SecondLevelAndSecondPost) {
  BuildSchool(SmallSchool());
  EXPECT_EQ(ElementSubLevel(kGroups, 2), -1);
  // The level is stored one higher, so 4 is written as 5 and level 0 as 1. That keeps level 0
  // distinct from none, which reads as -1.
  SetElementSubLevel(kGroups, 2, 4);
  EXPECT_EQ(GroupRecord(2)[169], 5);
  EXPECT_EQ(ElementSubLevel(kGroups, 2), 4);
  SetElementSubLevel(kTeachers, 1, 0);
  EXPECT_EQ(TeacherRecord(1)[207], 1);
  EXPECT_EQ(ElementSubLevel(kTeachers, 1), 0);
  EXPECT_EQ(ElementSubLevel(kTeachers, 9999), ElementSubLevel(kTeachers, 0));  // out of range reads record 0

  SetTeacherSecondPost(3, 2);
  EXPECT_EQ(TeacherSecondPost(3), 2);
  // 255 clears the second post: the byte becomes 0 and reads as -1.
  SetTeacherSecondPost(3, 255);
  EXPECT_EQ(TeacherRecord(3)[217], 0);
  EXPECT_EQ(TeacherSecondPost(3), -1);
  EXPECT_EQ(ElementLevel(kGroups, 2), GroupRecord(2)[144] & 0x3F);
}

TEST(ElementFields, SuffixesWriteOnlyPositionsTwoToFour) {
  BuildSchool(SmallSchool());
  char text[8];
  std::memcpy(text, "LL.....", 8);
  EXPECT_LT(SubLevelSuffix(kRooms, 1, text), 0);
  EXPECT_STREQ(text, "LL.....");
  SetElementSubLevel(kRooms, 1, 0);
  const std::uint8_t* label = LabelAt(kRooms, 0);
  EXPECT_GE(SubLevelSuffix(kRooms, 1, text), 0);
  // A label is a length byte followed by its characters. At most two are used and the rest is
  // padded with blanks: a label of one letter A gives LL-A and a blank.
  std::string level = "LL-" + std::string(reinterpret_cast<const char*>(label + 1), std::min<int>(label[0], 2));
  level.resize(5, ' ');
  EXPECT_EQ(std::string(text, 5), level);

  std::memcpy(text, "LL.....", 8);
  TeacherSecondPostSuffix(2, text);
  EXPECT_STREQ(text, "LL.....");  // no second post
  // Teacher 0 has the first five positions blanked, the LL included, and the text from position 5
  // on stays.
  TeacherSecondPostSuffix(0, text);
  EXPECT_EQ(std::string(text, 7), "     ..");
  SetTeacherSecondPost(2, 1);
  const std::uint8_t* post = LabelAt(4, kPostLabelSlot + 1);
  std::memcpy(text, "LL.....", 8);
  TeacherSecondPostSuffix(2, text);
  std::string expected = "LL-" + std::string(reinterpret_cast<const char*>(post + 1), std::min<int>(post[0], 2));
  expected.resize(5, ' ');
  EXPECT_EQ(std::string(text, 5), expected);
}

TEST(RecordLengths, BlockRecordsInAStream) {
  // One entry without groups: header, three words, the groups' 0xFFFF and the record's.
  const auto single = WordBytes({0x0001, 1, 2, 3, 0xFFFF, 0xFFFF, 0xFFFF});
  EXPECT_EQ(BlockRecordLength(single.data()), 6);
  const auto two = WordBytes({0x0001, 1, 2, 3, 7, 8, 0xFFFF, 4, 5, 6, 0xFFFF, 0xFFFF, 0xFFFF});
  // Counted in words: 1 header, 3 + 2 + 1 for the entry with two groups, 3 + 1 for the one
  // without, and 1 closing word make 12.
  EXPECT_EQ(BlockRecordLength(two.data()), 12);
  EXPECT_EQ(BlockRecordLength(two.data() + 2 * 12), 0);  // the stream's end
}

TEST(RecordLengths, SubstitutionSectionSize) {
  std::uint8_t header[144] = {};
  auto set = [&](int p, int r, int w) {
    services::WriteI32(header, p);
    services::WriteI32(header + 4, r);
    services::WriteI32(header + 8, w);
  };
  set(6, 3, 10);
  // A record takes 2 * 6 + 6 = 18 bytes, so this is 54 + 20 + 144 = 218. The result is the size
  // needed, even when 268 bytes are offered.
  const std::int64_t expected = (2 * 6 + 6) * 3 + 2 * 10 + 144;
  EXPECT_EQ(RecordSizeCheck(header, expected), expected);
  EXPECT_EQ(RecordSizeCheck(header, expected + 50), expected);
  EXPECT_EQ(RecordSizeCheck(header, expected - 1), 0);
  set(0, 0, 0);
  EXPECT_EQ(RecordSizeCheck(header, 143), 0);
  EXPECT_EQ(RecordSizeCheck(header, 144), 144);
  // Counts that would overflow 32 bits or that no file can hold.
  set(48, 0x7FFFFFFF, 0x7FFFFFFF);
  EXPECT_EQ(RecordSizeCheck(header, 1 << 30), 0);
  // Each set would fit by the formula alone: -1, 1, 1 gives 150 bytes and 49, 0, 0 gives 144. The
  // function must refuse negative counts and 49 periods by their values.
  for (auto [p, r, w] : {std::tuple{-1, 1, 1}, {6, -1, 1}, {6, 1, -1}, {49, 0, 0}}) {
    set(p, r, w);
    EXPECT_EQ(RecordSizeCheck(header, 1 << 30), 0) << p << ' ' << r << ' ' << w;
  }
}
