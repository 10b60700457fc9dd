// Field codes, the lettered teacher conditions and their storage bytes.
#include <gtest/gtest.h>

#include "model/fields/field_codes.h"
#include "model/fields/fixed_fields.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

TEST(FieldCodes, ListPositionsAndLimitFamilies) {
  EXPECT_EQ(FieldCodeIndex(82, kTeachers), -1);  // lettered conditions have no list position
  EXPECT_EQ(FieldCodeIndex(140, kTeachers), 11);
  EXPECT_EQ(FieldCodeIndex(38, kRooms), 8);
  EXPECT_EQ(FieldCodeIndex(2, kSubjects), 0);
  EXPECT_EQ(IndexInByteList(38, kRooms), 8);
  EXPECT_EQ(IndexInByteList(82, kRooms), 10);  // absent: the list's length
  EXPECT_EQ(ElementFieldList(kSubjects).size(), 27u);
  EXPECT_EQ(FieldCaptionId(kGroups, 2), 12792);
  EXPECT_EQ(LimitFamilyByteOffset('i', 2), 198);
  EXPECT_EQ(LimitFamilyByteOffset('X', 0), 197);
  EXPECT_EQ(LimitFamilyByteOffset('X', 4), 0);
  EXPECT_EQ(LimitFamilyByteOffset('?', 1), 172);  // any other letter answers as "k"
  EXPECT_EQ(ConditionNeutralValue(44), -1);
  EXPECT_EQ(ConditionNeutralValue(42), 48);
  EXPECT_EQ(ConditionNeutralValue(86), 48);
  EXPECT_EQ(IsLimitFieldFixed(1, 'X', 0), 0);
  SetFieldFixed(1, 88);
  EXPECT_EQ(IsFieldFixed(1, 88), 0);
}

TEST(FieldCodes, BitSettersKeepTheOtherBits) {
  std::uint8_t byte = 0xFF;
  EXPECT_EQ(*SetLowSixBits(&byte, 5), 0xC5);
  EXPECT_EQ(*SetLowFiveBits(&byte, 3), 0xC3);
  EXPECT_EQ(*SetHighThreeBits(&byte, 2), 0x43);
  EXPECT_EQ(*SetHighThreeBits(&byte, 9), 0x23);  // wider values keep to their bits
}

TEST(ConditionValueByLetter, CodesWithoutLetteredStorageAnswerMinusOne) {
  NewSchool(5, 6, 4);
  const int t = AddElement(kTeachers, "ANA", "Ana");
  Record r = TeacherRecord(t);
  const std::vector<std::uint8_t> before(r, r + 256);
  Model().modifiedFlags = 0;
  for (int code : {78, 83, 113, 115, 120, 125, 130, 139, 141}) {
    EXPECT_EQ(ConditionValueByLetter(r, code, -1), -1) << code;
    EXPECT_EQ(ConditionValueByLetter(r, code, 2), -1) << code;
  }
  EXPECT_EQ(std::vector<std::uint8_t>(r, r + 256), before);
  EXPECT_EQ(Model().modifiedFlags, 0);
  // Code 83 stays reachable by its field for the placement tables.
  SetTeacherCondition(t, 83, 3);
  EXPECT_EQ((r[148] >> 3) & 3, 3);
  EXPECT_EQ(GetTeacherCondition(t, 83), 3);
}

TEST(ConditionValueByLetter, WritesTouchOnlyTheirOwnBits) {
  NewSchool(5, 6, 4);
  Record r = TeacherRecord(AddElement(kTeachers, "ANA", "Ana"));
  r[147] = 0xE5;
  r[156] = 0x83;
  Model().modifiedFlags = 0;
  EXPECT_EQ(ConditionValueByLetter(r, 84, -1), 0x85);  // bits 0-4 of +147 and the flag of +156
  EXPECT_EQ(ConditionValueByLetter(r, 84, 0x85), 0);   // already stored: nothing marked
  EXPECT_EQ(Model().modifiedFlags, 0);
  EXPECT_EQ(ConditionValueByLetter(r, 84, 6), 1);
  EXPECT_EQ(Model().modifiedFlags & 0x3FB, 0x3FB);
  EXPECT_EQ(r[147], 0xE6);  // complete days (87) in bits 5-7 kept
  EXPECT_EQ(r[156], 0x03);  // the flag cleared, code 86 kept
  EXPECT_EQ(ConditionValueByLetter(r, 87, 3), 1);
  EXPECT_EQ(r[147], 0x66);
  EXPECT_EQ(ConditionValueByLetter(r, 84, -1), 6);
  // A value wider than its field keeps to the field: 9 is 1 in three bits.
  EXPECT_EQ(ConditionValueByLetter(r, 87, 9), 1);
  EXPECT_EQ(r[147], 0x26);
  // The two nibbles of +164.
  r[164] = 0x07;
  EXPECT_EQ(ConditionValueByLetter(r, 101, 15), 1);
  EXPECT_EQ(r[164], 0xF7);
  EXPECT_EQ(ConditionValueByLetter(r, 100, 0x13), 1);  // masked: 3, the high nibble kept
  EXPECT_EQ(r[164], 0xF3);
  EXPECT_EQ(ConditionValueByLetter(r, 140, 30), 1);
  EXPECT_EQ(r[218], 30);
}
