// Element files saved, read in place of a kind's elements (matched with the
// used ones) and appended, and the substitutions files of other timetables.
#include "files/correspondence.h"
#include "files/element_files.h"
#include "files/substitutions_file.h"
#include "timetable_test_school.h"

namespace {

using namespace school;
using platform::driver::ScriptMessageBoxAnswers;
using platform::driver::ShownMessageBoxes;

constexpr int kTeacherFile = 3;
constexpr int kRoomFile = 2;
// Adding 16 to a kind number makes LoadDataFile put the file's elements after the current ones
// instead of in their place; 16 + 0 further down does the same for subjects.
constexpr int kAppendRooms = 16 + 2;

class ElementFilesTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    files::RegisterElementDataKinds();
  }
  // The check sits in a void helper, so a failed save leaves only this helper and the test body
  // goes on.
  void Save(int kind, const std::string& name) {
    ASSERT_EQ(files::WriteDataFile(kind, PathOf(name), files::kWriteNoBackup), 1);
  }
  // Takes the first five bytes of the record, padding included, so expected values need their
  // trailing blanks.
  static std::string Abbreviation(int kind, int element) {
    return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element)), 5);
  }
  static std::vector<std::string> Abbreviations(int kind) {
    std::vector<std::string> out;
    for (int i = 0; i < model::ElementCountOfKind(kind); ++i) out.push_back(Abbreviation(kind, i));
    return out;
  }
  // Each new element is numbered with the count before it is added, which is also its index:
  // filling rooms to 10 with prefix A makes the last one A9, at index 9. Nothing is added when the
  // count is already reached.
  static void FillTo(int kind, int count, const std::string& prefix) {
    while (model::ElementCountOfKind(kind) < count) {
      fixtures::AddElement(kind, prefix + std::to_string(model::ElementCountOfKind(kind)), "");
    }
  }
};

TEST_F(ElementFilesTest, UnusedTeachersAreReplacedWholesaleWithTheirLabels) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
  // Labels are numbered through all kinds, so slot 2 of kind 3 is 3 * kLabelsPerKind + 2, which
  // LabelAt(3, 2) reads back after the load.
  ASSERT_EQ(model::SetLabel(3 * model::kLabelsPerKind + 2, "INF  Infantil", nullptr), 1);
  Save(kTeacherFile, "profes.prd");
  const std::vector<std::string> saved = Abbreviations(model::kTeachers);

  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  // Cleared after the school is built, so that a nonzero value at the end can only come from the
  // load.
  model::Model().modifiedFlags = 0;
  ASSERT_EQ(files::LoadDataFile(kTeacherFile, PathOf("profes.prd")), 1);
  EXPECT_EQ(Abbreviations(model::kTeachers), saved);
  // A label keeps its length in byte 0 and its text from byte 1.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::LabelAt(3, 2) + 1), model::LabelAt(3, 2)[0]), "INF  Infantil");
  // No unit uses LUI, so it is dropped without a question although the file lacks it.
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

