// The file commands of the main menu run through the dispatch as a user
// runs them: the import, the recent files and the questions they ask.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/main_window.h"
#include "app/undo_dialog.h"
#include "services/shell_state.h"
#include "files/element_text_import.h"
#include "files/files.h"
#include "model/lists/entry_lists.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/undo/undo.h"
#include "platform/menu.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "main_menu_commands.h"
#include "model/model.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::ClearShownMessageBoxes;
using platform::driver::ScriptMessageBoxAnswers;
using platform::driver::ShownMessageBoxes;

constexpr int kImportHours = 1066;
constexpr int kImportCodes = 1067;
constexpr int kImportHoursKind = 78;
constexpr int kPlaceFast = 1126;
constexpr int kSave = 1003;
constexpr int kSubjectsWindow = 1101;
constexpr int kUnitsSort = 1456;              // units window: "Ordenar..."
constexpr int kTeacherPriorityCombo = 260;    // "Profesor:"
constexpr int kTeacherDescending = 521;
constexpr int kTeacherSortKey = 4;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (const auto& box : ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

class FileCommandsTest : public apptest::StartedShellTest {
 protected:
  void TearDown() override {
    files::RegisterElementTextImporters();
    apptest::StartedShellTest::TearDown();
  }
  // The small school, saved and opened again as the user finds it.
  void OpenSavedSchool() {
    ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
    school_ = folder_ / "colegio.tod";
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(school_)});
    ASSERT_EQ(files::SaveTimetableFileAs(main_), 1);
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(school_)});
    ASSERT_EQ(files::OpenTimetableCommand(main_), 1);
    ASSERT_EQ(files::SaveTimetableFile(main_), 1);
    ClearShownMessageBoxes();
  }
  static std::vector<int> Placements() {
    std::vector<int> words;
    for (int u = 1; u <= model::UnitCount(); ++u) words.push_back(model::GetUnitPlacementWord(u));
    return words;
  }
  bool Grey(int id) {
    app::UpdateMainMenuState();
    const unsigned state = platform::MenuItemState(platform::WindowMenu(main_), platform::MenuItemRef::Id(id));
    return (state & platform::menuflag::kGrey) != 0;
  }

  fixtures::ScratchFolder scratch_{"file_commands"};
  const fs::path& folder_ = scratch_.path();
  fs::path school_;
};

// The imports are offered; an importer that fails half-way leaves the school, its file name and its file as they were.
TEST_F(FileCommandsTest, FailedImportKeepsTheSchoolAndItsFile) {
  OpenSavedSchool();
  const int subjects = model::ElementCount(model::kCountSubjects);
  const int units = model::UnitCount();
  const std::vector<std::uint8_t> file = ReadBytes(school_);
  const std::string path = services::ShellState().currentFilePath;

  EXPECT_FALSE(Grey(kImportHours));
  EXPECT_FALSE(Grey(kImportCodes));

  int imports = 0;
  files::RegisterDataKindImporter(kImportHoursKind, [&](files::FileHandle, const std::string&, int) {
    ++imports;
    EXPECT_EQ(model::UnitCount(), 0);  // the import works on an emptied model
    fixtures::AddNumbered(model::kSubjects, 2, "IM", "Importada");
    return 0;
  });
  app::RegisterShellCommands();
  EXPECT_FALSE(Grey(kImportHours));
  const fs::path imported = folder_ / "datos.imp";
  std::ofstream(imported) << "datos";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(imported)});
  ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});  // import? sure?
  app::DispatchCommand(kImportHours);
  EXPECT_EQ(imports, 1);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"¿Importar datos?\nSe borrarán todos los existentes",
                                                    "¿Está seguro?"}));
  EXPECT_EQ(model::ElementCount(model::kCountSubjects), subjects);
  EXPECT_EQ(model::UnitCount(), units);
  EXPECT_EQ(services::ShellState().currentFilePath, path);

  // "Grabar" now writes the same school.
  ASSERT_EQ(files::SaveTimetableFile(main_), 1);
  EXPECT_EQ(ReadBytes(school_), file);
}

