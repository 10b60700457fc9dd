#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/initial_file.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/shutdown.h"
#include "services/polling.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "files/settings_file.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "platform/controls.h"
#include "platform/os.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::ShownMessageBoxes;

class StartUpTest : public apptest::ShellTest {};

TEST_F(StartUpTest, NormalStartShowsTheMainWindowAndWritesTheSettingsBackAtTheEnd) {
  // Leftovers of an earlier timetable must not leak into the fresh one.
  model::SetNonSimultaneousEntry(0, 16, 3);
  ASSERT_TRUE(app::StartUp(""));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // A timetable that was never loaded takes the default conditions of the settings file.
  EXPECT_EQ(model::DayCount(), 5);
  EXPECT_EQ(model::PeriodsPerDay(), 6);
  EXPECT_EQ(model::NonSimultaneousEntry(0, 16), -1);
  const platform::WindowHandle main = platform::FindTopLevelWindow("ProgHorTod");
  ASSERT_NE(main, platform::kNoWindow);
  EXPECT_EQ(main, services::ShellState().mainWindow);
  EXPECT_EQ(platform::WindowTitle(main), "Programa de horarios VAKO");
  EXPECT_TRUE(platform::WindowVisible(main));
  EXPECT_EQ(platform::StatusText(services::ShellState().mainStatusBar, 0), "Archivo: ");

  // What the run changed goes back into the settings file at a normal end.
  services::pref::SetByte(services::pref::kStartOptions, services::pref::kRecoverLastBit);
  services::ShellState().colourTables[5] = 0x42;
  const auto before = SettingsBytes();
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::PostMsg(main, close);
  EXPECT_EQ(app::RunMessageLoopAndShutDown(), 0);
  EXPECT_FALSE(platform::WindowExists(main));
  EXPECT_FALSE(files::SettingsFileOpen());

  const auto after = SettingsBytes();
  ASSERT_EQ(after.size(), 23579u);
  EXPECT_EQ(after[files::kProgramPreferencesOffset + services::pref::kStartOptions], 0x08);
  EXPECT_EQ(after[files::kColourTableValuesOffset + 5], 0x42);
  // Nothing outside the window positions, preferences and colour values changed.
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool written = (i >= 2099 && i < 2099 + 450 + 1252) || (i >= 6771 && i < 6771 + 1024) ||
                         (i >= 6511 && i < 6771 && (i - 6511) % 64 < 4);
    if (!written) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
}

// The default settings keep the main window maximised: it opens so, and the
// record still says so once it is shown.
TEST_F(StartUpTest, MainWindowOpensMaximisedWhenItsRecordSaysSo) {
  ASSERT_TRUE(app::StartUp(""));
  ASSERT_EQ(SettingsBytes()[2099 + 10 * services::kMainWindowRecord + 8], 1);
  platform::DispatchPending();
  EXPECT_TRUE(platform::IsMaximised(services::ShellState().mainWindow));
  EXPECT_EQ(services::ReadWindowPlacement(services::kMainWindowRecord).state, 1);
}

// The runs' "Cancelar" stands at column 60, line 25 of the main window's
// client area, below its menu bar, where the run panel counts its lines: the
// panel's line 23 ("Profesor: ...") stays clear of it.
TEST_F(StartUpTest, TheRunsCancelButtonStandsAtItsPanelLine) {
  ASSERT_TRUE(app::StartUp(""));
  const platform::WindowHandle main = services::ShellState().mainWindow;
  const platform::WindowHandle button = platform::ChildById(main, services::kCancelRunButtonId);
  ASSERT_NE(button, platform::kNoWindow);
  const auto& fonts = services::ShellState().fonts;
  const platform::Rect r = platform::WindowRect(button);
  EXPECT_EQ(platform::ToClient(main, platform::Point{r.left, r.top}),
            (platform::Point{60 * fonts.fixedCharWidth, 25 * fonts.fixedLineHeight}));
}

TEST_F(StartUpTest, DamagedOrMissingSettingsFileStopsTheStart) {
  for (const std::uintmax_t size : {23578u, 23580u}) {
    platform::driver::ClearShownMessageBoxes();
    fs::resize_file(SettingsPath(), size);
    const auto before = SettingsBytes();
    EXPECT_FALSE(app::StartUp(""));
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, "Error en el archivo\n" + SettingsPath().string());
    EXPECT_EQ(platform::FindTopLevelWindow("ProgHorTod"), platform::kNoWindow);
    EXPECT_EQ(SettingsBytes(), before);
  }
  platform::driver::ClearShownMessageBoxes();
  fs::remove(SettingsPath());
  EXPECT_FALSE(app::StartUp(""));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "No se encuentra el archivo\n" + SettingsPath().string());

  // There, but not to be opened for writing (here a folder of that name).
  platform::driver::ClearShownMessageBoxes();
  fs::create_directory(SettingsPath());
  EXPECT_FALSE(app::StartUp(""));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Error al abrir el archivo\n" + SettingsPath().string());
  fs::remove(SettingsPath());
}

