// What single steps of the upgrade chain change, on images of one version
// built from a small school.
#include <functional>

#include "files/timetable_layout.h"
#include "files/timetable_measure.h"
#include "files/upgrade/old_layouts.h"
#include "files/upgrade/upgrade_steps.h"
#include "legacy_timetable_images.h"
#include "old_timetable_images.h"
#include "timetable_test_school.h"

namespace {

using namespace school;
using files::upgrade::OldMeasure;
using old_images::OldSchool;

// The output of one step with its sections found in the next layout.
struct Stepped {
  Bytes out;
  OldMeasure next;                 // up to version 18
  files::SectionMeasure current;   // version 19
  // Computes the address from out.data() at each call, so the offsets in the measures stay good
  // when the struct is returned or copied.
  const std::uint8_t* At(std::size_t offset) const { return out.data() + offset; }
  // Record i of a kind in the output.
  const std::uint8_t* Record(int kind, int i, int size) const {
    // RunStep fills just one of the two measures, and the version byte at the start of the output
    // tells which: 19 after the step from version 18, a lower number after the others.
    const std::size_t start = out[0] == 19 ? current.starts[kind] : next.recordsStart[kind];
    // The size must be the record length of the layout written, such as 200 for a teacher after
    // the step from 11 and 256 after the step from 16; another size would land inside some other
    // record.
    return out.data() + start + static_cast<std::size_t>(i) * size;
  }
};

// Runs the first step of the given version and measures what it wrote as version + 1, so that a
// check can find sections and records by kind. The EXPECT macros note a failure without leaving
// the function, which ASSERT could not do here because a value is returned.
Stepped RunStep(int version, Bytes image) {
  Stepped s;
  EXPECT_EQ(files::upgrade::kUpgradeChain[files::upgrade::FirstStepOfVersion(version)](image, s.out), 0) << version;
  // The step from 17 still writes an old layout, version 18. The step from 18 writes version 19,
  // which is measured with the function for current timetables instead.
  if (version < 18) {
    EXPECT_EQ(files::upgrade::MeasureOldLayout(s.out, files::upgrade::LayoutOfVersion(version + 1), s.next), 0);
  } else {
    EXPECT_EQ(files::MeasureTimetableSections(s.out, s.current), 0);
  }
  return s;
}

int WordAt(const std::uint8_t* at) { return services::ReadU16(at); }

class UpgradeStepsTest : public FilesTest {
 protected:
  // Takes whatever the model holds at the moment, so a fixture school has to be built before this
  // is called.
  OldSchool CapturedSchool() {
    files::TimetableImage image;
    EXPECT_TRUE(files::CaptureTimetableImage(image));
    return old_images::SchoolOf(image);
  }
};

// Offsets of the ParameterBlock and the model header area in the output of
// a step (the layout of the version written).
constexpr std::size_t kParameters19 = files::kParameterBlockOffset;
constexpr std::size_t kHeader19 = files::kModelHeaderOffset;

TEST_F(UpgradeStepsTest, ChangesOfEachStep) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool(4));
  const OldSchool base = CapturedSchool();
  // The school edit runs before the image is laid out, the image edit patches the finished bytes,
  // and check reads the output of the step.
  struct Case {
    const char* what;
    int version;
    std::function<void(OldSchool&)> school;
    std::function<void(Bytes&)> image;
    std::function<void(const Stepped&)> check;
  };
  // Makes a school edit that sets one 16-bit parameter word. Offset and value are captured by copy
  // because the edit runs after this call has returned.
  const auto parameterWord = [](int offset, int value) {
    return [=](OldSchool& s) { services::WriteU16(s.parameters.data() + offset, value); };
  };
  // The auto& parameter lets the same lambda stand in the school slot and in the image slot.
  const auto none = [](auto&) {};
  const int periods = services::ReadU16(base.parameters.data() + model::kPeriodsOffset);
  // Two bytes for each period and six more: with 6 periods a record would take 18 bytes. The
  // version 15 case needs this to step over one record.
  const std::size_t substitutionRecord = 2 * static_cast<std::size_t>(periods) + 6;
  const std::vector<Case> cases = {
      {"18: word 118 of 2 becomes 3", 18, parameterWord(118, 2), none,
       [](const Stepped& s) { EXPECT_EQ(WordAt(s.At(kParameters19 + 118)), 3); }},
      {"18: word 118 of 1 stays", 18, parameterWord(118, 1), none,
       [](const Stepped& s) { EXPECT_EQ(WordAt(s.At(kParameters19 + 118)), 1); }},
      {"18: word 64 of 3 stays, 2 becomes 3", 18, parameterWord(64, 3), none,
       [](const Stepped& s) { EXPECT_EQ(WordAt(s.At(kParameters19 + 64)), 3); }},
      {"18: a teacher's byte 167 of 0x7F keeps byte 195", 18,
       [](OldSchool& s) {
         // 0x7F sets every bit of byte 167 except the top one, so byte 195 comes through
         // unchanged. The full test of version 18 files sets 0x80 instead and finds bit 0 of byte
         // 195 on.
         s.records[3][1][167] = 0x7F;
         s.records[3][1][195] = 0x02;
       },
       none, [](const Stepped& s) { EXPECT_EQ(s.Record(3, 1, 256)[195], 0x02); }},
      {"17: four blocks get empty second records before the pairs", 17, none, none,
       [](const Stepped& s) {
         // The eight zero bytes are two for each of the four blocks; the 0xFFFF that follows shows
         // where the empty records stop.
         const std::size_t at = s.next.sections.starts[model::kBlockSecondTable];
         EXPECT_EQ(Bytes(s.At(at), s.At(at + 11)), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0}));
       }},
      {"16: value indexes are renumbered", 16,
       [](OldSchool& s) {
         // The values sit on both sides of the points where the shift changes: 0 stays, 1 and 6 go
         // up by one, 7 and 12 by two. 13 goes up by one and so meets 12 at 14.
         const int values[] = {0, 1, 6, 7, 12, 13};
         s.records[0].resize(6, s.records[0][0]);
         // The upper half of byte 157 is set to 3 to show that only the lower half is renumbered:
         // 0x37 becomes 0x39.
         for (int i = 0; i < 6; ++i) s.records[0][i][157] = static_cast<std::uint8_t>(0x30 | values[i]);
       },
       none,
       [](const Stepped& s) {
         const int expected[] = {0, 2, 7, 9, 14, 14};
         for (int i = 0; i < 6; ++i) EXPECT_EQ(s.Record(0, i, 192)[157], 0x30 | expected[i]) << i;
       }},
      {"16: sort keys lose their flag bit to byte 664", 16, none,
       [](Bytes& image) {
         // In a version 16 image the header area begins four bytes before the counts, hence the -
         // 4 ahead of the offset within the header.
         const std::size_t keys = old_images::CountsOffset(16) - 4 + model::kSortKeysOffset;
         image[keys] = 0xFF;
         image[keys + 1] = 0x7F;
         image[keys + 2] = 0x83;
         image[keys + 24] = 0x48;
       },
       [](const Stepped& s) {
         const std::uint8_t* header = s.At(kHeader19);
         EXPECT_EQ(header[model::kSortKeysOffset], 0xFF);
         EXPECT_EQ(header[model::kSortKeysOffset + 1], 0xFF);
         EXPECT_EQ(header[model::kSortKeysOffset + 2], 0x03);
         // Keys 0 and 2 came in with bit 0x80 set and key 1 without it, so bits 0 and 2 are on: 1
         // + 4 = 5. The keys themselves lose the bit, 0x83 becoming 0x03, while a remaining 0x7F
         // is widened to 0xFF.
         EXPECT_EQ(header[model::kSortDescendingOffset], 0x05);
         EXPECT_EQ(header[model::kSortKeysOffset + 24], 0x82);
       }},
      {"16: teacher halves with afternoons", 16,
       [](OldSchool& s) {
         services::WriteU16(s.parameters.data() + 2, 6);
         // Word 4 is below the 6 of word 2 here, which is the case with afternoons; the next case
         // sets it to 7, above 6, and has none.
         services::WriteU16(s.parameters.data() + 4, 4);
         services::WriteU16(s.records[3][1].data() + 160, 0x2401);
       },
       none,
       [](const Stepped& s) {
         EXPECT_EQ(WordAt(s.Record(3, 1, 256) + 160), 0);
         // The low ten bits still hold 1. Above them come fields of three bits: the one at shift
         // 10 is 0, and those at 13, 16, 19, 22, 25 and 28 each hold 1.
         EXPECT_EQ(static_cast<std::uint32_t>(services::ReadI32(s.Record(3, 1, 256) + 212)), 0x12492001u);
       }},
      {"16: teacher halves without afternoons", 16,
       [](OldSchool& s) {
         services::WriteU16(s.parameters.data() + 2, 6);
         services::WriteU16(s.parameters.data() + 4, 7);
         services::WriteU16(s.records[3][1].data() + 160, 0x0001);
       },
       none,
       [](const Stepped& s) {
         const auto v = static_cast<std::uint32_t>(services::ReadI32(s.Record(3, 1, 256) + 212));
         // Without afternoons these four three-bit fields are full. The fields at 13, 16 and 19
         // are not looked at.
         for (int shift : {10, 22, 25, 28}) EXPECT_EQ((v >> shift) & 7, 7u) << shift;
         EXPECT_EQ(v & 0x3FF, 1u);
       }},
      {"15: an odd word count is converted to pairs", 15,
       [](OldSchool& s) { s.substitutionWords = {0x0801, 0x03FC, 0x0002}; }, none,
       [=](const Stepped& s) {
         // The map takes three words, so the substitution section begins six bytes after the
         // measured end of the sections.
         const std::size_t at = s.next.sections.end + 2 * (2 + 1);  // after the generating block map
         EXPECT_EQ(services::ReadI32(s.At(at + 8)), 6);
         // The words follow 144 bytes and one substitution record. Each old word gives a pair, its
         // low ten bits and the rest: 0x0801 becomes 1 and 2, and 0x0002 becomes 2 and 0. 0x03FC
         // has its first half widened to 0x0FFC. Three words thus become six.
         const std::size_t words = at + 144 + substitutionRecord;
         EXPECT_EQ(Bytes(s.At(words), s.At(words + 12)), (Bytes{1, 0, 2, 0, 0xFC, 0x0F, 0, 0, 2, 0, 0, 0}));
       }},
      {"15: pairs are kept, a first word 0x1005 converts them all", 15,
       [](OldSchool& s) { s.substitutionWords = {1, 2, 0x1005, 0}; }, none,
       [](const Stepped& s) {
         const std::size_t at = s.next.sections.end + 2 * 3;
         // Four words would stay four if they were taken as pairs. 0x1005 opens the second pair,
         // and the count of 8 shows that the words 1 and 2 before it are converted as well.
         EXPECT_EQ(services::ReadI32(s.At(at + 8)), 8);
       }},
      {"15: the first 64 names of a kind get two blanks after their third letter", 15,
       [](OldSchool& s) {
         s.names = std::vector<std::string>(84, "");
         s.names[0] = "ab";
         s.names[1] = "abcd";
         // Index 64 is the first name past the 64 that are changed, so it must come out as it went
         // in.
         s.names[64] = "wxyz";
       },
       none,
       [](const Stepped& s) {
         const std::uint8_t* names = s.At(s.next.namesStart);
         // "ab" has no third letter and gets no blanks; its count byte stays 2. "abcd" grows from
         // 4 to 6.
         EXPECT_EQ(Bytes(names, names + 3), (Bytes{2, 'a', 'b'}));
         EXPECT_EQ(Bytes(names + 3, names + 10), (Bytes{6, 'a', 'b', 'c', ' ', ' ', 'd'}));
         // The first two names take 3 + 7 = 10 bytes, and the empty names 2 to 63 take one count
         // byte each, 62 in all.
         EXPECT_EQ(Bytes(names + 10 + 62, names + 10 + 62 + 5), (Bytes{4, 'w', 'x', 'y', 'z'}));
       }},
      {"15: teacher word 160", 15,
       [](OldSchool& s) {
         services::WriteU16(s.records[3][0].data() + 160, 0x0007);
         services::WriteU16(s.records[3][1].data() + 160, 0x0009);
       },
       none,
       [](const Stepped& s) {
         // 0x0007, with its low three bits full, gains bit 3. 0x0009 has bit 3 moved up to bit 4
         // and keeps bit 0, giving 0x0011.
         EXPECT_EQ(WordAt(s.Record(3, 0, 256) + 160), 0x000F);
         EXPECT_EQ(WordAt(s.Record(3, 1, 256) + 160), 0x0011);
       }},
      {"13: the per-period bits of 6 periods", 13, parameterWord(2, 6),
       [](Bytes& image) {
         // Eight entries are filled although there are 6 periods, so that entries 6 and 7 show
         // what happens past the last period.
         for (int i = 0; i < 8; ++i) image[1462 + 8474 + i] = static_cast<std::uint8_t>(0x10 | (i % 3 + 1));
       },
       [](const Stepped& s) {
         const std::uint8_t* p = s.At(1430);
         const Bytes expected = {1, 2, 3, 1, 2, 3, 0, 0};
         // The low bits of entries 0 to 5 move to the new table, and the 40 zeros checked next
         // complete its 48 bytes.
         EXPECT_EQ(Bytes(p + 9370, p + 9378), expected);
         EXPECT_EQ(Bytes(p + 9378, p + 9418), Bytes(40, 0));
         EXPECT_EQ(p[8730], 0x10);
         // Entry 6 lies past the 6 periods and keeps its low bits, whereas entry 0 is left with
         // 0x10.
         EXPECT_EQ(p[8730 + 6], 0x11);
       }},
      {"13: fixed name fields become counted strings", 13, none,
       [](Bytes& image) {
         const std::string field = "ABCDEF";
         std::copy(field.begin(), field.end(), image.begin() + old_images::FixedNamesOffset(13));
       },
       [](const Stepped& s) {
         const std::uint8_t* names = s.At(s.next.namesStart);
         // The filler of the fixed field is not counted, so the count is 6. The closing 0 is the
         // count byte of the next name, which is empty.
         EXPECT_EQ(Bytes(names, names + 8), (Bytes{6, 'A', 'B', 'C', 'D', 'E', 'F', 0}));
       }},
      {"12: an empty fictitious field gets its label", 12, none,
       [](Bytes& image) {
         const std::string field = "Ficticio mio";
         // Only the field in the second block of 1152 bytes is filled. The same field in the first
         // block stays empty, and that is the one expected to get the label.
         std::copy(field.begin(), field.end(), image.begin() + old_images::FixedNamesOffset(12) + 1152 + 992);
       },
       [](const Stepped& s) {
         const std::size_t names = old_images::FixedNamesOffset(13);
         EXPECT_EQ(std::string(s.At(names + 992), s.At(names + 1008)), "FIC  FICTICI    ");
         EXPECT_EQ(std::string(s.At(names + 1152 + 992), s.At(names + 1152 + 1004)), "Ficticio mio");
       }},
      {"10: relation bits move to the unit head", 10,
       [](OldSchool& s) {
         services::WriteU16(s.units.data() + 14, 0xFFFE);  // the second unit's head
         services::WriteU16(s.relations.data() + 6, 0x0401);
       },
       none,
       [](const Stepped& s) {
         // Bit 0x0400 leaves the relation word and appears as 0x2000 in the head. The low byte
         // 0xFE is kept, while the 0xFF that stood in the high byte does not survive.
         EXPECT_EQ(WordAt(s.At(s.next.sections.starts[model::kUnitTable] + 14)), 0x20FE);
         EXPECT_EQ(WordAt(s.At(s.next.sections.starts[model::kUnitRelationTable] + 6)), 0x0001);
       }},
      {"10: the periods from word 32 to word 34", 10,
       [](OldSchool& s) {
         services::WriteU16(s.parameters.data() + 32, 3);
         services::WriteU16(s.parameters.data() + 34, 5);
       },
       none,
       [](const Stepped& s) {
         const std::uint8_t* table = s.At(1342 + 8474);
         // Periods count from 1 and both ends belong to the range: 3 to 5 marks the entries 2, 3
         // and 4.
         EXPECT_EQ(Bytes(table, table + 7), (Bytes{0, 0, 1, 1, 1, 0, 0}));
       }},
      {"10: not-placed unit criteria", 10, none,
       [](Bytes& image) {
         std::uint8_t* state = image.data() + old_images::CountsOffset(10) + 212;
         state[40] = 27;
         state[41] = 25;
         // Both numbers get the same value, so the outcome depends on the criterion byte alone:
         // beside 27 the 0xFFFE becomes 254, beside 25 it stays.
         services::WriteI32(state + 20, 0xFFFE);
         services::WriteI32(state + 24, 0xFFFE);
       },
       [](const Stepped& s) {
         const std::uint8_t* state = s.At(10456 + model::kUnitSelectionOffset);
         EXPECT_EQ(services::ReadI32(state + 20), 254);
         EXPECT_EQ(services::ReadI32(state + 24), 0xFFFE);
       }},
      {"9: word 82 of 3 fills the eight bytes at 864", 9, parameterWord(82, 3), none,
       [](const Stepped& s) {
         EXPECT_EQ(Bytes(s.At(782 + 864), s.At(782 + 872)), Bytes(8, 3));
         // The word is cleared once its value has been spread over the eight bytes.
         EXPECT_EQ(WordAt(s.At(782 + 82)), 0);
       }},
      {"9: word 82 of 9 fills them with zeros", 9, parameterWord(82, 9), none,
       [](const Stepped& s) { EXPECT_EQ(Bytes(s.At(782 + 864), s.At(782 + 872)), Bytes(8, 0)); }},
      {"11: teachers end in the default conditions", 11, none, none,
       [](const Stepped& s) {
         const std::uint8_t* t = s.Record(3, 1, 200);
         EXPECT_EQ(t[179], 0x70);
         EXPECT_EQ(Bytes(t + 180, t + 200), (Bytes{0x00, 0x70, 0x00, 0x70, 0, 0, 0, 0, 0, 0, 0x07, 0x30, 0, 0, 0x30, 0,
                                                   0, 0x30, 0xFC, 0xFC}));
       }},
      {"8: words 76 of 1 and 78 of 2", 8,
       [](OldSchool& s) {
         services::WriteU16(s.parameters.data() + 76, 1);
         services::WriteU16(s.parameters.data() + 78, 2);
       },
       none,
       [](const Stepped& s) {
         EXPECT_EQ(WordAt(s.At(782 + 76)), 1);
         // Follows the same rule as word 118 in version 18: 1 stays and 2 becomes 3.
         EXPECT_EQ(WordAt(s.At(782 + 78)), 3);
       }},
      {"7: group byte 151 of 0, extra records kept", 7,
       [](OldSchool& s) {
         s.records[1][0][151] = 0;
         s.records[1].push_back(Bytes(200, 0));
         // The count has to go up together with the record pushed above, so that the last one is
         // taken as an extra record and not as a third group.
         s.extraGroups = 1;
       },
       none,
       [](const Stepped& s) {
         EXPECT_EQ(s.Record(1, 0, 168)[151], 252);
         // Record 2 comes after the two groups. Being an extra record it keeps its 0, where group
         // 0 has its 0 replaced by 252.
         EXPECT_EQ(s.Record(1, 2, 168)[151], 0);
       }},
  };
  for (const Case& c : cases) {
    // Each case edits its own copy, so no change reaches the next case.
    OldSchool school = base;
    c.school(school);
    Bytes image = old_images::VersionImage(c.version, school);
    c.image(image);
    SCOPED_TRACE(c.what);
    c.check(RunStep(c.version, image));
  }
}

