// The condition dialogs of subjects, groups, rooms and teachers that carry a
// help topic of their own show it, not the topic of the command running
// when they open (as from the initial conditions).
#include <gtest/gtest.h>

#include "editors/choice_dialogs.h"
#include "editors_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "services/shell_state.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

using DialogHelpTopicsTest = EditorsTest;

// ChooseCodedField opens each dialog for element 1 of its kind, and the script reads the topic
// while the dialog is up.
TEST_F(DialogHelpTopicsTest, EachDialogShowsItsOwnTopicWhileACommandRuns) {
  constexpr int kRunningCommand = 1046;
  // 1046 is no case's topic, so a dialog that took the running command's topic would fail the
  // comparison.
  services::ShellState().currentCommandId = kRunningCommand;
  struct Case {
    const char* dialog;
    int kind;
    int code;
    int topic;
  };
  const Case cases[] = {
      {"ElijaTipos", model::kSubjects, 5, 31024},
      {"ElijaEscalonamiento", model::kSubjects, 22, 31057},
      {"ElijaEscalonamientB", model::kSubjects, 34, 31119},
      {"ElijaPosAs0", model::kSubjects, 31, 31141},
      {"ElijaAsiPost", model::kSubjects, 33, 31083},
      {"ElijaSubgrupos", model::kGroups, 36, 31157},
      {"ElijaAulaGr", model::kGroups, 39, 31116},
      {"ElijaGrupoAu", model::kRooms, 62, 31117},
      {"ElijaAulaMul", model::kRooms, 66, 31129},
      {"ElijaPrIgHor", model::kTeachers, 74, 31055},
      {"ElijaPrMTDC", model::kTeachers, 71, 20000},
      {"PideBloquesCasillas", model::kTeachers, 70, 31118},
      {"ElijaMxPref", model::kTeachers, 75, 31054},
      {"ElijaFranjas", model::kTeachers, 130, 31095},
      {"ElijaMnMTOc", model::kTeachers, 69, 20001},
      {"PideSesionesOcupadas", model::kTeachers, 73, 31096},
  };
  for (const Case& c : cases) {
    // Zero is no case's topic either, so a dialog that never opens fails here instead of passing
    // with the value of the case before.
    int shown = 0;
    OnDialog(c.dialog, [&shown](DialogDriver& d) {
      shown = services::ShellState().helpContextId;
      // Button 2 leaves the dialog, which lets ChooseCodedField return and the loop go on.
      d.Click(2);
    });
    editors::ChooseCodedField(platform::kNoWindow, c.kind, 1, c.code);
    EXPECT_EQ(shown, c.topic) << c.dialog;
  }
  // The shell state outlives the test, so the command is taken back for the tests that follow.
  services::ShellState().currentCommandId = 0;
}

}  // namespace
}  // namespace editorstest
