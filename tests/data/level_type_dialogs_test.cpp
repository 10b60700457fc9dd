// "Editar niveles..." and "Editar tipos...": the labels edited, moved, kept in
// their files and read back, as the user does it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "file_bytes.h"
#include "files/label_files.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "print/label_print.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"
#include "window_commands.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;

// A stored label begins with a byte that holds its length, and the text follows it. A label whose
// first byte is 5 gives the five bytes from label + 1, so no closing zero is needed. The bytes
// come back in the encoding they are stored in.
std::string Label(int kind, int slot) {
  const std::uint8_t* label = model::LabelAt(kind, slot);
  return std::string(reinterpret_cast<const char*>(label + 1), label[0]);
}

// Each test starts with a small school, fresh undo snapshots, no dialog scripts left from an
// earlier test and the subjects window open. A fatal failure in SetUp makes googletest skip the
// test body, so the tests need not check these steps again.
class LevelTypeDialogsTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
    platform::driver::ClearDialogScripts();
    fixtures::NewSmallSchool("LEN", "Lengua");
    ASSERT_TRUE(Open(model::kSubjects));
    // Cleared last, so that a box shown while the school was built or the window opened does not
    // count among the texts a test expects.
    platform::driver::ClearShownMessageBoxes();
  }
};

// The answer Yes has to come first: it leaves the label as it was, which is what "before" is
// compared with. The No of the second pass stores "MUS", after which "before" no longer describes
// the slot.
TEST_F(LevelTypeDialogsTest, CancellingAChangeAsksAndNoKeepsIt) {
  const std::string before = Label(model::kSubjects, 3);
  for (int answer : {platform::kAnswerYes, platform::kAnswerNo}) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({answer});
    platform::driver::OnDialog("NivelesDatos", [](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), "Niveles de Asignaturas: Siglas - Nombre");
      // A slot has two boxes: 256 + slot holds the abbreviation and 512 + slot the name. Slot 3 is
      // therefore boxes 259 and 515.
      d.SetText(256 + 3, "MUS");
      d.SetText(512 + 3, "Música");
      d.Click(2);
    });
    Command(kEditLevels);
    EXPECT_EQ(Texts(), std::vector<std::string>{"¿Abandonar los cambios?"});
    // The stored label is the abbreviation filled with blanks to five characters, then the name:
    // "MUS", two blanks, "Música". The typed "ú" is stored as the single byte 0xFA.
    EXPECT_EQ(Label(model::kSubjects, 3), answer == platform::kAnswerYes ? before : "MUS  M\xFAsica");
  }
  platform::driver::ClearShownMessageBoxes();
  // The level byte of the first subject is read before the dialog opens, to show that leaving the
  // dialog without edits does not renumber the elements.
  const std::uint8_t level = model::SubjectRecord(0)[144];
  platform::driver::OnDialog("NivelesDatos", [](DialogDriver& d) { d.Click(2); });
  Command(kEditLevels);
  EXPECT_TRUE(Texts().empty()) << "nothing changed, nothing asked";
  EXPECT_EQ(model::SubjectRecord(0)[144], level);
}

