// Saving over a file: at every step of a save a fault or the end of the
// process leaves the user's path holding the old file or the new one, byte
// for byte, and the next save succeeds and leaves no temporary file behind.
// A save never writes through a link planted beside the file, follows a link
// the user chose to the file it names, refuses a read-only file and keeps
// the permissions of the file it replaces.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/file_faults.h"
#include "tests/fixtures/school_builder.h"
#include "timetable_test_school.h"

namespace {

using namespace school;
using platform::driver::ClearFileFault;
using platform::driver::FileFault;
using platform::driver::InjectFileFault;

class SaveCrashTest : public FilesTest {
 protected:
  int Save(const std::string& path, int mode) { return files::WriteDataFile(files::kKindTimetable, path, mode); }

  // Names in the folder left by saves: temporary files of any name.
  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".vako-tmp") != std::string::npos) names.push_back(name);
    }
    return names;
  }

  static unsigned Permissions(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
};

// The large school saved over its older self with each backup mode: the save
// is run once to count its file operations, then once per operation with
// that operation failing, and once per operation in a child process that
// ends there.
TEST_F(SaveCrashTest, AFaultAtEveryStepLeavesTheOldOrTheNewFile) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::LargeSchool()), 1000);
  const std::string path = PathOf("grande.tod");
  const std::string backup = PathOf(std::string("grande.to") + kPlusMinus);
  ASSERT_EQ(Save(path, files::kWriteNoBackup), 1);
  const Bytes oldBytes = ReadBytes(path);
  model::SubjectRecord(0)[0] ^= 1;
  const Bytes newBytes = ModelBytes();
  ASSERT_NE(newBytes, oldBytes);
  const Bytes olderBackup = {'v', 'i', 'e', 'j', 'o'};

  for (const int mode : {files::kWriteReplace, files::kWriteKeepBackup, files::kWriteNoBackup}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    const auto reset = [&] {
      WriteBytes(path, oldBytes);
      WriteBytes(backup, olderBackup);
    };
    reset();
    InjectFileFault(FileFault::None);
    ASSERT_EQ(Save(path, mode), 1);
    const int steps = platform::driver::CountedFileOperations();
    ClearFileFault();
    ASSERT_GE(steps, 5);

    for (int step = 1; step <= steps; ++step) {
      for (const FileFault fault : {FileFault::Fail, FileFault::Die}) {
        SCOPED_TRACE((fault == FileFault::Fail ? "failing step " : "dying at step ") + std::to_string(step));
        reset();
        platform::driver::ClearShownMessageBoxes();
        if (fault == FileFault::Fail) {
          InjectFileFault(fault, step);
          const int result = Save(path, mode);
          ClearFileFault();
          if (result == 1) {
            EXPECT_EQ(ReadBytes(path), newBytes);
          } else {
            EXPECT_FALSE(ShownTexts().empty());
          }
        } else {
          const pid_t child = ::fork();
          ASSERT_GE(child, 0);
          if (child == 0) {
            InjectFileFault(fault, step);
            Save(path, mode);
            ::_exit(0);  // the save ended before the step: the count was wrong
          }
          int status = 0;
          ASSERT_EQ(::waitpid(child, &status, 0), child);
          ASSERT_TRUE(WIFEXITED(status));
          EXPECT_EQ(WEXITSTATUS(status), platform::driver::kFileFaultExitCode);
        }
        const Bytes left = ReadBytes(path);
        EXPECT_TRUE(left == oldBytes || left == newBytes);

        platform::driver::ClearShownMessageBoxes();
        ASSERT_EQ(Save(path, mode), 1);
        EXPECT_EQ(ReadBytes(path), newBytes);
        if (mode == files::kWriteKeepBackup) {
          EXPECT_EQ(ReadBytes(backup), left);
        }
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
        EXPECT_TRUE(ShownTexts().empty());
      }
    }
  }
}

