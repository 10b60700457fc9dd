// The code tables of the active code set: where they are looked for, how a
// moved code set is found again or dropped, and which lengths are refused.
#include <string>

#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/message_boxes.h"

namespace {

using interchangetest::CodesTest;
using interchangetest::Record;
namespace driver = platform::driver;

// Both texts end in a line break because the full path of the table follows them in the message.
constexpr const char* kNotFound = "No se encuentra el archivo\n";
constexpr const char* kWrongLength = "Longitud no requerida de archivo\n";

TEST_F(CodesTest, TablesAreLookedForBesideTheBaseNameWithTheSystemsExtension) {
  const struct {
    int system;
    int table;
    const char* fileName;
  } cases[] = {{files::kSice, files::kPeriodTable, "set1tr.txt"},
               {files::kSaga, files::kPeriodTable, "set1tr.cdg"},
               {files::kSeneca, files::kGroupCourseTable, "set1cg.txt"}};
  for (const auto& c : cases) {
    files::SetCodeSetNumber(1);
    files::SetAdministrationSystem(c.system);
    // The base name holds the folder and the start of the file names in one string. Locating a
    // table splits it at the last separator and adds the table's two letters and the system's
    // extension: for Saga's periods "C:\x\set1" gives the folder "C:\x" and the file "set1tr.cdg".
    ASSERT_TRUE(files::SetCodeFilesBaseName("C:\\x\\set1"));
    const files::CodeTableLocation location = files::LocateCodeTable(c.table);
    EXPECT_EQ(location.folder, "C:\\x");
    EXPECT_EQ(location.fileName, c.fileName);
  }
  // The groups' courses may be missing: no message, no search.
  EXPECT_EQ(interchange::OpenCodeTableFile(files::kGroupCourseTable), platform::kNoFile);
  EXPECT_TRUE(driver::ShownMessageBoxes().empty());
  EXPECT_TRUE(driver::ShownChoosers().empty());
}

TEST_F(CodesTest, AMovedCodeSetIsFoundAgainInTheFolderPicked) {
  // No table is written to "antes", so the first look fails and the search begins.
  UseCodeSet(files::kSeneca, folder_ / "antes");
  WriteTable(folder_ / "ahora", "vako_3de.txt", Record(files::seneca::kRoomRecord, {{0, "AULA1"}}));
  WriteTable(folder_ / "vacia", "otro.txt", "");
  // Only the folder of the picked file counts. The first pick leads to a folder without the table,
  // so the message comes again with that folder's path; the second names a file that was not
  // written, yet the table beside it is found.
  driver::ScriptChooserAnswers({driver::AnswerPath(folder_ / "vacia" / "otro.txt"),
                                driver::AnswerPath(folder_ / "ahora" / "cualquiera.txt")});
  const platform::FileHandle file = interchange::OpenCodeTableFile(files::kRoomTable);
  ASSERT_NE(file, platform::kNoFile);
  // The handle comes back open and the caller has to close it.
  platform::CloseFile(file);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kNotFound + (folder_ / "antes" / "vako_3de.txt").string(),
                                               kNotFound + (folder_ / "vacia" / "vako_3de.txt").string()}));
  ASSERT_EQ(driver::ShownChoosers().size(), 2u);
  EXPECT_EQ(driver::ShownChoosers()[0].file.startFolder, folder_);  // the old folder is gone: the timetable's
  EXPECT_EQ(driver::ShownChoosers()[0].file.proposedName, "vako_3de.txt");
  EXPECT_EQ(driver::ShownChoosers()[0].file.filters[0].patterns, "*.txt");
  // The new base name joins the picked folder to the old file name start, "vako_3", so the set
  // keeps its number in its file names.
  EXPECT_EQ(files::CodeFilesBaseName(), (folder_ / "ahora" / "vako_3").string());
  EXPECT_EQ(model::Model().modifiedFlags & 6, 6);
  // Every later table opens without a question.
  WriteTable(folder_ / "ahora", "vako_3un.txt", "");
  // Cleared so that the check below sees the messages of the second table alone.
  driver::ClearShownMessageBoxes();
  const platform::FileHandle groups = interchange::OpenCodeTableFile(files::kGroupTable);
  EXPECT_NE(groups, platform::kNoFile);
  platform::CloseFile(groups);
  EXPECT_TRUE(driver::ShownMessageBoxes().empty());
}

TEST_F(CodesTest, CancellingTheSearchMayDropTheCodeSet) {
  for (int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
    UseCodeSet(files::kSeneca, folder_ / "perdida");
    // Reset after the code set is chosen, so that the flags checked below come from the failed
    // open.
    model::Model().modifiedFlags = 0;
    // No chooser answer is scripted, which leaves the search without a folder. The first answer
    // closes the message about the missing file, the second replies to the question about dropping
    // the reference.
    driver::ScriptMessageBoxAnswers({platform::kAnswerOk, answer});
    EXPECT_EQ(interchange::OpenCodeTableFile(files::kRoomTable), platform::kNoFile);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1], "¿Borrar la referencia a los archivos de códigos?");
    // Yes sets the code set number to 0 and marks the change with the flags 6; No keeps set 3 and
    // marks nothing.
    EXPECT_EQ(files::CodeSetNumber(), answer == platform::kAnswerYes ? 0 : 3);
    EXPECT_EQ(model::Model().modifiedFlags, answer == platform::kAnswerYes ? 6 : 0);
    driver::ClearShownMessageBoxes();
  }
}