TEST_F(ElementFilesTest, AUsedTeacherMissingFromTheFileIsKeptLastAfterYes) {
  fixtures::NewSchool(5, 6, 7);
  // Taken before adding: in the file ANA has index first and PEP first + 1, while in the second
  // school LUI has first and ANA first + 1. The load therefore has to renumber both teachers.
  const int first = model::ElementCountOfKind(model::kTeachers);
  fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
  Save(kTeacherFile, "profes.prd");

  fixtures::NewSchool(5, 6, 7);
  const int subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddGroup("1A");
  const int luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  // Both teachers get an entry, so both count as used. ANA has a counterpart in the file and LUI
  // has none, which is what raises the question.
  fixtures::SetUnits({{0x0FE, {{0, subject, luis, {group}}, {0, subject, ana, {group}}}}});
  const Bytes before = ModelBytes();

  // Answering no must leave every model byte as it was, so the second load below starts from the
  // same school.
  ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(files::LoadDataFile(kTeacherFile, PathOf("profes.prd")), 0);
  EXPECT_EQ(ModelBytes(), before);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  const std::string question = ShownMessageBoxes()[0].text;
  EXPECT_NE(question.find("El profesor: LUI"), std::string::npos) << question;
  EXPECT_NE(question.find("Figura en\nUnidades"), std::string::npos) << question;
  EXPECT_NE(question.find("y no tiene correspondiente.\n¿Añadir los elementos que falten?"), std::string::npos);

  model::Model().modifiedFlags = 0;
  ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_EQ(files::LoadDataFile(kTeacherFile, PathOf("profes.prd")), 1);
  const int kept = first + 2;
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), kept + 1);
  EXPECT_EQ(Abbreviation(model::kTeachers, kept), "LUI  ");
  EXPECT_EQ(Abbreviation(model::kTeachers, first), "ANA  ");
  const auto entries = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(1, 6));
  ASSERT_EQ(entries.size(), 2u);
  // Entries refer to teachers by index and must follow the renumbering: LUI goes from first to
  // first + 2, behind the file's two teachers, and ANA from first + 1 to first.
  EXPECT_EQ(entries[0].teacher, kept);
  EXPECT_EQ(entries[1].teacher, first);
  EXPECT_EQ(model::OrderPositionOf(model::kTeachers, kept), kept);
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

// Elements read from a file take the cells of this timetable that hold no
// classes as unavailable, and course links within its courses.
TEST_F(ElementFilesTest, ReadElementsAreBlockedWhereThisTimetableHasNoClasses) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  // Course 4 goes into the file, but the school that reads it has no courses, so the link has to
  // come back negative, meaning none.
  model::SetCourseLink(model::SubjectRecord(0), 4);
  Save(kTeacherFile, "profes.prd");
  Save(0, "asignaturas.asd");
  fixtures::NewSchool(5, 6, 7);
  model::SetCellTableEntry(1, 2, -1);  // Tuesday's third period holds no classes
  ASSERT_EQ(model::CourseCount(), 0);
  ASSERT_EQ(files::LoadDataFile(kTeacherFile, PathOf("profes.prd")), 1);
  for (int t = 0; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    const std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(t));
    EXPECT_EQ(model::GetGridMark(grid, 1, 2), model::kMarkNo) << t;
    // The period before is checked too, so a load that blocked the whole day would fail here.
    EXPECT_NE(model::GetGridMark(grid, 1, 1), model::kMarkNo) << t;
  }
  ASSERT_EQ(files::LoadDataFile(0, PathOf("asignaturas.asd")), 1);
  EXPECT_LT(model::SubjectCourse(model::SubjectRecord(0)), 0);

  // Appended subjects keep their course links within the courses too.
  fixtures::NewSchool(5, 6, 7);
  ASSERT_EQ(files::LoadDataFile(16 + 0, PathOf("asignaturas.asd")), 1);
  const int appended = model::ElementCountOfKind(model::kSubjects) - 1;
  EXPECT_LT(model::SubjectCourse(model::SubjectRecord(appended)), 0);
}

TEST_F(ElementFilesTest, AppendedRoomsComeAfterTheCurrentOnesWithTheirReferencesRaised) {
  fixtures::NewSchool(5, 6, 7);
  FillTo(model::kRooms, 3, "N");
  // These links hold room indexes within the saved file, so an append has to shift them along with
  // the rooms.
  model::Record linked = model::RoomRecord(1);
  linked[146] = 2;    // a room of the same file
  linked[147] = 2;
  linked[151] = 0;    // no reference: stays 0
  model::RoomRecord(2)[146] = 255;  // none
  Save(kRoomFile, "aulas.aud");

  fixtures::NewSchool(5, 6, 7);
  FillTo(model::kRooms, 10, "A");
  ASSERT_EQ(files::LoadDataFile(kAppendRooms, PathOf("aulas.aud")), 1);
  // Ten current rooms and three from the file make 13, and file room i becomes 10 + i. A link to
  // room 2 thus becomes 12, while the 0 in byte 151 and the 255 in byte 146 stay as they are.
  ASSERT_EQ(model::ElementCountOfKind(model::kRooms), 13);
  EXPECT_EQ(Abbreviation(model::kRooms, 9), "A9   ");
  EXPECT_EQ(Abbreviation(model::kRooms, 11), "N1   ");
  EXPECT_EQ(model::RoomRecord(11)[146], 12);
  EXPECT_EQ(model::RoomRecord(11)[147], 12);
  EXPECT_EQ(model::RoomRecord(11)[151], 0);
  EXPECT_EQ(model::RoomRecord(12)[146], 255);
  EXPECT_EQ(model::OrderPositionOf(model::kRooms, 12), 12);
}

