// The field names of the choosers, their alphabetical option and order, and
// the text search in a dialog's field or element list.
#include "data/field_choice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "ui/text_search_dialog.h"

namespace data {
namespace {

constexpr int kAlphabeticalPreference = 187;  // bit k: kind k
constexpr int kFirstTeacherCaption = 6300;    // + field code
constexpr int kFirstCaptionedCode = 50;
constexpr int kGridCodeAsCaption = 50;        // the grid (code 1) reads the caption of 50
constexpr std::size_t kMarkWindow = 3;        // the access mark is looked for among the last characters

// A teacher field whose condition has a caption shows it after its name.
void AppendTeacherFieldCaption(int kind, int position, std::string& name) {
  if (kind != model::kTeachers) return;
  int code = model::ElementFieldList(kind)[static_cast<std::size_t>(position)];
  if (code == 1) code = kGridCodeAsCaption;
  if (code < kFirstCaptionedCode) return;
  const std::string caption = services::LoadResString(kFirstTeacherCaption + code);
  if (!caption.empty()) name += ": " + caption;
}

int CompareNoCase(const std::string& a, const std::string& b) {
  std::string x = platform::Cp1252FromUtf8(a);
  std::string y = platform::Cp1252FromUtf8(b);
  const std::size_t length = std::max(x.size(), y.size());
  x.resize(length, '\0');
  y.resize(length, '\0');
  return model::CompareTextNoCase(x.c_str(), y.c_str(), static_cast<int>(length));
}

}  // namespace

bool FieldListAlphabetical(int kind) {
  return services::pref::AnyBit(kAlphabeticalPreference, static_cast<std::uint8_t>(1u << (kind & 3)));
}

void SetFieldListAlphabetical(int kind, bool on) {
  const auto bit = static_cast<std::uint8_t>(1u << (kind & 3));
  const std::uint8_t byte = services::pref::Byte(kAlphabeticalPreference);
  services::pref::SetByte(kAlphabeticalPreference, static_cast<std::uint8_t>(on ? byte | bit : byte & ~bit));
}

std::string FieldChoiceName(int kind, int position) {
  std::string name = services::LoadResString(model::FieldCaptionId(kind, position));
  if (!name.empty() && name.back() == ':') name.pop_back();
  const std::size_t mark = name.rfind('&');
  if (mark != std::string::npos && name.size() - mark <= kMarkWindow) name.erase(mark, 1);
  AppendTeacherFieldCaption(kind, position, name);
  return name;
}

std::string FieldCaptionName(int kind, int position) {
  std::string name = services::LoadResString(model::FieldCaptionId(kind, position));
  name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

void AddFieldChoiceItem(platform::WindowHandle list, const std::string& text, std::intptr_t data, bool alphabetical) {
  int at = -1;
  if (alphabetical) {
    for (int item = 0; item < platform::ListCount(list) && at < 0; ++item) {
      if (CompareNoCase(platform::ListItemText(list, item), text) >= 0) at = item;
    }
  }
  platform::ListInsertItem(list, at, text, data);
}

}  // namespace data