TEST_F(StartUpTest, SecondStartBringsTheFirstToTheFront) {
  ASSERT_TRUE(app::StartUp(""));
  const platform::WindowHandle main = services::ShellState().mainWindow;

  // Another run holding the settings file makes a start end silently.
  platform::FileHandle other = platform::OpenFile(SettingsPath(), platform::OpenMode::OpenExisting);
  EXPECT_FALSE(platform::LockFileExclusive(other));
  platform::CloseFile(other);

  platform::ShowWindowAs(main, platform::ShowMode::Minimised);
  ASSERT_TRUE(platform::IsMinimised(main));
  EXPECT_TRUE(app::AskRunningProgramToShow());
  for (int i = 0; i < 20 && platform::IsMinimised(main); ++i) platform::DispatchPending(50);
  EXPECT_FALSE(platform::IsMinimised(main));
}

TEST_F(StartUpTest, CommandLineNamesTheInitialTimetable) {
  struct Case {
    const char* line;
    const char* path;
  };
  for (const Case& c : {Case{"\"/tmp/a b\" x", "/tmp/a b.tod"}, Case{"/tmp/horario", "/tmp/horario.tod"},
                        Case{"/tmp/h.TO5  ", "/tmp/h.TO5"}, Case{"/tmp/h.txt", "/tmp/h.tod"},
                        Case{"", ""}}) {
    EXPECT_EQ(app::TimetablePathFromCommandLine(c.line), c.path) << c.line;
  }
  const char* argv[] = {"vako", "/tmp/a b", "x"};
  EXPECT_EQ(app::JoinCommandLine(3, const_cast<char**>(argv)), "\"/tmp/a b\" x");

  // A file that cannot be opened does not stop the start; a missing one is reported.
  const fs::path school = fs::temp_directory_path() / "vako arranque";
  fs::remove(school.string() + ".tod");
  ASSERT_TRUE(app::StartUp("\"" + school.string() + "\" x"));
  EXPECT_TRUE(services::ShellState().currentFilePath.empty());
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "No se encuentra el archivo\n" + school.string() + ".tod");
  app::ShutDown(app::ShutDownFrom::CloseOnly);

  fixtures::BuildSchool(fixtures::SmallSchool());
  ASSERT_TRUE(fixtures::WriteSchoolFile(school.string() + ".tod"));
  const int units = model::UnitCount();
  ASSERT_TRUE(app::StartUp("\"" + school.string() + "\" x"));
  EXPECT_EQ(services::ShellState().currentFilePath, school.string());
  EXPECT_EQ(model::UnitCount(), units);
  EXPECT_EQ(platform::StatusText(services::ShellState().mainStatusBar, 0), "Archivo: " + school.string());
  app::ShutDown(app::ShutDownFrom::CloseOnly);

  // Named from its own folder, the school keeps that folder for "Guardar" and "Guardar como".
  const fs::path folder = fs::current_path();
  fs::current_path(school.parent_path());
  const bool started = app::StartUp("\"" + school.filename().string() + "\"");
  fs::current_path(folder);
  ASSERT_TRUE(started);
  EXPECT_EQ(services::ShellState().currentFilePath, school.string());
  fs::remove(school.string() + ".tod");
}

TEST_F(StartUpTest, ViewOnlyStartOpensHorarioTodOrEnds) {
  app::AppState().viewOnly = true;
  const fs::path horario = platform::ProgramFolder() / "horario.tod";
  fs::remove(horario);
  EXPECT_FALSE(app::StartUp("/tmp/other"));
  EXPECT_EQ(platform::FindTopLevelWindow("ProgHorTod"), platform::kNoWindow);
  EXPECT_FALSE(files::SettingsFileOpen());

  fixtures::BuildSchool(fixtures::SmallSchool());
  ASSERT_TRUE(fixtures::WriteSchoolFile(horario.string()));
  EXPECT_TRUE(app::StartUp("/tmp/other"));
  EXPECT_EQ(services::ShellState().currentFilePath, (platform::ProgramFolder() / "horario").string());
  fs::remove(horario);
}

}  // namespace
