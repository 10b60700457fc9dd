// The notes editor as the user meets it: F12 from a dialog and back, its
// search, the insertion of element names, typing and saving.
#include "ui/notes_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/test_windows.h"
#include "platform/testing/print_script.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "school_fixture.h"
#include "services/byte_fields.h"
#include "services/key_hook.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "services/text_search.h"
#include "ui/text_search_dialog.h"

namespace {

using platform::WindowHandle;
namespace key = platform::key;

// Drives a notes editor created on a test main window through keys, menu items and scripted
// dialogs, and reads the results from its edit child, the shell state and the modified flags of
// the model. SetUp puts the notes text in the timetable file and installs the message hook before
// the editor is created, and TearDown takes the hook, callbacks and handles away again, since that
// state is shared between tests. Answers for dialogs, message boxes and choosers are queued before
// the call that opens them, because that call returns only once they are closed.
class NotesEditorTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    main_ = platform::driver::CreateTestWindow("PruebaPrincipal", {0, 0, 640, 480});
    services::ShellState().mainWindow = main_;
    services::ShellState().viewFlags = 0;
    services::CurrentSearchText().clear();  // the search dialog starts with the last text searched
    services::InstallMessageFilterHook();
    // The window class can still be registered from an earlier test in the same process, so it is
    // registered only when absent.
    ASSERT_TRUE(platform::WindowClassRegistered("ProgHorProgEdi") || ui::RegisterNotesEditorClass());
    // Set before the editor is created, since the editor takes its first text from here.
    files::TimetableFile().notesText = "Primera linea\r\nSegunda";
    ui::RegisterNotesEditorNotifications();
    editor_ = ui::CreateNotesEditor(main_);
    ASSERT_NE(editor_, platform::kNoWindow);
    edit_ = platform::ChildById(editor_, ui::kNotesEditChild);
    // Cleared last, so that a bit seen later comes from the steps of the test and not from the
    // setup.
    model::Model().modifiedFlags = 0;
  }
  void TearDown() override {
    services::RemoveMessageFilterHook();
    // Both callbacks are cleared before the windows go, so that no later file operation calls into
    // an editor that is gone.
    files::Notifications().notesTextChanged = nullptr;
    files::Notifications().collectNotesText = nullptr;
    platform::DestroyAppWindow(main_);
    services::ShellState().mainWindow = platform::kNoWindow;
    services::ShellState().notesEditor = platform::kNoWindow;
    services::ShellState().activeDialog = platform::kNoWindow;
    uitest::SchoolTest::TearDown();
  }
  // A minimised editor counts as not shown, even when its window is still marked visible.
  bool Shown() const { return platform::WindowVisible(editor_) && !platform::IsMinimised(editor_); }

  WindowHandle main_ = platform::kNoWindow;
  WindowHandle editor_ = platform::kNoWindow;
  WindowHandle edit_ = platform::kNoWindow;
};

TEST_F(NotesEditorTest, F12FromADialogShowsTheEditorAndF12InItGivesTheDialogBack) {
  EXPECT_FALSE(platform::WindowVisible(editor_)) << "created hidden";
  // The timetable keeps \r\n between lines, while the edit gives its text back with \n alone.
  EXPECT_EQ(platform::WindowTitle(edit_), "Primera linea\nSegunda");
  // The script runs while RunSearchDialog below holds the dialog open, so F12 is pressed with a
  // modal dialog in front.
  platform::driver::OnDialog("BuscarCad", [&](platform::driver::DialogDriver& d) {
    d.PressKey(key::kF12);
    // Pending messages are run before looking at the windows, as part of the key's effect may
    // still be queued.
    platform::DispatchPending();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(services::ShellState().viewFlags & 1, 1);
    platform::driver::PressKey(edit_, key::kF12);
    platform::DispatchPending();
    EXPECT_FALSE(platform::WindowVisible(editor_));
    EXPECT_EQ(services::ShellState().viewFlags & 1, 0);
    EXPECT_EQ(platform::ActiveWindow(), d.Handle());
    d.Click(2);
  });
  ui::RunSearchDialog(main_, ui::SearchDialogParam(ui::kSearchTitlePlain, 0));

  // Minimised, the editor is not shown: F12 brings it back.
  ui::ShowNotesEditor();
  // Bit 0 of viewFlags follows what the user sees: minimising clears it, so the next toggle shows
  // the editor instead of hiding it.
  platform::driver::ChangeStateFromTitleBar(editor_, platform::ShowMode::Minimised);
  EXPECT_EQ(services::ShellState().viewFlags & 1, 0);
  ui::ToggleNotesEditor();
  EXPECT_TRUE(Shown());
  ui::ToggleNotesEditor();
  EXPECT_FALSE(platform::WindowVisible(editor_));
}