// "Horas-asig-grupos-aulas-prof..." of a text that gives no line, agreed
// to twice, is refused: the school, its file name and its file stay.
TEST_F(FileCommandsTest, AnEmptyTextImportLeavesTheSchool) {
  OpenSavedSchool();
  const std::vector<int> counts = {model::ElementCount(model::kCountSubjects), model::ElementCount(model::kCountGroups),
                                   model::ElementCount(model::kCountRooms), model::ElementCount(model::kCountTeachers)};
  const int units = model::UnitCount();
  const std::vector<std::uint8_t> file = ReadBytes(school_);
  const std::string path = services::ShellState().currentFilePath;
  for (const char* text : {"", "\r\n\r\n   \r\n\n"}) {
    SCOPED_TRACE(text);
    const fs::path imported = folder_ / "vacio.txt";
    std::ofstream(imported, std::ios::binary | std::ios::trunc) << text;
    ClearShownMessageBoxes();
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(imported)});
    ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});  // import? sure?
    app::DispatchCommand(kImportHours);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"¿Importar datos?\nSe borrarán todos los existentes", "¿Está seguro?",
                                                      "Error en el archivo"}));
    EXPECT_EQ((std::vector<int>{model::ElementCount(model::kCountSubjects), model::ElementCount(model::kCountGroups),
                                model::ElementCount(model::kCountRooms), model::ElementCount(model::kCountTeachers)}),
              counts);
    EXPECT_EQ(model::UnitCount(), units);
    EXPECT_EQ(services::ShellState().currentFilePath, path);
  }
  ASSERT_EQ(files::SaveTimetableFile(main_), 1);
  EXPECT_EQ(ReadBytes(school_), file);
}

// A data kind no reader, writer or importer serves says so.
TEST_F(FileCommandsTest, KindWithoutReaderOrWriterSaysSo) {
  const fs::path path = folder_ / "x.imp";
  std::ofstream(path) << "x";
  constexpr int kUnservedKind = 200;
  EXPECT_EQ(files::LoadDataFile(kUnservedKind, path.string()), 0);
  EXPECT_EQ(files::WriteDataFile(kUnservedKind, path.string(), files::kWriteNoBackup), -1);
  const std::string message = "Esta versión no lee ni escribe este tipo de archivo";
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{message, message}));
}

// A recent file asks the save question once, after the file was found.
TEST_F(FileCommandsTest, RecentFileAsksTheSaveQuestionOnce) {
  OpenSavedSchool();
  fixtures::AddNumbered(model::kSubjects, 1, "NV", "Nueva");
  model::Model().modifiedFlags = 1;
  ScriptMessageBoxAnswers({platform::kAnswerNo});
  app::DispatchCommand(app::kFirstRecentFileCommand);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u) << ::testing::PrintToString(ShownTexts());
  EXPECT_NE(ShownTexts()[0].find("¿Grabar?"), std::string::npos);
  EXPECT_EQ(services::ShellState().currentFilePath, (folder_ / "colegio").string());
  EXPECT_EQ(model::Model().modifiedFlags & 1, 0);  // the file was read again

  fs::remove(school_);
  model::Model().modifiedFlags = 1;
  ClearShownMessageBoxes();
  app::DispatchCommand(app::kFirstRecentFileCommand);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"No se encuentra el archivo\n" + school_.string()});
}

// A recent file opened from the main menu closes the open module window
// first: it would show the data of the timetable that was replaced.
TEST_F(FileCommandsTest, RecentFileClosesTheWorkWindowFirst) {
  OpenSavedSchool();
  app::DispatchCommand(kSubjectsWindow);
  ASSERT_NE(services::ShellState().workWindow, platform::kNoWindow);
  app::DispatchCommand(app::kFirstRecentFileCommand);
  EXPECT_EQ(services::ShellState().workWindow, platform::kNoWindow);
  EXPECT_EQ(services::ShellState().currentFilePath, (folder_ / "colegio").string());
}

// The state as the file holds it can be had back after the first edit, both
// right after opening and after a save with no change since.
TEST_F(FileCommandsTest, FirstEditAfterOpeningOrSavingCanBeUndone) {
  OpenSavedSchool();  // opened, then saved with no change
  for (const bool saveFirst : {true, false}) {
    if (!saveFirst) {
      model::Model().modifiedFlags = 0;  // the edit below was undone: nothing to save
      platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(school_)});
      ASSERT_EQ(files::OpenTimetableCommand(main_), 1);
    }
    const int subjects = model::ElementCount(model::kSubjects);
    model::TakeUndoSnapshot(14, subjects);
    fixtures::AddNumbered(model::kSubjects, 1, "NV", "Nueva");
    model::Model().modifiedFlags |= model::kDataEditFlags;
    ASSERT_GE(model::UndoSlotOfAge(0), 0) << saveFirst;
    ASSERT_EQ(model::RestoreUndoSnapshot(0), 0) << saveFirst;
    EXPECT_EQ(model::ElementCount(model::kSubjects), subjects) << saveFirst;
  }
}

