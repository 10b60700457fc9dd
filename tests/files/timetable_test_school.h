#pragma once
// What the file tests share around the fixture's school of every section
// (fixtures::BuildSectionsSchool): the model's bytes as the writer lays them
// out, whole files read and written, and a temporary folder with a copy of
// the default settings file opened as the program opens it.
#include <gtest/gtest.h>
#include <unistd.h>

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
#include "platform/types.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace school {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The file commands run without an owner window.
constexpr platform::WindowHandle kOwner = platform::kNoWindow;
// "±" in UTF-8: the backups' extensions end with it.
constexpr const char* kPlusMinus = "\xC2\xB1";

// The model and the file-carried state as the writer would lay them out.
inline Bytes ModelBytes() {
  files::TimetableImage image;
  EXPECT_TRUE(files::CaptureTimetableImage(image));
  return files::SerializeTimetableImage(image);
}

inline Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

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
    fs::copy_file(test_paths::DefaultSettings(), settings);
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
