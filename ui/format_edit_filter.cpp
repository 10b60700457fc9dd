/*
 * Decides which typed characters a format edit takes, by turning each into a number and comparing
 * it with the day's periods and the edit's own limit.
 */
#include "ui/format_edit_filter.h"

#include "model/model.h"
#include "platform/message.h"

namespace ui {
namespace {

constexpr int kFirstLetterCode = 'A';
constexpr int kLetterValueOffset = 55;  // 'A' - 10

int UpperCase(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

bool FormatCharacterAccepted(int typed, int limit) {
  const int c = UpperCase(typed);
  if (c >= 0 && c < ' ') return true;
  if (c == '0' && limit == kWeekFormatLimit) return false;
  int value = 0;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= kFirstLetterCode) {
    // 'c' is first raised to 'C', then 67 - 55 = 12.
    value = c - kLetterValueOffset;
  } else {
    return false;
  }
  return value <= model::PeriodsPerDay() && value <= limit;
}

}  // namespace

platform::ControlKeyFilter FormatEditProc(int limit) {
  return [limit](platform::Message& m) {
    if (m.id != platform::Msg::Char) return false;
    // True swallows the message, so acceptance is negated.
    return !FormatCharacterAccepted(static_cast<int>(m.character), limit);
  };
}

void InstallFormatEditProc(platform::WindowHandle edit, int limit) {
  platform::SetControlKeyFilter(edit, FormatEditProc(limit));
}

}  // namespace ui
