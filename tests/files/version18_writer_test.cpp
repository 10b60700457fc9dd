// Writing the open timetable as version 18: the upgrade back gives the
// original file except the fields the two layouts keep in different forms,
// and the model never changes.
#include <unistd.h>

#include "files/timetable_layout.h"
#include "files/timetable_measure.h"
#include "files/upgrade/upgrade_steps.h"
#include "files/version18_writer.h"
#include "tests/fixtures/school_builder.h"
#include "timetable_test_school.h"

namespace {

using namespace school;

// Saves the school open in the model as version 18, upgrades the saved bytes and compares the
// result with an image of the model taken before saving. Fields that do not survive the round trip
// are zeroed in both images by the same helper, so the remaining bytes must match exactly, while
// the expected differences are checked one by one. The model is global, so each test builds its
// school and takes ModelBytes() before writing, and compares again afterwards.
constexpr std::size_t kParameters = files::kParameterBlockOffset;

// The low byte comes first, so keepMask 0x0FFF keeps the whole byte at `at` and the low four bits
// of the next one: 0xF123 becomes 0x0123. The default mask clears both bytes.
void ClearWord(Bytes& file, std::size_t at, int keepMask = 0) {
  file[at] = static_cast<std::uint8_t>(file[at] & keepMask);
  file[at + 1] = static_cast<std::uint8_t>(file[at + 1] & (keepMask >> 8));
}

// The fields that version 18 cannot carry or keeps in another form, cleared
// in a file of the current layout so that two files can be compared.
Bytes WithoutChangedFields(Bytes file) {
  files::SectionMeasure m;
  // The offsets below come from measuring this very file; two files with sections of different
  // lengths would each need their own.
  EXPECT_EQ(files::MeasureTimetableSections(file, m), 0);
  for (int w : {18, 48, 314, 64, 90, 118}) ClearWord(file, kParameters + w);
  ClearWord(file, kParameters + 62, 0x0FFF);
  file[kParameters + 1192] = 0;
  file[kParameters + 1193] &= 0xFC;
  file[files::kPrintOptionsOffset + 7] &= 0xFE;
  std::fill_n(file.begin() + files::kReservedBlockOffset, files::kReservedBlockSize, 0);
  const auto clearRecords = [&](int kind, int from, int to) {
    const std::size_t size = static_cast<std::size_t>(model::RecordSize(kind));
    // `from` is included and `to` is not, both counted from the start of each record, so 177 to
    // 178 clears a single byte.
    for (std::size_t at = m.starts[kind]; at < m.starts[kind] + m.lengths[kind]; at += size) {
      std::fill(file.begin() + at + from, file.begin() + at + to, 0);
    }
  };
  clearRecords(model::kSubjects, 192, 200);
  clearRecords(model::kGroups, 177, 178);
  clearRecords(model::kGroups, 180, 200);
  clearRecords(model::kRooms, 172, 180);
  for (std::size_t at = m.starts[model::kTeachers]; at < m.starts[model::kTeachers] + m.lengths[model::kTeachers];
       at += 256) {
    file[at + 167] &= 0x7F;
  }
  // These records vary in length: a byte n, a flag byte, then n words, 2 * (n + 1) bytes together.
  // Only the flag byte is cleared, because n is still needed to reach the next record; with n = 2
  // the step is 6 bytes.
  std::size_t at = m.starts[model::kBlockSecondTable];
  for (std::int64_t b = 0; b < m.blockCount; ++b) {
    file[at + 1] = 0;
    at += 2 * (file[at] + 1u);
  }
  return file;
}

class Version18WriterTest : public FilesTest {
 protected:
  // The open timetable as version 18.
  Bytes Write18(const files::Version18Answers& answers, int expected = 1) {
    Bytes out;
    EXPECT_EQ(files::WriteVersion18File(out, answers), expected);
    return out;
  }
};

TEST_F(Version18WriterTest, LargeSchoolWrittenAndUpgradedBackKeepsItsBytes) {
  fixtures::BuildSchool(fixtures::LargeSchool());
  model::ModelState& state = model::Model();
  model::SetParameterWord(118, 3);
  model::SetParameterWord(90, 2);
  model::SetParameterWord(58, model::ParameterWord(58) | 0x0800);
  model::SetParameterWord(62, 0xF123);
  state.parameters[1192] = 0x3F;
  files::TimetableFile().header.printOptions[10] |= 1;
  files::TimetableFile().notesText = "Notas";
  model::TeacherRecord(1)[195] = 0x01;
  model::TeacherRecord(2)[195] = 0x03;
  model::TeacherRecord(2)[167] = 0x80;
  auto& seconds = state.registry.tables[model::kBlockSecondTable];
  // The erase below reads the first byte as a length, so the table must not be empty.
  ASSERT_GE(seconds.size(), 2u);
  // The first block's record becomes 0x8002 and two words.
  seconds.erase(seconds.begin(), seconds.begin() + 2 * (seconds[0] + 1));
  // One whole record replaces another, so the number of blocks stays right and the walk over the
  // table still ends where it should.
  seconds.insert(seconds.begin(), {0x02, 0x80, 0, 0, 0, 0});
  const Bytes original = ModelBytes();

  const Bytes v18 = Write18({1, true});
  EXPECT_EQ(ModelBytes(), original);
  EXPECT_EQ(model::ParameterWord(118), 3);
  EXPECT_EQ(v18[0], 18);
  EXPECT_EQ(services::ReadI16(v18.data() + kParameters + 118), 2);
  EXPECT_EQ(services::ReadI16(v18.data() + kParameters + 90), 2);
  EXPECT_EQ(services::ReadI16(v18.data() + kParameters + 48), 1);
  EXPECT_EQ(services::ReadU16(v18.data() + kParameters + 58) & 0x0800, 0);
  EXPECT_EQ(services::ReadU16(v18.data() + kParameters + 62), 0x0123);
  EXPECT_EQ(v18[kParameters + 1192], 0x00);
  EXPECT_EQ(v18[files::kPrintOptionsOffset + 7] & 1, 1);

  Bytes image = v18;
  Bytes upgraded;
  ASSERT_EQ(files::upgrade::UpgradeVersion18(image, upgraded), 0);
  EXPECT_EQ(services::ReadU16(upgraded.data() + kParameters + 58) & 0x0800, 0x0800);
  files::SectionMeasure m;
  ASSERT_EQ(files::MeasureTimetableSections(upgraded, m), 0);
  // The word went in as 0x8002: the top bit is lost on the way and the count of 2 remains.
  EXPECT_EQ(services::ReadU16(upgraded.data() + m.starts[model::kBlockSecondTable]), 0x0002);
  // Record 0 fills the first 256 bytes, so teacher 1 starts at 256 and teacher 2 at 512.
  const std::uint8_t* teachers = upgraded.data() + m.starts[model::kTeachers];
  EXPECT_EQ(teachers[256 + 195], 0x01);
  EXPECT_EQ(teachers[512 + 195], 0x03);  // bit 7 of 167 was written clear for it
  EXPECT_EQ(WithoutChangedFields(upgraded), WithoutChangedFields(original));
  EXPECT_EQ(upgraded.size(), original.size());
}

TEST_F(Version18WriterTest, AnswersDecideWhatIsWritten) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes original = ModelBytes();
  // An answer of -1 makes the writer return -1 and leave the output empty.
  EXPECT_TRUE(Write18({-1, true}, -1).empty());
  const Bytes withNotes = Write18({0, true});
  const Bytes withoutNotes = Write18({0, false});
  const std::string& notes = files::TimetableFile().notesText;
  // This has to stop the test on failure: the next check steps back from the end by the length of
  // the notes, which needs a file at least that long.
  ASSERT_EQ(withNotes.size(), withoutNotes.size() + notes.size());
  EXPECT_EQ(std::string(withNotes.end() - static_cast<std::ptrdiff_t>(notes.size()), withNotes.end()), notes);
  EXPECT_EQ(ModelBytes(), original);
}

}  // namespace
