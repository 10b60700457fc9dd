// The small formats of the common reader and writer, and the append of text
// files through the file dialog.
#include <sys/stat.h>

#include <chrono>

#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "platform/testing/dialog_script.h"
#include "tests/fixtures/huge_files.h"
#include "timetable_test_school.h"
#include "services/print_fonts.h"

namespace {

using namespace school;
using platform::driver::AnswerPath;
using platform::driver::ScriptChooserAnswers;

// These tests drive files::LoadDataFile and files::WriteDataFile, which return 1 for done and 0
// for refused. Most of them change shared state in memory, write it to a file in the test's own
// folder, clear or alter that state, then load and compare. Refusals are judged by the message box
// texts and by what the state holds afterwards. Message boxes add up within a test, so scripted
// answers must be set before the call that uses them, and the list is cleared where only the
// latest load counts.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The loads of small formats refresh state derived from the model, so each
// test starts from a timetable of its own rather than from what an earlier
// test left.
class SmallFormatsTest : public FilesTest {
 protected:
  // The base must run first: it loads the resources and opens the settings file in an emptied
  // folder before the timetable is made.
  void SetUp() override {
    FilesTest::SetUp();
    ASSERT_TRUE(fixtures::NewTimetable());
  }
};

// Reading a number also moves the position past the separators to the next digit. After 12 it goes
// from index 2 over the comma and the space to 4, where the 7 stands. At the end of the text the
// result is -1; starting on something other than a digit, here the comma at index 2, gives -2.
TEST_F(SmallFormatsTest, DecimalNumbersSkipToTheNextDigit) {
  const std::string text = "12, 7x\r\n300";
  std::size_t position = 0;
  EXPECT_EQ(files::ReadDecimalNumber(text, position), 12);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(files::ReadDecimalNumber(text, position), 7);
  EXPECT_EQ(files::ReadDecimalNumber(text, position), 300);
  EXPECT_EQ(files::ReadDecimalNumber(text, position), -1);
  position = 2;
  EXPECT_EQ(files::ReadDecimalNumber(text, position), -2);
}

TEST_F(SmallFormatsTest, PaletteRoundTripAndFaults) {
  auto& tables = services::ShellState().colourTables;
  // Gives the three components different values so that swapped ones would show. Red is the lowest
  // byte: colour 1 is 1 | 254 << 8 | 7 << 16, or 0x07FE01, and its text line is "1 254 7".
  for (int c = 0; c < 256; ++c) services::WriteI32(tables.data() + 4 * c, c | ((255 - c) << 8) | (7 << 16));
  ASSERT_EQ(files::WriteDataFile(files::kKindPalette, PathOf("p.pal"), files::kWriteNoBackup), 1);
  const std::string written = Text(ReadBytes(PathOf("p.pal")));
  const std::string head = "JASC-PAL\r\n0100\r\n256\r\n0 255 7\r\n1 254 7\r\n";
  EXPECT_EQ(written.substr(0, head.size()), head);
  // A copy, while tables refers to the live state. Zeroing that state next means only the load can
  // bring the colours back.
  const auto saved = tables;
  tables.fill(0);
  ASSERT_EQ(files::LoadDataFile(files::kKindPalette, PathOf("p.pal")), 1);
  EXPECT_EQ(tables, saved);

  // 100 colour lines set colours 0 to 99 and keep the rest; a number above
  // 255 refuses the file with "Error de datos", every colour kept.
  std::string partial = "JASC-PAL\r\n0100\r\n100\r\n";
  for (int c = 0; c < 100; ++c) partial += "1 2 3\r\n";
  WriteBytes(PathOf("q.pal"), Bytes(partial.begin(), partial.end()));
  ASSERT_EQ(files::LoadDataFile(files::kKindPalette, PathOf("q.pal")), 1);
  EXPECT_EQ(services::ReadI32(tables.data() + 4 * 99), 0x030201);
  EXPECT_EQ(services::ReadI32(tables.data() + 4 * 100), services::ReadI32(saved.data() + 4 * 100));
  // The first colour line is valid and the fault is in the second. Colour 0 must still be 0x030201
  // from q.pal and not 0x090909, so nothing may be stored until the whole file has been checked.
  const std::string bad = "JASC-PAL\r\n0100\r\n256\r\n9 9 9\r\n1 256 3\r\n";
  WriteBytes(PathOf("r.pal"), Bytes(bad.begin(), bad.end()));
  EXPECT_EQ(files::LoadDataFile(files::kKindPalette, PathOf("r.pal")), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Error de datos"});
  EXPECT_EQ(services::ReadI32(tables.data()), 0x030201);
}

// A palette file cut at any byte before its last line's end is refused with
// "Error de datos" and changes no colour.
TEST_F(SmallFormatsTest, APaletteCutShortChangesNoColour) {
  auto& tables = services::ShellState().colourTables;
  const std::string whole = "JASC-PAL\r\n0100\r\n3\r\n10 20 30\r\n40 50 60\r\n70 80 90\r\n";
  const auto kept = tables;
  // The text has 49 bytes, so the cuts run from 0 to 47. At 46 the last number reads as 9 instead
  // of 90, which is why counting nine numbers is not enough: the last line's end has to be seen
  // too.
  for (std::size_t size = 0; size + 1 < whole.size(); ++size) {
    SCOPED_TRACE(size);
    WriteBytes(PathOf("cut.pal"), Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    platform::driver::ClearShownMessageBoxes();
    ASSERT_EQ(files::LoadDataFile(files::kKindPalette, PathOf("cut.pal")), 0);
    ASSERT_EQ(ShownTexts().size(), 1u);
    ASSERT_EQ(tables, kept);
  }
  WriteBytes(PathOf("cut.pal"), Bytes(whole.begin(), whole.end() - 1));  // only the last line feed missing
  ASSERT_EQ(files::LoadDataFile(files::kKindPalette, PathOf("cut.pal")), 1);
  // Colour 2 starts at byte 8 and holds 70, 80, 90, or 0x46, 0x50, 0x5A from the lowest byte up.
  // Colour 3, beyond the three in the file, keeps its value.
  EXPECT_EQ(services::ReadI32(tables.data() + 8), 0x5A5046);
  EXPECT_EQ(services::ReadI32(tables.data() + 12), services::ReadI32(kept.data() + 12));
}

// A named pipe chosen as a data file is refused at once, with nobody at its
// other end.
TEST_F(SmallFormatsTest, APipeIsNoDataFile) {
  // A plain blocking open of a pipe for reading waits until a writer appears, so a loader that
  // opened it that way would hang here rather than fail.
  ASSERT_EQ(::mkfifo(PathOf("tubo.pal").c_str(), 0600), 0);
  EXPECT_EQ(files::LoadDataFile(files::kKindPalette, PathOf("tubo.pal")), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Error al leer el archivo"});
}

// A palette spaced out to 64 KiB is read; one byte more is refused by its
// size before it is read, every colour kept.
TEST_F(SmallFormatsTest, APaletteLargerThanAnyPaletteIsRefusedUnread) {
  auto& tables = services::ShellState().colourTables;
  const auto kept = tables;
  std::string text = "JASC-PAL\r\n0100\r\n1\r\n10 20 30\r\n";
  // The blanks follow a complete palette of one colour, so the content stays valid and only the
  // length decides between this load and the next.
  text.resize(65536, ' ');
  WriteBytes(PathOf("ancha.pal"), Bytes(text.begin(), text.end()));
  EXPECT_EQ(files::LoadDataFile(files::kKindPalette, PathOf("ancha.pal")), 1);
  EXPECT_EQ(services::ReadI32(tables.data()), 0x1E140A);
  // Undoes the accepted load, so that the last comparison tells whether the refused one changed a
  // colour.
  tables = kept;
  text += ' ';
  WriteBytes(PathOf("ancha.pal"), Bytes(text.begin(), text.end()));
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(files::LoadDataFile(files::kKindPalette, PathOf("ancha.pal")), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Longitud no requerida de archivo\n" + PathOf("ancha.pal")});
  EXPECT_EQ(tables, kept);
}

TEST_F(SmallFormatsTest, ColourTablesHaveTheirLengthAndColoursOnly) {
  ASSERT_EQ(files::WriteDataFile(files::kKindColourTables, PathOf("c.cod"), files::kWriteNoBackup), 1);
  Bytes bytes = ReadBytes(PathOf("c.cod"));
  ASSERT_EQ(bytes.size(), 1344u);
  // The file holds 336 entries of 4 bytes, and the 256 colours of the tables are the last of them.
  // Entry 100 therefore lands at 100 - 80 = 20, and file byte 400 becomes table byte 80.
  bytes[4 * 100] = 0x42;
  WriteBytes(PathOf("c.cod"), bytes);
  ASSERT_EQ(files::LoadDataFile(files::kKindColourTables, PathOf("c.cod")), 1);
  EXPECT_EQ(services::ShellState().colourTables[4 * 20], 0x42);  // entry 100 is colour 20 of the tables

  // Byte 259 is the fourth byte of entry 64, above the three colour components. A 1 there makes
  // the entry no colour.
  bytes[4 * 64 + 3] = 1;
  WriteBytes(PathOf("d.cod"), bytes);
  // The file of 1343 bytes still carries the bad entry, yet it is refused for its length: the
  // length is checked before the content.
  bytes.pop_back();
  WriteBytes(PathOf("e.cod"), bytes);
  EXPECT_EQ(files::LoadDataFile(files::kKindColourTables, PathOf("d.cod")), 0);
  EXPECT_EQ(files::LoadDataFile(files::kKindColourTables, PathOf("e.cod")), 0);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Error de datos", "Longitud no requerida de archivo\n" + PathOf("e.cod")}));
}

TEST_F(SmallFormatsTest, TeacherClassesAsTextAppendedThroughTheDialog) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  ScriptChooserAnswers({AnswerPath(PathOf("clases.txt"))});
  // The file does not exist yet, so no append question is expected and none is scripted. The check
  // for unscripted dialogs at the end covers this call as well.
  ASSERT_EQ(files::ChooseDataFile(platform::kNoWindow, files::kKindTeacherClassesText, 3), 1);
  EXPECT_EQ(Text(ReadBytes(PathOf("clases.txt"))), "1,0\r\n");

  // The file exists: "Anexarle datos" appends, over a final Ctrl+Z.
  WriteBytes(PathOf("clases.txt"), {'x', '\r', '\n', 0x1A});
  ScriptChooserAnswers({AnswerPath(PathOf("clases.txt"))});
  platform::driver::OnDialog("AnexarArc", [](platform::driver::DialogDriver& d) { d.Click(7); });
  ASSERT_EQ(files::ChooseDataFile(platform::kNoWindow, files::kKindTeacherClassesText, 3), 1);
  EXPECT_EQ(Text(ReadBytes(PathOf("clases.txt"))), "x\r\n1,0\r\n");
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(SmallFormatsTest, SelectedUnitsAsText) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  // The units of the parked list, listed by descending number.
  std::uint8_t* parked = model::HeaderSelectionState(model::kUnitSelectionOffset).data();
  // The reset goes before the sort key so that it cannot undo the descending order set on the next
  // line.
  model::ResetSelectionState(parked);
  parked[model::kSortSpecKeysOffset] = model::kSortKeyDescending;
  ASSERT_EQ(files::WriteDataFile(files::kKindUnitsText, PathOf("u.txt"), files::kWriteNoBackup), 1);
  EXPECT_EQ(Text(ReadBytes(PathOf("u.txt"))), "1,0,0,1\r\n0,1,1,0\r\n");
  // Checked before the blocks are written, because a message from that second write would join the
  // same list.
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Terminado correctamente"});
  ASSERT_EQ(files::WriteDataFile(files::kKindBlocksText, PathOf("b.txt"), files::kWriteNoBackup), 1);
  EXPECT_EQ(Text(ReadBytes(PathOf("b.txt"))), "");
}

// A binary timetable is rewritten whole in append mode: the file equals the first one instead of
// holding it twice. The mode also makes the backup, whose name replaces the last letter of the
// extension with "±", so b.tod is kept as b.to±.
TEST_F(SmallFormatsTest, AppendModeOnABinaryTimetableKeepsABackup) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, PathOf("b.tod"), files::kWriteNoBackup), 1);
  const Bytes first = ReadBytes(PathOf("b.tod"));
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, PathOf("b.tod"), files::kWriteAppend), 1);
  EXPECT_EQ(ReadBytes(PathOf("b.tod")), first);
  EXPECT_EQ(ReadBytes(PathOf("b.to\xC2\xB1")), first);
}