// A folder whose name leaves no room for the table names is refused and the
// search goes on.
TEST_F(CodesTest, AFolderTooLongForTheBaseNameIsRefused) {
  UseCodeSet(files::kSeneca, folder_ / "antes");
  // The folder name and "/vako_3" alone come to 247 characters, before the path leading to them is
  // counted. The table really is written there, so the refusal is due to the length and not to a
  // missing file.
  const std::filesystem::path deep = folder_ / std::string(240, 'c');
  WriteTable(deep, "vako_3de.txt", "");
  driver::ScriptChooserAnswers({driver::AnswerPath(deep / "x.txt")});
  driver::ScriptMessageBoxAnswers({platform::kAnswerOk, platform::kAnswerOk, platform::kAnswerNo});
  EXPECT_EQ(interchange::OpenCodeTableFile(files::kRoomTable), platform::kNoFile);
  ASSERT_EQ(Texts().size(), 4u);
  EXPECT_EQ(Texts()[1], "El nombre de la carpeta es demasiado largo para los archivos de códigos\n" + deep.string());
  // The refused folder must not leak into the base name, which still points to the old place.
  EXPECT_EQ(files::CodeFilesBaseName(), (folder_ / "antes" / "vako_3").string());
}

TEST_F(CodesTest, TablesOfTheWrongLengthAreRefused) {
  UseCodeSet(files::kSeneca, folder_);
  // An empty table is refused as well as one that does not divide into whole records: 1000 is a
  // multiple neither of 101 nor of 143, the two period record lengths accepted below.
  for (std::size_t size : {0u, 1000u}) {
    WriteTable(folder_, "vako_3tr.txt", std::string(size, 'x'));
    int length = 0;
    EXPECT_FALSE(interchange::ReadSenecaPeriodTable(length));
    EXPECT_EQ(Texts(), std::vector<std::string>{kWrongLength + (folder_ / "vako_3tr.txt").string()});
    driver::ClearShownMessageBoxes();
  }
  // Older sets end their period records after the end minutes.
  const std::string old = Record(files::seneca::kOldPeriodRecord, {{0, "T1"}});
  // Two records of 101 bytes make 202, which 143 does not divide, so the size of the file tells
  // the reader which length to report. The single record of 143 bytes further down is recognised
  // in the same way.
  WriteTable(folder_, "vako_3tr.txt", old + old);
  int length = 0;
  ASSERT_TRUE(interchange::ReadSenecaPeriodTable(length));
  EXPECT_EQ(length, 101);
  WriteTable(folder_, "vako_3tr.txt", Record(files::seneca::kPeriodRecord, {{0, "T1"}}));
  ASSERT_TRUE(interchange::ReadSenecaPeriodTable(length));
  EXPECT_EQ(length, 143);

  // The change of system also changes the extension looked for, so the rooms' table is now a .cdg
  // file beside the same base name.
  files::SetAdministrationSystem(files::kSaga);
  // 1120 bytes are ten records of 112; one byte more leaves a broken record at the end and the
  // whole table is refused.
  WriteTable(folder_, "vako_3de.cdg", std::string(1120, ' '));
  const auto rooms = interchange::ReadCodeTable(files::kRoomTable, files::saga::kRecord, false);
  ASSERT_TRUE(rooms);
  EXPECT_EQ(rooms->size() / files::saga::kRecord, 10u);
  WriteTable(folder_, "vako_3de.cdg", std::string(1121, ' '));
  EXPECT_FALSE(interchange::ReadCodeTable(files::kRoomTable, files::saga::kRecord, false));
  EXPECT_EQ(Texts(), std::vector<std::string>{kWrongLength + (folder_ / "vako_3de.cdg").string()});
}

TEST_F(CodesTest, SagaCodesNameTheirRecordByNumber) {
  const int room = model::ElementCountOfKind(model::kRooms) - 1;
  // The index is the number at the start of the code less one: "12" gives 11. Leading spaces are
  // skipped and what follows the digits is ignored, so " 3x" gives 2, while a code without a
  // number gives -1.
  const struct {
    const char* code;
    int index;
  } cases[] = {{"12              ", 11}, {" 3x             ", 2}, {"AB              ", -1}, {"                ", -1}};
  for (const auto& c : cases) {
    // Exactly 16 characters are copied, without a closing zero, because the code is a field of
    // fixed width inside the record.
    std::copy(c.code, c.code + 16, model::ElementRecordAt(model::kRooms, room) + 40);
    EXPECT_EQ(files::SagaCodeRecordIndex(model::kRooms, room), c.index) << c.code;
  }
}

}  // namespace
