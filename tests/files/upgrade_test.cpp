// Timetables of older versions: images built section by section as those
// versions wrote them go through the upgrade chain when opened.
#include <algorithm>
#include <filesystem>

#include "files/files.h"
#include "files/timetable_layout.h"
#include "files/timetable_state.h"
#include "files/upgrade/old_layouts.h"
#include "files/upgrade/upgrade_steps.h"
#include "services/shell_state.h"
#include "model/lists/unit_queries_walk.h"
#include "old_timetable_files.h"
#include "timetable_test_school.h"

namespace {

using namespace school;
using old_images::OldSchool;
using old_images::VersionImage;
using platform::driver::ScriptMessageBoxAnswers;
using platform::driver::ShownMessageBoxes;

const std::string kDataErrorText = "Error de datos";

// The notice every load gives when records hold values the windows do not
// show; the steps set such values as the older layouts had them.
const std::string kHiddenValues = "Datos tiene valores no visibles en esta versión";

// The texts shown, without that notice.
std::vector<std::string> ShownMessages() {
  std::vector<std::string> texts = ShownTexts();
  // Removes every copy of the notice, so the tests can compare the remaining texts exactly.
  std::erase(texts, kHiddenValues);
  return texts;
}

std::string Question(int version) { return "Parece un archivo de la versión " + std::to_string(version) + "\n¿Recuperar?"; }

// The folders the chain makes in the program folder.
std::vector<std::string> ChainFolders() {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(files::ProgramFolder())) {
    const std::string name = entry.path().filename().string();
    // rfind with start position 0 can match at the beginning of the name only, which makes this a
    // test for the prefix.
    if (name.rfind("vako-", 0) == 0) found.push_back(name);
  }
  return found;
}

class UpgradeTest : public FilesTest {
 protected:
  // Checks after every test of this class that the chain has left no folder behind, before the
  // base class does its own tear-down.
  void TearDown() override {
    EXPECT_TRUE(ChainFolders().empty());
    FilesTest::TearDown();
  }

  OldSchool CapturedSchool() {
    files::TimetableImage image;
    EXPECT_TRUE(files::CaptureTimetableImage(image));
    return old_images::SchoolOf(image);
  }

  // Opens the bytes as an older file answering the question with answer.
  int Open(const Bytes& bytes, int answer, const std::string& name = "viejo.tod") {
    // Writes the file, clears the boxes shown so far and scripts a single answer, so that
    // ShownTexts afterwards holds the texts of this opening alone. The tests see 1 for an opened
    // file, -1 when the question is answered No and 0 for a damaged file.
    WriteBytes(PathOf(name), bytes);
    platform::driver::ClearShownMessageBoxes();
    ScriptMessageBoxAnswers({answer});
    return files::OpenTimetableFile(PathOf(name), kOwner);
  }

  Bytes Save(const std::string& name) {
    // Writes the current model under the name and hands back the bytes. Repeated calls with one
    // name replace the file, so a test must keep the first result to compare it with the second.
    EXPECT_EQ(files::WriteDataFile(files::kKindTimetable, PathOf(name), files::kWriteNoBackup), 1);
    return ReadBytes(PathOf(name));
  }
};

// The school of every section with a third group, a multiple group with
// its extra group record.
void AddGroupAndExtraRecord() {
  const int group = fixtures::AddElement(model::kGroups, "1C", "Primero C");
  // The extra record is what makes version 18 images of this school hold four group records for
  // three groups.
  fixtures::MakeMultipleGroup(group, 2);
}

