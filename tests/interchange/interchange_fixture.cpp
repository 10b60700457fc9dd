#include "interchange_fixture.h"

#include <unistd.h>

#include <fstream>

#include "files/admin_codes.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"

namespace interchangetest {

void CodesTest::SetUp() {
  folder_ = std::filesystem::temp_directory_path() / ("vako_codes_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  fixtures::NewSchool(5, 6, 7);
  files::TimetableFile().adminCodes.fill(0);
  for (auto& pool : files::TimetableFile().codeRecords) pool.clear();
  services::ShellState().currentFilePath = (folder_ / "colegio").string();
  model::Model().modifiedFlags = 0;
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ClearShownChoosers();
  platform::driver::ClearDialogScripts();
}

void CodesTest::TearDown() {
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  platform::driver::ClearDialogScripts();
  files::TimetableFile().adminCodes.fill(0);
  services::ShellState().currentFilePath.clear();
  std::filesystem::remove_all(folder_);
}

void CodesTest::UseCodeSet(int system, const std::filesystem::path& folder, const std::string& name) {
  files::SetCodeSetNumber(3);
  files::SetAdministrationSystem(system);
  ASSERT_TRUE(files::SetCodeFilesBaseName((folder / name).string()));
}

void CodesTest::WriteTable(const std::filesystem::path& folder, const std::string& fileName, const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / fileName, std::ios::binary) << bytes;
}

std::vector<std::string> CodesTest::Texts() const {
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

std::string Record(int length, const std::vector<std::pair<int, std::string>>& fields, bool lineFeed) {
  std::string record(static_cast<std::size_t>(length), ' ');
  for (const auto& [offset, text] : fields) {
    const std::string bytes = platform::Cp1252FromUtf8(text);
    record.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
  }
  if (lineFeed) record.back() = '\n';
  return record;
}

}  // namespace interchangetest
