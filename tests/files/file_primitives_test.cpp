/*
 * Exercises the checked file operations on real files in a scratch folder, then the path helpers,
 * mostly on plain strings. The file tests judge an operation twice: by its return value and by the
 * message boxes recorded while it ran, so a success must leave that record empty and a failure
 * must add to it. The record and the silent-write switch outlive a single call, which is why they
 * are cleared or restored around the checks.
 */
#include "files/file_primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/resources.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/test_paths.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::ClearShownMessageBoxes;
using platform::driver::ShownMessageBoxes;

class FilePrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    // The tests compare absolute box counts, so boxes left by an earlier test would break them.
    ClearShownMessageBoxes();
  }

  std::string MakeFile(const std::string& name, const std::string& content) {
    const fs::path path = folder_ / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test reopens it by path.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  // Must stay declared before folder_, which binds to this object's path; members are initialised
  // in declaration order.
  fixtures::ScratchFolder scratch_{"primitives"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(FilePrimitivesTest, ReadAtReturnsWhatTheFileHolds) {
  const std::string path = MakeFile("twelve", "0123456789AB");
  files::FileHandle file = platform::OpenFile(path, platform::OpenMode::OpenExisting,
                                              platform::FileAccess::Read);
  ASSERT_NE(file, files::kNoFile);
  std::vector<std::uint8_t> buffer(10, 0);
  // A read past the end is short, not an error: 12 bytes less offset 5 leaves 7, though the buffer
  // asks for 10.
  EXPECT_EQ(files::ReadFileAt(file, 5, buffer), 7);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 7), "56789AB");
  EXPECT_EQ(files::ReadFileAt(file, 0, std::span<std::uint8_t>()), 0);
  EXPECT_EQ(files::CloseFileChecked(file), 0);
  EXPECT_EQ(file, files::kNoFile);
  EXPECT_EQ(files::CloseFileChecked(file), 0);  // no handle: ignored
  EXPECT_TRUE(ShownMessageBoxes().empty());

  EXPECT_EQ(files::ReadFileAt(files::kNoFile, 0, buffer), -1);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Error al leer el archivo");
}

TEST_F(FilePrimitivesTest, WritesReportFailuresUnlessSilenced) {
  const std::string path = MakeFile("w", "abcdef");
  files::FileHandle file = platform::OpenFile(path, platform::OpenMode::OpenExisting);
  ASSERT_NE(file, files::kNoFile);
  const std::uint8_t xy[] = {'X', 'Y'};
  // Success is 1, not a byte count: two bytes are written here. They replace "cd" at offsets 2 and
  // 3 and leave the length at 6.
  EXPECT_EQ(files::WriteFileAt(file, 2, xy), 1);
  EXPECT_EQ(files::WriteFileChecked(file, std::span<const std::uint8_t>()), 1);
  // Closed before the file is read back through a separate stream.
  files::CloseFileChecked(file);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "abXYef");
  EXPECT_TRUE(ShownMessageBoxes().empty());

  // A failed positioning is reported like a failed write.
  EXPECT_EQ(files::WriteFileAt(files::kNoFile, 2, xy), -1);
  EXPECT_EQ(files::WriteFileChecked(files::kNoFile, xy), -1);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Error al escribir en el archivo");

  ClearShownMessageBoxes();
  files::SetSilentWriteErrors(true);
  EXPECT_EQ(files::WriteFileChecked(files::kNoFile, xy), -1);
  // Restored before the last check, since the switch would otherwise silence later tests in the
  // same process.
  files::SetSilentWriteErrors(false);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(FilePrimitivesTest, RenameReportsTheOldPath) {
  const std::string from = MakeFile("a.tod", "x");
  const std::string to = (folder_ / "b.tod").string();
  EXPECT_EQ(files::RenameFileChecked(from, to), 0);
  EXPECT_TRUE(fs::exists(to));
  // The first rename moved the source away, so repeating it fails and names the old path in its
  // box.
  EXPECT_NE(files::RenameFileChecked(from, to), 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Error al renombrar el archivo\n" + from);
}

TEST(PathsTest, ExtensionsNamesAndFolders) {
  // The dot in the folder "a.b" does not count; without an extension the result is the text's
  // length.
  EXPECT_EQ(files::FindExtensionDot("/home/a.b/horario"), std::string("/home/a.b/horario").size());
  EXPECT_EQ(files::FindExtensionDot("abcd.tod"), 4u);
  EXPECT_EQ(files::WithExtension("/tmp/a b", ".tod"), "/tmp/a b.tod");
  EXPECT_EQ(files::WithExtension("/tmp/x.txt", ".tod"), "/tmp/x.tod");
  EXPECT_EQ(files::FileNameStart("horario.tod"), 0u);
  EXPECT_EQ(files::FileNameStart("/tmp/horario.tod"), 5u);
  EXPECT_EQ(files::StripLastPathComponent("/horario.tod"), "/");
  EXPECT_EQ(files::StripLastPathComponent("/DIR/horario.tod"), "/DIR");
  EXPECT_EQ(files::StripLastPathComponent("horario.tod"), "horario.tod");

  // With no file named: the sample schools when the program lies in the
  // source tree (a build inside it), else the user's documents; never the
  // program's own folder.
  std::string start;
  EXPECT_TRUE(files::GetDialogStartFolder(start));
  const fs::path sources = test_paths::SourceDir();
  const fs::path program = platform::InstallFolder();
  // Paths are compared by component, so sources "/src/app" contains "/src/app/build" but not
  // "/src/app2".
  const bool builtInSources = std::mismatch(sources.begin(), sources.end(), program.begin(), program.end()).first == sources.end();
  EXPECT_EQ(start, builtInSources ? (sources / "samples").string() : platform::DocumentsFolder().string());
  EXPECT_NE(start, program.string());
  start = "/tmp/x/horario.tod";
  EXPECT_TRUE(files::GetDialogStartFolder(start));
  EXPECT_EQ(start, "/tmp/x");

  const char* home = std::getenv("HOME");
  // Fatal on purpose: building a std::string from a null pointer below would be undefined.
  ASSERT_NE(home, nullptr);
  files::RememberFolder(std::string(home) + "/horario.tod");
  // The remembered folder keeps its trailing slash, unlike the "/tmp/x" result above.
  EXPECT_EQ(files::LastFolder(), std::string(home) + "/");
  EXPECT_EQ(files::GetProgramFolder().back(), '/');
}

}  // namespace
