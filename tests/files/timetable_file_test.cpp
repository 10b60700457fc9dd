// The timetable file on files the program writes and on damaged copies of them.
#include <cstring>
#include <functional>

#include "files/files.h"
#include "files/timetable_layout.h"
#include "files/timetable_measure.h"
#include "files/timetable_reader.h"
#include "model/lists/entry_lists.h"
#include "model/lists/teacher_class_lists.h"
#include "model/lists/unit_generation.h"
#include "services/byte_fields.h"
#include "timetable_test_school.h"

namespace {

using namespace school;
using platform::driver::ShownMessageBoxes;

constexpr const char* kDataError = "Error de datos";

// The model and the timetable file state are global, so a loaded file replaces what the test
// built. Round trips therefore copy the expected bytes first and then reset or rebuild the model,
// since leftovers of the old state would hide a section that was not read.
class TimetableFileTest : public FilesTest {
 protected:
  // Saves the model as a timetable and gives back the file's bytes.
  Bytes Save(const std::string& name) {
    EXPECT_EQ(files::WriteDataFile(files::kKindTimetable, PathOf(name), files::kWriteNoBackup), 1);
    return ReadBytes(PathOf(name));
  }

  // Loads bytes written to a file; the messages shown meanwhile.
  int Load(const Bytes& bytes, const std::string& name = "load.tod") {
    WriteBytes(PathOf(name), bytes);
    platform::driver::ClearShownMessageBoxes();
    return files::LoadDataFile(files::kKindTimetable, PathOf(name));
  }

  // A saved school changed through its image before it is laid out.
  Bytes SavedWith(const std::function<void(files::TimetableImage&)>& change) {
    // The change is made to the captured image, so counts and tables can be put at odds with each
    // other without touching the open model.
    files::TimetableImage image;
    EXPECT_TRUE(files::CaptureTimetableImage(image));
    change(image);
    return files::SerializeTimetableImage(image);
  }
};

// The unit lists and the generating blocks of every unit, as bytes.
std::vector<std::uint8_t> UnitStreams() {
  model::RebuildUnitIndex();
  const int units = model::UnitCount();
  const auto& offsets = model::OffsetTables();
  const std::uint8_t* lists = model::TableData(model::kUnitTable);
  const std::uint8_t* relations = model::TableData(model::kUnitRelationTable);
  // Units are numbered from 1, so the offset at units + 1 is where the last unit's list ends; the
  // 2 extra bytes take in the closing end word.
  std::vector<std::uint8_t> bytes(lists, lists + offsets.unitEntries[units + 1] + 2);
  bytes.insert(bytes.end(), relations, relations + offsets.unitRelations[units + 1]);
  for (int unit = 1; unit <= units; ++unit) bytes.push_back(static_cast<std::uint8_t>(model::GeneratingBlockOf(unit)));
  return bytes;
}

TEST_F(TimetableFileTest, GeneratedUnitsComeBackAsTheyWereSaved) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  for (int lesson : {0, 1, 2}) model::SetSubjectFormat(model::SubjectRecord(0), lesson, lesson == 0 ? 2 : 1);
  model::BuildBlockOffsets();
  const int before = model::UnitCount();
  ASSERT_EQ(model::GenerateBlockUnits(1), model::kGenerationDone);
  // Had generation added no units, the comparison at the end would prove nothing about them.
  ASSERT_GT(model::UnitCount(), before);
  const std::vector<std::uint8_t> generated = UnitStreams();
  const Bytes saved = Save("generadas.tod");
  // The model is emptied before the load, so equal streams can only have come from the file.
  ASSERT_EQ(model::ResetDataModel(0), 1);
  files::ResetTimetableFile();
  ASSERT_EQ(Load(saved), 1);
  EXPECT_EQ(UnitStreams(), generated);
}

