/*
 * Drives the file, folder, colour, font and print choosers through scripted answers, so no user is
 * needed. A test queues replies, and message box answers where a question must be decided, before
 * it calls a chooser; it then compares the result with the requests and boxes the driver recorded.
 * A refused reply shows a box and makes the chooser take the next one. The fixture starts from
 * empty records and a fresh folder holding horario.tod, so index 0 in a record is the test's own
 * first dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/choosers.h"
#include "platform/print.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/message_boxes.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using driver::AnswerCancel;
using driver::AnswerPath;

class ChoosersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / "vako_choosers";
    // A run that ended before TearDown may have left files here, and the listing test compares
    // whole folder contents, so the folder is emptied before it is made.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // a chooser looks for it.
    std::ofstream(dir_ / "horario.tod") << "x";
    driver::ClearShownChoosers();
    driver::ClearShownMessageBoxes();
  }
  void TearDown() override { fs::remove_all(dir_); }

  FileChooserSpec Spec() const {
    FileChooserSpec spec;
    spec.filters = {{"Horarios (*.tod)", "*.tod"}, {"Todos (*.*)", "*.*"}};
    spec.defaultExtension = "tod";
    spec.startFolder = dir_;
    return spec;
  }

  fs::path dir_;
};

TEST_F(ChoosersTest, SavingOverAFileAsksAndNoBringsTheDialogBack) {
  FileChooserSpec spec = Spec();
  spec.askOverwrite = true;
  spec.proposedName = "horario.tod";
  // The first reply names the existing file and is refused by the No below; the second, a bare
  // name with filter 1, becomes dir_/nuevo.tod. That name is free, so the second round asks
  // nothing and one box answer is enough.
  driver::ScriptChooserAnswers({AnswerPath(dir_ / "horario.tod"), AnswerPath("nuevo", 1)});
  driver::ScriptMessageBoxAnswers({kAnswerNo});

  const auto choice = ChooseFileToSave(spec);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->path, dir_ / "nuevo.tod");  // relative to the folder, extension added
  EXPECT_EQ(choice->filterIndex, 1);

  const auto& boxes = driver::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "horario.tod ya existe.\n¿Desea reemplazarlo?");
  EXPECT_EQ(boxes[0].caption, "Guardar como");
  EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(boxes[0].defaultButton, 2);
  const auto& shown = driver::ShownChoosers();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, ChooserKind::SaveFile);
  EXPECT_EQ(shown[0].title, "Guardar como");
  EXPECT_EQ(shown[1].file.proposedName, "horario.tod");  // back with the refused name
}

TEST_F(ChoosersTest, YesReplacesAndNoQuestionUnlessAsked) {
  FileChooserSpec spec = Spec();
  spec.askOverwrite = true;
  driver::ScriptChooserAnswers({AnswerPath(dir_ / "horario")});
  driver::ScriptMessageBoxAnswers({kAnswerYes});
  EXPECT_EQ(ChooseFileToSave(spec)->path, dir_ / "horario.tod");

  // Forgets the question of the first save, so the emptiness check at the end speaks only of the
  // second.
  driver::ClearShownMessageBoxes();
  spec.askOverwrite = false;
  driver::ScriptChooserAnswers({AnswerPath(dir_ / "horario.tod")});
  EXPECT_EQ(ChooseFileToSave(spec)->path, dir_ / "horario.tod");
  EXPECT_TRUE(driver::ShownMessageBoxes().empty());
}

TEST_F(ChoosersTest, OpeningRefusesMissingFilesAndFolders) {
  FileChooserSpec spec = Spec();
  spec.fileMustExist = true;
  spec.title = "Abrir horario";
  // falta.tod is missing from a folder that exists, x.tod from a folder that does not, and the
  // third file exists. Each refusal takes the next reply, so two boxes come before the choice.
  driver::ScriptChooserAnswers({AnswerPath(dir_ / "falta.tod"), AnswerPath(dir_ / "no" / "x.tod"),
                                AnswerPath(dir_ / "horario.tod")});
  const auto choice = ChooseFileToOpen(spec);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->path, dir_ / "horario.tod");
  EXPECT_EQ(choice->filterIndex, 0);
  const auto& boxes = driver::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "falta.tod\nNo se encuentra el archivo.\nCompruebe que el nombre de archivo es correcto.");
  EXPECT_EQ(boxes[0].caption, "Abrir horario");
  EXPECT_EQ(boxes[1].text, (dir_ / "no").string() +
                               "\nLa ruta de acceso no existe.\nCompruebe que la ruta de acceso es correcta.");
}

TEST_F(ChoosersTest, CancelOrAnEmptyScriptChoosesNothing) {
  driver::ScriptChooserAnswers({AnswerCancel()});
  EXPECT_FALSE(ChooseFileToOpen(Spec()).has_value());
  EXPECT_FALSE(ChooseFileToOpen(Spec()).has_value());  // script run out
  EXPECT_EQ(driver::ShownChoosers().size(), 2u);
  // Spec() sets no title, so the chooser supplies its own.
  EXPECT_EQ(driver::ShownChoosers()[0].title, "Abrir");
  EXPECT_FALSE(ChooseFolder(kNoWindow, "", dir_).has_value());
}

TEST_F(ChoosersTest, ColourChooserHandsBackTheCustomColours) {
  CustomColours custom{};
  custom[3] = Rgb(1, 2, 3);
  CustomColours changed = custom;
  // Slot 3 stays as it was and slot 0 is new, so equality with this table shows that all of it
  // came back.
  changed[0] = Rgb(200, 100, 0);
  driver::ScriptChooserAnswers({driver::AnswerColour(Rgb(10, 20, 30), changed)});
  EXPECT_EQ(ChooseColour(kNoWindow, Rgb(9, 9, 9), custom), Rgb(10, 20, 30));
  EXPECT_EQ(custom, changed);
  EXPECT_EQ(driver::ShownChoosers()[0].colour, Rgb(9, 9, 9));
  EXPECT_EQ(driver::ShownChoosers()[0].customColours[3], Rgb(1, 2, 3));

  ChooserReply cancelled = AnswerCancel();
  CustomColours later = changed;
  later[15] = Rgb(0, 0, 255);
  // A cancelled reply can still carry colours: the chooser returns no choice, yet writes this
  // table into custom.
  cancelled.customColours = later;
  driver::ScriptChooserAnswers({cancelled});
  EXPECT_FALSE(ChooseColour(kNoWindow, 0, custom).has_value());
  EXPECT_EQ(custom, later);  // the caller decides whether to keep them
}

TEST_F(ChoosersTest, FontChooserKeepsTheSizeInItsRange) {
  FontRecord initial{};
  SetFontHeight(initial, -12);
  SetFontFaceName(initial, "Courier New");
  FontRecord large = initial;
  SetFontHeight(large, -40);  // 30 points on a 96 dpi screen
  SetFontWeight(large, kWeightBold);
  driver::ScriptChooserAnswers({driver::AnswerFont(large), driver::AnswerFont(large)});
  const auto clamped = ChooseFont(kNoWindow, initial, 2, 9);
  ASSERT_TRUE(clamped.has_value());
  // The 30 points exceed the upper limit of 9, and 9 * 96 / 72 = 12 pixels, negative as in the
  // initial record. Weight and face pass through unchanged.
  EXPECT_EQ(FontHeight(*clamped), -12);  // 9 points
  EXPECT_EQ(FontWeight(*clamped), kWeightBold);
  EXPECT_EQ(FontFaceName(*clamped), "Courier New");
  EXPECT_EQ(FontHeight(*ChooseFont(kNoWindow, initial)), -40);  // no range
  EXPECT_EQ(FontHeight(driver::ShownChoosers()[0].font), -12);
}

TEST_F(ChoosersTest, FolderChooserGivesAnExistingFolder) {
  // falta does not exist, so it costs one message box and the chooser asks again; the second reply
  // is taken.
  driver::ScriptChooserAnswers({AnswerPath(dir_ / "falta"), AnswerPath(dir_)});
  EXPECT_EQ(ChooseFolder(kNoWindow, "Copias", dir_), dir_);
  EXPECT_EQ(driver::ShownChoosers()[0].startFolder, dir_);
  EXPECT_EQ(driver::ShownChoosers()[0].title, "Copias");
  EXPECT_EQ(driver::ShownMessageBoxes().size(), 1u);
}

TEST_F(ChoosersTest, PrintSetUpWithoutPrintersSaysSo) {
  // The message depends on the real printers of the machine, so with one installed this path
  // cannot be reached.
  if (!PrinterNames().empty()) GTEST_SKIP() << "this machine has printers";
  EXPECT_FALSE(ChoosePrintSetup(kNoWindow));
  ASSERT_EQ(driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(driver::ShownMessageBoxes()[0].text, "No hay ninguna impresora instalada.");
  EXPECT_TRUE(driver::ShownChoosers().empty());
}

// The dialog lists the folder with the system's bytes: a Latin-1 name shows
// as read in code page 1252 and is chosen with its own bytes; the filter
// lets only its masks through; folders come first and are entered.
TEST_F(ChoosersTest, FileDialogListsAndChoosesNamesThatAreNotUtf8) {
  // The escape ends at the dot, which is no hex digit, so the name holds the single byte E9.
  const std::string latin1 = "caf\xe9.tod";
  std::ofstream(dir_ / latin1) << "x";
  std::ofstream(dir_ / "notas.txt") << "x";
  // Matches both masks, yet is in neither list below: a name that begins with a dot is left out.
  std::ofstream(dir_ / ".oculto.tod") << "x";
  fs::create_directories(dir_ / "cursos");
  // The same name exists in both folders, so only the full path tells whether cursos was entered.
  std::ofstream(dir_ / "cursos" / latin1) << "x";
  ChooserRequest request;
  request.kind = ChooserKind::OpenFile;
  request.file = Spec();

  EXPECT_EQ(driver::FileDialogEntries(request), (std::vector<std::string>{"cursos", "café.tod", "horario.tod"}));
  request.file.filterIndex = 1;
  EXPECT_EQ(driver::FileDialogEntries(request),
            (std::vector<std::string>{"cursos", "café.tod", "horario.tod", "notas.txt"}));

  // Entries are opened in order: the first enters the folder, the second is looked up in the new
  // listing.
  const ChooserReply inside = driver::OpenFileDialogEntries(request, {"cursos", "café.tod"});
  ASSERT_TRUE(inside.accepted);
  EXPECT_EQ(inside.path.string(), (dir_ / "cursos" / latin1).string());
  EXPECT_EQ(inside.filterIndex, 1);
  EXPECT_FALSE(driver::OpenFileDialogEntries(request, {"otro.tod"}).accepted);

  // Typing the shown name picks the listed file; a new name is taken as typed.
  EXPECT_EQ(driver::TypeInFileDialog(request, "café.tod").path.string(), (dir_ / latin1).string());
  EXPECT_EQ(driver::TypeInFileDialog(request, "nuevo.tod").path, dir_ / "nuevo.tod");
  const ChooserReply intoFolder = driver::TypeInFileDialog(request, "cursos");
  EXPECT_FALSE(intoFolder.accepted);  // a folder typed is entered, not chosen

  request.kind = ChooserKind::Folder;
  // A folder request carries its start in the request itself, while the file kinds above take it
  // from request.file.
  request.startFolder = dir_;
  EXPECT_EQ(driver::FileDialogEntries(request), (std::vector<std::string>{"cursos"}));
  EXPECT_EQ(driver::FileDialogButtonTexts(request), (std::vector<std::string>{"Seleccionar", "Cancelar"}));
}

}  // namespace
}  // namespace platform
