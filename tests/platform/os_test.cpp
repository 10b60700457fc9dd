/*
 * Runs the platform layer's file, link, trash, clock, browser and folder functions against the
 * real system and compares what they return and leave behind. Tests on the fixture prepare files
 * with the standard library in a folder of their own and inspect the outcome the same way, so an
 * error in a platform function cannot hide itself. Some tests change state that the whole process
 * shares: the fault counter, the fixed clock, an environment variable, the program folder. They
 * put it back at their end, because later tests in the same run would otherwise see it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/internal/os_hooks.h"
#include "platform/os.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/clock.h"
#include "platform/testing/file_faults.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class OsTest : public ::testing::Test {
 protected:
  // The folder's name comes from the test's name, so it is emptied first: a run that died before
  // TearDown would have left its files there.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("vako_os_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The stream is a temporary, so the file is flushed and closed before the path is returned and
  // can be read at once. The name may hold a subfolder, which must exist already.
  fs::path WriteFile(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return dir_ / name;
  }
  // A missing file reads as an empty string, so existence has to be checked separately.
  static std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

// The span borrows the characters and leaves out a literal's closing zero: "xy" gives two bytes.
std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST_F(OsTest, FilesAreReadAndWrittenAtAbsoluteOffsets) {
  const fs::path path = dir_ / "data.bin";
  // Must not create the file, or CreateNew on the next line would fail.
  EXPECT_EQ(OpenFile(path, OpenMode::OpenExisting), kNoFile);
  FileHandle f = OpenFile(path, OpenMode::CreateNew);
  ASSERT_NE(f, kNoFile);
  EXPECT_EQ(FileWriteAt(f, 0, Bytes("ABCDEFGHIJKL")), 12);
  // Overwrites E and F in place, so the size stays 12.
  EXPECT_EQ(FileWriteAt(f, 4, Bytes("xy")), 2);
  EXPECT_EQ(FileSize(f), 12);
  std::array<std::uint8_t, 10> buffer{};
  // Twelve bytes less the offset 5 leave seven, although the buffer has room for ten.
  EXPECT_EQ(FileReadAt(f, 5, buffer), 7);  // fewer at the end of the file
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 7), "yGHIJKL");
  // Reading past the end gives 0, which keeps it apart from the -1 of an error.
  EXPECT_EQ(FileReadAt(f, 40, buffer), 0);
  // Sequential writing goes on from where the last one ended.
  ASSERT_TRUE(FileSeek(f, 12));
  // MN goes to offsets 12 and 13 and O to 14, which makes the 15 bytes checked below.
  EXPECT_EQ(FileWrite(f, Bytes("MN")), 2);
  EXPECT_EQ(FileWrite(f, Bytes("O")), 1);
  EXPECT_TRUE(CloseFile(f));
  EXPECT_EQ(ReadWhole(path), "ABCDxyGHIJKLMNO");

  EXPECT_EQ(OpenFile(path, OpenMode::CreateNew), kNoFile);  // exists
  // OpenAlways keeps the contents of an existing file, whereas CreateAlways further down empties
  // it.
  f = OpenFile(path, OpenMode::OpenAlways, FileAccess::Read);
  ASSERT_NE(f, kNoFile);
  EXPECT_EQ(FileSize(f), 15);
  EXPECT_EQ(FileWriteAt(f, 0, Bytes("z")), -1);  // opened for reading
  EXPECT_TRUE(CloseFile(f));
  f = OpenFile(path, OpenMode::CreateAlways);
  EXPECT_EQ(FileSize(f), 0);
  EXPECT_TRUE(CloseFile(f));
  // Closing no file counts as success, while reading or seeking on it reports failure.
  EXPECT_TRUE(CloseFile(kNoFile));
  EXPECT_EQ(OpenFile(dir_, OpenMode::OpenExisting), kNoFile);  // a folder is no file
  EXPECT_EQ(FileReadAt(kNoFile, 0, buffer), -1);
  EXPECT_FALSE(FileSeek(kNoFile, 0));
}

TEST_F(OsTest, AnExclusiveLockKeepsOtherHandlesOut) {
  const fs::path path = WriteFile("settings.inw", "x");
  const FileHandle first = OpenFile(path, OpenMode::OpenExisting);
  // Both handles belong to one process, so the lock has to go with the handle: a lock owned by the
  // process would be granted twice.
  const FileHandle second = OpenFile(path, OpenMode::OpenExisting);
  ASSERT_NE(first, kNoFile);
  ASSERT_NE(second, kNoFile);
  EXPECT_TRUE(LockFileExclusive(first));
  EXPECT_FALSE(LockFileExclusive(second));  // does not wait
  // Closed without unlocking: the close alone must release the lock.
  CloseFile(first);
  EXPECT_TRUE(LockFileExclusive(second));
  UnlockFile(second);
  CloseFile(second);
}

TEST_F(OsTest, FileSearchMatchesMasksWithoutRegardToCase) {
  WriteFile("Horario.TOD", "12345");
  WriteFile("otro.tod", "");
  WriteFile("LEEME", "abc");
  WriteFile(".oculto.tod", "");
  fs::create_directory(dir_ / "copias.tod");
  // Thirty hours back, so the time found cannot be mistaken for the moment the file was made.
  const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(30);
  fs::last_write_time(dir_ / "Horario.TOD", stamp);

  struct Case {
    const char* mask;
    std::vector<std::string> names;
  } cases[] = {{"*.tod", {".oculto.tod", "Horario.TOD", "copias.tod", "otro.tod"}},
               {"*.*", {".oculto.tod", "Horario.TOD", "LEEME", "copias.tod", "otro.tod"}},
               {"????.tod", {"otro.tod"}},
               {"leeme", {"LEEME"}},
               {"*.imd", {}}};
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (const FoundFile& f : FindFiles(dir_, c.mask)) names.push_back(f.name);
    EXPECT_EQ(names, c.names) << c.mask;
  }
  const auto found = FindFiles(dir_, "h*");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].size, 5u);
  EXPECT_FALSE(found[0].isFolder);
  // The file clock may count from another epoch, so the stamp is converted to system time before
  // it is cut to whole seconds.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      fs::file_time_type::clock::to_sys(stamp).time_since_epoch());
  EXPECT_EQ(found[0].modified, LocalTimeFromSeconds(seconds.count()));
  const auto folder = FindFiles(dir_, "copias*");
  ASSERT_EQ(folder.size(), 1u);
  EXPECT_TRUE(folder[0].isFolder);
  EXPECT_TRUE(FindFiles(dir_, ".oculto*")[0].hidden);
  // A missing folder gives an empty list rather than an exception.
  EXPECT_TRUE(FindFiles(dir_ / "missing", "*.*").empty());
}

TEST_F(OsTest, MovesCopiesAndDeletesNeverReplaceUnasked) {
  const fs::path a = WriteFile("a.tod", "old");
  const fs::path b = WriteFile("b.tod", "new");
  // A refused move must also leave the source in place, since the copies below read from it.
  EXPECT_FALSE(MoveFileTo(a, b));
  EXPECT_EQ(ReadWhole(b), "new");
  EXPECT_FALSE(CopyFileTo(a, b, false));
  EXPECT_TRUE(CopyFileTo(a, b, true));
  EXPECT_EQ(ReadWhole(b), "old");
  EXPECT_TRUE(MoveFileTo(a, dir_ / "c.tod"));
  EXPECT_FALSE(fs::exists(a));
  EXPECT_TRUE(DeleteFileAt(dir_ / "c.tod"));
  // The file is already gone, and deleting nothing is reported as failure.
  EXPECT_FALSE(DeleteFileAt(dir_ / "c.tod"));
}

// The pieces of a save over a file: a temporary file made only under a new
// name, never through a link; leftovers of its pattern removed, links
// themselves and not what they name; a rename that replaces in one step.
TEST_F(OsTest, TemporaryFilesAreNewAndTheirLeftoversGo) {
  const fs::path target = WriteFile("h.tod", "old");
  const fs::path victim = WriteFile("victim", "keep");
  // The link's name fits the pattern, six characters after the last dash, so it must go while the
  // victim it names stays.
  fs::create_symlink(victim, dir_ / "h.tod.vako-tmp-abcdef");
  WriteFile("h.tod.vako-tmp-123456", "left by a crash");
  // Seven characters after the dash instead of six, so it is not taken for a leftover.
  WriteFile("h.tod.vako-tmp-1234567", "another pattern");
  WriteFile("g.tod.vako-tmp-123456", "another file's");
  RemoveTemporaryFilesOf(target);
  // Looks at the link itself. Following it would also say "missing" if the victim had been deleted
  // and the link left.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "h.tod.vako-tmp-abcdef")));
  EXPECT_FALSE(fs::exists(dir_ / "h.tod.vako-tmp-123456"));
  EXPECT_TRUE(fs::exists(dir_ / "h.tod.vako-tmp-1234567"));
  EXPECT_TRUE(fs::exists(dir_ / "g.tod.vako-tmp-123456"));
  EXPECT_EQ(ReadWhole(victim), "keep");

  const TemporaryFile first = CreateTemporaryFileBeside(target);
  const TemporaryFile second = CreateTemporaryFileBeside(target);
  ASSERT_NE(first.file, kNoFile);
  ASSERT_NE(second.file, kNoFile);
  EXPECT_NE(first.path, second.path);
  // The same folder means the same file system, which a rename in one step needs.
  EXPECT_EQ(first.path.parent_path(), dir_);
  EXPECT_EQ(first.path.filename().string().size(), std::string("h.tod.vako-tmp-").size() + 6);
  EXPECT_EQ(FileWrite(first.file, Bytes("new")), 3);
  // The order matters for a save: the contents reach the disk before the rename gives them the
  // target's name, and syncing the folder afterwards makes the rename itself last.
  EXPECT_TRUE(SyncFile(first.file));
  EXPECT_TRUE(CloseFile(first.file));
  EXPECT_TRUE(CloseFile(second.file));
  EXPECT_TRUE(RenameOver(first.path, target));
  EXPECT_TRUE(SyncFolder(dir_));
  EXPECT_EQ(ReadWhole(target), "new");
  EXPECT_FALSE(fs::exists(first.path));

  EXPECT_TRUE(LinkFile(target, dir_ / "h.to2"));
  EXPECT_FALSE(LinkFile(victim, dir_ / "h.to2"));  // never replaces
  EXPECT_EQ(ReadWhole(dir_ / "h.to2"), "new");
}

TEST_F(OsTest, LinksAreFollowedToTheFileTheyName) {
  fs::create_directory(dir_ / "real");
  const fs::path file = WriteFile("real/h.tod", "x");
  // A relative link counts from the folder that holds it, not from the working folder.
  fs::create_symlink("real/h.tod", dir_ / "one");
  fs::create_symlink(dir_ / "one", dir_ / "two");
  fs::create_symlink("real/missing.tod", dir_ / "dangling");
  fs::create_symlink(dir_ / "loop", dir_ / "loop");
  EXPECT_EQ(FollowLinks(dir_ / "two"), dir_ / "real/h.tod");
  EXPECT_EQ(FollowLinks(file), file);
  // The name is returned although no file is there, so a caller learns where the link leads even
  // before the file exists.
  EXPECT_EQ(FollowLinks(dir_ / "dangling"), dir_ / "real/missing.tod");
  EXPECT_EQ(FollowLinks(dir_ / "loop"), dir_ / "loop");  // gives up where the system would

  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(IsReadOnlyFile(file));
  EXPECT_FALSE(IsReadOnlyFile(WriteFile("w", "")));
  EXPECT_FALSE(IsReadOnlyFile(dir_ / "real"));
  const TemporaryFile temp = CreateTemporaryFileBeside(dir_ / "w");
  // The source is a path but the destination an open handle, so the change applies to the very
  // file that was created, whatever its name refers to by then.
  EXPECT_TRUE(CopyPermissions(file, temp.file));
  EXPECT_TRUE(IsReadOnlyFile(temp.path));
  CloseFile(temp.file);
}

TEST(Os, InjectedFaultsFailOrEndTheNthFileOperation) {
  const fs::path path = fs::path(::testing::TempDir()) / "vako_os_faults.bin";
  // Opening counts as operation 1, so the fault hits the first write. It strikes once, and
  // counting goes on after it, up to 4.
  driver::InjectFileFault(driver::FileFault::Fail, 2);
  FileHandle f = OpenFile(path, OpenMode::CreateAlways);  // 1
  ASSERT_NE(f, kNoFile);
  EXPECT_EQ(FileWrite(f, Bytes("ab")), -1);  // 2 fails
  // Checked right after the failed write, because later calls may change errno.
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(FileWrite(f, Bytes("ab")), 2);  // 3
  EXPECT_TRUE(SyncFile(f));                  // 4
  EXPECT_EQ(driver::CountedFileOperations(), 4);
  driver::ClearFileFault();
  CloseFile(f);

  // The block runs in a child process, so its fault does not touch this one. If RenameOver
  // returned, the exit code 0 would fail the test.
  EXPECT_EXIT(
      {
        driver::InjectFileFault(driver::FileFault::Die, 1);
        RenameOver(path, path);
        ::_exit(0);
      },
      ::testing::ExitedWithCode(driver::kFileFaultExitCode), "");
  fs::remove(path);
}

TEST_F(OsTest, TrashKeepsTheFileWithWhereItCameFrom) {
  const char* saved = getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer only
  // tells whether the variable was set, so an empty value is not confused with an unset one.
  const std::string previous = saved != nullptr ? saved : "";
  // Sends the trash into the test's folder and away from the user's own.
  setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  driver::SetFixedClock(LocalTime{2026, 9, 14, 0, 8, 30, 5, 0});
  fs::create_directory(dir_ / "in");
  const fs::path original = WriteFile("in/Horario 1º.tod", "first");
  const fs::path trash = dir_ / "data" / "Trash";

  ASSERT_TRUE(DeleteFileToRecycleBin(original));
  EXPECT_FALSE(fs::exists(original));
  EXPECT_EQ(ReadWhole(trash / "files" / "Horario 1º.tod"), "first");
  // The path is escaped byte by byte in UTF-8: the space becomes %20 and º becomes %C2%BA, while
  // slashes stay. The date is the fixed clock's local time, without a zone.
  EXPECT_EQ(ReadWhole(trash / "info" / "Horario 1º.tod.trashinfo"),
            "[Trash Info]\nPath=" + (dir_ / "in").string() + "/Horario%201%C2%BA.tod\nDeletionDate=2026-09-14T08:30:05\n");

  WriteFile("in/Horario 1º.tod", "second");  // the same name again
  ASSERT_TRUE(DeleteFileToRecycleBin(original));
  // The number follows the whole name, extension included, and starts at 2. The info file takes
  // the same numbered name, which keeps the pair together.
  EXPECT_EQ(ReadWhole(trash / "files" / "Horario 1º.tod.2"), "second");
  EXPECT_TRUE(fs::exists(trash / "info" / "Horario 1º.tod.2.trashinfo"));
  EXPECT_FALSE(DeleteFileToRecycleBin(original));  // nothing there any more

  // A copy in the trash leaves the file where it is.
  WriteFile("in/Horario 1º.tod", "third");
  ASSERT_TRUE(CopyToTrash(original));
  EXPECT_EQ(ReadWhole(original), "third");
  EXPECT_EQ(ReadWhole(trash / "files" / "Horario 1º.tod.3"), "third");
  EXPECT_TRUE(fs::exists(trash / "info" / "Horario 1º.tod.3.trashinfo"));

  driver::ReleaseFixedClock();
  if (saved != nullptr) {
    setenv("XDG_DATA_HOME", previous.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

TEST(Os, FixedClockRulesLocalTimeAndTicks) {
  // The weekday is passed as 0 but comes back as 4, so it is worked out from the date, counting
  // from Sunday as 0.
  driver::SetFixedClock(LocalTime{2026, 12, 31, 0, 23, 59, 59, 500}, 1000);
  EXPECT_EQ(LocalNow(), (LocalTime{2026, 12, 31, 4, 23, 59, 59, 500}));  // a Thursday
  EXPECT_EQ(TickCount(), 1000u);
  driver::AdvanceFixedClock(750);
  // 59.500 s plus 750 ms is 60.250 s, which carries through minute, hour, day and month into the
  // new year. The ticks move by the same 750.
  EXPECT_EQ(LocalNow(), (LocalTime{2027, 1, 1, 5, 0, 0, 0, 250}));
  EXPECT_EQ(TickCount(), 1750u);
  driver::ReleaseFixedClock();
  EXPECT_GE(LocalNow().year, 2024);
  const std::uint32_t t = TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The lower bound is under the 20 ms slept to allow for coarse ticks, and the unsigned
  // difference stays right if the counter wraps.
  EXPECT_GE(TickCount() - t, 15u);
  EXPECT_LT(TickCount() - t, 5000u);
}

TEST(Os, BrowserRequestsAreRecordedUnderTest) {
  // The list is shared by the whole process, so requests from earlier tests are cleared first.
  driver::ClearBrowserRequests();
  EXPECT_TRUE(OpenInBrowser("/opt/vako/ayuda/index.html#tema12"));
  EXPECT_TRUE(OpenInBrowser("https://example.org/vako"));
  EXPECT_EQ(driver::BrowserRequests(),
            (std::vector<std::string>{"/opt/vako/ayuda/index.html#tema12", "https://example.org/vako"}));
}

TEST(Os, FoldersDiskAndMemoryAreReported) {
  const fs::path install = InstallFolder();
  EXPECT_TRUE(fs::exists(install / "platform_tests") || fs::exists(install / "p3tests"));
  // Every test program works in a program folder and a temporary folder of
  // its own, never beside the executable nor in the machine's temporary
  // folder; without them, the writable build folder is the program's.
  const fs::path own = ProgramFolder().parent_path();
  // rfind from position 0 only tests the start of the name. The process number in it keeps
  // programs running at the same time apart.
  EXPECT_EQ(own.filename().string().rfind("vako-prueba-" + std::to_string(::getpid()), 0), 0u) << own;
  EXPECT_EQ(fs::temp_directory_path().parent_path(), own);
  EXPECT_NE(fs::temp_directory_path(), ProgramFolder());
  EXPECT_TRUE(fs::is_directory(ProgramFolder()));
  EXPECT_TRUE(fs::is_directory(fs::temp_directory_path()));
  const fs::path program = ProgramFolder();
  // An empty path lifts the override and shows the default, the install folder. The saved one is
  // set again at once, because other tests depend on it.
  SetProgramFolderOverride({});
  EXPECT_EQ(ProgramFolder(), install);
  SetProgramFolderOverride(program);
  EXPECT_GT(FreeDiskSpace(install), 0);
  // -1 marks an unknown amount, which 0 could not, since a full disk has 0 free.
  EXPECT_EQ(FreeDiskSpace("/no/such/folder"), -1);
  EXPECT_GT(TotalPhysicalMemory(), 64u << 20);
  const auto drives = FixedDrives();
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_EQ(drives[0], fs::path("/"));
}

}  // namespace
}  // namespace platform