// The fixed last level ("FIC  FICTICIOS") and the last type cannot be edited:
// the focus that would enter their boxes goes to "Aceptar", so that Tab
// from the box before them lands there and not on the first button.
TEST_F(LevelTypeDialogsTest, TheFixedSlotsHandTheFocusToAceptar) {
  struct Case {
    const char* dialog;
    int command;
    int lastEditableBox;
  };
  // The fixed slot is the one after the last editable box: 62 for levels and 15 for types. Both
  // boxes given here are name boxes, the second of their slot.
  for (const Case& c : {Case{"NivelesDatos", kEditLevels, 512 + 61}, Case{"TiposDatos", kEditTypes, 512 + 14}}) {
    SCOPED_TRACE(c.dialog);
    // The expectations sit in the dialog's handler. Without this flag the test would also pass if
    // the dialog did not open.
    bool checked = false;
    platform::driver::OnDialog(c.dialog, [&](DialogDriver& d) {
      platform::ActivateWindow(d.Handle());  // the user's dialog has the keyboard
      d.Focus(c.lastEditableBox);
      d.PressKey(platform::key::kTab);
      EXPECT_TRUE(d.Focused(101)) << "Tab past the last editable slot";
      // One slot further and back from the name to the abbreviation: 573 + 1 - 256 is 318, which
      // is 256 + 62. For types, 526 becomes 271, which is 256 + 15.
      d.Focus(c.lastEditableBox + 1 - 256);
      EXPECT_TRUE(d.Focused(101)) << "a click in the fixed slot's first box";
      checked = true;
      d.Click(2);
    });
    Command(c.command);
    EXPECT_TRUE(checked);
  }
}

// Abbreviations are compared as they are written: "Dup" and "DUP" are two
// levels, two "Dup" repeat one.
TEST_F(LevelTypeDialogsTest, RepeatedAbbreviationsAskAndNoReopens) {
  // The No answers the question about the repeated abbreviation. The Yes is there for a question
  // when the reopened dialog is cancelled; the test does not check whether it comes.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo, platform::kAnswerYes});
  platform::driver::OnDialog("NivelesDatos", [](DialogDriver& d) {
    // "1AB" and "1A" show that a common beginning is no repetition, and "DUP" and "dup" that case
    // counts. Just slots 4 and 9 hold the same text, and the message counts from one, hence
    // "5-10".
    d.SetText(256 + 2, "1AB");
    d.SetText(256 + 3, "1A");
    d.SetText(256 + 4, "Dup");
    d.SetText(256 + 5, "DUP");
    d.SetText(256 + 6, "dup");
    d.SetText(256 + 9, "Dup");
    d.Click(101);
  });
  bool reopened = false;
  // A second handler for the same dialog name serves its second opening. It finds "Dup" in slot 4,
  // so the labels had been stored before the question was answered No.
  platform::driver::OnDialog("NivelesDatos", [&](DialogDriver& d) {
    reopened = true;
    EXPECT_EQ(d.Text(256 + 4), "Dup") << "the stored labels";
    d.Click(2);
  });
  Command(kEditLevels);
  // Texts()[0] on an empty vector is undefined, so the test has to stop here if no box was shown.
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts()[0], "Repetida abreviatura en niveles: 5-10\n¿Continuar?");
  EXPECT_TRUE(reopened);
}

TEST_F(LevelTypeDialogsTest, MovingATypeCarriesTheElementsBits) {
  // Bit t of a subject's type bits stands for type t. The subject starts with 8, type 3, and has
  // to end with 2, type 1, once that type has moved.
  model::SetTypeBits(model::SubjectRecord(1), 1 << 3);
  // Type labels share the label table with the levels and start at kTypeLabelSlot. The text is
  // copied now because the move writes other labels into these slots.
  const std::string third = Label(model::kSubjects, model::kTypeLabelSlot + 3);
  platform::driver::OnDialog("TiposDatos", [](DialogDriver& d) { d.Click(95); d.Click(101); });
  platform::driver::OnDialog("MueveTipos", [](DialogDriver& d) {
    // Row 3 is type 3. Dropped on row 0 it becomes type 1, not type 0, as the two expectations at
    // the end show.
    d.ClickRow(200, 3);
    d.Click(108);  // "Mover selección", then the destination
    d.DoubleClickRow(200, 0);
    d.Click(110);
  });
  Command(kEditTypes);
  EXPECT_EQ(model::TypeBits(model::SubjectRecord(1)), 1 << 1);
  EXPECT_EQ(Label(model::kSubjects, model::kTypeLabelSlot + 1), third);
}

