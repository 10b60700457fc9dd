// The colour set of an HTML output, read from a colour table of the
// settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/settings_file.h"
#include "platform/resources.h"
#include "print/html_colour_set.h"

namespace {

namespace fs = std::filesystem;

TEST(HtmlColourSet, ATableOfTheSettingsFileForOneOutput) {
  ASSERT_EQ(platform::LoadResources(), "");
  const fs::path folder = fs::temp_directory_path() / ("vako_html_colours_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path settings = folder / files::kSettingsFileName;
  std::string bytes(files::kSettingsFileSize, '\0');
  bytes[files::kColourTablesOffset + 64 * 2] = 'x';       // table 3, first byte
  bytes[files::kColourTablesOffset + 64 * 2 + 47] = 'y';  // and its last
  bytes[files::kColourTablesOffset + 64 * 2 + 48] = 'z';  // past the set
  std::ofstream(settings, std::ios::binary) << bytes;
  ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
  const print::HtmlColourSet* set = print::LoadHtmlColourSet(2);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ((*set)[0], 'x');
  EXPECT_EQ((*set)[47], 'y');
  EXPECT_EQ(print::CurrentHtmlColourSet(), set);
  print::FreeHtmlColourSet();
  EXPECT_EQ(print::CurrentHtmlColourSet(), nullptr);
  files::CloseSettingsFile();
  fs::remove_all(folder);
}

}  // namespace