TEST_F(ElementFilesTest, DamagedElementFilesAreRefusedWithNothingChanged) {
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  Save(kTeacherFile, "profes.prd");
  const Bytes good = ReadBytes(PathOf("profes.prd"));
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    std::string message;
  };
  // In a data file two bytes come before the ModelHeader, and each count takes four, so + 12
  // reaches the count with index 3, the teachers.
  const std::vector<Case> cases = {
      {"cut inside the records", [](Bytes& b) { b.erase(b.end() - 7, b.end()); }, "Error de datos"},
      {"a byte after the records", [](Bytes& b) { b.push_back(0); }, "Longitud no requerida de archivo"},
      {"a count beyond the maxima",
       [](Bytes& b) { services::WriteI32(&b[2 + model::kElementCountsOffset + 12], 100000); }, "Error de datos"},
      {"a negative count", [](Bytes& b) { services::WriteI32(&b[2 + model::kElementCountsOffset + 12], -3); },
       "Error de datos"},
      {"header only", [](Bytes& b) { b.resize(100); }, "Error de datos"},
  };
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  const Bytes before = ModelBytes();
  for (const Case& c : cases) {
    // Each case damages its own copy, so the faults do not add up from one case to the next.
    Bytes bad = good;
    c.damage(bad);
    WriteBytes(PathOf("malo.prd"), bad);
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(files::LoadDataFile(kTeacherFile, PathOf("malo.prd")), 0) << c.what;
    ASSERT_EQ(ShownTexts().size(), 1u) << c.what;
    EXPECT_EQ(ShownTexts()[0].substr(0, c.message.size()), c.message) << c.what;
    EXPECT_EQ(ModelBytes(), before) << c.what;
  }
}

// A substitutions file: periods, the ModelHeader, the short records of its
// groups and teachers, then the records.
struct SusFile {
  // Has to match the periods of the school that reads the file, the 6 in NewSchool(5, 6, 7); a
  // file with 7 is refused.
  int periods = 6;
  std::vector<std::string> groups;
  std::vector<std::string> teachers;
  std::vector<std::vector<int>> records;  // words of each record
  Bytes Build() const {
    Bytes b(4 + model::kModelHeaderSize, 0);
    services::WriteI32(b.data(), periods);
    services::WriteI32(&b[4 + model::kElementCountsOffset + 4 * model::kCountGroups], static_cast<int>(groups.size()));
    services::WriteI32(&b[4 + model::kElementCountsOffset + 4 * model::kCountTeachers], static_cast<int>(teachers.size()));
    for (const auto* names : {&groups, &teachers}) {
      for (const std::string& name : *names) {
        // Filled with blanks first, so an abbreviation shorter than its field is already padded;
        // the last two bytes are then set on their own.
        Bytes shortRecord(50, ' ');
        std::copy(name.begin(), name.end(), shortRecord.begin());
        shortRecord[48] = model::kNoLevel;
        shortRecord[49] = 0;
        b.insert(b.end(), shortRecord.begin(), shortRecord.end());
      }
    }
    for (const auto& words : records) {
      // Words go out low byte first, so 2025, or 0x07E9, becomes E9 07. Each value has to fit in
      // 16 bits.
      for (int w : words) {
        b.push_back(static_cast<std::uint8_t>(w & 0xFF));
        b.push_back(static_cast<std::uint8_t>(w >> 8));
      }
    }
    return b;
  }
};

// 12 March 2025 as the two words of a record, the high word first.
constexpr int kDateHigh = 2025;
// Month and day both count from 0: March is 2 and the 12th is 11, which gives 0x020B.
constexpr int kDateLow = (2 << 8) | 11;