TEST_F(TimetableFileTest, SaveLoadSaveGivesTheSameBytes) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes first = Save("escuela.tod");
  ASSERT_EQ(model::ResetDataModel(0), 1);
  files::ResetTimetableFile();

  ASSERT_EQ(Load(first), 1);
  EXPECT_TRUE(ShownMessageBoxes().empty()) << ShownTexts().front();
  EXPECT_EQ(model::UnitCount(), 2);
  EXPECT_EQ(model::BlockCount(), 1);
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), 2);
  EXPECT_EQ(model::GetUnitPlacementWord(1), 0x0102);
  EXPECT_EQ(model::GetUnitPlacementWord(2), 254);
  // 0xED is the single-byte Latin-1 code of the accented i, so the notes are checked as the file's
  // own bytes, not as UTF-8.
  EXPECT_EQ(files::TimetableFile().notesText, "Notas\r\nSegunda l\xEDnea");
  EXPECT_EQ(files::TimetableFile().header.reserved[101], 0x5A);
  EXPECT_EQ(services::ReadI32(model::Model().substitutionHeader.data() + model::kSubstitutionWordCountOffset), 4);

  EXPECT_EQ(Save("otra.tod"), first);
}

TEST_F(TimetableFileTest, RebuiltTeacherClassListsComeBackByteForByte) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool(2));
  for (int lesson : {0, 1, 2}) model::SetSubjectFormat(model::SubjectRecord(0), lesson, lesson == 0 ? 2 : 1);
  ASSERT_EQ(model::BuildTeacherClassLists(), 1) << (ShownTexts().empty() ? "" : ShownTexts().front());
  ASSERT_EQ(model::WordAt(model::GetTeacherClassList(1), 3), 0x0002) << "the class of block 2";
  // The entry after the last list holds the end of all lists, and so their total length in bytes.
  const int length = model::ClassTeachers().listOffsets[model::kTeacherClassListCount];
  const std::uint8_t* lists = model::TableData(model::kTeacherClassListTable);
  const std::vector<std::uint8_t> built(lists, lists + length);
  model::ReleaseClassTeacherTables(0);
  const Bytes saved = Save("listas.tod");
  ASSERT_EQ(model::ResetDataModel(0), 1);
  files::ResetTimetableFile();
  ASSERT_EQ(Load(saved), 1);
  // The capacity is checked before length bytes are read, and the pointer is fetched anew, since
  // the one taken before the release no longer holds.
  ASSERT_GE(model::TableCapacity(model::kTeacherClassListTable), length);
  lists = model::TableData(model::kTeacherClassListTable);
  EXPECT_EQ(std::vector<std::uint8_t>(lists, lists + length), built);
}

TEST_F(TimetableFileTest, EmptyTimetableKeepsOneEndWordPerList) {
  ASSERT_TRUE(fixtures::NewTimetable());
  model::BuildDayTables();
  const Bytes first = Save("vacio.tod");
  files::SectionMeasure m;
  ASSERT_EQ(files::MeasureTimetableSections(first, m), 0);
  EXPECT_EQ(m.lengths[model::kBlockTable], 2u);
  EXPECT_EQ(m.lengths[model::kUnitTable], 2u);
  EXPECT_EQ(first.size() - m.end, 2u + 144u + 1u);  // map word, substitution header, notes end byte
  ASSERT_EQ(Load(first), 1);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_EQ(Save("vacio2.tod"), first);
}

TEST_F(TimetableFileTest, RoomsAndTeachersWithoutRecordsGetTheNoneRecord) {
  ASSERT_TRUE(fixtures::NewTimetable());
  const Bytes none = SavedWith([](files::TimetableImage& image) {
    for (int kind : {model::kRooms, model::kTeachers}) {
      files::SetImageCount(image, kind, 0);
      image.tables[kind].clear();
    }
  });
  ASSERT_EQ(Load(none), 1);
  EXPECT_EQ(model::ElementCountOfKind(model::kRooms), 1);
  EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), 1);
  // Saving after the repair and loading again must not add a second none record: both files have
  // to be the same.
  const Bytes saved = Save("ninguno.tod");
  ASSERT_EQ(Load(saved), 1);
  EXPECT_EQ(Save("ninguno.tod"), saved);
}

