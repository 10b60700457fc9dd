// The import of a SAGA export: small export files written by the tests, the
// ".cdg" tables compared byte for byte, the model as the user finds it.
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "interchange_fixture.h"
#include "model/model.h"
#include "platform/text1252.h"

namespace {

using interchangetest::Padded;
using interchangetest::SagaRecord;

// Feeds small XML exports to the registered SAGA import and compares the tables, the elements and
// the code set it leaves behind. The helper functions build a file from the inside out: entries,
// then sections, then the whole timetable element, so a test can leave out a section by not
// passing it. A successful import returns 1, fills set 1 and gives each new element the number of
// its table record as code. A refused one returns 0 and leaves the element count and the code set
// as before.
constexpr int kSagaKind = 106;
constexpr const char* kSagaChooseFolder = "Elija un directorio para archivos de códigos";
constexpr const char* kSagaImportDone =
    "Exportación terminada.\nDeberá revisar las horas, primera hora de tarde,\nrecreos y completar los datos importados.";
constexpr const char* kNotSaga = "No parece un archivo de exportación de SAGA";

std::string SagaTeacherEntry(const std::string& id, const std::string& inside) {
  return "<teacher id=\"" + id + "\">" + inside + "</teacher>\n";
}
std::string SagaTeachers(const std::string& entries) { return "<teachers>\n" + entries + "</teachers>\n"; }
std::string SagaLocations(const std::string& entries) { return "<locations>\n" + entries + "</locations>\n"; }
std::string SagaLocation(const std::string& id, const std::string& name) {
  return "<location id=\"" + id + "\"><name>" + name + "</name></location>\n";
}
std::string SagaActivities(const std::string& entries) { return "<activities>\n" + entries + "</activities>\n"; }
std::string SagaActivity(const std::string& id, const std::string& name) { return "<activity id=\"" + id + "\" name=\"" + name + "\"/>\n"; }
std::string SagaGroups(const std::string& entries) { return "<groups>\n" + entries + "</groups>\n"; }
std::string SagaGroupEntry(const std::string& id, const std::string& name) { return "<group id=\"" + id + "\" name=\"" + name + "\"></group>\n"; }
std::string SagaExport(const std::string& sections) { return "<?xml version=\"1.0\"?>\n<timetable>\n" + sections + "</timetable>\n"; }

class SagaImportTest : public interchangetest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    interchange::RegisterSagaImport();
  }
  int Import(const std::string& text) { return ImportTest::Import(text, kSagaKind); }
};

