// Opening and saving timetables as the user does it: the commands, the file
// dialogs, the save question, the backups and the recent files.
#include <chrono>
#include <functional>

#include "model/undo/undo.h"
#include "platform/testing/file_faults.h"
#include "tests/fixtures/huge_files.h"
#include "timetable_test_school.h"

namespace {

using namespace school;
using platform::driver::AnswerCancel;
using platform::driver::AnswerPath;
using platform::driver::ScriptChooserAnswers;
using platform::driver::ScriptMessageBoxAnswers;
using platform::driver::ShownMessageBoxes;

// The commands here open dialogs and message boxes, so a test scripts the user's answers before
// the call that will need them and afterwards compares the texts shown, the bytes on disk and the
// model's state.
class OpenSaveTest : public FilesTest {
 protected:
  // Goes through the real save dialog with one scripted path. The ASSERT leaves only this helper
  // when it fails, so the calling test still runs on.
  void SaveAs(const std::string& name) {
    ScriptChooserAnswers({AnswerPath(PathOf(name))});
    ASSERT_EQ(files::SaveTimetableFileAs(kOwner), 1);
  }
  // The mode is a parameter word of the model, not an argument of the save, so the tests set it
  // once their school is built.
  void SetBackupMode(int mode) { model::SetParameterWord(model::kBackupModeOffset, mode); }
};

TEST_F(OpenSaveTest, NewTimetableSavedAsReopensWithoutAMessage) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  SetBackupMode(files::kWriteReplace);
  // 0x3FB sets the low ten bits except 0x004. The save must clear most of them yet keep 0x1E0,
  // bits that alone do not count as unsaved changes (see SaveQuestionNamesThePartsThatChanged).
  model::Model().modifiedFlags = 0x3FB;
  SaveAs("nuevo");  // the extension is the kind's
  const Bytes saved = ReadBytes(PathOf("nuevo.tod"));
  // Nothing left to save; the change since the newest snapshot still takes a
  // slot of its own in the undo ring.
  EXPECT_EQ(model::Model().modifiedFlags, 0x1E0 | model::kModifiedNewUndoSlot);
  // The current path is kept without its extension, and so are the status text and the recent
  // files entry; a save adds the extension of the kind it writes.
  EXPECT_EQ(services::ShellState().currentFilePath, PathOf("nuevo"));
  EXPECT_EQ(files::FileStatusText(), "Archivo: " + PathOf("nuevo"));

  // With the model reset, the two units counted after opening have to come from the file and not
  // from the school built above.
  ASSERT_EQ(model::ResetDataModel(0), 1);
  ScriptChooserAnswers({AnswerPath(PathOf("nuevo.tod"))});
  EXPECT_EQ(files::OpenTimetableCommand(kOwner), 1);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
  EXPECT_EQ(model::UnitCount(), 2);
  EXPECT_EQ(files::RecentFilePath(0), PathOf("nuevo"));

  // Nothing was edited since opening, so this save must give the same bytes again. The replaced
  // file goes to the trash, which on Linux desktops keeps its files in Trash/files under the data
  // folder; here both copies equal `saved`.
  ASSERT_EQ(files::SaveTimetableFile(kOwner), 1);
  EXPECT_EQ(ReadBytes(PathOf("nuevo.tod")), saved);
  EXPECT_EQ(ReadBytes(folder_ / "data" / "Trash" / "files" / "nuevo.tod"), saved);
}

TEST_F(OpenSaveTest, SaveWithoutAFileNameIsRefused) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  // This school was never saved or opened, so there is no current path to write to: the save
  // returns 0 and shows just this message.
  EXPECT_EQ(files::SaveTimetableFile(kOwner), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"No hay nombre de archivo"});
}

