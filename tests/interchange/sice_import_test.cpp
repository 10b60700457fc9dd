// The import of a SICE set of text files: the set written by the tests into
// a folder of its own, the code tables compared byte for byte, the model as
// the user finds it afterwards.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/files.h"
#include "files/timetable_state.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

namespace {

using interchangetest::Padded;
using platform::driver::DialogDriver;

// LoadDataFile reaches the import through this kind, which works only once the fixture has
// registered it.
constexpr int kSiceKind = 76;
// This is a message box shown ahead of the folder chooser, so it uses up the first answer in a
// test that scripts message box answers.
constexpr const char* kSiceChooseFolder = "Elija un directorio para archivos de códigos";
constexpr const char* kSiceDone =
    "Importación terminada.\nDeberá revisar la primera hora de tarde,\nrecreos y completar los datos importados.";

// A line of a SICE file: '1' and the record's columns.
std::string SiceSubjectLine(const std::string& code, const std::string& description, const std::string& type) {
  // The columns after the '1' add up to 20 + 150 + 6 = 176, the width of a line in the subjects
  // table.
  return "1" + Padded(code, 20) + Padded(description, 150) + Padded(type, 6);
}
// The code's 10 columns and the 24 fixed ones make 34, the width of a line in the groups table.
std::string SiceGroupLine(const std::string& code) { return "1" + Padded(code, 10) + "  1PRIGEN001PRIMARIA  M "; }
// 4 + 90 + 50 columns make 144, or 145 bytes in the table with its line feed.
std::string SiceTeacherLine(const std::string& code, const std::string& name) { return "1" + Padded(code, 4) + Padded(name, 90) + Padded("Primaria", 50); }
std::string SiceRoomLine(const std::string& code) { return "1" + Padded(code, 10) + Padded("Aula ordinaria", 70) + Padded("Aula grande", 100); }
// 4 + 60 + 3 columns make 67, or 68 bytes in the table with its line feed.
std::string SiceActivityLine(const std::string& code, const std::string& description) { return "1" + Padded(code, 4) + Padded(description, 60) + "L25"; }
// The times come as four digits without a colon, and M01 stands before the code. The import turns
// both round: M01, 0001, L, 0900, 1000 becomes 0001M01L09:0010:00 in the table.
std::string SiceSlotLine(const std::string& code, char day, const std::string& start, const std::string& end) {
  return "1" + std::string("M01") + code + day + start + end;
}

// The file: its header (the name, the date at 51), its lines and the end line.
std::string SiceSetFile(const std::string& headerName, const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
  // The '0' and the 50 columns of the name put the date at 51. The import takes this date as the
  // start of the regular timetable.
  std::string text = "0" + Padded(headerName, 50) + "20240901 " + eol;
  for (const std::string& line : lines) text += line + eol;
  return text + "9" + eol;
}

// The set is kept in memory as a map from file name to text, so a test changes or erases entries
// first and then calls ImportSet, which writes the map to disk and runs the import.
class SiceImportTest : public interchangetest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    interchange::RegisterSiceImport();
    // The exported files get a folder apart from codes_, where the import writes its tables.
    set_ = folder_ / "sice";
    std::filesystem::create_directories(set_);
    // The default set is complete and consistent, so a test needs to replace only the file it is
    // about. LEN has an empty type on purpose: its blanks must survive into the table.
    files_ = {{"SICE_ASIGNAT.TXT", SiceSetFile("SICE_ASIGNAT.TXT", {SiceSubjectLine("MAT", "Matematicas", "OBL"), SiceSubjectLine("LEN", "Lengua castellana", "")})},
              {"SICE_GRUPO.TXT", SiceSetFile("SICE_GRUPO.TXT", {SiceGroupLine("1A"), SiceGroupLine("1B")})},
              {"SICE_PROF.TXT", SiceSetFile("SICE_PROF.TXT", {SiceTeacherLine("P001", "Ruiz Perez, Ana")})},
              {"SICE_AULAS.TXT", SiceSetFile("SICE_AULAS.TXT", {SiceRoomLine("A01")})},
              {"SICE_ACTIVIDADES.TXT", SiceSetFile("SICE_ACTIVIDADES.TXT", {SiceActivityLine("GUAR", "Guardia"), SiceActivityLine("LEC ", "Lectivas")})},
              {"SICE_SESIONES.TXT", SiceSetFile("SICE_SESIONES.TXT", {SiceSlotLine("0001", 'L', "0900", "1000"), SiceSlotLine("0002", 'L', "1000", "1100")})}};
  }

  // Writes the set and imports it from its subjects file.
  int ImportSet(const std::vector<platform::ChooserReply>& moreChoices = {}) {
    // Binary mode keeps the line ends as written. Each stream is a temporary that closes at the
    // end of its statement, so the import finds complete files. A file whose entry was erased is
    // not deleted if it is already on disk.
    for (const auto& [name, text] : files_) std::ofstream(set_ / name, std::ios::binary) << text;
    // The code set's folder is the first thing chosen, so its answer leads. Further answers serve
    // the dialogs for files that are not found.
    std::vector<platform::ChooserReply> answers = {platform::driver::AnswerPath(codes_ / "vako_.txt")};
    answers.insert(answers.end(), moreChoices.begin(), moreChoices.end());
    platform::driver::ScriptChooserAnswers(answers);
    // Only the subjects file is named, and the import looks for the other five beside it.
    return files::LoadDataFile(kSiceKind, (set_ / "SICE_ASIGNAT.TXT").string());
  }

  // Period codes lie one after another in the parameters, 12 bytes each, padded with blanks.
  std::string PeriodCode(int p) const {
    return std::string(reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset + 12 * p), 12);
  }

  std::filesystem::path set_;
  std::map<std::string, std::string> files_;
};