// Every cut at a section boundary and inside sections is refused and leaves
// the open timetable exactly as it was.
TEST_F(TimetableFileTest, CutFilesAreRefusedAndChangeNothing) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes whole = Save("entero.tod");
  files::SectionMeasure m;
  ASSERT_EQ(files::MeasureTimetableSections(whole, m), 0);
  const std::size_t map = m.end;
  // The generating block map has one word more than there are units, so two units take 3 words, 6
  // bytes.
  const std::size_t substitutions = map + 2 * 3;
  // Behind the 144-byte substitution header come one record of 6 bytes plus 2 per period, and four
  // substitute subject words, 8 bytes.
  const std::size_t timetableNotes = substitutions + 144 + (2 * model::PeriodsPerDay() + 6) + 8;
  std::vector<std::size_t> cuts = {1, 2, 500, files::kModelHeaderOffset, files::kAdminCodesOffset + 10,
                                   files::kCourseRecordsOffset, map, map + 3, substitutions + 150,
                                   substitutions + 144 + 4, timetableNotes, timetableNotes + 3,
                                   m.nameListStart, m.nameListStart + m.nameListLength / 2};
  for (std::size_t slot : {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14}) {
    // For each chosen slot there is one cut at its start and one halfway in; an empty section only
    // repeats the same cut.
    cuts.push_back(m.starts[slot]);
    cuts.push_back(m.starts[slot] + m.lengths[slot] / 2);
  }

  // The open school now differs from the saved one, so even a partly applied load would show in
  // ModelBytes.
  ASSERT_TRUE(fixtures::BuildSectionsSchool(3));
  const Bytes before = ModelBytes();
  for (std::size_t cut : cuts) {
    ASSERT_LT(cut, whole.size());
    EXPECT_EQ(Load(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut))), 0) << cut;
    ASSERT_EQ(ShownMessageBoxes().size(), 1u) << cut;
    EXPECT_EQ(ShownMessageBoxes()[0].text, std::string(kDataError) + "\n" + PathOf("load.tod")) << cut;
    EXPECT_EQ(ModelBytes(), before) << cut;
  }
}

// A timetable cut anywhere in its last sections (the generating blocks,
// the substitutions, the timetable notes and the ITACA session map) is
// refused when chosen in "Abrir...": a cut inside the substitutions' head
// or the session map opened with the rest taken as a notes text that is
// none, and the map lost.
TEST_F(TimetableFileTest, ACutInsideTheLastSectionsIsRefusedWhenOpened) {
  for (const bool sessionMap : {false, true}) {
    SCOPED_TRACE(sessionMap ? "with the session map" : "without the session map");
    ASSERT_TRUE(fixtures::BuildSectionsSchool());
    files::TimetableFileState& file = files::TimetableFile();
    // A notes text cut short is still a notes text: the file ends with the
    // sections.
    file.notesText.clear();
    if (sessionMap) {
      services::WriteU16(file.adminCodes.data() + files::kAcCodesActive, 1);
      services::WriteU16(file.adminCodes.data() + files::kAcSystem, files::kSessionMapSystem);
      // Two bytes for each cell of the week, once per group and once more; the nonzero first byte
      // sets the map apart from a blank one.
      file.sessionMap.assign(2u * model::CellsPerWeek() * (model::ElementCount(model::kCountGroups) + 1u), 0);
      file.sessionMap[0] = 7;
    }
    const Bytes whole = Save("entero.tod");
    // A file that ends where the map begins is one saved while the map did
    // not exist: it opens, with the map cleared.
    const std::size_t withoutMap = sessionMap ? whole.size() - file.sessionMap.size() : 0;
    // Cleared once the file is written, so that the model opened next does not carry the codes and
    // map of the saved one.
    file.adminCodes.fill(0);
    file.sessionMap.clear();
    files::SectionMeasure m;
    ASSERT_EQ(files::MeasureTimetableSections(whole, m), 0);
    ASSERT_TRUE(fixtures::BuildSectionsSchool(3));
    model::Model().modifiedFlags = 0;
    const Bytes before = ModelBytes();
    // Goes byte by byte from the end of the measured tables to one byte short of the whole file,
    // so each section behind them is cut at each position.
    for (std::size_t cut = m.end; cut < whole.size(); ++cut) {
      // Without a session map withoutMap is 0, which cut never equals as it starts at m.end, so
      // nothing is skipped in that round.
      if (cut == withoutMap) continue;
      WriteBytes(PathOf("cortado.tod"), Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
      platform::driver::ClearShownMessageBoxes();
      platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(PathOf("cortado.tod"))});
      ASSERT_EQ(files::OpenTimetableCommand(kOwner), 0) << cut << " of " << whole.size();
      EXPECT_EQ(ShownTexts(), std::vector<std::string>{std::string(kDataError) + "\n" + PathOf("cortado.tod")}) << cut;
      ASSERT_EQ(ModelBytes(), before) << cut;
    }
  }
}