TEST_F(OpenSaveTest, BackupModeKeepsTheOldFileThenSendsTheOldBackupToTheTrash) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  SetBackupMode(files::kWriteKeepBackup);
  SaveAs("X.tod");
  const Bytes first = ReadBytes(PathOf("X.tod"));
  // Changing one byte before each save tells the three generations apart. After the 'Z' save the
  // backup holds the original; after the 'Y' save the backup holds the 'Z' file and the original
  // has moved to the trash.
  model::SubjectRecord(0)[0] = 'Z';
  ASSERT_EQ(files::SaveTimetableFile(kOwner), 1);
  const std::string backup = PathOf(std::string("X.to") + kPlusMinus);
  EXPECT_EQ(ReadBytes(backup), first);
  const Bytes second = ReadBytes(PathOf("X.tod"));
  EXPECT_NE(second, first);

  model::SubjectRecord(0)[0] = 'Y';
  ASSERT_EQ(files::SaveTimetableFile(kOwner), 1);
  EXPECT_EQ(ReadBytes(backup), second);
  // The old backup keeps its backup name in the trash. It is not the name of the timetable.
  const fs::path trashed = folder_ / "data" / "Trash" / "files" / (std::string("X.to") + kPlusMinus);
  EXPECT_EQ(ReadBytes(trashed), first);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// The mark replaces the third letter of a three-letter extension and is appended to a one-letter
// one; a name without an extension gets a dot first. A dot in a folder name, as in /a.b/X, does
// not start an extension.
TEST_F(OpenSaveTest, BackupNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/a/X.TOD", std::string("/a/X.TO") + kPlusMinus},
      {"/a/X", std::string("/a/X.") + kPlusMinus},
      {"/a/X.t", std::string("/a/X.t") + kPlusMinus},
      {"/a.b/X", std::string("/a.b/X.") + kPlusMinus},
  };
  for (const auto& [path, backup] : cases) EXPECT_EQ(files::BackupFileName(path), backup) << path;
}

// A write that cannot be done leaves the old file, the data and the flags:
// the new file cannot be made, or the disk is full.
TEST_F(OpenSaveTest, FailedSaveKeepsTheOldFileAndReportsFailure) {
  struct Case {
    // Operations are numbered from 1: the first one opens the new file and the second writes to
    // it, which is why the two cases expect different messages.
    int failingStep;  // of the save's file operations
    std::string message;
  };
  const std::vector<Case> cases = {
      {1, "Error al abrir el archivo\n" + PathOf("Y.tod")},
      {2, "Error al escribir en el archivo\n" + PathOf("Y.tod")},
  };
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  SetBackupMode(files::kWriteNoBackup);
  SaveAs("Y.tod");
  const Bytes old = ReadBytes(PathOf("Y.tod"));
  // The model now differs from the file on disk, so the checks in the loop can see both that the
  // old file stayed and that the edit was not lost.
  model::SubjectRecord(0)[0] = 'Q';
  for (const Case& c : cases) {
    model::Model().modifiedFlags = 0x3FB;
    platform::driver::ClearShownMessageBoxes();
    // The fault is set just before the save, so that its step number counts that save's
    // operations, and is removed before the results are examined.
    platform::driver::InjectFileFault(platform::driver::FileFault::Fail, c.failingStep);
    EXPECT_EQ(files::SaveTimetableFile(kOwner), 0);
    platform::driver::ClearFileFault();
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(ReadBytes(PathOf("Y.tod")), old);
    EXPECT_EQ(model::Model().modifiedFlags, 0x3FB);
    EXPECT_EQ(model::SubjectRecord(0)[0], 'Q');
  }

  // Closing now asks, the user says Yes, the save fails: the answer is Cancel.
  ScriptChooserAnswers({AnswerPath(PathOf("Y.tod"))});
  ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});  // save? replace?
  platform::driver::InjectFileFault(platform::driver::FileFault::Fail, 1);
  // The failed save is reported as Cancel although the user said Yes, so a caller that stops on
  // Cancel keeps the unsaved data. The flags are still 0x3FB from the loop, which is why the
  // question comes up at all.
  EXPECT_EQ(files::AskSaveChanges(kOwner), platform::kAnswerCancel);
  platform::driver::ClearFileFault();
}