TEST_F(SmallFormatsTest, PrintLabelsOfEveryLengthButTheirOwnAreRefused) {
  files::PrintLabels()[16 * 3] = 'T';
  ASSERT_EQ(files::WriteDataFile(files::kKindPrintLabels, PathOf("h.imd"), files::kWriteNoBackup), 1);
  Bytes bytes = ReadBytes(PathOf("h.imd"));
  // Two leading bytes and 20 labels of 16 bytes: 2 + 320 = 322.
  ASSERT_EQ(bytes.size(), 322u);
  files::PrintLabels().fill(0);
  bytes[0] = 15;  // an older version is read as well
  WriteBytes(PathOf("h.imd"), bytes);
  ASSERT_EQ(files::LoadDataFile(files::kKindPrintLabels, PathOf("h.imd")), 1);
  EXPECT_EQ(files::PrintLabels()[16 * 3], 'T');

  struct Case {
    Bytes bytes;
    std::string message;
  };
  Bytes longer = bytes;
  longer.push_back(0);
  Bytes unended = bytes;
  // Byte 2 + 16 * 7 + 15 = 129 is the last one of label 7. With a character there the label has no
  // closing zero, so the file is refused for its data although its length is right.
  unended[2 + 16 * 7 + 15] = 'x';
  const std::string wrongLength = "Longitud no requerida de archivo\n" + PathOf("m.imd");
  for (const Case& c : {Case{Bytes(bytes.begin(), bytes.end() - 1), wrongLength}, Case{longer, wrongLength},
                        Case{unended, "Error de datos"}}) {
    WriteBytes(PathOf("m.imd"), c.bytes);
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(files::LoadDataFile(files::kKindPrintLabels, PathOf("m.imd")), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{c.message});
  }
}

