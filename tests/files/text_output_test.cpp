// The line and tag endings of the text writers.
#include "files/text_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

TEST(TextOutputTest, EndingsAreWrittenByteForByte) {
  // The process id keeps runs at the same time apart.
  const auto path = std::filesystem::temp_directory_path() / ("vako_text_" + std::to_string(::getpid()));
  files::FileHandle file = platform::OpenFile(path, platform::OpenMode::CreateAlways);
  ASSERT_NE(file, files::kNoFile);
  // The writers share one signature, so they run in a row on one file and the endings are compared
  // as one string at the end.
  for (auto write : {files::WriteCrLf, files::WriteLf, files::WriteTab, files::WriteTwoBlanks,
                     files::WriteQuoteCloseCrLf, files::WriteQuoteSlashCloseCrLf}) {
    EXPECT_EQ(write(file), 1);
  }
  files::CloseFileChecked(file);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\r\n\n\t  \">\r\n\"/>\r\n");
  std::filesystem::remove(path);
}

TEST(TextOutputTest, SelfClosingTags) {
  // The last case has a slash followed by a blank before the bracket and gives 0, while the image
  // tag without a closing bracket gives 1.
  const struct {
    const char* tag;
    int closes;
  } cases[] = {{"<br/>", 1}, {"<p a=\"1\">x</p>", 0}, {"<img src=\"a\"", 1}, {"<a/ >b>", 0}};
  for (const auto& c : cases) {
    const std::string tag = c.tag;
    EXPECT_EQ(files::IsSelfClosingTag(tag, 0, tag.size()), c.closes) << tag;
  }
}

}  // namespace
