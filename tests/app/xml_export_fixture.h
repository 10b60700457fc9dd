#pragma once
// The school of the XML document tests and the course of an export as the
// user takes it: the menu command, its dialogs scripted, the file chosen in
// the save dialog; the document read back and compared with its golden file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/print_settings.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/xml_check.h"
#include "platform/window.h"
#include "services/centre_name.h"
#include "golden_text.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace xmltest {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kGeneralXmlCommand = 2603;
constexpr int kTimetableXmlCommand = 2641;
constexpr int kImportdbXmlCommand = 2645;
// "Aceptar" of "Elija horario a exportar".
constexpr int kTermAccept = 110;

// Five days of six periods from 9:00, 45 minutes each, Friday's last without
// classes (texts in code page
// 1252 as the model keeps them, some with the XML markup characters):
// subjects MAT (of the level "PRI"), LEN and ING, groups 1ºA and 1ºB, rooms
// A1 and GIM, teachers ANA (tutor of 1ºA), LUI and EVA (head of studies)
// (room 0 and teacher 0 stand for none).
struct XmlSchool {
  int mat, len, ing;
  int groupA, groupB;
  int roomA, gym;
  int ana, lui, eva;
};

// The units: MAT with ANA in A1 for 1ºA on Monday 1 and Tuesday 2, LEN with
// LUI in A1 for both groups on Wednesday 3, ING with EVA in GIM for 1ºB on
// Thursday 4, MAT with EVA and no room for 1ºB on Friday 5, and an unplaced
// LEN with LUI for 1ºB.
inline XmlSchool NewXmlSchool() {
  fixtures::NewSchool(5, 6, 7);
  for (int p = 0; p < 6; ++p) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, 540 + 60 * p);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, 585 + 60 * p);
  }
  model::SetCellTableEntry(4, 5, -1);  // no classes on Friday's last period
  XmlSchool s{};
  s.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matem\xE1ticas");
  s.len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua \"castellana\"");
  s.ing = fixtures::AddElement(model::kSubjects, "ING", "Ingl\xE9s & <m\xFAsica>");
  s.groupA = fixtures::AddOwnGroup("1\xBA" "A", "Primero A");
  s.groupB = fixtures::AddOwnGroup("1\xBA" "B", "Primero B \x80");
  s.roomA = fixtures::AddElement(model::kRooms, "A1", "Aula uno");
  s.gym = fixtures::AddElement(model::kRooms, "GIM", "Gimnasio");
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana P\xE9rez");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis G\xF3mez");
  s.eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva Ruiz");
  model::SetTutorGroup(s.ana, s.groupA);
  model::SetGroupHasTutor(model::GroupRecord(s.groupA));
  // EVA holds the post of head of studies; MAT is of the first level.
  constexpr int kEvaPost = 2;
  model::TeacherRecord(s.eva)[216] = kEvaPost;
  model::SetLabel(model::kElementKindsWithLabels * model::kLabelsPerKind + model::kPostLabelSlot + kEvaPost, "JE   Jefa de estudios", nullptr);
  model::SetLabel(model::kSubjects * model::kLabelsPerKind + 1, "PRI  Primaria", nullptr);
  model::SetLevel(model::SubjectRecord(s.mat), 1);
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{s.roomA, s.mat, s.ana, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(1, 1), {{s.roomA, s.mat, s.ana, {s.groupA}}}),
                      UnitSpec(model::MakePlacement(2, 2), {{s.roomA, s.len, s.lui, {s.groupA, s.groupB}}}),
                      UnitSpec(model::MakePlacement(3, 3), {{s.gym, s.ing, s.eva, {s.groupB}}}),
                      UnitSpec(model::MakePlacement(4, 4), {{0, s.mat, s.eva, {s.groupB}}}),
                      UnitSpec(model::kNotPlaced, {{s.roomA, s.len, s.lui, {s.groupB}}})});
  return s;
}

inline int CountOf(const std::string& text, const std::string& piece) {
  int count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
  return count;
}

class XmlExportTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    file_ = std::filesystem::temp_directory_path() / ("vako_xml_" + std::to_string(::getpid()));
    std::filesystem::create_directories(file_);
    file_ /= "horario.xml";
    services::SetCentreName("Colegio \"R&D\" <Norte>");
    platform::driver::SetFixedClock({2025, 3, 7, 5, 9, 5, 4, 0});
    files::SetPrintTerm(0);
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty())
        << (platform::driver::UnscriptedDialogs().empty() ? "" : platform::driver::UnscriptedDialogs()[0]);
    platform::driver::ClearDialogScripts();
    platform::driver::ReleaseFixedClock();
    std::filesystem::remove_all(file_.parent_path());
    apptest::StartedShellTest::TearDown();
  }

  // The menu command with the save dialog answered by the test's file (no
  // file there before); the document it wrote (empty when none), which must
  // be well formed.
  std::string Run(int command) {
    std::filesystem::remove(file_);
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file_)});
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    const std::string document = apptest::ReadFileText(file_);
    if (!document.empty()) {
      EXPECT_EQ(platform::driver::XmlWellFormedError(document), "");
    }
    return document;
  }
  static std::vector<std::string> Boxes() { return apptest::ShownBoxTexts(); }
  static void ExpectGolden(const std::string& document, const std::string& name) {
    apptest::ExpectGoldenText(document, test_paths::XmlGolden(), name);
  }

  std::filesystem::path file_;
};

}  // namespace xmltest
