// Importing lists of abbreviations, names, formats and codes into the data
// window's kind, from the clipboard or a file, as the user does it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "files/files.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/painted_texts.h"
#include "platform/text1252.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;

// Menu commands of the data window, one for each set of fields a source can bring. The tests send
// them through Command once a window of the right kind is open.
constexpr int kImportAbbreviations = 1184;
constexpr int kImportNames = 1185;
constexpr int kImportFormats = 1186;
constexpr int kImportCodes = 1187;

// Reads a fixed-width field straight from the element's record. The length counts bytes in code
// page 1252, where "é" takes one, so the conversion to UTF-8 must come after the cut. In a field
// of blanks only, find_last_not_of gives npos, adding 1 wraps to 0 and the whole text is erased,
// so a blank field reads as "".
std::string Text(int kind, int element, int offset, int length) {
  const auto* r = reinterpret_cast<const char*>(model::ElementRecordAt(kind, element));
  std::string text(r + offset, static_cast<std::size_t>(length));
  text.erase(text.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(text);
}
std::string Abbreviation(int kind, int e) { return Text(kind, e, model::kAbbreviationOffset, model::kAbbreviationLength); }
std::string Name(int kind, int e) { return Text(kind, e, model::kNameOffset, model::kNameLength); }

class ElementImportTest : public DataWindowTest {
 protected:
  // The undo buffers must exist before a test imports, as the import records an undo step. Scripts
  // and choosers left by an earlier test are cleared so that they neither answer nor count in this
  // one. The small school starts with two subjects, the base of the counts below.
  void SetUp() override {
    DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownChoosers();
    fixtures::NewSmallSchool("LEN", "Lengua");
  }
  // The clipboard outlives the fixture: text left in it would make a later import ask its question
  // instead of going to the file dialog.
  void TearDown() override {
    platform::driver::SetClipboardText("");
    DataWindowTest::TearDown();
  }

  // Answers "¿Importar del Portapapeles?" with Yes and picks every record
  // in ElijaImportar, ticking the boxes given first.
  void ImportEverything(int command, std::vector<int> boxes = {}) {
    // The answers must be scripted before the command is sent, because the command itself runs the
    // question and the dialog. This helper suits clipboard imports only, since with an empty
    // clipboard no question comes up to take the Yes.
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    // The boxes are captured by value, so the stored script doesn't depend on the life of the
    // parameter. They are ticked before 150 selects all the records and 1 accepts.
    platform::driver::OnDialog("ElijaImportar", [boxes](DialogDriver& d) {
      for (int box : boxes) d.Click(box);
      d.Click(150);
      d.Click(1);
    });
    Command(command);
  }
  int Count(int kind) const { return model::ElementCountOfKind(kind); }
};

TEST_F(ElementImportTest, NamesFromTheClipboardAfterTheQuestion) {
  ASSERT_TRUE(Open(model::kSubjects));
  // The second name has 42 characters, more than the field holds, so that the cut can be checked:
  // it ends after 35, at "mu".
  platform::driver::SetClipboardText("Música\r\nInglés de primaria con un nombre muy largo\r\n");
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  platform::driver::OnDialog("ElijaImportar", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Asignaturas: Elija elementos a importar");
    EXPECT_EQ(d.Text(100), "");
    EXPECT_EQ(d.Text(101), "Nombre");
    EXPECT_FALSE(d.Shown(124));
    EXPECT_TRUE(d.Shown(125));
    EXPECT_EQ(d.Rows(200).size(), 2u);
    // Accept stays disabled until at least one record is selected.
    EXPECT_FALSE(d.Enabled(1));
    d.Click(150);
    EXPECT_EQ(d.Text(301), "Seleccionados: 2");
    EXPECT_EQ(d.Text(303), "Máximo a importar: 4090");
    d.Click(1);
  });
  Command(kImportNames);
  EXPECT_EQ(LastMessageText(), "¿Importar del Portapapeles?");
  // The two imported names follow the two existing subjects, as elements 2 and 3.
  ASSERT_EQ(Count(model::kSubjects), 4);
  EXPECT_EQ(Name(model::kSubjects, 2), "Música");
  EXPECT_EQ(Name(model::kSubjects, 3), "Inglés de primaria con un nombre mu");
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 27);
  // After the import the kind counts as ordered by hand, no longer as sorted by its keys.
  EXPECT_NE(data::SortFlags(model::kSubjects) & data::kHandOrderBit, 0);
  EXPECT_NE(data::DataWindowHandle(), platform::kNoWindow) << "the window opened again";
}