// The steps for layouts 3 to 7 open the chain, so layout 3 is index 0 and layout 7 index 4. A
// smaller layout would wrap around in the cast and index far outside the chain. The output is not
// measured here.
Bytes RunLegacyStep(int layout, Bytes image) {
  Bytes out;
  EXPECT_EQ(files::upgrade::kUpgradeChain[static_cast<std::size_t>(layout - 3)](image, out), 0) << layout;
  return out;
}

TEST_F(UpgradeStepsTest, Layout7GroupsWithSeveralRecordsGetExtraRecords) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  OldSchool school = CapturedSchool();
  school.records[1].resize(3, school.records[1][0]);
  // The low bits give 1, 2 and 3. The 0x40 in the second value must not survive in byte 148, but
  // shows in how its extra record is filled.
  const std::uint8_t kinds[] = {0x01, 0x42, 0x03};
  for (int g = 0; g < 3; ++g) school.records[1][g][148] = kinds[g];
  Stepped s;
  s.out = RunLegacyStep(7, old_images::LegacyImage(7, school));
  ASSERT_EQ(files::upgrade::MeasureOldLayout(s.out, files::upgrade::LayoutOfVersion(7), s.next), 0);
  // Three groups and two extra records: the group with 1 gets none, those with 2 and 3 get one
  // each.
  EXPECT_EQ(s.next.records[1], 5);
  EXPECT_EQ(services::ReadI32(s.At(old_images::CountsOffset(7) + 4 * model::kCountExtraGroups)), 2);
  for (int g = 0; g < 3; ++g) EXPECT_EQ(s.Record(1, g, 168)[148], g + 1) << g;
  // Byte 149 links a group to its extra record, counted from 1: record 3 belongs to group 1 and
  // record 4 to group 2.
  EXPECT_EQ(s.Record(1, 1, 168)[149], 1);
  EXPECT_EQ(s.Record(1, 2, 168)[149], 2);
  EXPECT_EQ(Bytes(s.Record(1, 3, 168), s.Record(1, 4, 168)), Bytes(168, 0x22));
  EXPECT_EQ(Bytes(s.Record(1, 4, 168), s.Record(1, 5, 168)), Bytes(168, 0x00));
}

