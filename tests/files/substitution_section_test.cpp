// The substitution section of the timetable file: records and substitute
// subjects kept byte for byte, damaged counts refused, and the window state
// parked in its header made safe when it is read.
#include <cstring>

#include "files/timetable_reader.h"
#include "model/records/selection_state.h"
#include "tests/fixtures/substitution_fixture.h"
#include "timetable_test_school.h"

namespace {

using namespace school;

class SubstitutionSectionTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    ASSERT_TRUE(fixtures::BuildSectionsSchool());
    fixtures::ClearSubstitutions();
  }

  int SaveAndLoad(const Bytes& bytes) {
    WriteBytes(PathOf("sus.tod"), bytes);
    platform::driver::ClearShownMessageBoxes();
    return files::LoadDataFile(files::kKindTimetable, PathOf("sus.tod"));
  }

  // The image of the model with its substitution header changed.
  static Bytes SavedWith(const std::function<void(std::uint8_t*)>& change) {
    files::TimetableImage image;
    EXPECT_TRUE(files::CaptureTimetableImage(image));
    change(image.substitutionHeader.data());
    return files::SerializeTimetableImage(image);
  }

  // Header, records and the substitute subject words as the model holds them.
  static Bytes SectionBytes() {
    const auto& header = model::Model().substitutionHeader;
    Bytes bytes(header.begin(), header.end());
    const std::uint8_t* records = model::TableData(model::kSubstitutionRecordTable);
    bytes.insert(bytes.end(), records,
                 records + model::SubstitutionCount() * model::SubstitutionRecordSize(model::SubstitutionPeriods()));
    const std::uint8_t* words = model::TableData(model::kSubstitutionWordTable);
    bytes.insert(bytes.end(), words, words + 4 * model::SubstituteSubjectPairCount());
    return bytes;
  }
};

TEST_F(SubstitutionSectionTest, RecordsAndSubstituteSubjectsSurviveASaveAndReload) {
  const std::uint32_t date = fixtures::PackedDate(2024, 11, 13);
  fixtures::AddAbsence(date, 1, {1 | model::kFixedSubstituteBit, 0, 1}, 3);
  fixtures::AddAbsence(fixtures::PackedDate(2024, 11, 14), 1, {0, 1});
  fixtures::AddExcursion(date, 0, {2, 3});
  fixtures::SetSubstituteSubjects({{1, 4}, {model::kExcursionSubject, 0}});
  std::uint8_t* header = model::SubstitutionHeaderBytes();
  header[model::kSubstitutionOptionsOffset] = 0x0B;
  header[model::kSubstitutionOptionsOffset + 3] = 6;
  header[model::kSubstitutionReservedOffset] = 0x5A;
  const Bytes before = SectionBytes();

  ASSERT_EQ(SaveAndLoad(SavedWith([](std::uint8_t*) {})), 1);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(model::SubstitutionCount(), 3);
  EXPECT_EQ(model::SubstituteSubjectOrder(model::kExcursionSubject), 0);
  EXPECT_EQ(SectionBytes(), before);
}

// The list numbers records in 16 bits: a count of 32,767 or more is damage,
// refused as a negative count is, and the open timetable stays.
TEST_F(SubstitutionSectionTest, ACountBeyondTheListNumbersIsRefused) {
  fixtures::AddAbsence(fixtures::PackedDate(2024, 11, 13), 1);
  const Bytes before = ModelBytes();
  for (const int count : {-1, 32767, 40000}) {
    const Bytes bytes = SavedWith([count](std::uint8_t* h) { services::WriteI32(h + model::kSubstitutionRecordCountOffset, count); });
    EXPECT_EQ(SaveAndLoad(bytes), 0) << count;
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Error de datos\n" + PathOf("sus.tod")}) << count;
    EXPECT_EQ(ModelBytes(), before) << count;
  }
}

// A parked sort spec that is no permutation of the five priorities becomes
// the default; unknown criterion codes end the criteria; criterion orders
// above "exclusivo" become it. A sound state is read as it was.
TEST_F(SubstitutionSectionTest, ParkedStatesAreMadeSafeWhenRead) {
  const Bytes bytes = SavedWith([](std::uint8_t* h) {
    std::uint8_t* active = h + model::kSubstitutionActiveStateOffset;
    const std::uint8_t keys[5] = {0x81, 1, 2, 3, 4};  // priority 1 twice, 0 missing
    std::memcpy(active + model::kSelectionSortKeysOffset, keys, 5);
    active[model::kCriterionCodesOffset] = 7;
    active[model::kCriterionCodesOffset + 1] = 6;
    std::uint8_t* saved = h + model::kSubstitutionSavedStateOffset;
    const std::uint8_t savedKeys[5] = {0x84, 0, 1, 2, 3};
    std::memcpy(saved + model::kSelectionSortKeysOffset, savedKeys, 5);
    saved[model::kCriterionCodesOffset] = 40;
    h[model::kSubstitutionOptionsOffset + 1] = 5;
    h[model::kSubstitutionOptionsOffset + 2] = 9;
  });
  ASSERT_EQ(SaveAndLoad(bytes), 1);
  const std::uint8_t* h = model::SubstitutionHeaderBytes();
  const std::uint8_t* active = h + model::kSubstitutionActiveStateOffset;
  const std::uint8_t* saved = h + model::kSubstitutionSavedStateOffset;
  EXPECT_EQ(Bytes(active + model::kSelectionSortKeysOffset, active + model::kSelectionSortKeysOffset + 5),
            (Bytes{0, 1, 2, 3, 4}));
  EXPECT_EQ(active[model::kCriterionCodesOffset], 7);
  EXPECT_EQ(active[model::kCriterionCodesOffset + 1], model::kNoCriterion);
  EXPECT_EQ(Bytes(saved + model::kSelectionSortKeysOffset, saved + model::kSelectionSortKeysOffset + 5),
            (Bytes{0x84, 0, 1, 2, 3}));
  EXPECT_EQ(saved[model::kCriterionCodesOffset], model::kNoCriterion);
  EXPECT_EQ(h[model::kSubstitutionOptionsOffset + 1], 5);
  EXPECT_EQ(h[model::kSubstitutionOptionsOffset + 2], 6);
}

}  // namespace