TEST_F(SagaImportTest, EveryEntryTakesARecordAndItsElementTheRecordsNumber) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // With 61 characters the identifier is one over the limit. Its entry stands between T1 and T2,
  // so T2 taking number 2 shows that a refused entry leaves no gap.
  const std::string longId(61, 'x');
  ASSERT_EQ(Import(SagaExport(SagaTeachers(SagaTeacherEntry("T1", "<nom>Ana\tRuiz</nom><alias>AR</alias>") + SagaTeacherEntry(longId, "<nom>Largo</nom>") +
                                   SagaTeacherEntry("T2", "<alias>LU</alias><nom>Luis</nom>")) +
                          SagaLocations(SagaLocation("L1", "Aula de música")) +
                          SagaActivities(SagaActivity("A1", "Lengua castellana y literatura") + SagaActivity("A2", "Recreo")) +
                          SagaGroups(SagaGroupEntry("G1", "1º A")))),
            1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kSagaChooseFolder, kSagaImportDone}));
  EXPECT_EQ(files::CodeSetNumber(), 1);
  EXPECT_EQ(files::AdministrationSystemCode(), files::kSaga);

  // The identifier over 60 characters takes no record and no number.
  EXPECT_EQ(Table("vako_1pr.cdg"), SagaRecord("T1", "Ana Ruiz") + SagaRecord("T2", ""));
  // The tables hold Windows-1252 text, one byte for each accented letter, so the expected name is
  // converted before it goes into the fixed-width record.
  EXPECT_EQ(Table("vako_1de.cdg"), SagaRecord("L1", platform::Cp1252FromUtf8("Aula de música")));
  EXPECT_EQ(Table("vako_1ac.cdg"), SagaRecord("A1", "Lengua castellana y literatura") + SagaRecord("A2", "Recreo"));
  EXPECT_EQ(Table("vako_1un.cdg"), SagaRecord("G1", platform::Cp1252FromUtf8("1º A")));

  ASSERT_EQ(model::ElementCountOfKind(model::kTeachers), teachers + 2);
  EXPECT_EQ(Code(model::kTeachers, teachers), Padded("1", 16));
  EXPECT_EQ(Name(model::kTeachers, teachers), Padded("Ana Ruiz", 35));
  // An abbreviation is five characters wide. The alias AR is padded to it; the room has no alias
  // and takes the first five characters of its name, which gives "Aula " with the space.
  EXPECT_EQ(Abbreviation(model::kTeachers, teachers), "AR   ");
  // "<alias>" before "<nom>": the abbreviation, but no name.
  EXPECT_EQ(Code(model::kTeachers, teachers + 1), Padded("2", 16));
  EXPECT_EQ(Name(model::kTeachers, teachers + 1), Padded("", 35));
  EXPECT_EQ(Abbreviation(model::kTeachers, teachers + 1), "LU   ");
  EXPECT_EQ(Abbreviation(model::kRooms, rooms), "Aula ");
  // Record numbers count from 1 and the subjects here from 0, so the subject at index 1, A2,
  // carries code 2.
  EXPECT_EQ(Code(model::kSubjects, 1), Padded("2", 16));
  EXPECT_EQ(Name(model::kSubjects, 0), Padded("Lengua castellana y literatura", 35));
  EXPECT_EQ(Abbreviation(model::kSubjects, 0), "Lengu");
  EXPECT_EQ(Code(model::kGroups, 0), Padded("1", 16));

  // The periods are numbered.
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    // Period codes lie 12 bytes apart, left-aligned and filled with spaces: index 2 starts at byte
    // 24 of the codes and reads 3.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset + 12 * p), 12),
              Padded(std::to_string(p + 1), 12));
  }
}

TEST_F(SagaImportTest, AnEmptyTeachersElementGoesOnWithTheRooms) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // An empty teachers element still counts as a present section, so the import succeeds with an
  // empty teacher table and no new teachers.
  ASSERT_EQ(Import(SagaExport("<teachers/>\n" + SagaLocations(SagaLocation("L1", "Sala")) + SagaActivities("") + SagaGroups(""))), 1);
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), teachers);
  EXPECT_EQ(Table("vako_1pr.cdg"), "");
  EXPECT_EQ(Table("vako_1de.cdg"), SagaRecord("L1", "Sala"));
  EXPECT_EQ(files::CodeSetNumber(), 1);
}

TEST_F(SagaImportTest, AFileWithoutRoomsIsNotSagasAndPutsTheSchoolBack) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // Only the rooms are missing, which is noticed after the folder was asked for and the teacher
  // read. The failure therefore has to undo work: the teacher goes, and set number, base name and
  // system return to their empty values.
  ASSERT_EQ(Import(SagaExport(SagaTeachers(SagaTeacherEntry("T1", "<nom>Ana</nom>")) + SagaActivities("") + SagaGroups(""))), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kSagaChooseFolder, kNotSaga}));
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), teachers);  // the teacher read before the rooms were missed is gone
  EXPECT_EQ(Table("vako_1pr.cdg"), "");
  EXPECT_EQ(files::CodeSetNumber(), 0);
  EXPECT_EQ(files::CodeFilesBaseName(), "");
  EXPECT_EQ(files::AdministrationSystemCode(), 0);
}

TEST_F(SagaImportTest, AFileMissingASectionIsRefusedBeforeAnyImport) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // Activities and groups are missing here, and that is noticed before the import starts, so the
  // folder message does not appear and there is nothing to undo.
  ASSERT_EQ(Import(SagaExport(SagaTeachers(SagaTeacherEntry("T1", "<nom>Ana</nom>")) + SagaLocations(""))), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{kNotSaga}) << "refused before the code set's folder is asked for";
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), teachers);
  EXPECT_EQ(files::CodeSetNumber(), 0);
}

}  // namespace