TEST_F(UpgradeStepsTest, Layout6PeriodsFrom32On) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes out = RunLegacyStep(6, old_images::LegacyImage(6, CapturedSchool()));
  const std::uint8_t* p = out.data() + 623;
  // The values for periods 32 to 47 are not one run: they jump from 90 to 97 after the third.
  const std::uint8_t expected[] = {88, 89, 90, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
  for (int i = 32; i < 48; ++i) {
    EXPECT_EQ(Bytes(p + 192 + 8 * i, p + 200 + 8 * i), Bytes(8, 7)) << i;
    EXPECT_EQ(p[768 + i], expected[i - 32]) << i;
  }
}

TEST_F(UpgradeStepsTest, Layout5HeaderByte) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  OldSchool school = CapturedSchool();
  school.records[0][0][0] = 0x82;   // "é" in the OEM code page
  school.records[0][0][72] = 0x82;  // past the first 40 bytes
  // Byte 0 of 2: the names and the first 40 bytes of each record are in
  // the OEM code page.
  Bytes oem = old_images::LegacyImage(5, school, 2);
  oem[29 + 1138] = 0x82;  // the first byte of the names
  Bytes out = RunLegacyStep(5, oem);
  EXPECT_EQ(out[2363], 0xE9);
  EXPECT_EQ(out[4923], 0xE9);
  // Byte 72 of the record lands at 114. It lies past the 40 converted bytes, so it is still 0x82
  // and not 0xE9.
  EXPECT_EQ(out[4923 + 114], 0x82);

  // Byte 0 of 5: the 360 window and font bytes are kept.
  Bytes kept = old_images::LegacyImage(5, school, 5);
  std::fill_n(kept.begin() + 29, 360, 0x5A);
  out = RunLegacyStep(5, kept);
  EXPECT_EQ(Bytes(out.begin() + 65, out.begin() + 425), Bytes(360, 0x5A));
  // With header byte 5 the text is not converted, so the same input byte that gave 0xE9 above
  // stays 0x82.
  EXPECT_EQ(out[4923], 0x82);

  // Sort keys: criterion 2 at position 0 with the flag.
  Bytes keys = old_images::LegacyImage(5, school, 2);
  std::fill_n(keys.begin() + 5, 24, 0x7F);
  keys[5 + 2] = 0x80;           // subjects
  // The input has six bytes for each kind, indexed by criterion and holding a position; 0x80 is
  // position 0 with the flag.
  keys[5 + 6 * 2 + 2] = 0x80;   // rooms
  out = RunLegacyStep(5, keys);
  // The output has eight bytes for each kind, indexed by position and holding the criterion.
  // Criterion 2 is numbered 4 for subjects and 3 for rooms, and the flag 0x80 is carried over.
  EXPECT_EQ(out[9], 0x84);
  EXPECT_EQ(out[9 + 16], 0x83);
  EXPECT_EQ(Bytes(out.begin() + 10, out.begin() + 17), Bytes(7, 0x7F));
}