// Links planted at the old fixed temporary name and at names of the unique
// pattern, all pointing at another file: none is written through.
// A save killed midway leaves its temporary file; opening the file it was
// saving removes it, and the temporaries of other files stay.
TEST_F(SaveCrashTest, OpeningAFileRemovesWhatItsCutSaveLeft) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  ASSERT_EQ(Save(PathOf("x.tod"), files::kWriteNoBackup), 1);
  WriteBytes(PathOf("x.tod.vako-tmp-a1B2c3"), {'c', 'o', 'r', 't'});
  WriteBytes(PathOf("y.tod.vako-tmp-a1B2c3"), {'o', 't', 'r', 'o'});
  ASSERT_EQ(files::OpenTimetableFile(PathOf("x.tod"), kOwner), 1);
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{"y.tod.vako-tmp-a1B2c3"});
}

TEST_F(SaveCrashTest, LinksAtTemporaryNamesCannotRedirectASave) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const std::string victim = PathOf("otro.txt");
  WriteBytes(victim, {'n', 'o'});
  for (const char* name : {"Y.tod.vako-tmp", "Y.tod.vako-tmp-aaaaaa", "Y.tod.vako-tmp-Zz0123"}) {
    fs::create_symlink(victim, PathOf(name));
  }
  ASSERT_EQ(Save(PathOf("Y.tod"), files::kWriteNoBackup), 1);
  EXPECT_EQ(ReadBytes(PathOf("Y.tod")), ModelBytes());
  EXPECT_EQ(ReadBytes(victim), (Bytes{'n', 'o'}));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(PathOf("Y.tod.vako-tmp"))));
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{"Y.tod.vako-tmp"});  // not of the pattern: left alone
}

// A link the user saves through: the file it names gets the new bytes (its
// backup beside it), the link stays a link.
TEST_F(SaveCrashTest, SavingThroughALinkReplacesTheFileItNames) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  fs::create_directory(PathOf("real"));
  const std::string real = PathOf("real/escuela.tod");
  WriteBytes(real, {'v', 'i', 'e', 'j', 'o'});
  fs::create_symlink("real/escuela.tod", PathOf("enlace.tod"));
  ASSERT_EQ(Save(PathOf("enlace.tod"), files::kWriteKeepBackup), 1);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(PathOf("enlace.tod"))));
  EXPECT_EQ(ReadBytes(real), ModelBytes());
  EXPECT_EQ(ReadBytes(PathOf(std::string("real/escuela.to") + kPlusMinus)), (Bytes{'v', 'i', 'e', 'j', 'o'}));

  // A link to a file not made yet: the file is made where the link points.
  fs::create_symlink("real/nuevo.tod", PathOf("pendiente.tod"));
  ASSERT_EQ(Save(PathOf("pendiente.tod"), files::kWriteReplace), 1);
  EXPECT_EQ(ReadBytes(PathOf("real/nuevo.tod")), ModelBytes());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(PathOf("pendiente.tod"))));
}

TEST_F(SaveCrashTest, ASaveKeepsThePermissionsAndRefusesWhatCannotBeWritten) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const std::string path = PathOf("permisos.tod");
  WriteBytes(path, {'v', 'i', 'e', 'j', 'o'});
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(Save(path, files::kWriteReplace), 1);
  EXPECT_EQ(Permissions(path), 0640u);

  // A read-only file and a folder in the file's place are left as they are.
  const std::string readOnly = PathOf("solo_lectura.tod");
  WriteBytes(readOnly, {'v', 'i', 'e', 'j', 'o'});
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(PathOf("carpeta.tod"));
  for (const std::string& target : {readOnly, PathOf("carpeta.tod")}) {
    for (const int mode : {files::kWriteReplace, files::kWriteKeepBackup, files::kWriteAppend}) {
      platform::driver::ClearShownMessageBoxes();
      EXPECT_EQ(Save(target, mode), -1);
      EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Error al abrir el archivo\n" + target});
    }
  }
  EXPECT_EQ(ReadBytes(readOnly), (Bytes{'v', 'i', 'e', 'j', 'o'}));
  EXPECT_EQ(Permissions(readOnly), 0444u);
  EXPECT_TRUE(fs::is_directory(PathOf("carpeta.tod")));
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

}  // namespace