TEST_F(SmallFormatsTest, RoomListsOfAnotherSchoolAskBeforeTheyAreTaken) {
  ASSERT_TRUE(fixtures::BuildSectionsSchool());  // 3 subjects, 2 groups, 2 rooms
  files::RoomLists().subjects.assign(3 * 64, 0);
  files::RoomLists().groups.assign(2 * 64, 0);
  // Marks the second subject's row, to tell later which rows a load has taken.
  files::RoomLists().subjects[64] = 1;
  ASSERT_EQ(files::WriteDataFile(files::kKindRoomLists, PathOf("s.aad"), files::kWriteNoBackup), 1);
  Bytes bytes = ReadBytes(PathOf("s.aad"));
  // Three leading bytes, then a row of 64 bytes for each of the 3 subjects and 2 groups: 3 + 320 =
  // 323.
  ASSERT_EQ(bytes.size(), 3u + 64 * 5);

  Bytes four = bytes;  // one subject row more than the school has
  // The new row goes in front and is filled with ones, while the leading bytes stay as written.
  // The 4 in the question thus comes from the length: six rows less the school's two groups.
  four.insert(four.begin() + 3, 64, 1);
  WriteBytes(PathOf("t.aad"), four);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(files::LoadDataFile(files::kKindRoomLists, PathOf("t.aad")), 0);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"El número de asignaturas 4 es distinto del actual: 3\n"
                                                   "Los datos pueden ser erróneos\n¿Continuar?"});
  // After the answer No the lists in memory are untouched. The same file is then loaded with Yes.
  EXPECT_EQ(files::RoomLists().subjects[64], 1);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(files::LoadDataFile(files::kKindRoomLists, PathOf("t.aad")), 1);
  EXPECT_EQ(files::RoomLists().subjects[0], 1);    // the first three of the file's four rows
  // The row marked as subject 1 has moved down to 2 behind the inserted one. The file's fourth
  // subject row is dropped, as the school has only three.
  EXPECT_EQ(files::RoomLists().subjects[128], 1);
  EXPECT_EQ(files::RoomLists().subjects.size(), 3u * 64);

  // Past the leading bytes and the three subject rows, row 4 is the second group's, and this is
  // its third byte.
  bytes[3 + 64 * 4 + 2] = 5;  // a group lists room 5 of 2
  WriteBytes(PathOf("u.aad"), bytes);
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(files::LoadDataFile(files::kKindRoomLists, PathOf("u.aad")), 0);
  bytes.pop_back();
  WriteBytes(PathOf("v.aad"), bytes);
  EXPECT_EQ(files::LoadDataFile(files::kKindRoomLists, PathOf("v.aad")), 0);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Error de datos", "Longitud no requerida de archivo\n" + PathOf("v.aad")}));
  // This was 1 after t.aad was taken, and it is 0 in the refused files. Unlike a palette, room
  // lists refused for their data do not leave the earlier lists in place.
  EXPECT_EQ(files::RoomLists().subjects[0], 0);
}