TEST_F(SiceImportTest, TheWholeSetGivesItsElementsTablesAndPeriods) {
  // The school already has teachers and rooms, and imported ones are added behind them. The old
  // count is therefore the index of the first new element.
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  ASSERT_EQ(ImportSet(), 1);
  // The whole list is compared, so any unexpected question about a file would fail here.
  EXPECT_EQ(Texts(), (std::vector<std::string>{kSiceChooseFolder, kSiceDone}));
  EXPECT_EQ(files::CodeSetNumber(), 1);
  EXPECT_EQ(files::AdministrationSystemCode(), files::kSice);
  EXPECT_EQ(files::RegularTimetableStart(), "20240901");

  // A table line is the file's line without its leading '1' and ends in a bare line feed, although
  // the set was written with CR LF.
  EXPECT_EQ(Table("vako_1ma.txt"), SiceSubjectLine("MAT", "Matematicas", "OBL").substr(1) + "\n" +
                                       SiceSubjectLine("LEN", "Lengua castellana", "").substr(1) + "\n");
  EXPECT_EQ(Table("vako_1un.txt"), SiceGroupLine("1A").substr(1) + "\n" + SiceGroupLine("1B").substr(1) + "\n");
  EXPECT_EQ(Table("vako_1pr.txt").size(), 145u);
  EXPECT_EQ(Table("vako_1de.txt"), SiceRoomLine("A01").substr(1) + "\n");
  EXPECT_EQ(Table("vako_1ac.txt").size(), 2u * 68u);
  EXPECT_EQ(Table("vako_1tr.txt"), "0001M01L09:0010:00\n0002M01L10:0011:00\n");

  // Subjects by their line number; the reading activity's code given to
  // the subjects of the subjects file; activities by their code at 12.
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), 4);
  EXPECT_EQ(Code(model::kSubjects, 0), Padded("1", 12) + "LEC ");
  EXPECT_EQ(Code(model::kSubjects, 1), Padded("2", 12) + "LEC ");
  EXPECT_EQ(Name(model::kSubjects, 0), Padded("Matematicas", 35));
  EXPECT_EQ(Abbreviation(model::kSubjects, 0), "MAT  ");
  // Activities become subjects too, after those of the subjects file and in file order, so GUAR is
  // at index 2. They have no line number, and the first 12 places stay blank.
  EXPECT_EQ(Code(model::kSubjects, 2), Padded("", 12) + "GUAR");
  EXPECT_EQ(Name(model::kSubjects, 2), Padded("Guardia", 35));
  EXPECT_EQ(Code(model::kGroups, 1), Padded("1B", 16));
  EXPECT_EQ(Code(model::kTeachers, teachers), "P001" + Padded("", 12));
  EXPECT_EQ(Name(model::kTeachers, teachers), Padded("Ruiz Perez, Ana", 35));
  EXPECT_EQ(Code(model::kRooms, rooms), Padded("A01", 16));

  EXPECT_EQ(model::PeriodsPerDay(), 2);
  // The second period's start is 2 bytes after the first one's, and 10:00 is 600 minutes.
  EXPECT_EQ(model::ParameterWord(model::kPeriodStartOffset + 2), 600);
  EXPECT_EQ(PeriodCode(1), Padded("0002", 12));
}

