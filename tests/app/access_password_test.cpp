// The access password as the user sets, uses and removes it.
#include "app/access_password.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/command_table.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "files/settings_file.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using platform::driver::ShownMessageBoxes;

// Drives the password command and the program start with scripted dialogs, then checks the record
// in the settings bytes and the message boxes shown. A test queues its answers before the call
// that opens the dialogs, in the order the dialogs will appear. SetPassword() goes through the
// menu command, Restart() ends the run, and the test itself calls StartUp() once its next answers
// are queued. Record() fetches the bytes anew at each call, so two results can be compared across
// a command.
constexpr int kEdit = 101;

class AccessPasswordTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    platform::driver::ClearDialogScripts();
  }
  app::PasswordRecord Record() {
    const auto bytes = SettingsBytes();
    app::PasswordRecord record{};
    std::copy_n(bytes.begin() + files::kAccessPasswordOffset, record.size(), record.begin());
    return record;
  }

  // Answers one password dialog: checks its caption, types and presses.
  static void Answer(const std::string& caption, const std::string& text, bool offerViewOnly = false) {
    // The script runs after this function has returned, so the caption and text are captured by
    // value.
    OnDialog("ClaveAcceso", [=](DialogDriver& d) {
      // The caption ties each answer to its step: an answer taken by the wrong dialog fails here.
      EXPECT_EQ(d.Caption(), caption);
      d.SetText(kEdit, text);
      if (offerViewOnly) d.Click(201);
      d.Click(1);
    });
  }

  // With a password already set, the caller must first queue an answer for the current one, since
  // the command asks for it before these two.
  void SetPassword(const std::string& password, bool offerViewOnly = false) {
    Answer("Nueva clave:", password, offerViewOnly);
    Answer("Confirme clave:", password);
    app::DispatchCommand(1017);
  }

  // Starting again is left to the caller, who queues the start's dialogs first. Clearing the boxes
  // lets later counts begin at zero.
  void Restart() {
    app::ShutDown(app::ShutDownFrom::CloseOnly);
    platform::driver::ClearShownMessageBoxes();
  }
};

// One answer is scripted: four characters are refused before the confirmation opens, so no
// unscripted dialog may appear.
TEST_F(AccessPasswordTest, WithoutPasswordTheMenuAsksTheNewOneAndRefusesFourCharacters) {
  const auto before = Record();
  Answer("Nueva clave:", "abcd");
  app::DispatchCommand(1017);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "La clave ha de tener como mínimo 5 caracteres");
  EXPECT_EQ(Record(), before);
}

TEST_F(AccessPasswordTest, StoredPasswordIsAskedAtStartAndNeverKeptInClear) {
  SetPassword("abcde");
  const auto record = Record();
  EXPECT_EQ(record[app::kPasswordSetOffset], 1);
  EXPECT_EQ(record[app::kPasswordSchemeOffset], app::kPasswordSchemePbkdf2);
  EXPECT_EQ(record[app::kPasswordLengthOffset], 5);
  EXPECT_EQ(record[app::kPasswordViewOnlyOffset], 0);
  // The search covers the settings bytes as a whole, so a clear copy outside the record would be
  // found too.
  const auto bytes = SettingsBytes();
  const std::string clear = "abcde";
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), clear.begin(), clear.end()), bytes.end());

  // The same password again gets a new salt, so a new key.
  Answer("Introduzca clave de acceso:", "abcde");
  SetPassword("abcde");
  EXPECT_NE(Record(), record);

  Restart();
  OnDialog("ClaveAcceso", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Introduzca clave de acceso:");
    EXPECT_FALSE(d.Shown(200));  // no view-only offer with this password
    EXPECT_FALSE(d.Shown(201));
    d.SetText(kEdit, "abcde");
    d.Click(1);
  });
  EXPECT_TRUE(app::StartUp(""));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_FALSE(app::AppState().viewOnly);

  // Two wrong entries end the program; a wrong one then the right one goes on.
  Restart();
  // The first entry differs in its last letter and the second is a shorter prefix, so neither the
  // length nor the beginning alone may be enough.
  Answer("Introduzca clave de acceso:", "abcdf");
  Answer("Introduzca clave de acceso:", "abcd");
  EXPECT_FALSE(app::StartUp(""));
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[1].text, "Clave errónea");
  Restart();
  // The same letters in capitals count as a wrong entry.
  Answer("Introduzca clave de acceso:", "ABCDE");
  Answer("Introduzca clave de acceso:", "abcde");
  EXPECT_TRUE(app::StartUp(""));
}

TEST_F(AccessPasswordTest, ChangingAsksTheCurrentOneAndADifferentConfirmationKeepsIt) {
  SetPassword("secreto");
  const auto record = Record();
  Answer("Introduzca clave de acceso:", "secreto");
  Answer("Nueva clave:", "otraclave");
  Answer("Confirme clave:", "otraclavx");
  app::DispatchCommand(1017);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Clave errónea");
  // Storing even the same password changes the salt, so an equal record means nothing was written.
  EXPECT_EQ(Record(), record);
}

TEST_F(AccessPasswordTest, EmptyNewPasswordAsksToRemoveIt) {
  SetPassword("abcde");
  // No comes first because it keeps the password; after Yes the command would no longer ask for
  // the current one.
  for (int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({answer});
    Answer("Introduzca clave de acceso:", "abcde");
    Answer("Nueva clave:", "");
    app::DispatchCommand(1017);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, "¿Quitar clave de acceso?");
    EXPECT_EQ(Record()[app::kPasswordSetOffset], answer == platform::kAnswerYes ? 0 : 1);
  }
  // Removed: the next start asks nothing.
  Restart();
  platform::driver::ClearDialogScripts();
  EXPECT_TRUE(app::StartUp(""));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(AccessPasswordTest, ViewWithoutPasswordOffersTheViewOnlyStart) {
  SetPassword("abcde", true);
  EXPECT_EQ(Record()[app::kPasswordViewOnlyOffset], 1);
  const fs::path horario = platform::ProgramFolder() / "horario.tod";
  fixtures::BuildSchool(fixtures::SmallSchool());
  ASSERT_TRUE(fixtures::WriteSchoolFile(horario.string()));

  Restart();
  OnDialog("ClaveAcceso", [](DialogDriver& d) {
    EXPECT_TRUE(d.Shown(200));
    EXPECT_EQ(d.Text(200), "Ver horario.tod");
    EXPECT_FALSE(d.Shown(201));
    // No password is typed and button 1 is not pressed: this click alone starts the program.
    d.Click(200);
  });
  EXPECT_TRUE(app::StartUp(""));
  EXPECT_TRUE(app::AppState().viewOnly);
  EXPECT_EQ(services::ShellState().currentFilePath, (platform::ProgramFolder() / "horario").string());
  // Left in the program folder, the file could be offered to a later test.
  fs::remove(horario);
}

}  // namespace
