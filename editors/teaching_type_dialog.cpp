// The teaching type of a subject with an administration code
// (ElijaDocencia1): general, telematic or bilingual, kept as the last
// character of the subject's code.
#include "editors/data_window_dialogs.h"
#include "editors/dialog_controls.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kTitle = 199;
constexpr int kFirstTypeText = 10240;  // "   -Docencia general" and the next two
// The type sits in the last place of the fixed-length code inside the subject's record, hence
// start plus length minus one.
constexpr int kTypeCharacter = model::kCodeOffset + model::kCodeLength - 1;
// The index is the row in the dialog's list, so the order must match the texts that start at
// kFirstTypeText.
constexpr char kTypeLetters[kTeachingTypes] = {' ', 't', 'b'};

struct TeachingTypeChoice {
  int mode = 1;
  int subject = -1;
};

// The procedure gets no argument of its own, so ChooseTeachingType leaves the mode and subject
// here before it runs the dialog.
TeachingTypeChoice& OpenTeachingType() {
  static TeachingTypeChoice c;
  return c;
}

void EnableTypeAccept(WindowHandle dialog) {
  platform::EnableItem(dialog, kAcceptButton, platform::ListCurrent(platform::DialogItem(dialog, kListControl)) >= 0);
}

void OnCreateTeachingType(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = platform::DialogItem(dialog, kListControl);
  for (int i = 0; i < kTeachingTypes; ++i) platform::ListInsertItem(list, -1, services::LoadResString(kFirstTypeText + i));
  // Only mode 0 reads the subject: it is described in the title and its present type is
  // preselected. The other modes skip both.
  if (OpenTeachingType().mode == 0) {
    char line[100] = {};
    model::DescribeElementLine(OpenTeachingType().subject, model::kSubjects, line);
    platform::SetItemText(dialog, kTitle, platform::Utf8From1252(line));
    platform::SetListCurrent(list, TeachingTypeItem(OpenTeachingType().subject));
  }
  EnableTypeAccept(dialog);
}

std::intptr_t TeachingTypeProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  const WindowHandle list = platform::DialogItem(dialog, kListControl);
  switch (m.id) {
    case platform::Msg::Create: OnCreateTeachingType(dialog); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kListControl:
          EnableTypeAccept(dialog);
          if (m.notifyCode == platform::notify::kListDoubleClick && platform::ListCurrent(list) >= 0) {
            platform::EndDialog(dialog, platform::ListCurrent(list));
          }
          return 1;
        case 1:
        // Both commands test the list again, so the dialog can't end with a negative row that
        // would read as Cancel.
        case kAcceptButton:
          if (platform::ListCurrent(list) >= 0) platform::EndDialog(dialog, platform::ListCurrent(list));
          return 1;
        case 2: platform::EndDialog(dialog, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

bool HasAdministrationCode(int subject) {
  const char first = static_cast<char>(model::SubjectRecord(subject)[model::kCodeOffset]);
  return first >= '0' && first <= '9';
}

// The search starts at 1, so a blank and any unknown character both give item 0: 't' gives 1, 'b'
// gives 2, 'x' gives 0.
int TeachingTypeItem(int subject) {
  const char type = static_cast<char>(model::SubjectRecord(subject)[kTypeCharacter]);
  for (int i = 1; i < kTeachingTypes; ++i) {
    if (type == kTypeLetters[i]) return i;
  }
  return 0;
}

// An item out of range, the -1 of a cancelled choice included, becomes a blank.
char TeachingTypeLetter(int item) { return item > 0 && item < kTeachingTypes ? kTypeLetters[item] : ' '; }

// Callers must test for -1 first, as it would be stored as a blank over the last character of the
// code. The data are not marked as modified here.
void SetTeachingType(int subject, int item) {
  model::SubjectRecord(subject)[kTypeCharacter] = static_cast<std::uint8_t>(TeachingTypeLetter(item));
}

int ChooseTeachingType(WindowHandle owner, int mode, int subject) {
  OpenTeachingType() = {mode, subject};
  const int result = services::RunDialogInModalLevel("ElijaDocencia1", owner, TeachingTypeProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
