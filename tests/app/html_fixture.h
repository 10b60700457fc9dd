#pragma once
// The school of the HTML page tests and the course of an HTML output as the
// user takes it: the element selection, the report's option sheet closed
// with "Salida HTML", "Título html" and the file chosen; the page read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/print_settings.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "print/html/html_writer.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "golden_text.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace htmltest {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Five days of six periods (texts in code page 1252, as the model keeps
// them): subjects MAT and LEN, groups 1A and 1B, rooms
// A1 and A2, teachers ANA, LUI and EVA (room 0 and teacher 0 stand for none).
struct HtmlSchool {
  int mat, len;
  int groupA, groupB;
  int roomA, roomB;
  int ana, lui, eva;
};

// The units: MAT with ANA in A1 for 1A on Monday 1 and 2 (one chain), LEN
// with LUI in A2 for 1A and 1B on Tuesday 2, LEN with EVA in A1 for 1B on
// Wednesday 3, MAT with EVA and no room for 1B on Thursday 4.
inline HtmlSchool NewHtmlSchool() {
  fixtures::NewSchool(5, 6, 7);
  HtmlSchool s{};
  s.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matem\xE1ticas");
  s.len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua castellana");
  s.groupA = fixtures::AddGroup("1A");
  s.groupB = fixtures::AddGroup("1B");
  s.roomA = fixtures::AddElement(model::kRooms, "A1", "Aula uno");
  s.roomB = fixtures::AddElement(model::kRooms, "A2", "Aula dos");
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana P\xE9rez");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis G\xF3mez");
  s.eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva Ruiz");
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s.roomA, s.mat, s.ana, {s.groupA}}}, 0, 2),
                      UnitSpec(model::MakePlacement(0, 1), {{s.roomA, s.mat, s.ana, {s.groupA}}}, 0, 1),
                      UnitSpec(model::MakePlacement(1, 1), {{s.roomB, s.len, s.lui, {s.groupA, s.groupB}}}),
                      UnitSpec(model::MakePlacement(2, 2), {{s.roomA, s.len, s.eva, {s.groupB}}}),
                      UnitSpec(model::MakePlacement(3, 3), {{0, s.mat, s.eva, {s.groupB}}})});
  for (int record = 0; record < 11; ++record) {
    const auto bytes = files::PrintOptionsRecord(record);
    std::fill(bytes.begin(), bytes.end(), 0);
  }
  return s;
}

using apptest::ReadFileText;

// The line of the head that names the code page of the page's texts.
inline const std::string kCharsetLine = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";

inline int CountOf(const std::string& text, const std::string& piece) {
  int count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
  return count;
}

// A colour table of the settings file: slot n of table t.
inline void SetSettingsColour(int table, int slot, platform::ColourRef colour) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                                 static_cast<std::uint8_t>(colour >> 16), 0};
  ASSERT_TRUE(files::WriteSettings(files::kColourTablesOffset + 64 * table + 4 * slot, bytes));
}

class HtmlOutputTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    page_ = std::filesystem::temp_directory_path() / ("vako_html_" + std::to_string(::getpid()));
    std::filesystem::create_directories(page_);
    page_ /= "horario.htm";
    services::ShellState().fonts.fixedCharWidth = 8;
    services::SetCentreName("Colegio de prueba");
    services::PrintEngine().title.clear();
    services::pref::SetByte(services::pref::kHeaderOptions, services::pref::kHeaderCentreName);
    services::pref::SetInt16(services::pref::kLogoHeight, 0);
    print::HtmlOutput().fontColourChoice = print::kFontColourNone;
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty())
        << (platform::driver::UnscriptedDialogs().empty() ? "" : platform::driver::UnscriptedDialogs()[0]);
    platform::driver::ClearDialogScripts();
    std::filesystem::remove_all(page_.parent_path());
    services::SetCentreName("");  // kept apart from the shell state, which the tear-down resets
    services::PrintEngine().title.clear();
    print::HtmlOutput() = print::HtmlOutputSettings();
    apptest::StartedShellTest::TearDown();
  }

  // The elements at the display positions chosen in the selection.
  static void ChooseRows(std::vector<int> rows) {
    const auto choose = [rows](DialogDriver& d) {
      for (int row : rows) d.ClickRow(200, row);
      d.Click(1);
    };
    OnDialog("HazSelImpresion", choose);
    OnDialog("HazSelImpresion1", choose);
  }
  // "Título html" answered with the title and the colour radio (600-604),
  // and the file dialog with the page's path.
  void AcceptHtmlTitle(const std::string& title, int colourRadio = 604) {
    OnDialog("TituloHtml", [title, colourRadio](DialogDriver& d) {
      d.SetText(101, title);
      d.Click(colourRadio);
      d.Click(1);
    });
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(page_)});
  }
  // The menu command; the page it wrote.
  std::string Run(int command) {
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    return ReadFileText(page_);
  }
  static std::vector<std::string> Boxes() { return apptest::ShownBoxTexts(); }
  // The page compared byte for byte with the golden file of the name.
  static void ExpectGolden(const std::string& page, const std::string& name) {
    apptest::ExpectGoldenText(page, test_paths::HtmlGolden(), name);
  }

  std::filesystem::path page_;
};

}  // namespace htmltest