TEST_F(UpgradeStepsTest, Layout3) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  OldSchool school = CapturedSchool();
  const Bytes plain = RunLegacyStep(3, old_images::LegacyImage(3, school));
  Bytes longer = old_images::LegacyImage(3, school);
  longer.insert(longer.end(), 100, 0x33);
  EXPECT_EQ(RunLegacyStep(3, longer), plain);  // nothing after the unit section is read

  // A teacher list of two items: 6 bytes and its end byte become a count
  // byte and 8 bytes.
  OldSchool two = school;
  const Bytes items = {3, 0, 1, 0, 4, 0, 1, 0};
  two.classLists.insert(two.classLists.begin() + 2, items.begin(), items.end());  // the list of teacher 1
  const Bytes in = old_images::LegacyImage(3, two);
  const Bytes out = RunLegacyStep(3, in);
  // The empty list already took one byte on either side, so the growth is the items alone: two of
  // 3 bytes going in, two of 4 bytes coming out.
  EXPECT_EQ(in.size() - old_images::LegacyImage(3, school).size(), 6u);
  EXPECT_EQ(out.size() - plain.size(), 8u);
}

TEST_F(UpgradeStepsTest, Layout5BlockRecordsLongerThan2000BytesAreRefused) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  OldSchool school = CapturedSchool();
  const auto blockOf = [](int entries) {
    std::vector<int> words = {0x0002};
    for (int e = 0; e < entries; ++e) {
      // One entry is 3 words, 200 group words and an end word.
      words.insert(words.end(), {1, 0, 1});
      for (int g = 0; g < 200; ++g) words.push_back(g % 2);
      words.push_back(0xFFFF);
    }
    words.insert(words.end(), {0xFFFF, 0xFFFF});
    return words;
  };
  // Nine entries make 1845 bytes, within the limit of 2000, and ten make 2050, for which the step
  // returns 164.
  for (const auto& [entries, fault] : {std::pair{9, 0}, std::pair{10, 164}}) {
    const std::vector<int> words = blockOf(entries);
    school.blocks.clear();
    for (int w : words) school.blocks.insert(school.blocks.end(), {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)});
    Bytes image = old_images::LegacyImage(5, school);
    Bytes out;
    // The step is called directly because RunLegacyStep expects a result of 0.
    EXPECT_EQ(files::upgrade::UpgradeLegacy5(image, out), fault) << entries;  // 9 x 205 bytes fit, 10 do not
  }
}

}  // namespace