// Counts and numbers that would lead the program outside its tables.
TEST_F(TimetableFileTest, NumbersOutsideTheDataAreRefused) {
  struct Case {
    const char* what;
    std::function<void(files::TimetableImage&)> change;
  };
  const auto setWord = [](Bytes& table, std::size_t word, int value) { services::WriteU16(table.data() + 2 * word, value); };
  // The cases each spoil a count, a reference or a limit of a school that is otherwise sound. It
  // has 2 teachers and 1 block, so teacher 5 and block 4 do not exist. In 0x8004 the block number
  // is in the low bits, with bit 15 set besides. 7 days and 48 periods are each within range, but
  // 7 x 48 = 336 cells are too many for a week.
  const std::vector<Case> cases = {
      {"negative subject count", [](auto& i) { files::SetImageCount(i, 0, -1); }},
      {"more groups than allowed", [](auto& i) { files::SetImageCount(i, 1, 300); }},
      {"extra groups beyond the groups", [](auto& i) { files::SetImageCount(i, 8, 3); }},
      {"unit names teacher 5", [&](auto& i) { setWord(i.tables[model::kUnitTable], 3, 5); }},
      {"unit names group 2", [&](auto& i) { setWord(i.tables[model::kUnitTable], 4, 2); }},
      {"block names room 7", [&](auto& i) { setWord(i.tables[model::kBlockTable], 1, 7); }},
      {"block names subject 3", [&](auto& i) { setWord(i.tables[model::kBlockTable], 2, 3); }},
      {"class list names block 4", [&](auto& i) { setWord(i.tables[model::kTeacherClassListTable], 2, 0x8004); }},
      {"relation names unit 9", [&](auto& i) { setWord(i.tables[model::kUnitRelationTable], 2, 9); }},
      {"chain link of unit 0", [&](auto& i) { setWord(i.tables[model::kUnitRelationTable], 1, 0); }},
      {"second record names block 2",
       [&](auto& i) { i.tables[model::kBlockSecondTable] = fixtures::WordBytes({0x0001, 2}); }},
      {"7 days of 48 periods", [](auto& i) {
         services::WriteU16(i.parameters.data(), 7);
         services::WriteU16(i.parameters.data() + 2, 48);
       }},
      {"a period ending after midnight", [](auto& i) { services::WriteU16(i.parameters.data() + 992, 1440); }},
  };
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  std::vector<std::pair<const char*, Bytes>> files;
  // All files are built before the first load, and the model's bytes are taken once: refused loads
  // must leave the model as it was, so later cases also show what earlier ones spoiled.
  for (const Case& c : cases) files.emplace_back(c.what, SavedWith(c.change));
  const Bytes before = ModelBytes();
  for (const auto& [what, bytes] : files) {
    EXPECT_EQ(Load(bytes), 0) << what;
    ASSERT_EQ(ShownMessageBoxes().size(), 1u) << what;
    // The condition block's own check names no file yet.
    const std::string named = std::string(what) == "a period ending after midnight" ? "" : "\n" + PathOf("load.tod");
    EXPECT_EQ(ShownMessageBoxes()[0].text, std::string(kDataError) + named) << what;
    EXPECT_EQ(ModelBytes(), before) << what;
  }
}

