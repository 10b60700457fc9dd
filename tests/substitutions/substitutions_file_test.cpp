// "Gra&bar .sus..." and "Abrir .sus..." of the substitutions window: the
// listed records written after the model header and the name slots, and
// read back into a timetable, appended each time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/element_files.h"
#include "files/substitutions_file.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "substitutions/substitutions.h"
#include "substitutions_window_fixture.h"

namespace substitutiontest {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kSaveSus = 3302;
constexpr int kOpenSus = 3300;
// Five period words of two bytes and six more bytes make 16. This fits the five-period school of
// SetUp and no other: a school with more periods has longer records.
constexpr std::size_t kRecordBytes = 2 * 5 + 6;
// The name slots begin at byte 1184, after a four-byte prefix and the 1180 bytes of the model
// header.
constexpr std::size_t kSlotsStart = 4 + 1180;
// All six level bits set; Expected gives it to every group and teacher but teacher 2.
constexpr int kNoLevel = 63;

Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Raw buffer iterators keep every byte, blanks and line ends included. A path that cannot be
  // opened gives an empty vector, which the size check in the test then catches.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before a command reads it. Existing contents are replaced.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The 50-byte slot of an element: its abbreviation and name as the record
// stores them (blank-padded), eight zeros, the level and a zero.
void AppendSlot(Bytes& out, int kind, int element, int level) {
  const std::uint8_t* r = model::ElementRecordAt(kind, element);
  // 40 + 8 + 1 + 1 bytes make the 50 of a slot, which puts the level at offset 48.
  out.insert(out.end(), r, r + 40);
  out.insert(out.end(), 8, 0);
  out.push_back(static_cast<std::uint8_t>(level));
  out.push_back(0);
}

// Returns a copy, so a value taken before a read can still be compared after records have been
// appended.
Bytes RecordBytes(int record) {
  const auto* r = reinterpret_cast<const std::uint8_t*>(model::GetSubstitutionRecord(record));
  return Bytes(r, r + kRecordBytes);
}

// A school of five periods with three groups and four teachers; records 1
// and 3 are of Monday, record 2 of Tuesday, and the list shows Monday's.
class SubstitutionsFileTest : public SubstitutionsWindowTest {
 protected:
  void SetUp() override {
    SubstitutionsWindowTest::SetUp();
    files::RegisterElementDataKinds();
    fixtures::NewSchool(5, 5, 4);
    // The names follow the running count, so the loops work from whatever NewSchool leaves: with
    // two groups present the next is 3A, with three teachers present the next is P3.
    while (model::ElementCountOfKind(model::kGroups) < 3) {
      fixtures::AddGroup(std::to_string(model::ElementCountOfKind(model::kGroups) + 1) + "A");
    }
    while (model::ElementCountOfKind(model::kTeachers) < 4) {
      const std::string n = std::to_string(model::ElementCountOfKind(model::kTeachers));
      fixtures::AddElement(model::kTeachers, "P" + n, "Profesor " + n);
    }
    // 0xC2 & 0x3F is 2. A writer that copied the whole byte would put 194 in the slot.
    model::TeacherRecord(2)[model::kLevelByteOffset] = 0xC2;  // level 2 under two other bits
    fixtures::ClearSubstitutions();
    substitutions::TakeParkedSelectionState();
    // Records are numbered from 1 in the order they are added here; the tests rely on 1 and 3
    // being Monday's.
    fixtures::AddAbsence(kMonday, 1, {2, 0, 0x8003});
    fixtures::AddAbsence(kTuesday, 2, {3});
    fixtures::AddExcursion(kMonday, 2, {0, 4});
    ASSERT_TRUE(Open());
    substitutions::AddSubstitutionCriterion(0, substitutions::kSelectDate,
                                            static_cast<std::int32_t>(model::DateWithoutWeekday(kMonday)));
    ASSERT_EQ(substitutions::SubstitutionListLength(), 2);
    file_ = folder_ / "otro.sus";
  }
  // The file as the test builds it from the school's names.
  Bytes Expected(const std::vector<int>& records) const {
    Bytes out = {5, 0, 0, 0};
    out.insert(out.end(), model::Model().header.begin(), model::Model().header.end());
    // Groups come before teachers, so teacher t is in slot 3 + t.
    for (int g = 0; g < 3; ++g) AppendSlot(out, model::kGroups, g, kNoLevel);
    for (int t = 0; t < 4; ++t) AppendSlot(out, model::kTeachers, t, t == 2 ? 2 : kNoLevel);
    for (int r : records) {
      const Bytes bytes = RecordBytes(r);
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
  }
  void Save() {
    // The answer is queued first because the command asks for the path while it runs.
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file_)});
    Command(kSaveSus);
  }
  void Read(const std::filesystem::path& path) {
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path)});
    Command(kOpenSus);
  }
  std::filesystem::path file_;
};