// A teacher's level is a department, and other tables refer to it by number. Moving level 3 to 1
// has to renumber each reference set up here, or it would point to another department.
TEST_F(LevelTypeDialogsTest, MovingATeacherLevelCarriesTheDepartments) {
  // SetUp left the window open on subjects. It is closed while the records and tables are filled,
  // and opened again on teachers below.
  Close();
  const int teacher = 1;
  model::SetLevel(model::TeacherRecord(teacher), 3);
  // The high bit shares the byte with the department number and must survive the move: 0x83
  // becomes 0x81.
  model::SubjectRecord(0)[162] = 0x80 | 3;
  // The first word has the department from bit 9 up and the teacher below it. Department 3 with
  // teacher 1 is 1537, and after the move 1 << 9 | 1 is 513.
  fixtures::WriteWords(model::kDistributionPairTable, {3 << 9 | teacher, 0, 0xFFFF});
  // The distribution's chosen departments and departments without teachers.
  const std::uint64_t farDepartment = std::uint64_t{1} << 40;
  model::SetDepartmentSet(model::kChosenDepartmentsOffset, 1u << 3 | farDepartment);
  model::SetDepartmentSet(model::kTeacherlessDepartmentsOffset, 1u << 3);
  // The byte at index 2 holds the department shifted left by one, so 6 has to become 2 after the
  // move.
  const std::uint8_t notes[] = {6, 0x00, 3 << 1, 0, 0, 'x', 0};
  std::memcpy(model::GrowTable(model::kDistributionNoteTable, sizeof notes, 0), notes, sizeof notes);
  ASSERT_TRUE(Open(model::kTeachers));
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  platform::driver::OnDialog("NivelesDatos", [](DialogDriver& d) { d.Click(95); d.Click(101); });
  platform::driver::OnDialog("MueveNiveles", [](DialogDriver& d) {
    d.ClickRow(200, 3);
    d.Click(108);
    d.DoubleClickRow(200, 0);
    d.Click(110);
  });
  Command(kEditLevels);
  EXPECT_EQ(model::Level(model::TeacherRecord(teacher)), 1);
  EXPECT_EQ(model::SubjectRecord(0)[162], 0x80 | 1);
  EXPECT_EQ(services::ReadU16(model::TableData(model::kDistributionPairTable)), 1 << 9 | teacher);
  EXPECT_EQ(model::TableData(model::kDistributionNoteTable)[2], 1 << 1);
  // Department 40 lies outside the moved range and above 32 bits. Its bit must stay in place,
  // which fails if a set is cut to 32 bits on the way.
  EXPECT_EQ(model::DepartmentSet(model::kChosenDepartmentsOffset), 1u << 1 | farDepartment);
  EXPECT_EQ(model::DepartmentSet(model::kTeacherlessDepartmentsOffset), 1u << 1);
}