TEST_F(TimetableFileTest, GroupPartnersThatDoNotNameEachOtherAreCleared) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  // Byte 150 of a group record holds the partner as a number counted from 1, with 0 for none,
  // whereas GroupRecord counts from 0. partners(2, 1) therefore links groups 0 and 1 to each
  // other.
  const auto partners = [](int first, int second) {
    model::GroupRecord(0)[150] = static_cast<std::uint8_t>(first);
    model::GroupRecord(1)[150] = static_cast<std::uint8_t>(second);
  };
  partners(2, 1);  // a sound pair
  ASSERT_EQ(Load(Save("pareja.tod")), 1);
  EXPECT_EQ(model::GroupRecord(0)[150], 2);
  EXPECT_EQ(model::GroupRecord(1)[150], 1);
  partners(2, 2);  // group 0 with group 1; group 1 with itself: neither stays
  // A pair that does not match is repaired by clearing, not refused: the load still gives 1.
  ASSERT_EQ(Load(Save("pareja.tod")), 1);
  EXPECT_EQ(model::GroupRecord(0)[150], 0);
  EXPECT_EQ(model::GroupRecord(1)[150], 0);
  partners(9, 1);  // a group beyond the count; group 1 with group 0
  ASSERT_EQ(Load(Save("pareja.tod")), 1);
  EXPECT_EQ(model::GroupRecord(0)[150], 0);
  EXPECT_EQ(model::GroupRecord(1)[150], 0);
}

TEST_F(TimetableFileTest, CourseLinksBeyondTheCoursesBecomeTheLastCourse) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  ASSERT_EQ(model::CourseCount(), 0);
  services::WriteU16(model::ElementRecordAt(model::kSubjects, 0) + model::kCourseLinkOffset, 1);
  services::WriteU16(model::ElementRecordAt(model::kGroups, 1) + model::kCourseLinkOffset, 7);
  ASSERT_EQ(Load(Save("cursos.tod")), 1);
  // No course records: every link becomes "none".
  EXPECT_EQ(model::SubjectCourse(model::ElementRecordAt(model::kSubjects, 0)), -1);
  EXPECT_EQ(model::GroupCourse(model::ElementRecordAt(model::kGroups, 1)), -1);
}

TEST_F(TimetableFileTest, StoredBlockCountIsReplacedByTheRecordsFound) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool(12));
  Bytes bytes = Save("bloques.tod");
  // Counts are 4-byte values that start 4 bytes into the model header, and the block count has
  // index 4, so it lies at header byte 20. It is made 10 although 12 blocks follow.
  services::WriteI32(bytes.data() + files::kModelHeaderOffset + 4 + 4 * 4, 10);
  ASSERT_EQ(Load(bytes), 1);
  EXPECT_EQ(model::BlockCount(), 12);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// Days and periods as stored decide where the per-period sections lie; out
// of range they are refused, not clamped, and the open timetable stays.
TEST_F(TimetableFileTest, AWeekOutOfShapeIsRefusedAndChangesNothing) {
  struct Case {
    int days;
    int periods;
  };
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes before = ModelBytes();
  // The first five pairs have a days or periods value out of range. 6 x 43 has both in range but
  // makes 258 cells in the week.
  for (const Case c : {Case{5, 49}, Case{5, 60}, Case{5, 0}, Case{0, 6}, Case{8, 6}, Case{6, 43}}) {
    // The substitution section written for the stored periods, as a file
    // saved with them would hold it.
    const Bytes bytes = SavedWith([&c](files::TimetableImage& i) {
      services::WriteU16(i.parameters.data() + model::kDaysOffset, c.days);
      services::WriteU16(i.parameters.data() + model::kPeriodsOffset, c.periods);
      // The header's first value is its own period count and the second the record count. With the
      // periods matching and no records, only the shape of the week is wrong in the file.
      services::WriteI32(i.substitutionHeader.data(), c.periods);
      services::WriteI32(i.substitutionHeader.data() + 4, 0);
      i.tables[model::kSubstitutionRecordTable].clear();
    });
    EXPECT_EQ(Load(bytes), 0) << c.days << " x " << c.periods;
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{std::string(kDataError) + "\n" + PathOf("load.tod")});
    EXPECT_EQ(ModelBytes(), before);
  }
}

