// The field editor by selection as the data window opens and hosts it: the
// window is the editing context of its kind, a field's dialog that asks for
// its option page closes
// the editor and hands the page's command to the main window, and F8 in the
// table adds an element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data.h"
#include "editors/editor_state.h"
#include "editors/editors.h"
#include "editors/field_helpers.h"
#include "editors/field_selection_editing.h"
#include "editors_fixture.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kStaggering = 22;
constexpr int kFollowing = 33;  // "Posterior": in a cycle with 31, "Posición"
constexpr int kNewElementKey = 31119;  // F8 as the key hook posts it

// The window procedure is a plain function and cannot reach the fixture, so it shares this list
// with the tests. The list lives as long as the process and has to be emptied before each use.
std::vector<int>& MainCommands() {
  static std::vector<int> commands;
  return commands;
}

// Notes the id of every command and still passes each message on, so that the window otherwise
// behaves as a normal one.
std::intptr_t RecordingProcedure(const platform::Message& m) {
  if (m.id == platform::Msg::Command) MainCommands().push_back(m.commandId);
  return platform::DefaultProcedure(m);
}

// Lets a test put a recording window in the place of the main window, and puts the real one back
// at the end.
class FieldBySelectionContextTest : public EditorsTest {
 protected:
  void SetUp() override {
    EditorsTest::SetUp();
    // Preference 0 selects the layout whose template is EditaCampoDatos, the name that the scripts
    // below wait for.
    services::pref::SetByte(kLayoutPreference, 0);
    model::Model().modifiedFlags = 0;
    model::ResetUndoSnapshots();
    editors::Editors() = editors::EditorState();
  }
  void TearDown() override {
    // A test that stops early leaves its recorder alive. It is destroyed here, before the base
    // class takes down the windows it made.
    if (recorder_ != platform::kNoWindow) platform::DestroyAppWindow(recorder_);
    services::ShellState().mainWindow = main_;
    EditorsTest::TearDown();
  }
  // The main window's commands are noted from here on.
  void RecordMainCommands() {
    constexpr const char* kClass = "PruebaOrdenesPrincipal";
    // A window class stays registered for the whole process, while this method runs once for each
    // case.
    if (!platform::WindowClassRegistered(kClass)) {
      platform::WindowClass c;
      c.name = kClass;
      c.procedure = RecordingProcedure;
      platform::RegisterWindowClass(c);
    }
    platform::WindowSpec spec;
    spec.className = kClass;
    spec.rect = {0, 0, 100, 100};
    recorder_ = platform::CreateAppWindow(spec);
    services::ShellState().mainWindow = recorder_;
    // Emptied after the window is created, so that only later commands count.
    MainCommands().clear();
  }
  platform::WindowHandle recorder_ = platform::kNoWindow;
};

TEST_F(FieldBySelectionContextTest, TheDataWindowIsTheContextSoSiguienteWalksTheListInsteadOfTheCycle) {
  // Outside a data window field 33 steps to its cycle partner 31; in the
  // subjects' data window to the next field of the list, 35.
  std::vector<std::string> captions;
  // The pass without a data window comes first, since Open stays in force until Close at the end.
  for (const bool inDataWindow : {false, true}) {
    if (inDataWindow) {
      ASSERT_TRUE(Open(model::kSubjects));
    }
    // The context holds the kind plus one, and -1 when no data window is open.
    EXPECT_EQ(services::ShellState().editingContext, inDataWindow ? model::kSubjects + 1 : -1);
    // Two scripts for the same template run in the order registered: the first goes on to the next
    // field, the second notes which field opened.
    OnDialog("EditaCampoDatos", [](DialogDriver& d) { d.Click(499); });
    OnDialog("EditaCampoDatos", [&captions](DialogDriver& d) {
      captions.push_back(d.Caption());
      d.Click(2);
    });
    editors::EditFieldBySelection(main_, model::kSubjects, kFollowing, 1);
  }
  const auto caption = [](int code) {
    return "Asignaturas: " + editors::FieldLabelWithoutColon(model::kSubjects, model::FieldCodeIndex(code, model::kSubjects));
  };
  EXPECT_EQ(captions, (std::vector<std::string>{caption(31), caption(35)}));
  Close();
  EXPECT_EQ(services::ShellState().editingContext, -1);
}

