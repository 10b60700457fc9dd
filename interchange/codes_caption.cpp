// The caption of the active code set in the status lines and tips, and the
// message of a code table of the wrong length.
#include <string>

#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "setup/notifications.h"
#include "ui/notifications.h"

namespace interchange {
namespace {

constexpr int kStrCodesCaption = 4100;  // "Códigos "
constexpr int kStrFirstSystemName = 4101;  // + system: "Séneca: " ... "ITACA: "
constexpr int kStrWrongTableLength = 160;  // "Longitud no requerida de archivo"

std::string LowerCaseAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

int AppendCodesCaption(std::string& text, char separator) {
  const int system = files::ActiveAdministrationSystem();
  if (system < 0 || system >= files::kAdministrationSystems) return static_cast<int>(text.size());
  if (separator != '\n') {
    text += ' ';
    text += separator;
    text += ' ';
  } else if (!text.empty()) {
    text += '\n';
  }
  text += services::LoadResString(kStrCodesCaption) + services::LoadResString(kStrFirstSystemName + system);
  text += platform::Utf8From1252(LowerCaseAscii(files::CodeFilesBaseName()));
  return static_cast<int>(text.size());
}

void ReportCodeTableLength(int index) {
  services::ShowErrorByIdWithText(kStrWrongTableLength, platform::Utf8From1252(files::CodeTableShownName(index)), '\n');
}

void RegisterInterchangeNotifications() {
  ui::Notifications().codesCaption = AppendCodesCaption;
  setup::Notifications().editPeriodCode = EditPeriodCodeFromHoursPage;
}

}  // namespace interchange