// Opened as the user opens it, a file that is not a timetable at all says so
// and a timetable cut short keeps the damaged-data message; both name the
// file, and the open timetable stays.
TEST_F(TimetableFileTest, AFileThatIsNotATimetableAndACutOneSayWhichFileItWas) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes whole = Save("entero.tod");
  const Bytes before = ModelBytes();
  const std::string text = "Horario de 1A\nLunes: Matemáticas\n";
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;
  };
  // A plain text and a file of nothing but the version byte do not look like a timetable; half a
  // real one does, and so counts as damaged.
  const std::vector<Case> cases = {
      {"notas.tod", Bytes(text.begin(), text.end()), "El archivo no es un archivo de horarios"},
      {"uno.tod", Bytes{files::kCurrentVersion}, "El archivo no es un archivo de horarios"},
      {"cortado.tod", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)), kDataError},
  };
  for (const Case& c : cases) {
    WriteBytes(PathOf(c.name), c.bytes);
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(files::OpenTimetableFile(PathOf(c.name), platform::kNoWindow), 0) << c.name;
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{c.message + "\n" + PathOf(c.name)}) << c.name;
    EXPECT_EQ(ModelBytes(), before) << c.name;
  }
}

TEST_F(TimetableFileTest, NotesTextLimits) {
  struct Case {
    std::string tail;
    std::string notes;
    std::vector<std::string> messages;
  };
  // 32000 bytes are still accepted, 32001 are not. 0x1A is allowed as the very last byte and is
  // dropped; with a b behind it, the tail is no longer taken for text. The literal is split there
  // because b is a hex digit and would be read into the escape.
  const std::vector<Case> cases = {
      {std::string(32000, 'a'), std::string(32000, 'a'), {}},
      {std::string(32001, 'a'), "", {"Archivo demasiado grande para edición"}},
      {"fin\x1A", "fin", {}},
      {"a\x1A" "b", "", {"El archivo no es un archivo de texto"}},
  };
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  files::TimetableFile().notesText.clear();
  const Bytes plain = Save("notas.tod");
  for (const Case& c : cases) {
    Bytes bytes = plain;
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    // Bad notes cost only the notes: the timetable itself still loads.
    EXPECT_EQ(Load(bytes), 1);
    EXPECT_EQ(files::TimetableFile().notesText, c.notes);
    EXPECT_EQ(ShownTexts(), c.messages);
  }
}

TEST_F(TimetableFileTest, SubstitutionsOfAnotherPeriodCountAreNotASection) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  services::WriteI32(model::Model().substitutionHeader.data(), 0);  // no 4-byte value equals the periods
  Bytes bytes = SavedWith([](files::TimetableImage& i) {
    // The section left out: the timetable notes follow the generating block map.
    i.substitutionHeader.fill(0);
    i.tables[model::kSubstitutionRecordTable].clear();
    i.tables[model::kSubstitutionWordTable].clear();
  });
  files::SectionMeasure m;
  ASSERT_EQ(files::MeasureTimetableSections(bytes, m), 0);
  // Cuts out the 144-byte header behind the 6-byte generating block map, 3 words for two units.
  // What the reader then finds there does not begin with the period count, which tells it that the
  // section is absent.
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(m.end + 6),
              bytes.begin() + static_cast<std::ptrdiff_t>(m.end + 6 + 144));
  ASSERT_EQ(Load(bytes), 1);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // The missing header is made up on load with the loaded timetable's period count; the model's
  // own had been set to 0 above.
  EXPECT_EQ(services::ReadI32(model::Model().substitutionHeader.data()), model::PeriodsPerDay());
  // A 7 here shows that the notes were read from the place where the section would have stood.
  EXPECT_EQ(model::TableData(model::kTimetableNoteTable)[0], 7);
}

