/*
 * Asks for the access password in a dialog, compares it with the record in the settings file, and
 * replaces or removes that record. AccessPasswordCheck is the centre: it reads the record, runs
 * the dialog and, by mode, either compares the typed text or hands it to NewPassword. The dialog
 * returns just a number, so the text travels through Entered() and the choice to view without a
 * password through AppState().viewOnly. The text must be used before the next ForgetEntered or
 * RunPasswordDialog, as both wipe it.
 */
#include "app/access_password.h"

#include <algorithm>
#include <span>
#include <string>

#include "app/app_state.h"
#include "files/settings_file.h"
#include "platform/controls.h"
#include "platform/crypto.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace app {
namespace {

using platform::WindowHandle;

constexpr const char* kTemplate = "ClaveAcceso";
constexpr int kEdit = 101;
constexpr int kViewButton = 200;
constexpr int kViewWithoutPassword = 201;
constexpr std::size_t kMaxLength = 30;
constexpr std::size_t kMinLength = 5;
// Cuts the text to 79 bytes, which still lets more than 30 through, so AccessPasswordCheck can
// tell a text that is too long and refuse it.
constexpr std::size_t kMaxTaken = 79;
constexpr int kStrFirstCaption = 500;
constexpr int kStrTooShort = 114;
constexpr int kStrRemove = 5;
constexpr int kStrWrong = 168;
constexpr int kPasswordHelpTopic = 1017;
constexpr int kConfirmMode = 1;
constexpr int kAcceptedWithOffer = 3;

// What the dialog hands back: the typed text in the program's code page.
std::string& Entered() {
  static std::string entered;
  return entered;
}

// The typed text is wiped as soon as it has been used.
void ForgetEntered() {
  // clear() just sets the length to zero, so the characters are overwritten first.
  std::fill(Entered().begin(), Entered().end(), '\0');
  Entered().clear();
}

std::intptr_t OnCreatePassword(WindowHandle dialog, int mode) {
  services::CentreDialog(dialog);
  // The low two bits of the mode pick the caption: start-up (128 & 3 = 0) shares string 500 with
  // the check of the current password, the confirmation takes 501 and a new password 502.
  platform::SetDialogCaption(dialog, services::LoadResString(kStrFirstCaption + (mode & 3)));
  platform::ShowItem(dialog, kViewButton, AppState().viewOnly);
  platform::ShowItem(dialog, kViewWithoutPassword, mode == kPasswordSetNew);
  // The flag has served to show the view button. It is cleared so that, once the dialog ends, true
  // means the button was pressed.
  AppState().viewOnly = false;
  platform::SetEditLimit(platform::DialogItem(dialog, kEdit), static_cast<int>(kMaxLength));
  platform::FocusItem(dialog, kEdit);
  services::ShellState().helpContextId = kPasswordHelpTopic;
  return 0;
}

void Accept(WindowHandle dialog) {
  ForgetEntered();
  // The cut follows the conversion, so it counts code page bytes, the same bytes the stored length
  // and the key are made from.
  Entered() = platform::Cp1252FromUtf8(platform::ItemText(dialog, kEdit)).substr(0, kMaxTaken);
  platform::SetItemText(dialog, kEdit, "");
  // NewPassword expects 1 from the confirmation, where the box is hidden, and reads 3 from the
  // first dialog as the offer to view without the password.
  platform::EndDialog(dialog, services::IsItemChecked(dialog, kViewWithoutPassword) ? kAcceptedWithOffer : 1);
}

std::intptr_t ClaveAccesoDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePassword(m.window, static_cast<int>(m.createParam));
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: Accept(m.window); break;
        case 2: platform::EndDialog(m.window, 0); break;
        case kViewButton:
          AppState().viewOnly = true;
          platform::EndDialog(m.window, 1);
          break;
        case services::kHelpCommand: services::ShowContextHelp(m.window); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

int RunPasswordDialog(int mode) {
  ForgetEntered();
  const int result =
      services::RunDialogInModalLevel(kTemplate, services::ShellState().mainWindow, ClaveAccesoDlgProc, mode);
  // A dialog that could not be opened counts as a cancelled one.
  return result == platform::kDialogFailed ? 0 : result;
}

bool ReadRecord(PasswordRecord& record) { return files::ReadSettings(files::kAccessPasswordOffset, record); }
bool WriteRecord(const PasswordRecord& record) { return files::WriteSettings(files::kAccessPasswordOffset, record); }

std::array<std::uint8_t, platform::kSha256Size> KeyOf(const std::string& password, const PasswordRecord& record) {
  return platform::DerivePasswordKey(
      password, std::span(record).subspan(kPasswordSaltOffset, kPasswordSaltSize), kPasswordIterations);
}

// A record written by another scheme cannot be compared and never matches.
bool Matches(const PasswordRecord& record, const std::string& password) {
  if (record[kPasswordSchemeOffset] != kPasswordSchemePbkdf2) return false;
  if (record[kPasswordLengthOffset] != password.size()) return false;
  const auto key = KeyOf(password, record);
  return platform::EqualInConstantTime(key, std::span(record).subspan(kPasswordKeyOffset, platform::kSha256Size));
}

void StorePassword(PasswordRecord& record, const std::string& password, bool offerViewOnly) {
  // The salt is drawn first because KeyOf reads it from the record. This changes the record in
  // memory; NewPassword writes it to the file.
  platform::FillSecureRandom(std::span(record).subspan(kPasswordSaltOffset, kPasswordSaltSize));
  const auto key = KeyOf(password, record);
  std::copy(key.begin(), key.end(), record.begin() + kPasswordKeyOffset);
  record[kPasswordSetOffset] = 1;
  record[kPasswordSchemeOffset] = kPasswordSchemePbkdf2;
  record[kPasswordLengthOffset] = static_cast<std::uint8_t>(password.size());
  record[kPasswordViewOnlyOffset] = offerViewOnly ? 1 : 0;
}

// A new password of fewer than five characters: an empty one removes the
// password after the question, any other is refused.
int ShortNewPassword(PasswordRecord& record) {
  const bool isSet = record[kPasswordSetOffset] != 0;
  if (!Entered().empty() || !isSet) {
    services::ShowNoticeById(kStrTooShort);
  } else {
    if (services::AskYesNoById(kStrRemove, services::kStyleQuestion | services::kStyleSecondDefault) !=
        platform::kAnswerYes) {
      return 0;
    }
    // Clearing this byte is enough to remove the password, since AccessPasswordCheck tests it
    // before asking for one.
    record[kPasswordSetOffset] = 0;
  }
  return WriteRecord(record) ? 1 : 0;
}

int NewPassword(PasswordRecord& record, int firstResult) {
  if (Entered().size() < kMinLength) return ShortNewPassword(record);
  // Kept apart because the confirmation dialog wipes Entered() and fills it again.
  std::string first = Entered();
  const bool confirmed = RunPasswordDialog(kConfirmMode) == 1 && Entered() == first;
  ForgetEntered();
  if (confirmed) StorePassword(record, first, firstResult == kAcceptedWithOffer);
  std::fill(first.begin(), first.end(), '\0');
  if (!confirmed) {
    services::ShowErrorById(kStrWrong);
    return 0;
  }
  return WriteRecord(record) ? 1 : 0;
}

}  // namespace

int AccessPasswordCheck(int mode) {
  PasswordRecord record{};
  if (!ReadRecord(record)) return 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (record[kPasswordSetOffset] == 0 && mode != kPasswordSetNew) return 1;
    // Set again in the second round, because opening the dialog cleared the flag; without this the
    // view button would be missing after a wrong password.
    if (mode == kPasswordAtStartUp) AppState().viewOnly = record[kPasswordViewOnlyOffset] != 0;
    const int result = RunPasswordDialog(mode);
    if (result == 0) return 0;
    // Tested before the text is looked at, which is empty when the view button closed the dialog.
    if (AppState().viewOnly) return 1;
    if (Entered().size() > kMaxLength) {
      ForgetEntered();
      return 0;
    }
    if (mode == kPasswordSetNew) return NewPassword(record, result);
    const bool right = Matches(record, Entered());
    ForgetEntered();
    if (right) return 1;
    services::ShowErrorById(kStrWrong);
  }
  return 0;
}

void ChangeAccessPassword() {
  // With no password set the first call returns 1 without a dialog, so the new one is asked for
  // directly.
  if (AccessPasswordCheck(kPasswordCheckCurrent) == 1) AccessPasswordCheck(kPasswordSetNew);
}

}  // namespace app