TEST_F(NotesEditorTest, SearchAgainStopsAtTheLastMatch) {
  // In code page 1252 each letter is one byte, so the two matches run from 0 to 8 and from 19 to
  // 27.
  ui::SetNotesEditorText(platform::Cp1252FromUtf8("Plástica, musica y PLASTICA"));
  ui::ShowNotesEditor();
  services::SetSearchOptions(services::kSearchIgnoreAccents);
  platform::SetEditSelection(edit_, 0, 0);
  platform::driver::OnDialog("BuscarCad", [](platform::driver::DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Buscar cadena");
    d.Type(101, "plastica");
    d.Click(1);
  });
  platform::driver::PressKey(edit_, key::kF2);
  EXPECT_TRUE(platform::WindowEnabled(editor_)) << "the editor takes input again after the dialog";
  EXPECT_EQ(platform::EditSelection(edit_).start, 0);
  EXPECT_EQ(platform::EditSelection(edit_).end, 8);
  // This item repeats the last search from the selection without a dialog, which moves the match
  // from 0 to 19.
  EXPECT_TRUE(platform::driver::ChooseMenuItem(editor_, 9992));
  EXPECT_EQ(platform::EditSelection(edit_).start, 19);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk});
  platform::driver::PressKey(edit_, key::kF3);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No se encuentra");
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].caption, "Aviso") << "a notice, not an error";
  EXPECT_EQ(platform::EditSelection(edit_).start, 19) << "no wrap to the top, the selection stays";
  EXPECT_EQ(platform::EditSelection(edit_).end, 27);
  // Upward from there finds the first one.
  services::SetSearchOptions(services::kSearchIgnoreAccents | services::kSearchUpward);
  platform::driver::PressKey(edit_, key::kF3);
  EXPECT_EQ(platform::EditSelection(edit_).start, 0);
}

TEST_F(NotesEditorTest, InsertingANameTypingAndSavingGoThroughTheEdit) {
  ui::ShowNotesEditor();
  const int teacher = 1;
  const int position = model::OrderPositionOf(model::kTeachers, teacher);
  // A cursor of -1 means no current teacher: the menu item cannot be chosen and nothing is marked
  // as modified. Otherwise the cursor holds a place in the order, not a teacher number, hence
  // OrderPositionOf above.
  services::WriteI32(&model::Model().header[model::kCursorsOffset + 4 * model::kTeachers], -1);
  EXPECT_FALSE(platform::driver::ChooseMenuItem(editor_, 9004)) << "no current teacher";
  EXPECT_EQ(model::Model().modifiedFlags, 0);
  services::WriteI32(&model::Model().header[model::kCursorsOffset + 4 * model::kTeachers], position);
  platform::SetEditSelection(edit_, 0, 0);
  EXPECT_TRUE(platform::driver::ChooseMenuItem(editor_, 9004));
  const model::ConstRecord r = model::TeacherRecord(teacher);
  // The name is read at its full fixed length, so the text expected in the edit includes any
  // padding of the field.
  const std::string name(reinterpret_cast<const char*>(r + model::kNameOffset), model::kNameLength);
  EXPECT_EQ(platform::Cp1252FromUtf8(platform::WindowTitle(edit_)), name + "Primera linea\nSegunda");
  // 0x3FB is the ten low bits without bit 2, so these checks say nothing about bit 2.
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);

  model::Model().modifiedFlags = 0;
  // From 0 to -1 selects the whole text, so the typed letter replaces it and "x" is all that is
  // left to save.
  platform::SetEditSelection(edit_, 0, -1);
  platform::driver::TypeText(edit_, "x");
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB) << "typing marks the data";

  // Saving the timetable writes the editor's text at the end of the file.
  const std::filesystem::path path = folder_ / "notas.tod";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path)});
  EXPECT_TRUE(platform::driver::ChooseMenuItem(editor_, 1004));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), 'x');
  EXPECT_EQ(files::TimetableFile().notesText, "x");
}

TEST_F(NotesEditorTest, PrintingToAFileOffersTheFontAgainWhenALineIsTooWideAndPrintsPageAfterPage) {
  const std::filesystem::path pdf = folder_ / "notas.pdf";
  auto printToFile = [&pdf] {
    services::PrintEngine().pdfFile = pdf;
    services::PrintEngine().toPdf = false;  // the box below turns it on
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont()});
    platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) {
      EXPECT_EQ(d.Text(101), "Notas al horario");
      // A click toggles the box, so it is clicked only when it is not on yet.
      if (!d.Checked(120)) d.Click(120);  // "Imprimir a archivo PDF"
      d.Click(1);
    });
  };
  // One line of 400 letters is wider than the page in the chosen font, so PrintNotes shows its
  // message and asks for the font again.
  ui::SetNotesEditorText(std::string(400, 'x') + "\r\nfin");
  platform::driver::ClearShownChoosers();
  printToFile();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk});
  EXPECT_FALSE(ui::PrintNotes(editor_));
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  // The font dialog comes again, and cancelling it ends the print quietly.
  EXPECT_EQ(texts, std::vector<std::string>{"La fuente elegida es demasiado grande"});
  // Only one font answer was scripted, so the second chooser counts as cancelled, and PrintNotes
  // returns false without leaving a PDF.
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(pdf));

  // Lines that fit are printed, page after page.
  platform::driver::ClearShownMessageBoxes();
  std::string many;
  // 150 short lines are more than one page holds, which the page counter below confirms.
  for (int i = 0; i < 150; ++i) many += "Linea " + std::to_string(i) + "\r\n";
  ui::SetNotesEditorText(many);
  printToFile();
  EXPECT_TRUE(ui::PrintNotes(editor_));
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_GE(services::PrintEngine().pageCounter, 2);
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  // The print engine is shared, so the PDF switch must not stay on for later tests.
  services::PrintEngine().toPdf = false;
}

}  // namespace