TEST_F(UpgradeTest, Version18FileAnsweredYesBecomesTheCurrentLayout) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  AddGroupAndExtraRecord();
  // The top bit of byte 167 is set and byte 195 is cleared, so bit 0 found in byte 195 at the end
  // can only come from the upgrade.
  model::TeacherRecord(1)[167] = 0x80;
  model::TeacherRecord(1)[195] = 0x00;
  OldSchool school = CapturedSchool();
  services::WriteU16(school.parameters.data() + 118, 2);
  const Bytes image = VersionImage(18, school);

  // Puts back the school without the third group. The image then differs from the model, so the
  // answer No can be seen to change nothing and the answer Yes to bring in three groups.
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes before = ModelBytes();
  EXPECT_EQ(Open(image, platform::kAnswerNo), -1);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{Question(18)});
  EXPECT_EQ(ModelBytes(), before);

  ASSERT_EQ(Open(image, platform::kAnswerYes), 1);
  // After the question only the loader's notices about the multiple group.
  const std::vector<std::string> shown = ShownMessages();
  // Stops the test here if nothing was shown, since front() on an empty vector is undefined.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), Question(18));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), kDataErrorText), 0);
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), 3);
  // Goes one past the three groups to take in the extra record, which must get the same new bytes
  // as the groups.
  for (int g = 0; g < 4; ++g) {
    const std::uint8_t* r = model::GroupRecord(g);
    EXPECT_EQ(r[177], g);
    EXPECT_EQ(Bytes(r + 180, r + 184), (Bytes{0x00, 0x00, 0x80, 0x3F})) << g;
    EXPECT_EQ(Bytes(r + 184, r + 200), Bytes(16, 0)) << g;
  }
  // The image was given 2 in this word; the step from version 18 turns it into 3.
  EXPECT_EQ(model::ParameterWord(118), 3);
  EXPECT_EQ(model::TeacherRecord(1)[195] & 1, 1);
  // The path is kept without the extension of the file that was opened. Legacy layouts do the
  // same, but stay out of the recent files.
  EXPECT_EQ(services::ShellState().currentFilePath, PathOf("viejo"));
  EXPECT_EQ(files::RecentFilePath(0), PathOf("viejo"));
}

TEST_F(UpgradeTest, EveryVersionOpensToATimetableThatSavesAndReloadsSilently) {
  for (int version = 7; version <= 18; ++version) {
    ASSERT_TRUE(fixtures::BuildSectionsSchool());
    const Bytes image = VersionImage(version, CapturedSchool());
    ASSERT_EQ(Open(image, platform::kAnswerYes), 1) << version << ": " << ::testing::PrintToString(ShownTexts());
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{Question(version)}) << version;
    // The flag marks files up to version 15; versions 16 to 18 open without it.
    EXPECT_EQ((services::ShellState().programFlags & services::kStateOlderFile) != 0, version <= 15) << version;
    EXPECT_EQ(model::UnitCount(), 2) << version;
    EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 3) << version;
    // Kept for the comparison at the end of the round: saving, loading and saving again must give
    // the same bytes, which shows that the upgraded model holds nothing the current layout would
    // drop or alter.
    const Bytes saved = Save("nuevo.tod");
    platform::driver::ClearShownMessageBoxes();
    ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, PathOf("nuevo.tod")), 1) << version;
    // A notice here would mean that the upgrade left values in the model which the loader objects
    // to in a current file.
    EXPECT_TRUE(ShownMessages().empty()) << version << ": " << ::testing::PrintToString(ShownTexts());
    EXPECT_EQ(Save("nuevo.tod"), saved) << version;
  }
}

TEST_F(UpgradeTest, LegacyLayoutsOpenWithoutAQuestion) {
  for (int layout = 3; layout <= 7; ++layout) {
    ASSERT_TRUE(fixtures::BuildSectionsSchool());
    const std::string name = "antiguo.TO" + std::to_string(layout);
    // The scripted answer is No on purpose: if a question did come up, the opening would return -1
    // and the test would fail.
    ASSERT_EQ(Open(old_images::LegacyImage(layout, CapturedSchool()), platform::kAnswerNo, name), 1)
        << layout << ": " << ::testing::PrintToString(ShownTexts());
    EXPECT_TRUE(ShownMessages().empty()) << layout << ": " << ::testing::PrintToString(ShownTexts());
    EXPECT_TRUE(services::ShellState().programFlags & services::kStateOlderFile);
    EXPECT_EQ(model::UnitCount(), 2) << layout;
    EXPECT_EQ(model::BlockCount(), 1) << layout;
    EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), 2) << layout;
    // The path is the legacy file's without its extension, kept out of the
    // recent files.
    EXPECT_EQ(services::ShellState().currentFilePath, PathOf("antiguo"));
    EXPECT_NE(files::RecentFilePath(0), PathOf("antiguo"));
    // The same round trip as for the numbered versions: the saved file must load without messages
    // and save to equal bytes.
    const Bytes saved = Save("nuevo.tod");
    platform::driver::ClearShownMessageBoxes();
    ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, PathOf("nuevo.tod")), 1) << layout;
    EXPECT_TRUE(ShownMessages().empty()) << layout << ": " << ::testing::PrintToString(ShownTexts());
    EXPECT_EQ(Save("nuevo.tod"), saved) << layout;
  }
  // A file of no bytes must be turned down with the data error before anything is read from it.
  WriteBytes(PathOf("vacio.to5"), {});
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(files::OpenTimetableFile(PathOf("vacio.to5"), kOwner), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{kDataErrorText});
}

