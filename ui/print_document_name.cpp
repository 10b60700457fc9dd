/*
 * Holds the one string that names the current print job and the setters that replace it. Most
 * setters build a base and an optional suffix and pass both to SetName, which enforces the length
 * limit; SetDocNameFromString cuts its text itself. The string is shared by the whole program, so
 * PrintDocumentName returns whatever the last effective setter left, and its reference shows later
 * changes too.
 */
#include "ui/print_document_name.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string_view>

#include "files/files.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace ui {
namespace {

constexpr int kDocumentNameChars = 15;
constexpr int kHourLabel = 7;
constexpr int kFirstDayLabel = 9;
constexpr int kDayLabels = 7;
constexpr int kDepartmentLabelMax = 30;
constexpr std::string_view kFileNameUnsafe = "\\/:*?<>|.,;\"";

std::string& Name() {
  static std::string name;
  return name;
}

// Trailing, then leading blanks removed; every character a file name
// cannot hold turned to "_".
std::string Cleaned(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  // Blank or empty text ends here; further on, find_first_not_of is sure to find a character, so
  // remove_prefix never gets npos.
  if (last == std::string_view::npos) return {};
  text = text.substr(0, last + 1);
  text.remove_prefix(text.find_first_not_of(' '));
  std::string out(text);
  for (char& c : out) {
    if (kFileNameUnsafe.find(c) != std::string_view::npos) c = '_';
  }
  return out;
}

// The base cut so that base and suffix fit the name's length.
void SetName(const std::string& base, const std::string& suffix) {
  // The inner min stops the unsigned subtraction from wrapping when the suffix is longer than the
  // limit. With the suffix "-i12-Lunes", 10 characters, the base keeps at most 21.
  const std::size_t room = kDocNameMaxLength - std::min<std::size_t>(suffix.size(), kDocNameMaxLength);
  Name() = base.substr(0, room) + suffix.substr(0, kDocNameMaxLength);
}

std::string PrintLabel(int slot) {
  const auto& labels = files::PrintLabels();
  const char* label = reinterpret_cast<const char*>(labels.data() + files::kPrintLabelSize * slot);
  // The length is bounded by the slot size because a label that fills its slot has no terminating
  // zero.
  const std::string_view text(label, strnlen(label, files::kPrintLabelSize));
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string ElementBase(int kind, int element) {
  const model::ConstRecord r = model::ElementRecordAt(kind, element);
  std::string text(reinterpret_cast<const char*>(model::Abbreviation(r)), model::kAbbreviationLength);
  text += '-';
  text.append(reinterpret_cast<const char*>(model::Name(r)), kDocumentNameChars);
  std::replace(text.begin(), text.end(), '\0', ' ');  // fields may be zero-padded
  return Cleaned(text);
}

std::string ElementSuffix(int element) { return "-i" + std::to_string(element); }

}  // namespace

const std::string& PrintDocumentName() { return Name(); }

void SetDocNameFromString(int id) {
  // The cut comes after the conversion to code page 1252, where one byte is one character, so it
  // cannot split a UTF-8 sequence.
  if (id > 0) Name() = platform::Cp1252FromUtf8(services::LoadResString(id)).substr(0, kDocNameMaxLength);
}

void SetDocNameElement(int kind, int element) { SetName(ElementBase(kind, element), ElementSuffix(element)); }

void SetDocNameElementDay(int kind, int element, int day) {
  assert(day >= 0 && day < kDayLabels);
  SetName(ElementBase(kind, element), ElementSuffix(element) + "-" + PrintLabel(kFirstDayLabel + day));
}

void SetDocNamePeriodOrDay(int n, bool byDay) {
  assert(!byDay || (n >= 0 && n < kDayLabels));
  // Periods count from 0 but print from 1: n = 0 gives the hour label followed by "1".
  SetName(byDay ? PrintLabel(kFirstDayLabel + n) : PrintLabel(kHourLabel) + std::to_string(n + 1), {});
}

int SetDocNameDepartment(int department) {
  char label[64] = {};
  // A negative length becomes 0, which gives an empty name.
  const int length = std::clamp(model::GetDepartmentLabel(department, label), 0, kDepartmentLabelMax);
  SetName(Cleaned(std::string_view(label, static_cast<std::size_t>(length))), {});
  return static_cast<int>(Name().size());
}

}  // namespace ui
