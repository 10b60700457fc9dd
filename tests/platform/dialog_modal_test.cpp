// A modal dialog from a template, driven as the user drives it: check box,
// radio buttons, an edit, an owner-drawn extended-selection list, a combo and
// the buttons; nested dialogs, message boxes, the other layout.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "platform/window.h"

namespace {

using namespace platform;
using driver::DialogDriver;

// Ids of the controls in the template PruebaControles. The two radio buttons have neighbouring ids
// because CheckRadioItem takes a first and a last id. The closing buttons 1 and 2 are written as
// plain numbers throughout.
constexpr int kName = 101, kLectivo = 102, kMorning = 103, kAfternoon = 104, kDays = 105, kCombo = 106,
              kOther = 109;

// What the procedure of PruebaControles saw.
struct Seen {
  int inits = 0;
  std::intptr_t param = 0;
  std::string nameBytes;             // the edit's text back in code page 1252
  // The rows selected when button 1 or 2 closed the dialog.
  std::vector<int> selected;
  bool lectivo = false;
  bool morning = false;
  // Stays -1 unless the dialog closes through command 1 or 2, which is when the controls are read.
  int comboRow = -1;
  // Counts what the list itself reports, so selections made by the program do not show up here.
  int selChanges = 0;
  // A set, because a row may be painted again and again and only the states it was seen in matter.
  std::set<std::pair<int, unsigned>> drawn;  // (row, state) of the owner-drawn rows
  // Ids in the order of their clicks; list and combo notifications are left out.
  std::vector<int> commands;
};

// The stored bytes of a day name with the letters that need code page 1252.
const std::string kStored = "Mi\xE9rcoles \xD1 1\xBA \x80";

// The dialog procedure shared by most tests, each wrapping it in a lambda that adds its own Seen.
// It fills the controls on Create, notes what happens while the dialog is open, and copies the
// controls' final values into seen just before EndDialog, so that the test can check them after
// RunModalDialog has returned.
std::intptr_t FillAndRecord(Seen& seen, const Message& m) {
  const WindowHandle d = m.window;
  switch (m.id) {
    case Msg::Create: {
      ++seen.inits;
      seen.param = m.createParam;
      for (const char* day : {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes"}) {
        // The count is taken before the row is added, so the days get the values 100 to 104 in
        // order.
        ListAddItem(DialogItem(d, kDays), day, 100 + ListCount(DialogItem(d, kDays)));
      }
      for (const char* t : {"Mañana", "Tarde", "Noche"}) ComboAddItem(DialogItem(d, kCombo), t);
      SetListCurrent(DialogItem(d, kDays), 0);  // a change of the program's: no notification
      // The edit holds UTF-8; the way back to code page 1252 is taken on closing, so nameBytes
      // must equal kStored if no letter is lost either way.
      SetItemText(d, kName, Utf8From1252(kStored));
      CheckItem(d, kLectivo, CheckState::Checked);
      CheckRadioItem(d, kMorning, kAfternoon, kMorning);
      return 1;
    }
    case Msg::DrawItem:
      // Only the selected bit is kept, so focus or other state bits cannot make extra entries: row
      // 3 gives (3, kSelected) when selected and (3, 0) when not.
      seen.drawn.insert({m.drawItem->item, m.drawItem->state & itemstate::kSelected});
      m.drawItem->canvas->SetTextColour(0);
      return 1;
    case Msg::Command:
      if (m.commandId == kDays && m.notifyCode == notify::kListSelChange) ++seen.selChanges;
      if (m.notifyCode == notify::kClicked) seen.commands.push_back(m.commandId);
      // The values are read while the dialog is still open, hence before EndDialog.
      if (m.commandId == 1 || m.commandId == 2) {
        seen.nameBytes = Cp1252FromUtf8(ItemText(d, kName));
        seen.selected = ListSelectedItems(DialogItem(d, kDays));
        seen.lectivo = ItemCheck(d, kLectivo) == CheckState::Checked;
        seen.morning = ItemCheck(d, kMorning) == CheckState::Checked;
        seen.comboRow = ComboCurrent(DialogItem(d, kCombo));
        // Two different results tell the tests which button closed the dialog, and the negative
        // one shows that a sign survives the way back to the caller.
        EndDialog(d, m.commandId == 1 ? -7 : 2);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

class DialogTest : public ::testing::Test {
 protected:
  // Scripts and recorded boxes are kept by the driver outside the fixture, so one test's leftovers
  // would otherwise reach the next.
  void SetUp() override {
    driver::ClearDialogScripts();
    driver::ClearShownMessageBoxes();
  }
  // A dialog that opened without a script fails the test. Tests that open one on purpose call
  // ClearDialogScripts first. The front() is evaluated only on failure, when the list has an
  // entry.
  void TearDown() override {
    EXPECT_TRUE(driver::UnscriptedDialogs().empty()) << driver::UnscriptedDialogs().front();
  }
};

TEST_F(DialogTest, ControlsDrivenLikeAUser) {
  Seen seen;
  // The script is registered before the dialog opens and runs inside RunModalDialog. Its
  // lower-case name still matches PruebaControles, so case does not count.
  driver::OnDialog("pruebacontroles", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Prueba de controles");
    // The stored 1252 bytes show as their letters.
    EXPECT_EQ(d.Text(kName), "Miércoles Ñ 1º €");
    EXPECT_TRUE(d.Checked(kLectivo));
    EXPECT_TRUE(d.Focused(kName));  // the first tab stop
    EXPECT_EQ(d.Rows(kDays).size(), 5u);
    EXPECT_EQ(d.SelectedRows(kDays), std::vector<int>{0});
    d.ClickRow(kDays, 1);
    // The plain click on row 1 drops row 0, and the Ctrl click adds row 3 to it: the selection
    // ends as {1, 3} after two change notifications.
    d.ClickRow(kDays, 3, /*ctrl=*/true);
    d.Click(kAfternoon);
    EXPECT_TRUE(d.Checked(kAfternoon));
    EXPECT_FALSE(d.Checked(kMorning));
    d.Click(kLectivo);
    d.ChooseComboRow(kCombo, 2);
    EXPECT_EQ(d.Text(kCombo), "Noche");
    // Gives waiting repaints their turn before the click on 1 closes the dialog; the checks on
    // seen.drawn need the rows painted with the new selection.
    DispatchPending();
    d.Click(1);
  });
  EXPECT_EQ(RunModalDialog("PruebaControles", kNoWindow, [&](const Message& m) { return FillAndRecord(seen, m); }, 77),
            -7);
  EXPECT_EQ(seen.inits, 1);
  EXPECT_EQ(seen.param, 77);
  EXPECT_EQ(seen.nameBytes, kStored);
  EXPECT_EQ(seen.selected, (std::vector<int>{1, 3}));
  // Two clicks, two notifications: the SetListCurrent made on Create is not among them.
  EXPECT_EQ(seen.selChanges, 2);
  EXPECT_FALSE(seen.lectivo);
  EXPECT_FALSE(seen.morning);
  EXPECT_EQ(seen.comboRow, 2);
  EXPECT_TRUE(seen.drawn.count({3, itemstate::kSelected})) << "the selected row is drawn selected";
  EXPECT_TRUE(seen.drawn.count({4, 0u}));
}

// The arrows go round the radio buttons of a group, the last leading back to
// the first, and the one they reach is chosen and tells the procedure.
TEST_F(DialogTest, ArrowsGoRoundTheRadioButtonsOfAGroup) {
  Seen seen;
  std::vector<std::pair<bool, bool>> checked;  // (morning, afternoon) after each arrow
  driver::OnDialog("PruebaControles", [&checked](DialogDriver& d) {
    d.Focus(kMorning);
    // With two buttons each arrow swaps the choice: Down goes to afternoon, Down wraps to morning,
    // Up wraps back to afternoon, Left goes to morning and Right to afternoon.
    for (int arrow : {key::kDown, key::kDown, key::kUp, key::kLeft, key::kRight}) {
      d.PressKey(arrow);
      checked.emplace_back(d.Checked(kMorning), d.Checked(kAfternoon));
    }
    EXPECT_TRUE(d.Focused(kAfternoon));
    d.Click(2);
  });
  RunModalDialog("PruebaControles", kNoWindow, [&](const Message& m) { return FillAndRecord(seen, m); });
  const std::vector<std::pair<bool, bool>> expected = {{false, true}, {true, false}, {false, true}, {true, false}, {false, true}};
  EXPECT_EQ(checked, expected);
  // One click command for each arrow, then the 2 that closes. Focus alone chose nothing, or the
  // list would begin with kMorning.
  EXPECT_EQ(seen.commands, (std::vector<int>{kAfternoon, kMorning, kAfternoon, kMorning, kAfternoon, 2}));
}

TEST_F(DialogTest, EnterAndEscapeReachTheProcedureAsCommandsOneAndTwo) {
  struct Case {
    std::function<void(DialogDriver&)> act;
    int result;
    std::vector<int> commands;
  };
  const Case cases[] = {
      {[](DialogDriver& d) { d.PressKey(key::kEnter); }, -7, {1}},
      {[](DialogDriver& d) { d.PressKey(key::kEscape); }, 2, {2}},
      // A focused push button takes Enter itself.
      {[](DialogDriver& d) {
         d.Focus(kOther);
         d.PressKey(key::kEnter);
         // FillAndRecord ends the dialog only on 1 and 2, so after command 109 it is still open
         // and Escape has to close it.
         d.PressKey(key::kEscape);
       },
       2, {109, 2}},
  };
  for (const Case& c : cases) {
    Seen seen;
    driver::OnDialog("PruebaControles", c.act);
    EXPECT_EQ(RunModalDialog("PruebaControles", kNoWindow, [&](const Message& m) { return FillAndRecord(seen, m); }),
              c.result);
    EXPECT_EQ(seen.commands, c.commands);
  }
}

TEST_F(DialogTest, DisabledCancelButtonStopsEscape) {
  Seen seen;
  driver::OnDialog("PruebaControles", [](DialogDriver& d) {
    // Escape stands for a click on button 2, so greying that button leaves the key without effect
    // and only button 1 can close the dialog.
    EnableItem(d.Handle(), 2, false);
    d.PressKey(key::kEscape);
    EXPECT_TRUE(d.IsOpen());
    d.Click(1);
  });
  EXPECT_EQ(RunModalDialog("PruebaControles", kNoWindow, [&](const Message& m) { return FillAndRecord(seen, m); }), -7);
  EXPECT_EQ(seen.commands, std::vector<int>{1});
}

// A greyed or missing control takes no click from the driver, as from the
// user: the procedure hears nothing and the test is told.
TEST_F(DialogTest, ClickOnAGreyedOrMissingControlIsRefused) {
  std::vector<std::string> refused;
  // The former handler is kept and put back after the dialog, since this one refers to a local
  // vector that dies with the test.
  auto before = driver::OnRefusedClick([&](const std::string& what) { refused.push_back(what); });
  Seen seen;
  driver::OnDialog("PruebaControles", [](DialogDriver& d) {
    EnableItem(d.Handle(), kLectivo, false);
    d.Click(kLectivo);
    // Still checked as FillAndRecord left it; a click that got through would have cleared it.
    EXPECT_TRUE(d.Checked(kLectivo));
    d.Click(kOther + 1000);
    d.Click(1);
  });
  EXPECT_EQ(RunModalDialog("PruebaControles", kNoWindow, [&](const Message& m) { return FillAndRecord(seen, m); }), -7);
  driver::OnRefusedClick(std::move(before));
  EXPECT_EQ(seen.commands, std::vector<int>{1});
  EXPECT_EQ(refused, (std::vector<std::string>{"clic en el control 102 desactivado del diálogo PruebaControles",
                                               "clic en el control 1109 inexistente del diálogo PruebaControles"}));
}

TEST_F(DialogTest, NestedDialogAndMessageBoxWhileTheOuterWaits) {
  std::vector<std::string> order;
  // Only the first box has a scripted answer; the second falls back on its default button.
  driver::ScriptMessageBoxAnswers({kAnswerNo});
  driver::OnDialog("PruebaControles", [&](DialogDriver& d) {
    // Returns only once the inner dialog has closed, because the procedure runs it inside the
    // command; this fixes the order of the two entries.
    d.Click(kOther);
    order.push_back("outer after inner");
    d.Click(1);  // answered No: stays open
    EXPECT_TRUE(d.IsOpen());
    d.Click(1);  // answered with the default Yes
  });
  driver::OnDialog("PruebaInterior", [&](DialogDriver& d) {
    order.push_back("inner " + d.Text(201));
    d.PressKey(key::kEnter);
  });
  int inner = 0;
  const int result = RunModalDialog("PruebaControles", kNoWindow, [&](const Message& m) -> std::intptr_t {
    // Only clicks go on from here; Create answers 1 and everything else 0.
    if (m.id != Msg::Command || m.notifyCode != notify::kClicked) return m.id == Msg::Create;
    if (m.commandId == kOther) {
      inner = RunModalDialog("PruebaInterior", m.window, [](const Message& im) -> std::intptr_t {
        if (im.id == Msg::Command && im.commandId == 1) EndDialog(im.window, 1);
        return im.id == Msg::Create || im.id == Msg::Command;
      });
    } else if (m.commandId == 1) {
      MessageBoxSpec box{m.window, "¿Terminar?", "Pregunta", MsgIcon::Question, MsgButtons::YesNo, 1};
      // No leaves the dialog open for another try, so two boxes are shown before the result 5.
      if (ShowMessageBox(box) == kAnswerYes) EndDialog(m.window, 5);
    }
    return 1;
  });
  EXPECT_EQ(result, 5);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"inner Miércoles", "outer after inner"}));
  ASSERT_EQ(driver::ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(driver::ShownMessageBoxes()[0].text, "¿Terminar?");
}

TEST_F(DialogTest, ReopensInItsOtherLayoutWhileTheCallerWaits) {
  std::vector<std::string> opened;
  driver::OnDialog("PruebaControles", [&](DialogDriver& d) {
    opened.push_back(d.TemplateName());
    // The procedure answers this click by reopening, so this script ends here and the one for
    // PruebaControles1 takes over.
    d.Click(kOther);
  });
  driver::OnDialog("PruebaControles1", [&](DialogDriver& d) {
    opened.push_back(d.TemplateName());
    EXPECT_EQ(d.Caption(), "Prueba de controles (reducida)");
    d.SetText(kName, "otra");
    d.Click(1);
  });
  std::vector<std::intptr_t> params;
  std::string typed;
  // One call covers both layouts: the same procedure gets Create twice, each time with the
  // parameter 9, and the caller gets the result of the second.
  const int result = RunModalDialog("PruebaControles", kNoWindow, [&](const Message& m) -> std::intptr_t {
    if (m.id == Msg::Create) params.push_back(m.createParam);
    if (m.id == Msg::Command && m.commandId == kOther) ReopenInOtherLayout(m.window);
    if (m.id == Msg::Command && m.commandId == 1) {
      typed = ItemText(m.window, kName);
      EndDialog(m.window, -1);
    }
    return 1;
  }, 9);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(opened, (std::vector<std::string>{"PruebaControles", "PruebaControles1"}));
  EXPECT_EQ(params, (std::vector<std::intptr_t>{9, 9}));
  EXPECT_EQ(typed, "otra");
}

TEST_F(DialogTest, UnknownTemplateAndUnscriptedDialog) {
  EXPECT_EQ(RunModalDialog("NoHay", kNoWindow, [](const Message&) -> std::intptr_t { return 0; }), kDialogFailed);
  Seen seen;
  EXPECT_EQ(RunModalDialog("PruebaInterior", kNoWindow, [&](const Message& m) { return FillAndRecord(seen, m); }), 2);
  EXPECT_EQ(driver::UnscriptedDialogs(), std::vector<std::string>{"PruebaInterior"});
  // Empties the list of unscripted dialogs, which TearDown would otherwise report as a failure.
  driver::ClearDialogScripts();
}

// A dialog whose "Cancelar" stops a step of its own and leaves it open does
// not hold the caller: the driver ends it with 2 and names it again.
TEST_F(DialogTest, UnscriptedDialogThatCancelDoesNotCloseIsEnded) {
  int cancels = 0;
  EXPECT_EQ(RunModalDialog("PruebaInterior", kNoWindow, [&](const Message& m) -> std::intptr_t {
    if (m.id == Msg::Command && m.commandId == 2) ++cancels;
    // Command 2 is counted but never calls EndDialog, which leaves the closing to the driver.
    return m.id == Msg::Create;
  }), 2);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(driver::UnscriptedDialogs(),
            (std::vector<std::string>{"PruebaInterior", "PruebaInterior (abierto tras Cancelar)"}));
  driver::ClearDialogScripts();
}

TEST_F(DialogTest, ModelessDialogLivesUntilEnded) {
  const WindowHandle d = CreateModelessDialog("PruebaInterior", kNoWindow, [](const Message& m) -> std::intptr_t {
    if (m.id == Msg::Command && m.commandId == 1) EndDialog(m.window, 0);
    return m.id == Msg::Create;
  });
  ASSERT_NE(d, kNoWindow);
  EXPECT_TRUE(IsDialog(d));
  SetDialogCaption(d, "Nuevo título");
  EXPECT_EQ(DialogCaption(d), "Nuevo título");
  // No modal loop runs here, so the command is sent straight to the procedure; the window is
  // checked for only after the pending messages have been dispatched.
  SendMsg(d, CommandMessage(1));
  DispatchPending();
  EXPECT_FALSE(IsDialog(d));
  EXPECT_FALSE(WindowExists(d));
}

}  // namespace