// What a user reads of a school: subject names, the groups of each unit and
// the level labels.
struct SchoolTexts {
  std::vector<std::string> subjects;
  std::vector<std::vector<int>> unitGroups;
  std::vector<std::string> levels;
  // Compares all three members, which lets a whole school be checked in one expectation.
  bool operator==(const SchoolTexts&) const = default;
};

SchoolTexts TextsOfModel() {
  SchoolTexts t;
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) {
    const std::uint8_t* name = model::Name(model::ElementRecordAt(model::kSubjects, s));
    // Takes exactly 35 bytes of the name field, padding included, without looking for an end mark.
    t.subjects.emplace_back(name, name + 35);
  }
  for (int u = 0; u < model::UnitCount(); ++u) {
    // The reference is good until the next emplace_back on unitGroups, which comes only in the
    // next round.
    std::vector<int>& groups = t.unitGroups.emplace_back();
    model::ForEachUnitGroup(u, [&](const std::uint8_t*, int group) { groups.push_back(group); });
  }
  files::TimetableImage image;
  EXPECT_TRUE(files::CaptureTimetableImage(image));
  t.levels = old_images::NamesOf(image);
  // Keeps the first 336 names, 84 for each of four kinds, and drops those behind them.
  t.levels.resize(4 * 84);
  return t;
}

// The sample school laid out as every older version and legacy layout wrote
// it opens with its names, units and groups, and what it saves reads back.
TEST_F(UpgradeTest, SampleSchoolOpensFromEveryOlderLayout) {
  ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, (fs::path(test_paths::SourceDir()) / "samples/colegio.tod").string()), 1);
  const SchoolTexts sample = TextsOfModel();
  // The first 17 characters are the whole name; what follows in the 35 is padding. This check and
  // the unit count make sure that the sample is the expected one before it serves as the measure
  // for the rest.
  ASSERT_EQ(sample.subjects[0].substr(0, 17), "Lengua Castellana");
  ASSERT_EQ(sample.unitGroups.size(), 292u);
  files::TimetableImage image;
  // Captured once, ahead of the loop, because each opening replaces the model that the older files
  // are made from.
  ASSERT_TRUE(files::CaptureTimetableImage(image));
  for (const old_images::OldFile& file : old_images::OldFilesOf(image, "colegio")) {
    ASSERT_EQ(Open(file.bytes, platform::kAnswerYes, file.name), 1) << file.name << ": " << ::testing::PrintToString(ShownTexts());
    const std::vector<std::string> shown = ShownTexts();
    // Other notices are allowed here, unlike in the tests with the small school; only the data
    // error counts as a failure.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), kDataErrorText), 0) << file.name;
    const SchoolTexts opened = TextsOfModel();
    // Subjects and unit groups are compared with the sample, the level labels are not. Those are
    // compared further down, between the opened file and its reloaded copy.
    EXPECT_EQ(opened.subjects, sample.subjects) << file.name;
    EXPECT_EQ(opened.unitGroups, sample.unitGroups) << file.name;
    const Bytes saved = Save("nuevo.tod");
    ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, PathOf("nuevo.tod")), 1) << file.name;
    EXPECT_EQ(TextsOfModel(), opened) << file.name;
    EXPECT_EQ(Save("nuevo.tod"), saved) << file.name;
  }
}