TEST_F(LevelTypeDialogsTest, LabelFilesAreCheckedAndRead) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  files::LabelRecords types;
  // The text of each record carries its own index, so finding "Tipo 15" in box 15 shows that the
  // records were paired with the slots in order.
  for (int t = 0; t < files::kTypeSlots; ++t) types.emplace_back("Tipo " + std::to_string(t), "");
  WriteFile(dir / "vako_types.tip", files::LabelFileBytes(types, false));
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(dir / "vako_types.tip")});
  platform::driver::OnDialog("TiposDatos", [](DialogDriver& d) {
    platform::driver::OnDialog("ElijaCorrespondencia", [](DialogDriver& c) { c.Click(110); });
    d.Click(98);
    EXPECT_EQ(d.Text(256 + 15), "Tipo 15");
    d.Click(101);
  });
  Command(kEditTypes);
  EXPECT_EQ(Label(model::kSubjects, model::kTypeLabelSlot + 15), "Tipo 15");

  files::LabelRecords levels(files::kLevelSlots, {"AB", "Nivel"});
  std::vector<std::uint8_t> bytes = files::LabelFileBytes(levels, true);
  WriteFile(dir / "vako_levels.niv", bytes);
  // One byte too many makes the length wrong. It is taken off again below, so that the next file
  // has the right length and is refused for its content.
  bytes.push_back(0);
  WriteFile(dir / "vako_long.niv", bytes);
  bytes.pop_back();
  std::fill(bytes.begin() + 40, bytes.begin() + 46, 'X');  // level 1 without its zero
  WriteFile(dir / "vako_bad.niv", bytes);
  // The chooser answers are used up in this order, one for each click on 98: too long, damaged,
  // good.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(dir / "vako_long.niv"),
                                          platform::driver::AnswerPath(dir / "vako_bad.niv"),
                                          platform::driver::AnswerPath(dir / "vako_levels.niv")});
  platform::driver::ClearShownMessageBoxes();
  platform::driver::OnDialog("NivelesDatos", [](DialogDriver& d) {
    d.Click(98);
    d.Click(98);
    EXPECT_NE(d.Text(512 + 1), "Nivel") << "a damaged file changes nothing";
    // Scripted only now, because the two refused files must not get as far as the pairing dialog.
    platform::driver::OnDialog("ElijaCorrespondencia", [](DialogDriver& c) { c.Click(110); });
    d.Click(98);
    EXPECT_EQ(d.Text(256 + 1), "AB");
    // Each record of the file reads "AB" and "Nivel", yet the fixed last level keeps its own
    // label.
    EXPECT_EQ(d.Text(256 + 62), "FIC  ");
    EXPECT_EQ(d.Text(512 + 62), "FICTICIOS");
    d.Click(2);
  });
  // Errors, the question before the unpaired levels take the free ones in
  // order, and "¿Abandonar los cambios?".
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk, platform::kAnswerOk, platform::kAnswerYes, platform::kAnswerYes});
  Command(kEditLevels);
  ASSERT_EQ(Texts().size(), 4u);
  EXPECT_EQ(Texts()[0], "Longitud no requerida de archivo");
  EXPECT_EQ(Texts()[1], "Error de datos");
  for (const char* name : {"vako_types.tip", "vako_levels.niv", "vako_long.niv", "vako_bad.niv"}) std::filesystem::remove(dir / name);
}

// A levels file shortened while it is read says so and changes no box.
TEST_F(LevelTypeDialogsTest, ALabelFileShortenedWhileReadChangesNothing) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vako_short.niv";
  WriteFile(file, files::LabelFileBytes(files::LabelRecords(files::kLevelSlots, {"AB", "Nivel"}), true));
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
  platform::driver::OnDialog("NivelesDatos", [](DialogDriver& d) {
    const std::string before = d.Text(512 + 1);
    // The file itself is well formed. The fault is set around this one click, so the error comes
    // from the read and later reads are not touched.
    platform::driver::InjectShortRead(1);
    d.Click(98);
    platform::driver::ClearFileFault();
    EXPECT_EQ(d.Text(512 + 1), before);
    d.Click(2);
  });
  Command(kEditLevels);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts()[0], "Error al leer el archivo");
  std::filesystem::remove(file);
}

TEST_F(LevelTypeDialogsTest, LevelsPrintTheirBoxesIntoAPdfAndTypesTheirLetters) {
  // This object has to exist before the command runs and is asked afterwards whether the PDF was
  // written.
  const PdfPrint print("vako_niveles.pdf", "Impresión de niveles");
  platform::driver::OnDialog("NivelesDatos", [](DialogDriver& d) {
    d.Click(99);
    d.Click(101);
  });
  Command(kEditLevels);
  EXPECT_TRUE(print.Written());

  const std::uint8_t letters[] = {'A', 'B'};
  // Label and letter are paired by position. A type without a label still gets its line, with the
  // letter and nothing after the blanks.
  EXPECT_EQ(print::TypeLabelLines({{"Ordinario", ""}, {"", ""}}, letters), (std::vector<std::string>{"A:  Ordinario", "B:  "}));
}

}  // namespace
}  // namespace datatest
