// The text imports of period times and elements, and of element codes.
#include "files/element_text_import.h"
#include "timetable_test_school.h"

namespace {

using namespace school;

std::string Field(model::ConstRecord r, int offset, int width) {
  return std::string(reinterpret_cast<const char*>(r) + offset, static_cast<std::size_t>(width));
}

class ElementTextImportTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    // Starts from 1 so that a test can tell an import that finished, which sets the word to 0,
    // from a refused one, which leaves it.
    services::WriteU16(files::TimetableFile().adminCodes.data(), 1);  // codes active
  }
  static int CodesActive() { return services::ReadU16(files::TimetableFile().adminCodes.data()); }
};

TEST_F(ElementTextImportTest, PeriodsAndElementsAreReadBlockByBlock) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // An empty line closes a block, and the blocks come in a fixed order: periods, subjects, groups,
  // one left empty here, then teachers. The extra line end is what holds the place of the empty
  // block; without it ANA would be read as another kind. Fields after the third are ignored.
  const Bytes file = BytesOf(
      "\"8:00-8:55\"\r\n\"9 - 10:05\"\r\n\r\n"
      "\"MAT\",\"Matemáticas\",\"0101\"\r\n\"LEN\"\r\n\r\n"
      "\"1A\",\"Primero A\"\r\n\r\n"
      "\r\n"
      "\"ANA\",\"Ana\",\"X1\",\"ignorado\"\r\n\x1A");
  ASSERT_EQ(files::ImportElementText(file, 0), 1);
  EXPECT_EQ(model::PeriodsPerDay(), 2);
  // Times are kept as minutes from midnight, in two-byte words, with starts from 896 and ends from
  // 992. 8:00 is 480 and 8:55 is 535; the second period's 9, given without minutes, is 540.
  EXPECT_EQ(services::ReadU16(model::Parameters() + 896), 480);
  EXPECT_EQ(services::ReadU16(model::Parameters() + 992), 535);
  EXPECT_EQ(services::ReadU16(model::Parameters() + 898), 540);
  EXPECT_EQ(services::ReadU16(model::Parameters() + 994), 605);
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), subjects + 2);
  EXPECT_EQ(Field(model::SubjectRecord(subjects), 0, 5), "MAT  ");
  EXPECT_EQ(Field(model::SubjectRecord(subjects), model::kCodeOffset, 4), "0101");
  EXPECT_EQ(Field(model::SubjectRecord(subjects + 1), model::kNameOffset, 6), "LEN   ");  // blank name takes the abbreviation
  EXPECT_EQ(Field(model::GroupRecord(model::ElementCountOfKind(model::kGroups) - 1), model::kNameOffset, 9), "Primero A");
  ASSERT_EQ(model::ElementCountOfKind(model::kTeachers), teachers + 1);
  EXPECT_EQ(Field(model::TeacherRecord(teachers), 0, 5), "ANA  ");
  EXPECT_EQ(CodesActive(), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Importación terminada.\nDeberá revisar la primera hora de tarde,\n"
                                                   "recreos y completar los datos importados."});
}

TEST_F(ElementTextImportTest, ALongLineStopsTheImportAndWhatCameBeforeStays) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  // Lines may end in a bare line feed here. MAT comes before the line that is too long and stays,
  // while LEN after it is never reached, so the count rises by one.
  const Bytes file = BytesOf("\"8:00-8:55\"\n\n\"MAT\"\n\"" + std::string(300, 'x') + "\"\n\"LEN\"\n");
  EXPECT_EQ(files::ImportElementText(file, 0), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Error de datos"});
  EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), subjects + 1);
}

// A number or a time past the minutes of a day is no period time: the
// import stops with its error and stores none of it.
TEST_F(ElementTextImportTest, TimesPastTheDayAreRefused) {
  const int start = services::ReadU16(model::Parameters() + 896);
  const int end = services::ReadU16(model::Parameters() + 992);
  // 4294967296 is 2 to the 32nd, which would wrap to 0 in 32 bits and pass for 8:00. 25:00 is 1500
  // minutes, and 1441 is one more than a day has.
  for (const char* field : {"8:00-1234567890", "12345678901:00", "8:4294967296", "25:00", "8:00-1441"}) {
    SCOPED_TRACE(field);
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(files::ImportElementText(BytesOf("\"" + std::string(field) + "\"\n"), 0), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Error de datos"});
    EXPECT_EQ(services::ReadU16(model::Parameters() + 896), start);
    EXPECT_EQ(services::ReadU16(model::Parameters() + 992), end);
  }
  platform::driver::ClearShownMessageBoxes();
  // The limit itself is allowed: 24:00 is 1440 minutes and can end a period.
  ASSERT_EQ(files::ImportElementText(BytesOf("\"0:00-24:00\"\n"), 0), 1);
  EXPECT_EQ(services::ReadU16(model::Parameters() + 992), 1440);
}

TEST_F(ElementTextImportTest, AFileThatIsNotTextKeepsTheCodesActive) {
  // The first line is a good one, so the refusal comes from the control character in the second.
  EXPECT_EQ(files::ImportElementText(BytesOf("\"8:00\"\n\x01\n"), 0), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"El archivo no es un archivo de texto"});
  EXPECT_EQ(CodesActive(), 1);
}

// A text that gives no line either variant reads is refused.
TEST_F(ElementTextImportTest, ATextThatGivesNoLineIsRefused) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  for (const int variant : {0, 1}) {
    // In the last text the six empty lines use up the blocks before MAT, so it is not taken as a
    // subject.
    for (const char* text : {"", "\r\n\r\n  \r\n\x1A", "\n\n\n\n\n\n\"MAT\"\n"}) {
      SCOPED_TRACE(std::to_string(variant) + ": " + text);
      platform::driver::ClearShownMessageBoxes();
      EXPECT_EQ(files::ImportElementText(BytesOf(text), variant), 0);
      EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Error en el archivo"});
      EXPECT_EQ(model::ElementCountOfKind(model::kSubjects), subjects);
    }
  }
}

TEST_F(ElementTextImportTest, CodesAreAddedOnceEach) {
  // Variant 1 reads the same blocks but takes only the codes. C1 appears twice and is stored once,
  // so the subjects gain C1 and C2, two records of 16 bytes, which is the 32 checked below.
  const Bytes file = BytesOf("\"8:00\"\n\n\"MAT\",\"\",\"C1\"\n\"LEN\",\"\",\"C1\"\n\"CIE\",\"\",\"C2\"\n\n\"1A\",\"\",\"G1\"\n");
  const std::size_t before = files::TimetableFile().codeRecords[model::kSubjects].size();
  ASSERT_EQ(files::ImportElementText(file, 1), 1);
  const auto& codes = files::TimetableFile().codeRecords[model::kSubjects];
  ASSERT_EQ(codes.size(), before + 32);
  EXPECT_EQ(std::string(codes.end() - 32, codes.end() - 16), "C1              ");
  EXPECT_EQ(files::TimetableFile().codeRecords[model::kGroups].size() % 16, 0u);
  EXPECT_EQ(model::PeriodsPerDay(), 6);  // the codes import leaves the periods
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

}  // namespace