// The bytes [from, to) of an image, and an image with a range cut out.
Bytes Range(const Bytes& image, std::size_t from, std::size_t to) { return Bytes(image.begin() + from, image.begin() + to); }
// Needs from <= to <= the size of the image. Everything behind the cut moves down by to - from,
// which matters when two ranges are cut in turn.
Bytes Without(const Bytes& image, std::size_t from, std::size_t to) {
  Bytes out = Range(image, 0, from);
  out.insert(out.end(), image.begin() + static_cast<std::ptrdiff_t>(to), image.end());
  return out;
}

// Files of versions 11, 15, 16 and 17 in the layouts those versions had
// while they were being made: each is the file of its version with the
// pieces the repair adds taken out.
TEST_F(UpgradeTest, IntermediateLayoutsAreRepairedToTheirVersionAndOpen) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  OldSchool school = CapturedSchool();
  // The teacher bytes the widening of intermediate version 16 adds are zeros,
  // and subject values of 0 read the same in both numberings.
  for (Bytes& teacher : school.records[model::kTeachers]) std::fill(teacher.begin() + 212, teacher.end(), 0);
  // The renumbering leaves 0 as it is, so the version 17 case compares equal whether or not
  // subject values are renumbered.
  for (Bytes& subject : school.records[model::kSubjects]) subject[157] = 0;
  const std::size_t teachers = school.records[model::kTeachers].size();
  constexpr std::size_t kPeriodTable11 = 9880;  // 48 entries of 12 bytes in version 11
  constexpr std::size_t kCodesState11 = 11636;
  // Adds up to 14202, where the names begin in a version 17 file. The 63 bytes that version 16
  // does not have are cut from there.
  constexpr std::size_t kNames17 = 12734 + 1180 + 288;
  struct Case {
    const char* what;
    int version;
    // Sets in the file of the version what the repair writes there, and
    // gives the intermediate file.
    std::function<Bytes(Bytes& file, std::size_t marker4)> make;
  };
  const std::vector<Case> cases = {
      {"version 11 with the parameter block and area of version 10", 11,
       [](Bytes& v11, std::size_t) {
         // Blanks the whole table in the expected file, 48 entries of 12 bytes, because the
         // intermediate file has no table to take values from.
         std::fill_n(v11.begin() + kPeriodTable11, 576, ' ');
         // Starts from the codes of a fresh TimetableFile and sets the active word to 0, which is
         // what the repaired file must contain.
         std::array<std::uint8_t, files::kAdminCodesSize> codes = files::TimetableFile().adminCodes;
         services::WriteU16(codes.data() + files::kAcCodesActive, 0);
         std::copy(codes.begin(), codes.end(), v11.begin() + kCodesState11);
         // The later range is cut first, so the offsets of the earlier one still hold. The second
         // cut takes 580 bytes, the table's 576 and the four after it.
         return Without(Without(v11, kCodesState11, kCodesState11 + 288), kPeriodTable11, 10460);
       }},
      {"version 11 with a per-period table of 6-byte entries", 11,
       [](Bytes& v11, std::size_t) {
         Bytes out = Range(v11, 0, kPeriodTable11);
         for (std::size_t i = 0; i < 48; ++i) {
           // Each entry gets its own number, i + 1, so a repair that mixed up entries would show.
           // The six old bytes come first and six blanks fill the rest of the 12.
           std::fill_n(v11.begin() + kPeriodTable11 + 12 * i, 6, static_cast<std::uint8_t>(i + 1));
           std::fill_n(v11.begin() + kPeriodTable11 + 12 * i + 6, 6, ' ');
           out.insert(out.end(), 6, static_cast<std::uint8_t>(i + 1));
         }
         // 10456 is 9880 + 576, the first byte after the table. The intermediate file ends up 288
         // bytes shorter, six for each of the 48 entries.
         const Bytes rest = Range(v11, 10456, v11.size());
         out.insert(out.end(), rest.begin(), rest.end());
         return out;
       }},
      {"version 15 without the parameter block's last bytes and the reserved block", 15,
       [](Bytes& v15, std::size_t) {
         const auto& reserved = files::TimetableFile().header.reserved;
         // The reserved bytes take their defaults from a fresh TimetableFile. The cut begins 12
         // bytes before them, at the end of the parameter block, and takes 114 bytes in all.
         std::copy(reserved.begin(), reserved.end(), v15.begin() + 12044);
         return Without(v15, 12032, 12146);
       }},
      {"version 16 with teacher records of 212 bytes", 16,
       [teachers](Bytes& v16, std::size_t marker4) {
         // The teacher records end at marker4, so the part before them ends 256 bytes earlier for
         // each teacher.
         Bytes out = Range(v16, 0, marker4 - 256 * teachers);
         for (std::size_t t = 0; t < teachers; ++t) {
           // Counts back from marker4: with two teachers, record 0 starts 512 bytes before it and
           // record 1 starts 256 before. The last 44 bytes of each are left out; they were zeroed
           // above, as the repair fills them with zeros.
           const Bytes record = Range(v16, marker4 - 256 * (teachers - t), marker4 - 256 * (teachers - t) + 212);
           out.insert(out.end(), record.begin(), record.end());
         }
         const Bytes rest = Range(v16, marker4, v16.size());
         out.insert(out.end(), rest.begin(), rest.end());
         return out;
       }},
      {"version 17 with the 356 names of version 16", 17,
       [](Bytes& v17, std::size_t) { return Without(v17, kNames17, kNames17 + 63); }},
  };
  for (const Case& c : cases) {
    std::size_t marker4 = 0;
    Bytes file = VersionImage(c.version, school, &marker4);
    // make also edits file, turning it into the result expected from the repair, so it has to run
    // before the comparison below.
    const Bytes intermediate = c.make(file, marker4);
    Bytes repaired = intermediate;
    EXPECT_EQ(files::upgrade::RepairIntermediateLayout(repaired), 0) << c.what;
    EXPECT_TRUE(repaired == file) << c.what;

    // Opens the unrepaired bytes, which shows that opening does the repair by itself and then asks
    // about the right version.
    ASSERT_EQ(Open(intermediate, platform::kAnswerYes), 1) << c.what << ": " << ::testing::PrintToString(ShownTexts());
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{Question(c.version)}) << c.what;
    EXPECT_EQ(model::UnitCount(), 2) << c.what;
    EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), static_cast<int>(teachers)) << c.what;
  }
  // A file of its version's own layout is left as it is.
  for (int version = 7; version <= 18; ++version) {
    // Covers the opposite risk: a complete file must not be taken for an intermediate one and
    // widened a second time.
    const Bytes file = VersionImage(version, school);
    Bytes same = file;
    EXPECT_EQ(files::upgrade::RepairIntermediateLayout(same), 0) << version;
    EXPECT_TRUE(same == file) << version;
  }
}

