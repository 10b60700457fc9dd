#pragma once
// "Probar horario" driven by a script: the button of its options dialog,
// the findings it shows with the answer to each, the group findings, and
// whether a stop keeps the timetable; and the fixture of the tests that run
// the command.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/testing/message_boxes.h"
#include "runs/trial_state.h"
#include "tests/runs/search_week.h"

namespace search_test {

// The bit of the trial's option word that starts the stage.
inline int StageBit(int stage) { return 1 << (stage + 7); }

struct ScriptedTrial {
  explicit ScriptedTrial(int button = 1) {
    setup::TrialFrontEnd& d = setup::TrialDialogs();
    d.chooseStages = [button](bool*) { return button; };
    d.showProblem = [this](const setup::TrialProblem& p) {
      problems.push_back(p);
      return problemAnswer;
    };
    d.askKeepTimetable = [this](int stage, int step) {
      asked.emplace_back(stage, step);
      return keep;
    };
    d.reviewSubjectPreferences = [](int) { return 1; };
    d.reviewModifiedBlocks = [] { return 1; };
    d.showGroupProblem = [this](const setup::GroupFinding& f) {
      groupFindings.push_back(f);
      return groupAnswer;
    };
    d.showPreCheckProblem = [this](const setup::GroupFinding& f) {
      preCheckFindings.push_back(f);
      return groupAnswer;
    };
    d.showUnitPreferences = [this](int kind) {
      unitPreferenceKinds.push_back(kind);
      return unitPreferenceAnswer;
    };
  }
  ~ScriptedTrial() { setup::TrialDialogs() = setup::TrialFrontEnd{}; }
  ScriptedTrial(const ScriptedTrial&) = delete;
  ScriptedTrial& operator=(const ScriptedTrial&) = delete;

  std::vector<setup::TrialProblem> problems;
  std::vector<setup::GroupFinding> groupFindings;
  std::vector<setup::GroupFinding> preCheckFindings;
  std::vector<std::pair<int, int>> asked;  // stage and step
  std::vector<int> unitPreferenceKinds;
  int unitPreferenceAnswer = 0;
  int problemAnswer = 0;
  int groupAnswer = 0;
  bool keep = false;
};

class TrialCommand : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    generator::RegisterEngineServices();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    generator::Run() = generator::RunState{};
    CommandTest::TearDown();
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
};

}  // namespace search_test