TEST_F(FieldBySelectionContextTest, TheOptionPageClosesTheEditorAndReachesTheMainWindowOnlyFromItsDataWindow) {
  struct Case {
    bool table;
    bool inDataWindow;
    int request;  // -1: none asked for
  };
  // The request packs the field code into its second byte: with 22 it is 65536 + 5632 + 4 = 71172,
  // and the table of several fields adds 8. The last case asks for nothing.
  const Case cases[] = {
      {false, true, (1 << 16) | (kStaggering << 8) | 4},
      {true, true, (1 << 16) | (kStaggering << 8) | 4 | 8},
      {false, false, -1},
  };
  for (const Case& c : cases) {
    if (c.inDataWindow) {
      ASSERT_TRUE(Open(model::kSubjects));
    }
    RecordMainCommands();
    // Set back to -1 so that the request of the case before cannot pass for this one's.
    editors::Editors().pendingInitialCondition = -1;
    OnDialog("EditaCampoDatos", [](DialogDriver& d) {
      d.Focus(200);
      d.PressKey(platform::key::kEnter);
      if (editors::Editors().pendingInitialCondition < 0) d.Click(2);  // else it has closed itself
    });
    // Without a data window the dialog gets no script, so if Enter opened it there, teardown would
    // report it.
    if (c.inDataWindow) OnDialog("ElijaEscalonamiento", [](DialogDriver& d) { d.Click(1999); });
    int result = 0;
    if (c.table) {
      editors::byselection::ChosenFieldList(model::kSubjects) = {kStaggering};
      result = editors::byselection::EditSeveralFieldsBySelection(main_, model::kSubjects, 1);
    } else {
      result = editors::EditFieldBySelection(main_, model::kSubjects, kStaggering, 1);
    }
    // The page's command can still be waiting in the message queue when the editor returns.
    platform::DispatchPending();
    EXPECT_EQ(editors::Editors().pendingInitialCondition, c.request) << c.table;
    // The editor returns 0 when it closed itself for the option page, and -1 when the script had
    // to cancel it.
    EXPECT_EQ(result, c.request >= 0 ? 0 : -1);
    EXPECT_EQ(MainCommands(), c.request >= 0 ? std::vector<int>{1016} : std::vector<int>{});
    Close();
    platform::DestroyAppWindow(recorder_);
    // Forgetting the handle keeps TearDown from destroying the same window again.
    recorder_ = platform::kNoWindow;
    services::ShellState().mainWindow = main_;
  }
}

TEST_F(FieldBySelectionContextTest, F8InTheTableAddsAnElementOnTheCaretRowAndCancelCanTakeItAway) {
  ASSERT_TRUE(Open(model::kTeachers));
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  editors::byselection::ChosenFieldList(model::kTeachers) = {2, kMaxGaps};
  // The abandoned pass comes first and leaves the count as it was, so the one count taken before
  // the loop serves both passes.
  for (const bool abandon : {true, false}) {
    OnDialog("EditaCampoDatos", [teachers](DialogDriver& d) {
      d.Focus(200);
      d.PressKey(platform::key::kRight, false, true);  // the second column
      // The message is sent, not posted, so the element dialog has opened and closed by the time
      // the next line looks at the list.
      platform::SendMsg(d.Handle(), platform::CommandMessage(kNewElementKey));
      EXPECT_EQ(d.Rows(200).size(), static_cast<std::size_t>(teachers + 1));
      const int caret = platform::ListCaret(platform::DialogItem(d.Handle(), 200));
      EXPECT_EQ(model::ElementAtOrderPosition(model::kTeachers, caret), teachers);  // the new, last record
      // Takes the last line of the description. Without a line break rfind gives npos, npos + 1 is
      // 0, and the whole text is compared.
      EXPECT_EQ(d.Text(205).substr(d.Text(205).rfind('\n') + 1),
                editors::FieldLabelWithoutColon(model::kTeachers, 0));  // back on the first column
      d.Click(2);
    });
    OnDialog("EditaAnadeProf", [](DialogDriver& e) {
      platform::ActivateWindow(e.Handle());
      platform::DispatchPending();
      e.Focus(1);
      e.Click(1);
    });
    // The new teacher was accepted in its own dialog, so this answer goes to the editor's question
    // on Cancel and decides whether the teacher stays.
    platform::driver::ScriptMessageBoxAnswers({abandon ? platform::kAnswerYes : platform::kAnswerNo});
    editors::byselection::EditSeveralFieldsBySelection(main_, model::kTeachers, 2);
    EXPECT_EQ(model::ElementCountOfKind(model::kTeachers), abandon ? teachers : teachers + 1) << abandon;
  }
}

}  // namespace
}  // namespace editorstest