// Teachers are indexes into the file's own list, not the school's. There must be one substitute
// for each period, so six periods make a record of 3 + 6 = 9 words.
std::vector<int> TeacherAbsence(int absent, std::vector<int> substitutes) {
  std::vector<int> words = {kDateHigh, kDateLow, absent};
  words.insert(words.end(), substitutes.begin(), substitutes.end());
  return words;
}

class SubstitutionsFileTest : public ElementFilesTest {
 protected:
  void SetUp() override {
    ElementFilesTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    // Makes sure that index 0 is taken, so that LUI gets index 1 and ANA index 2.
    FillTo(model::kTeachers, 1, "X");
    fixtures::AddGroup("1A");
    fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  }
  int Read(const SusFile& file) {
    WriteBytes(PathOf("otro.sus"), file.Build());
    return files::LoadDataFile(files::kKindSubstitutions, PathOf("otro.sus"));
  }
  static int RecordCount() {
    return services::ReadI32(model::Model().substitutionHeader.data() + model::kSubstitutionRecordCountOffset);
  }
  static int RecordWord(int record, int word) {
    // A record takes 6 bytes for its two date words and absent teacher, plus 2 for each of the 6
    // periods: 18 in all. Word 2 of record 1 would start at 18 + 4 = 22.
    return services::ReadU16(model::TableData(model::kSubstitutionRecordTable) + record * (2 * 6 + 6) + 2 * word);
  }
};

TEST_F(SubstitutionsFileTest, RecordsAreAppendedWithTheirTeachersMatchedAndMissingOnesAdded) {
  SusFile file;
  file.groups = {"1A"};
  // The file numbers ANA 1 and PEP 2, while the school has ANA at 2 and no PEP. The absent teacher
  // 1 must therefore be stored as 2, and the first substitute as the index of the newly added PEP.
  file.teachers = {Abbreviation(model::kTeachers, 0), "ANA", "PEP"};
  file.records = {TeacherAbsence(1, {2, 0, 0, 0, 0, 0})};
  ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_EQ(Read(file), 1);
  EXPECT_EQ(RecordCount(), 1);
  const int ana = 2;
  const int pep = model::ElementCountOfKind(model::kTeachers) - 1;
  EXPECT_EQ(Abbreviation(model::kTeachers, pep), "PEP  ");
  // The teacher index is read from the low nine bits; the mask keeps the higher bits out of the
  // comparison.
  EXPECT_EQ(RecordWord(0, 2) & 0x1FF, ana);
  EXPECT_EQ(RecordWord(0, 3) & 0x1FF, pep);
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(ShownTexts()[0], "Hay elementos en el horario que no figuran en Datos\n¿Añadir los elementos que falten?");
}

TEST_F(SubstitutionsFileTest, FilesThatDoNotFitAreRefusedWithNothingAdded) {
  SusFile good;
  // Both names exist in the school, so no question about missing elements comes up and the one box
  // expected in each case is the refusal.
  good.teachers = {Abbreviation(model::kTeachers, 0), "ANA"};
  good.records = {TeacherAbsence(1, {0, 0, 0, 0, 0, 0})};
  struct Case {
    const char* what;
    std::function<Bytes()> bytes;
    std::string message;
  };
  // The short records are cut to 70 bytes, one whole record of 50 and 20 bytes of the next. The
  // wrong date is 29 February 2025, written as month 1 and day 28, in a year without that day. A
  // count of 400 would need 20000 bytes of short records.
  const std::vector<Case> cases = {
      {"written with 7 periods", [&] { SusFile f = good; f.periods = 7; return f.Build(); },
       "Es diferente el número de horas de clase"},
      {"shorter than its header", [&] { Bytes b = good.Build(); b.resize(600); return b; }, "Error de datos"},
      {"shorter than its short records", [&] { Bytes b = good.Build(); b.resize(4 + 1180 + 70); return b; },
       "Error de datos"},
      {"a part of a record after the last", [&] { Bytes b = good.Build(); b.push_back(1); return b; },
       "Longitud no requerida de archivo"},
      {"a date that does not exist", [&] { SusFile f = good; f.records[0][1] = (1 << 8) | 28; return f.Build(); },
       "Fecha errónea"},
      {"a count beyond the records", [&] {
         Bytes b = good.Build();
         services::WriteI32(&b[4 + model::kElementCountsOffset + 4 * model::kCountTeachers], 400);
         return b;
       }, "Error de datos"},
  };
  const Bytes before = ModelBytes();
  for (const Case& c : cases) {
    platform::driver::ClearShownMessageBoxes();
    WriteBytes(PathOf("otro.sus"), c.bytes());
    EXPECT_EQ(files::LoadDataFile(files::kKindSubstitutions, PathOf("otro.sus")), 0) << c.what;
    ASSERT_EQ(ShownTexts().size(), 1u) << c.what;
    EXPECT_EQ(ShownTexts()[0], c.message) << c.what;
    EXPECT_EQ(ModelBytes(), before) << c.what;
  }
}