TEST_F(SubstitutionsFileTest, GrabarSusWritesTheListedRecordsAfterTheHeaderAndTheNameSlots) {
  Save();
  const Bytes written = FileBytes(file_);
  // Seven slots of 50 bytes make 350 and two records of 16 make 32. The first record therefore
  // starts at 4 + 1180 + 350 = 1534 and ends before 1550.
  ASSERT_EQ(written.size(), 4u + 1180u + 350u + 32u);
  EXPECT_EQ(Bytes(written.begin() + 1534, written.begin() + 1550), RecordBytes(1));
  EXPECT_EQ(written, Expected({1, 3}));
  // Byte 1184 + 50 * 5 + 48 = 1482, the level of teacher 2.
  EXPECT_EQ(written[kSlotsStart + 50 * (3 + 2) + 48], 2) << "only the level's low six bits";

  Bytes empty;
  files::WriteSubstitutionsBody(empty, {});
  EXPECT_EQ(empty, Expected({})) << "an empty list: header, counts and slots";
}

TEST_F(SubstitutionsFileTest, ReadingAppendsTheRecordsUnchangedEachTimeTheFileIsRead) {
  Save();
  const Bytes first = RecordBytes(1);
  const Bytes third = RecordBytes(3);
  Read(file_);
  // Three records and the two of the file; the second read makes seven, with copies of record 3 at
  // 5 and 7.
  ASSERT_EQ(model::SubstitutionCount(), 5);
  EXPECT_EQ(RecordBytes(4), first);
  EXPECT_EQ(RecordBytes(5), third);
  // The date criterion of SetUp still applies, so the two listed records become four while
  // Tuesday's stays out.
  EXPECT_EQ(substitutions::SubstitutionListLength(), 4) << "the list shows the new records of Monday";
  Read(file_);
  EXPECT_EQ(model::SubstitutionCount(), 7);
  EXPECT_EQ(RecordBytes(7), third);
}

TEST_F(SubstitutionsFileTest, AFileOfFourBytesIsIgnoredAndAnUnknownTeacherNotAddedStopsTheRead) {
  // Just the prefix, ending where the model header should begin.
  WriteFile(folder_ / "corto.sus", {5, 0, 0, 0});
  platform::driver::ClearShownMessageBoxes();
  Read(folder_ / "corto.sus");
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(model::SubstitutionCount(), 3);

  Save();
  Bytes bytes = FileBytes(file_);
  // Slot 3 + 1 starts at 1184 + 200 = 1384. Overwriting its 40 name bytes leaves the level and the
  // file size as they were, so only the name fails to match a teacher.
  const std::size_t teacher1 = kSlotsStart + 50 * (3 + 1);
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(teacher1), 40, 'Z');
  WriteFile(file_, bytes);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Read(file_);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], "Profesores\nHay elementos en el horario que no figuran en Datos");
  // Neither the records nor the teacher were added, although the records themselves were intact.
  EXPECT_EQ(model::SubstitutionCount(), 3);
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), 4);
}

}  // namespace
}  // namespace substitutiontest