TEST_F(OpenSaveTest, FileByMaskKeepsABackupOfTheFileItReplaces) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  SetBackupMode(files::kWriteKeepBackup);
  WriteBytes(PathOf("n.niv"), {'v', 'i', 'e', 'j', 'o'});
  // The answer has no extension. The mask must supply .niv before the check for an existing file,
  // otherwise the old n.niv would be replaced without the question.
  ScriptChooserAnswers({AnswerPath(PathOf("n"))});
  ScriptMessageBoxAnswers({platform::kAnswerYes});
  const Bytes fresh = {'n', 'u', 'e', 'v', 'o'};
  EXPECT_EQ(files::ChooseAndWriteFileByMask(kOwner, files::kLevelMask, 0, fresh), 1);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"n.niv\nEste archivo existe ya\n¿Desea reemplazar el archivo?"});
  EXPECT_EQ(ReadBytes(PathOf("n.niv")), fresh);
  EXPECT_EQ(ReadBytes(PathOf(std::string("n.ni") + kPlusMinus)), (Bytes{'v', 'i', 'e', 'j', 'o'}));

  ScriptChooserAnswers({AnswerCancel()});
  EXPECT_EQ(files::ChooseAndOpenFileByMask(kOwner, files::kLevelMask, -1), files::kNoFile);
}

// Whichever step of the save fails, the user is told and the path holds a
// whole file: the old level or type file unless the new one was in place.
TEST_F(OpenSaveTest, FileByMaskLeavesTheOldFileWholeWhenTheWriteFails) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes old = {'v', 'i', 'e', 'j', 'o'};
  const Bytes fresh = {'n', 'u', 'e', 'v', 'o', 's'};
  const struct {
    std::string_view mask;
    const char* name;
  } kinds[] = {{files::kLevelMask, "n.niv"}, {files::kTypeMask, "t.tip"}};
  for (const auto& kind : kinds) {
    for (const int mode : {files::kWriteReplace, files::kWriteKeepBackup}) {
      SetBackupMode(mode);
      // Each run puts the old file back and scripts its answers again, because a run may have
      // replaced the file and has used up the answers.
      auto save = [&] {
        WriteBytes(PathOf(kind.name), old);
        platform::driver::ClearShownMessageBoxes();
        ScriptChooserAnswers({AnswerPath(PathOf(kind.name))});
        ScriptMessageBoxAnswers({platform::kAnswerYes});
        return files::ChooseAndWriteFileByMask(kOwner, kind.mask, 0, fresh);
      };
      // FileFault::None makes nothing fail but still counts, so one good save tells how many steps
      // there are. The loop then fails each of them in turn, from 1 to that count.
      platform::driver::InjectFileFault(platform::driver::FileFault::None);
      ASSERT_EQ(save(), 1);
      const int steps = platform::driver::CountedFileOperations();
      int failed = 0;
      for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(std::string(kind.name) + " failing step " + std::to_string(step));
        platform::driver::InjectFileFault(platform::driver::FileFault::Fail, step);
        const int result = save();
        platform::driver::ClearFileFault();
        const Bytes left = ReadBytes(PathOf(kind.name));
        // A save may report success although one of its steps failed; then the new content must be
        // in place.
        if (result == 1) {
          EXPECT_EQ(left, fresh);
          continue;
        }
        // Only flushing the folder comes after the new file took the path.
        EXPECT_TRUE(left == old || left == fresh);
        if (left == old) ++failed;
        // The replace question is one text, so at least two means that an error was reported as
        // well.
        EXPECT_GE(ShownTexts().size(), 2u);
      }
      // Keeps the loop from passing without testing much: at least three of the failing steps must
      // have ended with an error and the old file in place.
      EXPECT_GT(failed, 2) << kind.name;
    }
  }
}