// Subject values of intermediate version 17 files are renumbered as version
// 16 files are when they become version 17.
TEST_F(UpgradeTest, SubjectValuesOfVersion17FilesNumberedAsVersion16AreRenumbered) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  OldSchool school = CapturedSchool();
  // The upper half of the byte is kept and the lower half renumbered: 0xAC becomes 0xAE, and 0x31
  // becomes 0x32.
  const std::vector<std::pair<int, int>> values = {{0x00, 0x00}, {0x31, 0x32}, {0x06, 0x07},
                                                   {0x07, 0x09}, {0xAC, 0xAE}, {0x0D, 0x0E}};
  for (const auto& [before, after] : values) {
    EXPECT_EQ(files::upgrade::RenumberedSubjectValue(static_cast<std::uint8_t>(before)), after) << before;
  }
  ASSERT_EQ(school.records[model::kSubjects].size(), 3u);
  school.records[model::kSubjects][0][157] = 0x07;
  school.records[model::kSubjects][1][157] = 0x00;
  school.records[model::kSubjects][2][157] = 0x13;
  Bytes file = VersionImage(17, school);
  Bytes out;
  ASSERT_EQ(files::upgrade::RenumberVersion17Subjects(file, out), 0);
  ASSERT_EQ(out.size(), file.size());
  // Collects the positions that differ, to show that nothing outside the subject values is
  // touched. Subject 1 holds 0 and stays, so two changes are expected: 0x07 to 0x09 and 0x13 to
  // 0x14.
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] != file[i]) changed.push_back(i);
  }
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(out[changed[0]], 0x09);
  EXPECT_EQ(out[changed[1]], 0x14);

  constexpr std::size_t kNames17 = 12734 + 1180 + 288;
  // Cutting the 63 name bytes gives the intermediate form of version 17, so opening has to repair
  // the names and renumber the subjects as well.
  ASSERT_EQ(Open(Without(file, kNames17, kNames17 + 63), platform::kAnswerYes), 1) << ::testing::PrintToString(ShownTexts());
  // This is the value after one renumbering.
  EXPECT_EQ(model::SubjectRecord(0)[157], 0x09);
  EXPECT_EQ(model::SubjectRecord(2)[157], 0x14);
}