// A run, "Grabar", then one change: the ring keeps the state before the run
// beside the one before the change, and the older row gives back every
// placement as the opened file holds it.
TEST_F(FileCommandsTest, ChangeAfterARunAndASaveKeepsTheRunForUndo) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool(true)), 0);
  school_ = folder_ / "colegio.tod";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(school_)});
  ASSERT_EQ(files::SaveTimetableFileAs(main_), 1);
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(school_)});
  ASSERT_EQ(files::OpenTimetableCommand(main_), 1);
  const std::vector<int> opened = Placements();

  ScriptMessageBoxAnswers({platform::kAnswerNo});  // keep the placed units
  app::DispatchCommand(kPlaceFast);
  ASSERT_NE(Placements(), opened) << "the run placed nothing";
  app::DispatchCommand(kSave);
  const int subjects = model::ElementCount(model::kSubjects);
  model::TakeUndoSnapshot(14, subjects);
  fixtures::AddNumbered(model::kSubjects, 1, "NV", "Nueva");
  model::Model().modifiedFlags |= model::kDataEditFlags;

  std::vector<std::string> actions;
  platform::driver::OnDialog("DeshacerCambios", [&](platform::driver::DialogDriver& d) {
    for (int age = 0; age < 4; ++age) actions.push_back(d.Text(200 + age));
    d.Click(102);
  });
  EXPECT_EQ(app::UndoChangesCommand(main_), 2);
  EXPECT_EQ(actions, (std::vector<std::string>{"Ventana principal - Deshacer", "Ventana principal - Añadir",
                                               "Ventana principal - Poner rápido o Poner horas", ""}));
  EXPECT_EQ(Placements(), opened);
  EXPECT_EQ(model::ElementCount(model::kSubjects), subjects);
}

// The units list sorted by a descending key keeps its order through "Grabar"
// and "Abrir": the state the window parks in the timetable comes back.
TEST_F(FileCommandsTest, AUnitsListSortedDescendingKeepsItsOrderThroughSaveAndOpen) {
  OpenSavedSchool();
  app::DispatchCommand(apptest::kUnitsWindow);
  platform::driver::OnDialog("OrdenarBloUni", [](platform::driver::DialogDriver& d) {
    d.ChooseComboRow(kTeacherPriorityCombo, 0);
    d.Click(kTeacherDescending);
    platform::ActivateWindow(d.Handle());
    platform::DispatchPending();
    d.Focus(1);
    d.Click(1);  // "Aceptar"
  });
  platform::SendMsg(services::ShellState().workWindow, platform::CommandMessage(kUnitsSort));
  platform::DispatchPending();
  const std::vector<std::uint8_t> sorted(model::ActiveSelectionState().begin(), model::ActiveSelectionState().end());
  ASSERT_NE(model::SortKeyByte(sorted.data(), kTeacherSortKey) & model::kSortKeyDescending, 0);
  app::DispatchCommand(kSave);
  ASSERT_TRUE(ShownMessageBoxes().empty()) << ShownTexts().front();

  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(school_)});
  ASSERT_EQ(files::OpenTimetableCommand(main_), 1);
  app::DispatchCommand(apptest::kUnitsWindow);
  ASSERT_NE(services::ShellState().workWindow, platform::kNoWindow);
  EXPECT_EQ(std::vector<std::uint8_t>(model::ActiveSelectionState().begin(), model::ActiveSelectionState().end()),
            sorted);
}

}  // namespace

namespace {

// The window system's own file dialog opened by "Abrir..." speaks Spanish.
TEST_F(FileCommandsTest, OpenDialogShowsSpanishButtons) {
  platform::driver::ClearShownChoosers();
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});
  app::DispatchCommand(1002);
  ASSERT_EQ(platform::driver::ShownChoosers().size(), 1u);
  std::vector<std::string> texts = platform::driver::FileDialogButtonTexts(platform::driver::ShownChoosers()[0]);
  for (std::string& text : texts) std::erase(text, '&');
  EXPECT_EQ(texts, (std::vector<std::string>{"Abrir", "Cancelar"}));
}

}  // namespace