TEST_F(ElementImportTest, WithoutClipboardTextTheFileDialogComesStraightAway) {
  ASSERT_TRUE(Open(model::kSubjects));
  platform::driver::SetClipboardText("");
  platform::driver::ClearShownMessageBoxes();
  // Cancelling the chooser ends the import, so the subjects stay at two.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});
  Command(kImportNames);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 1u);
  EXPECT_EQ(Count(model::kSubjects), 2);
}

TEST_F(ElementImportTest, ReplacingFromTheCursor) {
  // Room 0 stands for no room; A1 is the second of five.
  for (const char* room : {"R1", "R2", "R3"}) fixtures::AddElement(model::kRooms, room, "Aula");
  struct Case {
    std::string lines;
    int count;
    std::vector<std::string> abbreviations;
  };
  // Replacing starts at element 1. Two lines overwrite A1 and R1 and leave R2 and R3 alone, so the
  // count stays at 5. Five lines overwrite elements 1 to 4 and the fifth is appended, which makes
  // 6.
  const Case cases[] = {
      {"X1\r\nX2\r\n", 5, {"", "X1", "X2", "R2", "R3"}},
      {"X1\r\nX2\r\nX3\r\nX4\r\nX5\r\n", 6, {"", "X1", "X2", "X3", "X4", "X5"}},
  };
  for (const Case& c : cases) {
    // Puts back what the previous case overwrote or appended, so each case starts from the same
    // five rooms. Abbreviations fill 5 bytes padded with blanks: r = 2 writes "R1" and three
    // blanks.
    std::memcpy(model::ElementRecordAt(model::kRooms, 1), "A1   ", 5);
    for (int r = 2; r < 5; ++r) std::memcpy(model::ElementRecordAt(model::kRooms, r), ("R" + std::to_string(r - 1) + "   ").data(), 5);
    while (Count(model::kRooms) > 5) model::RemoveLastElementRecord(model::kRooms);
    ASSERT_TRUE(Open(model::kRooms));
    data::SetCurrentElement(1);
    platform::driver::SetClipboardText(c.lines);
    // Box 125 makes the import replace from the cursor instead of appending.
    ImportEverything(kImportAbbreviations, {125});
    ASSERT_EQ(Count(model::kRooms), c.count);
    for (int r = 0; r < c.count; ++r) EXPECT_EQ(Abbreviation(model::kRooms, r), c.abbreviations[static_cast<std::size_t>(r)]);
    Close();
  }
}

TEST_F(ElementImportTest, FormatsAreTakenOnlyWhenEveryDayHasADigit) {
  ASSERT_TRUE(Open(model::kSubjects));
  // The bare 7 ends up spread over the days as 2+2+2+1, while the quoted "12" has digits for two
  // days only and isn't taken.
  platform::driver::SetClipboardText("\"MUS\",\"Música\",7,\"M1\"\r\n\"ING\",\"\",\"12\",\"I1\"\r\n");
  ImportEverything(kImportFormats);
  ASSERT_EQ(Count(model::kSubjects), 4);
  const auto format = [](int subject) {
    std::string digits;
    // Turns each count into one character, which holds for counts from 0 to 9.
    for (int s = 0; s < 6; ++s) digits += static_cast<char>('0' + model::SubjectFormat(model::SubjectRecord(subject), s));
    return digits;
  };
  EXPECT_EQ(format(2), "222100");
  EXPECT_EQ(format(3), "100000") << "a new subject keeps its one-period format";
  EXPECT_EQ(Name(model::kSubjects, 3), "ING") << "a blank name takes the abbreviation";
  EXPECT_EQ(Text(model::kSubjects, 2, model::kCodeOffset, model::kCodeLength), "M1");
}