// A subject or room missing from the data is added from its short record:
// a subject with its lesson format and no course, a room without the links
// of a group.
TEST_F(ElementFilesTest, MissingSubjectsAndRoomsAreAddedFromTheirShortRecords) {
  fixtures::NewSchool(5, 6, 7);
  // Record 0 serves as the subject list and records 1 and 2 as the room list. The correspondence
  // state gets pointers into this buffer, so it must stay alive and unresized during the calls.
  Bytes shorts(3 * 50, ' ');
  const auto put = [&](int index, const std::string& abbreviation, int level) {
    std::copy(abbreviation.begin(), abbreviation.end(), shorts.begin() + 50 * index);
    std::fill_n(shorts.begin() + 50 * index + 40, 8, 0);
    shorts[50 * index + 48] = static_cast<std::uint8_t>(level);
  };
  put(0, "FIS", model::kNoLevel);
  // Has to come after put, which zeroes bytes 40 to 47.
  shorts[40] = 0x21;  // lessons of one and two periods
  put(1, "", model::kNoLevel);
  put(2, "LAB", model::kNoLevel);
  // This is a reference to shared state, which is why the maps are freed and reducedRecords is set
  // back at the end.
  files::CorrespondenceState& c = files::Correspondence();
  c.reducedRecords = true;
  c.other[model::kSubjects] = {shorts.data(), 1, 50};
  c.other[model::kRooms] = {shorts.data() + 50, 2, 50};
  files::AllocCorrespondenceMaps(files::kModeAllIncomplete);
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  model::SetCellTableEntry(1, 2, -1);  // a cell without classes: the added elements are unavailable there
  EXPECT_EQ(files::AddMissingElement(files::kAddWithoutAsking, model::kSubjects, 0), files::kAddWithoutAsking);
  // Index 1 counts within the room list, which starts at the second short record, so it means LAB;
  // the blank room at index 0 is not added.
  EXPECT_EQ(files::AddMissingElement(files::kAddWithoutAsking, model::kRooms, 1), files::kAddWithoutAsking);
  ASSERT_EQ(model::ElementCountOfKind(model::kSubjects), subjects + 1);
  ASSERT_EQ(model::ElementCountOfKind(model::kRooms), rooms + 1);
  EXPECT_EQ(c.otherToCurrent[model::kRooms][1], rooms);
  const std::uint8_t* subject = model::SubjectRecord(subjects);
  EXPECT_EQ(Abbreviation(model::kSubjects, subjects), "FIS  ");
  EXPECT_EQ(subject[model::kSubjectFormatOffset], 0x21);
  EXPECT_EQ(model::SubjectCourse(subject), -1);
  const std::uint8_t* room = model::RoomRecord(rooms);
  EXPECT_EQ(Abbreviation(model::kRooms, rooms), "LAB  ");
  for (int offset : {146, 147, 150, 151, 177}) EXPECT_EQ(room[offset], 0) << offset;
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(subject), 1, 2), model::kMarkNo);
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(room), 1, 2), model::kMarkNo);
  files::FreeCorrespondenceMaps(files::kModeAllIncomplete);
  c.reducedRecords = false;
}

}  // namespace
