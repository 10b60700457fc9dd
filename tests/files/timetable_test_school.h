#pragma once
// A small school built straight into the model for the file tests: elements
// of every kind, blocks, teacher classes, two units (one placed, tied by an
// incompatibility), distribution pairs and notes, substitutions, timetable
// notes, header blocks and a notes text. Also a temporary folder with a copy
// of the default settings file opened as the program opens it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "files/files.h"
#include "files/timetable_model.h"
#include "files/timetable_writer.h"
#include "model/model.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/message_boxes.h"

namespace school {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes Words(std::initializer_list<int> words) {
  Bytes out;
  for (int w : words) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
  }
  return out;
}

inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

inline Bytes Record(int kind, int index, std::string_view abbreviation, std::string_view name) {
  Bytes r(model::RecordSize(kind), 0);
  std::fill(r.begin(), r.begin() + 56, ' ');
  std::copy(abbreviation.begin(), abbreviation.end(), r.begin());
  std::copy(name.begin(), name.end(), r.begin() + model::kNameOffset);
  services::WriteU16(r.data() + model::kOrderWordOffset, index);
  r[model::kLevelByteOffset] = static_cast<std::uint8_t>(index);
  if (kind == model::kSubjects || kind == model::kGroups) services::WriteU16(r.data() + 166, 0xFFFF);
  if (kind == model::kGroups) r[177] = static_cast<std::uint8_t>(index);
  if (kind == model::kRooms) r[146] = 255;
  if (kind == model::kTeachers) std::copy_n(model::kDefaultTeacherConditions, 111, r.begin() + 145);
  return r;
}

// The ParameterBlock of a new timetable: every bounded word at its default.
inline void DefaultParameters() {
  for (int n = 0; n < 256; ++n) {
    files::ParameterBounds bounds;
    ASSERT_TRUE(files::ReadParameterBounds(n, bounds));
    model::SetParameterWord(2 * n, bounds.defaultValue);
  }
}

inline void BuildSmallSchool(int blocks = 1) {
  ASSERT_EQ(model::ResetDataModel(1), 1);
  files::ResetTimetableFile();
  DefaultParameters();
  model::ModelState& m = model::Model();
  auto& tables = m.registry.tables;

  tables[model::kSubjectTable].clear();
  for (int i = 0; i < 3; ++i) Append(tables[0], Record(0, i, "MAT" + std::to_string(i), "Matemáticas"));
  tables[model::kGroupTable].clear();
  for (int i = 0; i < 2; ++i) Append(tables[1], Record(1, i, "1A" + std::to_string(i), "Primero"));
  tables[model::kRoomTable].resize(180);
  Append(tables[model::kRoomTable], Record(2, 1, "AU1", "Aula uno"));
  tables[model::kTeacherTable].resize(256);
  Append(tables[model::kTeacherTable], Record(3, 1, "PRO", "Profesora"));

  tables[model::kBlockTable].clear();
  tables[model::kBlockSecondTable].clear();
  for (int b = 0; b < blocks; ++b) {
    Append(tables[model::kBlockTable], Words({0x0002, 1, 0, 1, 0, 1, 0xFFFF, 0xFFFF}));
    Append(tables[model::kBlockSecondTable], Words({0x4000}));
  }
  Append(tables[model::kBlockTable], Words({0xFFFF}));

  Bytes lists = Words({0xFFFF});
  Append(lists, Words({0, 0x8001, 0xFFFF}));
  for (int t = 2; t < 510; ++t) Append(lists, Words({0xFFFF}));
  tables[model::kTeacherClassListTable] = lists;

  tables[model::kUnitTable] = Words({0x0102, 1, 0, 1, 0, 0xFFFF, 0xFFFF,
                                     0x00FE, 0, 1, 0, 1, 0xFFFF, 0xFFFF, 0xFFFF});
  tables[model::kUnitRelationTable] = Words({0x0001, 1, 2, 0x0001, 2, 1});
  tables[model::kDistributionPairTable] = Words({1, 0, 0xFFFF});
  tables[model::kDistributionNoteTable] = {6, 1, 0, 2, 0, 'x', 0};
  tables[model::kTimetableNoteTable] = {7, 1, 0, 0, 'a', 'b', 'c', 0};
  m.generatingBlockMap = Words({0, 1, 1});

  const int periods = model::PeriodsPerDay();
  services::WriteI32(m.substitutionHeader.data() + model::kSubstitutionPeriodsOffset, periods);
  services::WriteI32(m.substitutionHeader.data() + model::kSubstitutionRecordCountOffset, 1);
  services::WriteI32(m.substitutionHeader.data() + model::kSubstitutionWordCountOffset, 4);
  Bytes record(2 * periods + 6, 0);
  record[0] = 0x15;
  tables[model::kSubstitutionRecordTable] = record;
  tables[model::kSubstitutionWordTable] = Words({0, 5, 2, 63});

  const int counts[] = {3, 2, 2, 2, blocks, 4092, 2, 0, 0};
  for (int i = 0; i < 9; ++i) model::SetElementCount(i, counts[i]);
  files::TimetableFileState& file = files::TimetableFile();
  file.header.screenFont[0] = 0xF4;
  file.header.reserved.fill(0x5A);
  file.notesText = "Notas\r\nSegunda l\xEDnea";
  model::RebuildUnitIndex();
  model::BuildBlockOffsets();
  model::BuildDayTables();
  m.modifiedFlags = 0;
  platform::driver::ClearShownMessageBoxes();
}

// The model and the file-carried state as the writer would lay them out.
inline Bytes ModelBytes() {
  files::TimetableImage image;
  EXPECT_TRUE(files::CaptureTimetableImage(image));
  return files::SerializeTimetableImage(image);
}

inline Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A temporary folder, the settings file open, the trash inside the folder.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    folder_ = fs::temp_directory_path() / ("vako_files_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "data");
    ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    const std::string settings = (folder_ / files::kSettingsFileName).string();
    fs::copy_file(VAKO_DEFAULT_SETTINGS, settings);
    ASSERT_EQ(files::OpenSettingsFile(settings), files::SettingsOpen::Opened);
    services::ShellState().currentFilePath.clear();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
  }
  void TearDown() override {
    files::CloseSettingsFile();
    fs::remove_all(folder_);
  }

  std::string PathOf(std::string_view name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

inline std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

}  // namespace school
