// Timetables of older versions: images built section by section as those
// versions wrote them go through the upgrade chain when opened.
#include <algorithm>
#include <filesystem>

#include "files/files.h"
#include "files/timetable_layout.h"
#include "files/upgrade/old_layouts.h"
#include "files/upgrade/upgrade_steps.h"
#include "services/shell_state.h"
#include "legacy_timetable_images.h"
#include "old_timetable_images.h"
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
  std::erase(texts, kHiddenValues);
  return texts;
}

std::string Question(int version) { return "Parece un archivo de la versión " + std::to_string(version) + "\n¿Recuperar?"; }

// The folders the chain makes in the program folder.
std::vector<std::string> ChainFolders() {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(files::ProgramFolder())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("vako-", 0) == 0) found.push_back(name);
  }
  return found;
}

class UpgradeTest : public FilesTest {
 protected:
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
    WriteBytes(PathOf(name), bytes);
    platform::driver::ClearShownMessageBoxes();
    ScriptMessageBoxAnswers({answer});
    return files::OpenTimetableFile(PathOf(name), kOwner);
  }

  Bytes Save(const std::string& name) {
    EXPECT_EQ(files::WriteDataFile(files::kKindTimetable, PathOf(name), files::kWriteNoBackup), 1);
    return ReadBytes(PathOf(name));
  }
};

// The school of every section with a third group, a multiple group with
// its extra group record.
void AddGroupAndExtraRecord() {
  const int group = fixtures::AddElement(model::kGroups, "1C", "Primero C");
  fixtures::MakeMultipleGroup(group, 2);
}

TEST_F(UpgradeTest, Version18FileAnsweredYesBecomesTheCurrentLayout) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  AddGroupAndExtraRecord();
  model::TeacherRecord(1)[167] = 0x80;
  model::TeacherRecord(1)[195] = 0x00;
  OldSchool school = CapturedSchool();
  services::WriteU16(school.parameters.data() + 118, 2);
  const Bytes image = VersionImage(18, school);

  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes before = ModelBytes();
  EXPECT_EQ(Open(image, platform::kAnswerNo), -1);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{Question(18)});
  EXPECT_EQ(ModelBytes(), before);

  ASSERT_EQ(Open(image, platform::kAnswerYes), 1);
  // After the question only the loader's notices about the multiple group.
  const std::vector<std::string> shown = ShownMessages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), Question(18));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), kDataErrorText), 0);
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), 3);
  for (int g = 0; g < 4; ++g) {
    const std::uint8_t* r = model::GroupRecord(g);
    EXPECT_EQ(r[177], g);
    EXPECT_EQ(Bytes(r + 180, r + 184), (Bytes{0x00, 0x00, 0x80, 0x3F})) << g;
    EXPECT_EQ(Bytes(r + 184, r + 200), Bytes(16, 0)) << g;
  }
  EXPECT_EQ(model::ParameterWord(118), 3);
  EXPECT_EQ(model::TeacherRecord(1)[195] & 1, 1);
  EXPECT_EQ(services::ShellState().currentFilePath, PathOf("viejo"));
  EXPECT_EQ(files::RecentFilePath(0), PathOf("viejo"));
}

TEST_F(UpgradeTest, EveryVersionOpensToATimetableThatSavesAndReloadsSilently) {
  for (int version = 7; version <= 18; ++version) {
    ASSERT_TRUE(fixtures::BuildSectionsSchool());
    const Bytes image = VersionImage(version, CapturedSchool());
    ASSERT_EQ(Open(image, platform::kAnswerYes), 1) << version << ": " << ::testing::PrintToString(ShownTexts());
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{Question(version)}) << version;
    EXPECT_EQ((services::ShellState().programFlags & services::kStateOlderFile) != 0, version <= 15) << version;
    EXPECT_EQ(model::UnitCount(), 2) << version;
    EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 3) << version;
    const Bytes saved = Save("nuevo.tod");
    platform::driver::ClearShownMessageBoxes();
    ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, PathOf("nuevo.tod")), 1) << version;
    EXPECT_TRUE(ShownMessages().empty()) << version << ": " << ::testing::PrintToString(ShownTexts());
    EXPECT_EQ(Save("nuevo.tod"), saved) << version;
  }
}

TEST_F(UpgradeTest, LegacyLayoutsOpenWithoutAQuestion) {
  for (int layout = 3; layout <= 7; ++layout) {
    ASSERT_TRUE(fixtures::BuildSectionsSchool());
    const std::string name = "antiguo.TO" + std::to_string(layout);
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
    const Bytes saved = Save("nuevo.tod");
    platform::driver::ClearShownMessageBoxes();
    ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, PathOf("nuevo.tod")), 1) << layout;
    EXPECT_TRUE(ShownMessages().empty()) << layout << ": " << ::testing::PrintToString(ShownTexts());
    EXPECT_EQ(Save("nuevo.tod"), saved) << layout;
  }
  WriteBytes(PathOf("vacio.to5"), {});
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(files::OpenTimetableFile(PathOf("vacio.to5"), kOwner), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{kDataErrorText});
}

TEST_F(UpgradeTest, StoredListCountsFollowTheRecordsFound) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  OldSchool school = CapturedSchool();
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
         i.resize(marker4 + 1 + school.blocks.size() + school.classLists.size() + school.units.size() / 2);
       }},
  };
  for (const Case& c : cases) {
    std::size_t marker4 = 0;
    Bytes image = VersionImage(c.version, school, &marker4);
    c.damage(image, marker4);
    EXPECT_EQ(Open(image, platform::kAnswerYes), 0) << c.what;
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{Question(c.version), kDataErrorText})) << c.what;
    EXPECT_EQ(ModelBytes(), before) << c.what;
    EXPECT_TRUE(ChainFolders().empty()) << c.what;
  }
}

}  // namespace