TEST_F(UpgradeTest, StoredListCountsFollowTheRecordsFound) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  OldSchool school = CapturedSchool();
  // One count is set too low and the other too high, so the test covers both directions. The model
  // must end up with the two units and one block that the sections hold.
  school.unitCount = 1;  // the section holds two units
  school.blockCount = 3; // and one block
  // Version 14 keeps its generating block map nowhere; the counts are read
  // from the area only.
  ASSERT_EQ(Open(VersionImage(14, school), platform::kAnswerYes), 1) << ::testing::PrintToString(ShownTexts());
  EXPECT_EQ(model::UnitCount(), 2);
  EXPECT_EQ(model::BlockCount(), 1);
}

TEST_F(UpgradeTest, DamagedFilesFailTheirFirstStepAndChangeNothing) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const OldSchool school = CapturedSchool();
  const Bytes before = ModelBytes();
  struct Case {
    const char* what;
    int version;
    std::function<void(Bytes&, std::size_t marker4)> damage;
  };
  // Makes a damage function that overwrites one 32-bit count in the area of the given version,
  // leaving the records as they are, so that count and records disagree.
  const auto count = [](int version, int index, int value) {
    return [=](Bytes& image, std::size_t) {
      services::WriteI32(image.data() + old_images::CountsOffset(version) + 4 * index, value);
    };
  };
  const std::vector<Case> cases = {
      {"cut inside the teacher records", 16, [](Bytes& i, std::size_t marker4) { i.resize(marker4 - 10); }},
      {"255 groups", 16, count(16, model::kCountGroups, 255)},
      {"511 teachers", 12, count(12, model::kCountTeachers, 511)},
      {"4093 subjects", 9, count(9, model::kCountSubjects, 4093)},
      {"a negative room count", 17, count(17, model::kCountRooms, -1)},
      {"a huge subject count", 7, count(7, model::kCountSubjects, 0x7FFFFFFF)},
      {"more extra group records than groups", 18, count(18, model::kCountExtraGroups, 3)},
      {"a wrong kind byte", 13, [](Bytes& i, std::size_t) { i[1] = 5; }},
      {"a subject record too few", 7, count(7, model::kCountSubjects, 2)},
      {"cut inside the units", 10,
       [&school](Bytes& i, std::size_t marker4) {
         // Steps over the marker byte, the blocks and the class lists, then keeps half of the
         // units. The lambda holds school by reference, which is good because school lives until
         // the end of the test.
         i.resize(marker4 + 1 + school.blocks.size() + school.classLists.size() + school.units.size() / 2);
       }},
  };
  for (const Case& c : cases) {
    std::size_t marker4 = 0;
    Bytes image = VersionImage(c.version, school, &marker4);
    c.damage(image, marker4);
    EXPECT_EQ(Open(image, platform::kAnswerYes), 0) << c.what;
    // The question comes first even for a damaged file, since the damage is found when the first
    // step runs, after the answer Yes.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{Question(c.version), kDataErrorText})) << c.what;
    // The model is the same one throughout the loop, so a case that changed it would make the
    // later cases fail too.
    EXPECT_EQ(ModelBytes(), before) << c.what;
    EXPECT_TRUE(ChainFolders().empty()) << c.what;
  }
}

}  // namespace