// Names of wide and of narrow letters: every abbreviation, name, format and
// code of the list starts under its heading on the screen.
TEST_F(ElementImportTest, EachFieldStandsUnderItsHeading) {
  ASSERT_TRUE(Open(model::kSubjects));
  platform::driver::SetClipboardText("\"WWW\",\"MMMMMMMMMMMMMMMMMMMM\",\"11111\",\"WIDE-01\"\r\n"
                                     "\"il\",\"iiiiiiiiiiii\",\"22222\",\"thin-02\"\r\n");
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  platform::driver::OnDialog("ElijaImportar", [](DialogDriver& d) {
    const std::vector<platform::driver::PaintedText> painted = platform::driver::RenderedTexts(d.Handle());
    // Finds the first painted text that matches exactly. A missing one fails the test and gives
    // -1, so the comparison still runs.
    const auto left = [&painted](const std::string& text) {
      for (const auto& t : painted) {
        if (t.text == text) return t.box.left;
      }
      ADD_FAILURE() << "not on the screen: " << text;
      return -1;
    };
    const struct {
      const char* heading;
      std::vector<std::string> values;
    } columns[] = {{"Abrev", {"WWW", "il"}},
                   {"Nombre", {"MMMMMMMMMMMMMMMMMMMM", "iiiiiiiiiiii"}},
                   {"Formato", {"11111", "22222"}},
                   {"Código", {"WIDE-01", "thin-02"}}};
    for (const auto& c : columns) {
      // Both values are measured against the same heading, with 4 pixels of tolerance, so a column
      // whose start shifted with the width of the letters before it would show up.
      for (const std::string& value : c.values) EXPECT_NEAR(left(value), left(c.heading), 4) << value << " under " << c.heading;
    }
    // Leaves by button 2 rather than accept, since only the painted dialog matters here.
    d.Click(2);
  });
  Command(kImportFormats);
}

TEST_F(ElementImportTest, DistinctCodesAreCollectedOnce) {
  ASSERT_TRUE(Open(model::kGroups));
  // The list starts empty so that the final comparison sees only the imported codes.
  files::TimetableFile().codeRecords[model::kGroups].clear();
  platform::driver::SetClipboardText("\"A\",\"a\",\"C1\"\r\n\"B\",\"b\",\"C1\"\r\n\"C\",\"c\",\"c2\"\r\n");
  ImportEverything(kImportCodes, {124});
  EXPECT_EQ(Count(model::kGroups), 2) << "no element is created";
  const std::vector<std::uint8_t>& codes = files::TimetableFile().codeRecords[model::kGroups];
  // Codes are stored one after another, padded with blanks to a fixed width, in order of first
  // appearance and with their case kept. The second "C1" adds nothing.
  EXPECT_EQ(std::string(codes.begin(), codes.end()), "C1              c2              ");
}

TEST_F(ElementImportTest, DamagedSourcesImportNothing) {
  ASSERT_TRUE(Open(model::kSubjects));
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vako_import_damaged.dbf";
  {
    std::ofstream out(path, std::ios::binary);
    // The explicit length of 12 is needed because the header contains zero bytes, where a plain
    // literal would end. The enclosing block closes the stream, so the data is on disk before the
    // import reads it.
    out << std::string("\x03\x7e\x09\x0e\xff\xff\x00\x00\x61\x00\x29\x00", 12) << std::string(200, ' ');
  }
  platform::driver::SetClipboardText("");
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path)});
  Command(kImportNames);
  EXPECT_EQ(LastMessageText(), "Error de datos");
  // No script was set for the selection dialog, so an empty list proves the import stopped before
  // opening it.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(Count(model::kSubjects), 2);
  std::filesystem::remove(path);
}

// The field import opened from anywhere but the data window's "Importar"
// (with no import mode chosen) reads nothing and says the file is not one
// it takes there; the import of the window still works afterwards.
TEST_F(ElementImportTest, TheFieldImportOutsideTheDataWindowsImportIsRefused) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vako_import_outside.txt";
  { std::ofstream(path, std::ios::binary) << "Música\r\n"; }
  // Calls the importers directly, with no window command before them, so no import mode is set.
  for (const int kind : {29, 30}) {
    const files::DataKindImporter* importer = files::FindDataKindImporter(kind);
    ASSERT_NE(importer, nullptr);
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ((*importer)(files::kNoFile, path.string(), kind), 0);
    EXPECT_EQ(LastMessageText(), "Esta versión no lee ni escribe este tipo de archivo");
    EXPECT_EQ(Count(model::kSubjects), 2);
  }
  ASSERT_TRUE(Open(model::kSubjects));
  platform::driver::SetClipboardText("");
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path)});
  // Scripted here rather than through ImportEverything, because the path comes from the chooser
  // and no clipboard question appears.
  platform::driver::OnDialog("ElijaImportar", [](DialogDriver& d) {
    d.Click(150);
    d.Click(1);
  });
  Command(kImportNames);
  EXPECT_EQ(Count(model::kSubjects), 3);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace datatest