TEST_F(TimetableFileTest, ActiveSessionMapDropsCodesAndKeepsTheMap) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  files::TimetableFileState& file = files::TimetableFile();
  services::WriteU16(file.adminCodes.data(), 1);
  services::WriteU16(file.adminCodes.data() + 2, 5);
  // Fills the rest with its own index, cut to 8 bits, so a shifted or cleared byte would show.
  for (std::size_t i = 4; i < file.adminCodes.size(); ++i) file.adminCodes[i] = static_cast<std::uint8_t>(i);
  const auto stored = file.adminCodes;
  file.codeRecords[0] = Bytes(16, 'C');
  // Two bytes per cell of the week, three times over: for the two groups and once more.
  file.sessionMap = Bytes(2 * 3 * model::CellsPerWeek(), 0);
  file.sessionMap[4] = 9;
  const Bytes bytes = Save("codigos.tod");
  ASSERT_EQ(Load(bytes), 1);
  EXPECT_TRUE(files::TimetableFile().codeRecords[0].empty());
  EXPECT_EQ(files::TimetableFile().sessionMap.size(), 2u * 3 * model::CellsPerWeek());
  EXPECT_EQ(files::TimetableFile().sessionMap[4], 9);
  EXPECT_EQ(files::TimetableFile().adminCodes, stored);  // every byte as stored, the base name too
  EXPECT_EQ(model::SubjectRecord(2)[0], 'M');
}

// Element files and the data file share the walks of the timetable.
TEST_F(TimetableFileTest, ElementAndDataFilesAreMeasured) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  const Bytes timetable = Save("base.tod");
  files::SectionMeasure t;
  ASSERT_EQ(files::MeasureTimetableSections(timetable, t), 0);
  const auto header = timetable.begin() + files::kModelHeaderOffset;

  // An element file is put together by hand: two lead bytes, the second being the element kind,
  // then the model header, 84 zero bytes for the labels, the kind again as a marker, and the
  // records.
  Bytes teachers = {19, 3};
  teachers.insert(teachers.end(), header, header + files::kModelHeaderSize);
  for (int label = 0; label < 84; ++label) teachers.push_back(0);
  teachers.push_back(3);
  const auto records = timetable.begin() + static_cast<std::ptrdiff_t>(t.starts[3]);
  teachers.insert(teachers.end(), records, records + static_cast<std::ptrdiff_t>(t.lengths[3]));
  files::SectionMeasure m;
  ASSERT_EQ(files::MeasureDataFileSections(teachers, 3, m), 0);
  // Two teachers at 256 bytes each.
  EXPECT_EQ(m.lengths[3], 512u);
  EXPECT_EQ(m.end, teachers.size());
  // Results other than 0 are error codes: 164 comes back for data that ends too soon or a wrong
  // marker, 159 for a count that is too high.
  EXPECT_EQ(files::MeasureDataFileSections(Bytes(teachers.begin(), teachers.end() - 1), 3, m), 164);
  EXPECT_EQ(files::MeasureDataFileSections(teachers, 2, m), 164);  // marker 3 where 2 belongs
  Bytes tooMany = teachers;
  // Past the 2 lead bytes, the header's counts start at 4 with 4 bytes each; the teacher count,
  // index 3, is at file byte 18.
  services::WriteI32(tooMany.data() + 2 + 4 + 4 * 3, 600);
  EXPECT_EQ(files::MeasureDataFileSections(tooMany, 3, m), 159);

  // The data file has 450 blanks in place of the labels, marker 4, and then the tables from the
  // block lists on through the generating block map, whose 6 bytes lie behind t.end.
  Bytes data = {19, 4};
  data.insert(data.end(), header, header + files::kModelHeaderSize);
  data.insert(data.end(), (3 + 2 + 2 + 2) * 50, ' ');
  data.push_back(4);
  const auto lists = timetable.begin() + static_cast<std::ptrdiff_t>(t.starts[model::kBlockTable]);
  data.insert(data.end(), lists, timetable.begin() + static_cast<std::ptrdiff_t>(t.end + 6));
  ASSERT_EQ(files::MeasureDataFileSections(data, 4, m), 0);
  EXPECT_EQ(m.unitCount, 2);
  EXPECT_EQ(m.end, data.size());
  EXPECT_EQ(files::MeasureDataFileSections(Bytes(data.begin(), data.end() - 1), 4, m), 164);
}