// After a data file was opened, "Grabar" would write the timetable beside it
// under the data file's name: an unrelated timetable there is replaced only
// when the user says so, No offers the save dialog.
TEST_F(OpenSaveTest, SaveAsksBeforeReplacingAFileItDidNotOpen) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  ASSERT_EQ(files::WriteDataFile(files::kKindEnvironment, PathOf("X.ind"), files::kWriteNoBackup), 1);
  const Bytes unrelated = {'a', 'j', 'e', 'n', 'o'};
  const std::string question = "X.tod\nEste archivo existe ya\n¿Desea reemplazar el archivo?";
  // Cancel ends the save without a dialog, No opens the save dialog (cancelled here, so the result
  // is also 0), and Yes writes the file. Yes must stay last, because the save after the loop
  // relies on the file it wrote.
  const struct {
    int answer;
    int result;
    std::size_t choosers;
  } cases[] = {{platform::kAnswerCancel, 0, 0}, {platform::kAnswerNo, 0, 1}, {platform::kAnswerYes, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    WriteBytes(PathOf("X.tod"), unrelated);
    services::ShellState().currentFilePath.clear();
    model::Model().modifiedFlags = 0;
    ScriptMessageBoxAnswers({platform::kAnswerYes});  // over the placed units
    ScriptChooserAnswers({AnswerPath(PathOf("X.ind"))});
    ASSERT_EQ(files::ChooseDataFile(kOwner, files::kKindEnvironment, 0), 1);
    // Opening X.ind makes "X" the current path, so the next save aims at X.tod, a file this
    // session has never read.
    ASSERT_EQ(services::ShellState().currentFilePath, PathOf("X"));
    // Choosing the data file showed a box and a dialog of its own; they are cleared so that the
    // checks below count only those of the save.
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
    ScriptMessageBoxAnswers({c.answer});
    ScriptChooserAnswers({AnswerCancel()});
    EXPECT_EQ(files::SaveTimetableFile(kOwner), c.result);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{question});
    EXPECT_EQ(platform::driver::ShownChoosers().size(), c.choosers);
    // The file must still be the unrelated one exactly when the save returned 0.
    EXPECT_EQ(ReadBytes(PathOf("X.tod")) == unrelated, c.result == 0);
  }
  // Once written, the file is the timetable's own and is saved without a question.
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(files::SaveTimetableFile(kOwner), 1);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

TEST_F(OpenSaveTest, SaveQuestionNamesThePartsThatChanged) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  model::Model().modifiedFlags = 0x006;
  ScriptMessageBoxAnswers({platform::kAnswerYes});
  // Yes leads to the save dialog, and cancelling that dialog counts as Cancel for the whole
  // question.
  ScriptChooserAnswers({AnswerCancel()});
  EXPECT_EQ(files::AskSaveChanges(kOwner), platform::kAnswerCancel);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Se han modificado:\n Datos: No   Entorno: Sí\n¿Grabar?");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Pregunta");
  EXPECT_EQ(ShownMessageBoxes()[0].buttons, platform::MsgButtons::YesNoCancel);

  // These are the bits that a finished save leaves set, so no question is asked and no answer is
  // scripted.
  model::Model().modifiedFlags = 0x1E0;
  EXPECT_EQ(files::AskSaveChanges(kOwner), files::kNothingChanged);
}

TEST_F(OpenSaveTest, CancelInTheSaveQuestionKeepsTheOpenTimetable) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  SaveAs("A.tod");
  model::SubjectRecord(0)[0] = 'W';
  model::Model().modifiedFlags = 0x3FB;
  // SaveAs has shown a dialog already. Without clearing it, the last check could not prove that
  // Cancel stopped the command before its open dialog.
  platform::driver::ClearShownChoosers();
  ScriptMessageBoxAnswers({platform::kAnswerCancel});
  EXPECT_EQ(files::OpenTimetableCommand(kOwner), 0);
  EXPECT_EQ(model::SubjectRecord(0)[0], 'W');
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
}

