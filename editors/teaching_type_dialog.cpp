// The teaching type of a subject with an administration code
// (ElijaDocencia1): general, telematic or bilingual, kept as the last
// character of the subject's code.
#include "editors/data_window_dialogs.h"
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
constexpr int kList = 200;
constexpr int kAccept = 110;
constexpr int kFirstTypeText = 10240;  // "   -Docencia general" and the next two
constexpr int kTypeCharacter = model::kCodeOffset + model::kCodeLength - 1;
constexpr char kTypeLetters[kTeachingTypes] = {' ', 't', 'b'};

struct TeachingTypeChoice {
  int mode = 1;
  int subject = -1;
};

TeachingTypeChoice& Open() {
  static TeachingTypeChoice c;
  return c;
}

void EnableAccept(WindowHandle dialog) {
  platform::EnableItem(dialog, kAccept, platform::ListCurrent(platform::DialogItem(dialog, kList)) >= 0);
}

void OnCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = platform::DialogItem(dialog, kList);
  for (int i = 0; i < kTeachingTypes; ++i) platform::ListInsertItem(list, -1, services::LoadResString(kFirstTypeText + i));
  if (Open().mode == 0) {
    char line[100] = {};
    model::DescribeElementLine(Open().subject, model::kSubjects, line);
    platform::SetItemText(dialog, kTitle, platform::Utf8From1252(line));
    platform::SetListCurrent(list, TeachingTypeItem(Open().subject));
  }
  EnableAccept(dialog);
}

std::intptr_t TeachingTypeProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  const WindowHandle list = platform::DialogItem(dialog, kList);
  switch (m.id) {
    case platform::Msg::Create: OnCreate(dialog); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kList:
          EnableAccept(dialog);
          if (m.notifyCode == platform::notify::kListDoubleClick && platform::ListCurrent(list) >= 0) {
            platform::EndDialog(dialog, platform::ListCurrent(list));
          }
          return 1;
        case 1:
        case kAccept:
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

int TeachingTypeItem(int subject) {
  const char type = static_cast<char>(model::SubjectRecord(subject)[kTypeCharacter]);
  for (int i = 1; i < kTeachingTypes; ++i) {
    if (type == kTypeLetters[i]) return i;
  }
  return 0;
}

void SetTeachingType(int subject, int item) {
  model::SubjectRecord(subject)[kTypeCharacter] = static_cast<std::uint8_t>(kTypeLetters[item]);
}

int ChooseTeachingType(WindowHandle owner, int mode, int subject) {
  Open() = {mode, subject};
  const int result = services::RunDialogInModalLevel("ElijaDocencia1", owner, TeachingTypeProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