TEST_F(SmallFormatsTest, NotesTextAndPrintFonts) {
  files::TimetableFile().notesText = "Reunión\r\n";
  ASSERT_EQ(files::WriteDataFile(files::kKindNotesText, PathOf("n.txt"), files::kWriteNoBackup), 1);
  files::TimetableFile().notesText.clear();
  ASSERT_EQ(files::LoadDataFile(files::kKindNotesText, PathOf("n.txt")), 1);
  EXPECT_EQ(files::TimetableFile().notesText, "Reunión\r\n");

  // The last byte of the 496, so a block written or read short would lose it.
  services::PrintFontBlock()[495] = 9;
  ASSERT_EQ(files::WriteDataFile(files::kKindPrintFonts, PathOf("f.fue"), files::kWriteNoBackup), 1);
  EXPECT_EQ(ReadBytes(PathOf("f.fue")).size(), 496u);
  services::PrintFontBlock()[495] = 0;
  ASSERT_EQ(files::LoadDataFile(files::kKindPrintFonts, PathOf("f.fue")), 1);
  EXPECT_EQ(services::PrintFontBlock()[495], 9);
}

// A 700 MB file given as an element file (to replace or to append), as
// room lists, as print labels or as selected blocks or units is refused
// before it is read, the school as it was.
TEST_F(SmallFormatsTest, A700MegabyteFileOfEveryKindReadWholeIsRefusedAtOnce) {
  const Bytes before = ModelBytes();
  for (const int kind : {0, 1, 2, 3, 16, 17, 18, 19, files::kKindRoomLists, files::kKindPrintLabels, files::kKindPartialBlocks,
                         files::kKindPartialUnits}) {
    SCOPED_TRACE(kind);
    // The low four bits turn 16 to 19 into 0 to 3, so the appending kinds get the same second byte
    // as the replacing ones. The length remains the reason for the refusal.
    const fixtures::SparseFile huge(PathOf("enorme.dat"), std::uint64_t{700} << 20, {'\x13', static_cast<char>(kind & 15)});
    platform::driver::ClearShownMessageBoxes();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(files::LoadDataFile(kind, huge.Path().string()), 0);
    // The time limit shows that the size alone decided: reading 700 MB into memory first would be
    // likely to exceed it.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Longitud no requerida de archivo\n" + huge.Path().string()});
    EXPECT_EQ(ModelBytes(), before);
  }
}

}  // namespace