TEST_F(TimetableFileTest, EnvironmentFileHasItsFixedLength) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  ASSERT_EQ(files::WriteDataFile(files::kKindEnvironment, PathOf("entorno.ind"), files::kWriteNoBackup), 1);
  Bytes bytes = ReadBytes(PathOf("entorno.ind"));
  ASSERT_EQ(bytes.size(), 12632u);
  EXPECT_EQ(bytes[1], 5);
  EXPECT_EQ(files::LoadDataFile(files::kKindEnvironment, PathOf("entorno.ind")), 1);
  // One byte less is enough to be refused for its length; this message names no file.
  bytes.pop_back();
  WriteBytes(PathOf("corto.ind"), bytes);
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(files::LoadDataFile(files::kKindEnvironment, PathOf("corto.ind")), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Longitud no requerida de archivo"});
}

// A list state sorted by a descending key keeps its keys and criteria through
// a save and a load; a key whose priority lies outside 0..7 still sends its
// state back to the default.
TEST_F(TimetableFileTest, ListStatesSortedDescendingComeBackAsSaved) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  // The eight keys put priorities 0 to 7 in a new order, with the first one marked descending, and
  // one criterion is filled in. lastKey replaces the 7 when the set is to be spoiled.
  auto sortedDescending = [](std::uint8_t* state, std::uint8_t lastKey) {
    const std::uint8_t keys[] = {1, 0, 2, 3, 4, 5, 6, lastKey};
    std::memcpy(state + model::kSelectionSortKeysOffset, keys, sizeof keys);
    state[model::kSelectionSortKeysOffset] |= model::kSortKeyDescending;
    state[model::kCriterionCodesOffset] = 2;
    services::WriteI32(state + model::kCriterionValuesOffset, 1);
    state[model::kCriterionJoinersOffset] = model::kJoinAnd;
  };
  // Six states lie in the model header, each at its own offset; the school is rebuilt for each so
  // that just one differs from its starting value.
  for (int offset : {model::kBlockSelectionOffset, model::kBlockSelection2Offset, model::kUnitSelectionOffset,
                     model::kUnitSelection2Offset, model::kBlockSelection3Offset, model::kUnitSelection3Offset}) {
    SCOPED_TRACE(offset);
    ASSERT_TRUE(fixtures::BuildSectionsSchool());
    std::uint8_t* state = model::Model().header.data() + offset;
    sortedDescending(state, 7);
    const Bytes stored(state, state + model::kSelectionStateSize);
    const Bytes saved = Save("descendente.tod");
    ASSERT_TRUE(fixtures::BuildSectionsSchool(3));
    ASSERT_EQ(Load(saved), 1);
    state = model::Model().header.data() + offset;
    EXPECT_EQ(Bytes(state, state + model::kSelectionStateSize), stored);
  }
  Bytes defaultState(model::kSelectionStateSize);
  model::ResetSelectionState(defaultState.data());
  for (int offset : {model::kBlockSelection3Offset, model::kUnitSelection3Offset}) {
    // 8 is one past the range. 0x8F is 15 with bit 7 set. 0x17 ends in the bits of 7, so it would
    // pass if the key were cut to its low three bits.
    for (std::uint8_t wrongKey : {std::uint8_t{8}, std::uint8_t{0x8F}, std::uint8_t{0x17}}) {
      SCOPED_TRACE(testing::Message() << offset << " " << int{wrongKey});
      ASSERT_TRUE(fixtures::BuildSectionsSchool());
      sortedDescending(model::Model().header.data() + offset, wrongKey);
      const Bytes saved = Save("fuera.tod");
      // The file still loads: a wrong key costs the state, criteria included, and is not treated
      // as damage.
      ASSERT_EQ(Load(saved), 1);
      const std::uint8_t* state = model::Model().header.data() + offset;
      EXPECT_EQ(Bytes(state, state + model::kSelectionStateSize), defaultState);
    }
  }
}

}  // namespace