TEST_F(OpenSaveTest, EnvironmentOverPlacedUnitsAsksFirst) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());  // unit 1 is placed
  ASSERT_EQ(files::WriteDataFile(files::kKindEnvironment, PathOf("e.ind"), files::kWriteNoBackup), 1);
  // The file was written with 6 periods and the model now has 7. Refusing must leave the 7, and
  // accepting must bring back the 6.
  model::SetParameterWord(model::kPeriodsOffset, 7);
  const Bytes before = ModelBytes();
  ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(files::ChooseDataFile(kOwner, files::kKindEnvironment, 0), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Hay clases puestas. Pueden originarse errores de horario."});
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
  EXPECT_EQ(ModelBytes(), before);

  ScriptMessageBoxAnswers({platform::kAnswerYes});
  ScriptChooserAnswers({AnswerPath(PathOf("e.ind"))});
  EXPECT_EQ(files::ChooseDataFile(kOwner, files::kKindEnvironment, 0), 1);
  EXPECT_EQ(model::PeriodsPerDay(), 6);
}

TEST_F(OpenSaveTest, VersionsOtherThanTheCurrentOne) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes saved = ModelBytes();
  struct Case {
    int version;
    std::vector<int> answers;
    int result;
    std::vector<std::string> texts;
  };
  // Version 20 is refused without an offer to convert and 2 is not taken for a timetable at all.
  // Declining the conversion returns -1, which callers can tell from the 0 of a failure.
  const std::vector<Case> cases = {
      {20, {}, 0, {"Parece un archivo de la versión 20"}},
      {2, {}, 0, {"El archivo no es un archivo de horarios\n" + PathOf("viejo.tod")}},
      {18, {platform::kAnswerNo}, -1, {"Parece un archivo de la versión 18\n¿Recuperar?"}},
      // The current layout is no version 12 file: its first step refuses it.
      {12, {platform::kAnswerYes}, 0, {"Parece un archivo de la versión 12\n¿Recuperar?", "Error de datos"}},
  };
  for (const Case& c : cases) {
    Bytes bytes = saved;
    // The first byte of a timetable file is its version, so changing it alone makes current
    // content claim another layout.
    bytes[0] = static_cast<std::uint8_t>(c.version);
    WriteBytes(PathOf("viejo.tod"), bytes);
    platform::driver::ClearShownMessageBoxes();
    ScriptMessageBoxAnswers(c.answers);
    EXPECT_EQ(files::OpenTimetableFile(PathOf("viejo.tod"), kOwner), c.result) << c.version;
    EXPECT_EQ(ShownTexts(), c.texts) << c.version;
    EXPECT_EQ(ModelBytes(), saved) << c.version;
    // A file that was not opened must not become the target of the next save.
    EXPECT_TRUE(services::ShellState().currentFilePath.empty());
  }
  WriteBytes(PathOf("antiguo.TO5"), saved);
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(files::OpenTimetableFile(PathOf("antiguo.TO5"), kOwner), 0);
  // Converted without a question; the damage is found by the upgrade or by
  // the reader (which names the file).
  ASSERT_EQ(ShownTexts().size(), 1u);
  // Finding the text at position 0 checks only the beginning, since a file name may follow it.
  EXPECT_EQ(ShownTexts()[0].rfind("Error de datos", 0), 0u) << ShownTexts()[0];
  WriteBytes(PathOf("otro.txt"), saved);
  EXPECT_EQ(files::OpenTimetableFile(PathOf("otro.txt"), kOwner), 0);
  EXPECT_EQ(files::OpenTimetableFile(PathOf("falta.tod"), kOwner), 0);
}