TEST_F(SiceImportTest, SlotsMakePeriodsInOrderOfTimeNamedByMonday) {
  // Five slots cover three intervals. 09:00 has 0001 on Tuesday and 0004 on Monday, and 08:00 has
  // 0002 on Monday and 0005 on Wednesday. Monday's code must win even where it comes later in the
  // file.
  files_["SICE_SESIONES.TXT"] = SiceSetFile("SICE_SESIONES.TXT", {SiceSlotLine("0001", 'M', "0900", "1000"), SiceSlotLine("0002", 'L', "0800", "0900"),
                                                               SiceSlotLine("0003", 'L', "1000", "1100"), SiceSlotLine("0004", 'L', "0900", "1000"),
                                                               SiceSlotLine("0005", 'X', "0800", "0900")});
  ASSERT_EQ(ImportSet(), 1);
  ASSERT_EQ(model::PeriodsPerDay(), 3);
  const int starts[] = {480, 540, 600};
  const char* codes[] = {"0002", "0004", "0003"};
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(model::ParameterWord(model::kPeriodStartOffset + 2 * p), starts[p]);
    EXPECT_EQ(PeriodCode(p), Padded(codes[p], 12));
  }
  // No slot is dropped from the table, only from the periods: 5 lines of 18 columns and a line
  // feed.
  EXPECT_EQ(Table("vako_1tr.txt").size(), 5u * 19u);
}

TEST_F(SiceImportTest, FortyEightPeriodsAreBuiltButNotApplied) {
  std::vector<std::string> slots;
  for (int i = 0; i < 48; ++i) {
    // Slots start every 15 minutes from 06:00 (360) and last 10, so none overlap. The last starts
    // at 360 + 15 * 47 = 1065, which is 17:45, still within the day.
    const int start = 6 * 60 + 15 * i;
    // Zeros are put in front to give two digits each: 375 minutes becomes "06" and "15".
    const auto hhmm = [](int minutes) {
      const std::string h = std::to_string(minutes / 60), m = std::to_string(minutes % 60);
      return std::string(2 - h.size(), '0') + h + std::string(2 - m.size(), '0') + m;
    };
    // The number is padded to three digits to keep the code at exactly 4 columns: S000 to S047.
    slots.push_back(SiceSlotLine("S" + std::string(3 - std::to_string(i).size(), '0') + std::to_string(i), 'L', hhmm(start), hhmm(start + 10)));
  }
  files_["SICE_SESIONES.TXT"] = SiceSetFile("SICE_SESIONES.TXT", slots);
  // The count is taken before the import because the import returns 1 and still leaves the day's
  // periods as they were.
  const int periods = model::PeriodsPerDay();
  ASSERT_EQ(ImportSet(), 1);
  EXPECT_EQ(model::PeriodsPerDay(), periods);
  // The table is written in full all the same, so the codes are available although no periods were
  // made.
  EXPECT_EQ(Table("vako_1tr.txt").size(), 48u * 19u);
  EXPECT_EQ(Texts().back(), kSiceDone);
}

TEST_F(SiceImportTest, LineEndsOfEitherKindReadTheSameRecords) {
  for (const char* eol : {"\n", "\r\n"}) {
    SCOPED_TRACE(eol[0] == '\n' ? "LF" : "CR LF");
    // A new school and cleared administration codes give the second pass the same start as the
    // first, without the elements and the active set of the first import.
    fixtures::NewSchool(5, 6, 7);
    files::TimetableFile().adminCodes.fill(0);
    for (auto& [name, text] : files_) {
      std::string changed;
      // Dropping every CR before expanding the LFs makes the result independent of the line ends
      // the text had, so the second pass can rework the output of the first.
      for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') changed += eol;
        else changed += c;
      }
      text = changed;
    }
    ASSERT_EQ(ImportSet(), 1);
    // The first pass leaves its tables in the folder, so the second may get another set number. It
    // is taken from the end of the active base name instead of being assumed.
    const std::string set = "vako_" + std::string(1, files::CodeFilesBaseName().back());
    EXPECT_EQ(Table(set + "un.txt"), SiceGroupLine("1A").substr(1) + "\n" + SiceGroupLine("1B").substr(1) + "\n");
    EXPECT_EQ(Table(set + "tr.txt"), "0001M01L09:0010:00\n0002M01L10:0011:00\n");
    EXPECT_EQ(model::PeriodsPerDay(), 2);
    EXPECT_EQ(Texts().back(), kSiceDone);
  }
}

TEST_F(SiceImportTest, TheGroupsFileMayBearItsPluralNameInItsHeaderAndOnDisk) {
  // The default entry has to go, or ImportSet would write it as well and the singular name would
  // be found.
  files_.erase("SICE_GRUPO.TXT");
  files_["sice_grupos.txt"] = SiceSetFile("SICE_GRUPOS.TXT", {SiceGroupLine("2A")});
  ASSERT_EQ(ImportSet(), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kSiceChooseFolder, kSiceDone}));  // no question
  EXPECT_EQ(Code(model::kGroups, 0), Padded("2A", 16));
}