// A folder with a timetable's name, a path longer than the system allows and
// a file longer than any timetable are refused with a message, without
// reading the file; the open timetable stays.
TEST_F(OpenSaveTest, WhatCannotBeATimetableIsRefusedWithAMessage) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes saved = ModelBytes();
  fs::create_directory(PathOf("carpeta.tod"));
  // The name alone passes the 255 bytes that common Linux file systems allow for one path
  // component.
  const std::string tooLong = PathOf(std::string(300, 'x') + ".tod");
  const std::string huge = PathOf("enorme.tod");
  WriteBytes(huge, saved);
  // One byte over the limit, after the bytes of a valid timetable, so the length is the reason for
  // the refusal.
  fs::resize_file(huge, files::kLargestTimetableFile + 1);  // sparse: no disk space used
  const std::vector<std::pair<std::string, std::string>> cases = {
      {PathOf("carpeta.tod"), "Error al leer el archivo\n" + PathOf("carpeta.tod")},
      {tooLong, "Error al leer el archivo\n" + tooLong},
      {huge, "Longitud no requerida de archivo\n" + huge},
  };
  for (const auto& [path, message] : cases) {
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(files::OpenTimetableFile(path, kOwner), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{message});
    EXPECT_EQ(ModelBytes(), saved);
  }
}

// A 40 GB timetable of an older layout, on a machine of 2 GB more, is
// refused at once before it is read; the open timetable stays.
TEST_F(OpenSaveTest, AHugeOlderTimetableIsRefusedBeforeItIsRead) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes saved = ModelBytes();
  const fixtures::SparseFile huge(PathOf("enorme.to7"), fixtures::kFortyGigabytes, std::string(1, '\x07'));
  platform::driver::ClearShownMessageBoxes();
  double seconds = 0;
  {
    // The limit holds only inside this block, around the opening. An attempt to load the whole
    // file into memory would fail under it.
    const fixtures::AddressSpaceLimit limit(fixtures::kTwoGigabytes);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(files::OpenTimetableFile(huge.Path().string(), kOwner), 0);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Longitud no requerida de archivo\n" + huge.Path().string()});
  EXPECT_EQ(ModelBytes(), saved);
}

TEST_F(OpenSaveTest, OpeningRecentEntryFourMovesTheFirstFourDown) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  // Ten entries of 265 bytes, each "&n) " and a path without extension, filled up with zeros;
  // entry 4 starts at byte 1060.
  std::array<std::uint8_t, 2650> list{};
  for (int n = 0; n < 10; ++n) {
    const std::string entry = "&" + std::to_string(n) + ") " + PathOf("r" + std::to_string(n));
    std::copy(entry.begin(), entry.end(), list.begin() + 265 * n);
  }
  ASSERT_TRUE(files::WriteSettings(files::kRecentFilesOffset, list));
  // Only r4 gets a file, so entry 9 below points to a missing one.
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, PathOf("r4.tod"), files::kWriteNoBackup), 1);
  std::vector<std::string> menu(10);
  files::Notifications().setRecentFileItem = [&](int, int entry, const std::string& text, bool) { menu[entry] = text; };

  ASSERT_EQ(files::OpenRecentFile(kOwner, 4, true), 1) << ::testing::PrintToString(ShownTexts());
  // The opened entry goes to the top, 0 to 3 move down by one, and 5 to 9 keep their places.
  const std::vector<std::string> expected = {"r4", "r0", "r1", "r2", "r3", "r5", "r6", "r7", "r8", "r9"};
  for (int n = 0; n < 10; ++n) EXPECT_EQ(files::RecentFilePath(n), PathOf(expected[n])) << n;
  EXPECT_EQ(files::FileStatusText(), "Archivo: " + PathOf("r4"));
  // The number belongs to the position: r4 was stored as "&4) " and is now shown as "&0) ".
  EXPECT_EQ(menu[0].substr(0, 4), "&0) ");
  EXPECT_TRUE(menu[5].empty());  // entries below the last one moved are not redrawn

  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(files::OpenRecentFile(kOwner, 9, true), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"No se encuentra el archivo\n" + PathOf("r9.tod")});
  // A missing file neither moves its entry nor removes it from the list.
  EXPECT_EQ(files::RecentFilePath(9), PathOf("r9"));
  // The callback holds a reference to the local `menu`, so it must be taken out before the test
  // returns.
  files::Notifications().setRecentFileItem = nullptr;
}

}  // namespace