TEST_F(SiceImportTest, AFileOfAnotherNameIsReadOnlyWhenTheUserGoesOn) {
  files_["SICE_PROF.TXT"] = SiceSetFile("OTRO.TXT", {SiceTeacherLine("P001", "Ruiz Perez, Ana")});
  // Ok answers the message about the folder, and No answers the question about the header that
  // names another file.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk, platform::kAnswerNo});
  const int groups = model::ElementCountOfKind(model::kGroups);
  ASSERT_EQ(ImportSet(), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kSiceChooseFolder, "SICE_PROF.TXT\nEl fichero no parece el archivo anterior. ¿Continuar?",
                                                "Exportación terminada incorrectamente"}));
  EXPECT_EQ(files::CodeSetNumber(), 0);
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), groups);  // a set read in part is not kept
}

TEST_F(SiceImportTest, MissingRoomsAreSkippedWhenTheirDialogIsCancelled) {
  files_.erase("SICE_AULAS.TXT");
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // The cancel is the second chooser answer, used by the dialog that asks for the missing rooms
  // file.
  ASSERT_EQ(ImportSet({platform::driver::AnswerCancel()}), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kSiceChooseFolder, "No se encuentra el archivo\n" + (set_ / "SICE_AULAS.TXT").string(), kSiceDone}));
  EXPECT_EQ(model::ElementCountOfKind(model::kRooms), rooms);
  // The other tables belong to a complete set, while the rooms table reads as empty.
  EXPECT_EQ(Table("vako_1de.txt"), "");
  EXPECT_EQ(files::CodeSetNumber(), 1);
}

// A rooms file that is there but cannot be read ends the import: only a
// missing one is skipped.
TEST_F(SiceImportTest, ARoomsFileThatCannotBeReadEndsTheImport) {
  // The files are written here first so that there is one to resize. The rooms entry is then
  // erased from the map, or ImportSet would write the small file over the large one.
  for (const auto& [name, text] : files_) std::ofstream(set_ / name, std::ios::binary) << text;
  files_.erase("SICE_AULAS.TXT");
  // 65 << 20 bytes is 65 MiB, and resize_file fills the added part with zeros.
  std::filesystem::resize_file(set_ / "SICE_AULAS.TXT", std::uint64_t{65} << 20);  // larger than any export is read
  const int groups = model::ElementCountOfKind(model::kGroups);
  ASSERT_EQ(ImportSet(), 0);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "Exportación terminada incorrectamente");
  EXPECT_EQ(files::CodeSetNumber(), 0);
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), groups);
}

// A subjects file shorter than its header (an empty one too) is no file of
// the set: refused before the folder of the code set is asked for.
TEST_F(SiceImportTest, AShortSubjectsFileIsRefused) {
  // The first text is 19 bytes and bears the right name, so only its length can get it refused.
  for (const char* text : {"0SICE_ASIGNAT.TXT\r\n", ""}) {
    files_["SICE_ASIGNAT.TXT"] = text;
    platform::driver::ClearShownMessageBoxes();
    ASSERT_EQ(ImportSet(), 0);
    // The folder message is absent from the list, which shows that the refusal comes before any
    // choice.
    EXPECT_EQ(Texts(), std::vector<std::string>{"No es un archivo de exportación de SICE"});
    EXPECT_EQ(files::CodeSetNumber(), 0);
    platform::driver::ClearShownChoosers();
  }
}

TEST_F(SiceImportTest, AddingOnlyCodesRenumbersTheSubjectsWhoseLinesMoved) {
  // The active set knew LEN as its first line and MAT as its second.
  UseCodeSet(files::kSice, codes_, "vako_9");
  // The imported file has MAT first and LEN second, the reverse of this table. The descriptions
  // differ too, so the lines can be matched only by their codes.
  WriteTable(codes_, "vako_9ma.txt", SiceSubjectLine("LEN", "Lengua", "").substr(1) + "\n" + SiceSubjectLine("MAT", "Mates", "OBL").substr(1) + "\n");
  const int len = AddCoded(model::kSubjects, "1           LEC ");
  const int mat = AddCoded(model::kSubjects, "2");
  platform::driver::OnDialog("EligeImportacion", [](DialogDriver& d) { d.Click(1); });  // codes only, no kind
  ASSERT_EQ(ImportSet(), 1);
  // Codes only: neither the file's subjects nor its activities are added as elements.
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), 2);
  // The number follows the code to its new line, 2 to 1 for MAT and 1 to 2 for LEN. LEN keeps the
  // activity it had, and MAT, which had none, gets none.
  EXPECT_EQ(Code(model::kSubjects, mat), Padded("1", 16));
  EXPECT_EQ(Code(model::kSubjects, len), Padded("2", 12) + "LEC ");
}

}  // namespace
