// The timetable option sheet's choices read from and written to the print
// options of the timetable.
#include "print/timetable_option_choices.h"

#include <algorithm>
#include <cstddef>

#include "files/print_settings.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/text1252.h"

namespace print {
namespace {

// Translates between the raw print options record of an element kind and the choices the sheet
// edits. Loading turns stored bytes into values fit to show, such as 255 for a threshold of 0;
// storing brings the values back into byte range. Both directions leave out what a kind does not
// have, and a free timetable loads fixed option bytes and is never stored.
constexpr int kMaxWidthChoice = 99;
constexpr int kMaxExtraChoice = 10;
constexpr int kOptionalLabelChars = 3;
constexpr int kOptionalOff = 255;
constexpr std::uint8_t kFirstPrintableLabelByte = 0x20;
constexpr const char* kDefaultOptionalLabel = "OPT";

int WidthChoicesOfKind(int kind) { return kind == model::kSubjects ? kSubjectWidthChoices : kWidthChoices; }

// A byte below 0x20, for example in a label of zero bytes, gives the default label. Three spaces
// are accepted and give an empty label.
std::string StoredOptionalLabel(const std::uint8_t* bytes) {
  std::string label(reinterpret_cast<const char*>(bytes), kOptionalLabelChars);
  // The cast matters where char is signed: an accented letter such as 0xD1 would otherwise be
  // negative and pass for a control byte.
  const bool control = std::any_of(label.begin(), label.end(),
                                   [](char c) { return static_cast<std::uint8_t>(c) < kFirstPrintableLabelByte; });
  if (control) return kDefaultOptionalLabel;
  label.erase(label.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(label);
}

}  // namespace

TimetableOptionChoices LoadTimetableOptionChoices(int kind, bool freeTimetable, bool incompatiblePeriods) {
  const auto record = files::PrintOptionsRecord(kind);
  TimetableOptionChoices choices;
  for (int w = 0; w < WidthChoicesOfKind(kind); ++w) choices.widths[static_cast<std::size_t>(w)] = record[static_cast<std::size_t>(w)];
  if (kind != model::kSubjects) choices.sameSubjectHidden = (record[files::kKindFlagsByte] & kSameSubjectHidden) != 0;
  if (freeTimetable) {
    choices.options[kOptBlankCompatible] = 1;
    choices.options[kOptBlankIncompatible] = incompatiblePeriods ? 1 : 0;
    // Needs the teacher width read above: a width of 3 leaves the numbers off, 4 turns them on for
    // groups and rooms.
    const bool numbersFit = choices.widths[model::kTeachers] >= kTeacherNumberMinWidth;
    choices.options[kOptTeacherNumbers] = (kind == model::kGroups || kind == model::kRooms) && numbersFit ? 1 : 0;
  } else {
    for (int n = 0; n < kOptionBytes; ++n) choices.options[static_cast<std::size_t>(n)] = files::PrintOptionByte(kind, n);
  }
  if (kind == model::kGroups && !freeTimetable) {
    const int threshold = record[files::kOptionalThresholdByte];
    choices.optionalThreshold = threshold == 0 ? kOptionalOff : threshold;
    choices.optionalLabel = StoredOptionalLabel(record.data() + files::kOptionalLabelByte);
  }
  return choices;
}

int ClampWidthChoice(int choice, int value) {
  const bool extra = choice == kExtraWidthChoice || choice == kExtraHeightChoice;
  return std::clamp(value, 0, extra ? kMaxExtraChoice : kMaxWidthChoice);
}

void StoreTimetableOptionChoices(int kind, bool freeTimetable, const TimetableOptionChoices& choices) {
  if (freeTimetable) return;
  const auto record = files::PrintOptionsRecord(kind);
  // Subjects stop after seven widths, because their bytes 7 and 8 hold other data that must
  // survive.
  for (int w = 0; w < WidthChoicesOfKind(kind); ++w) {
    record[static_cast<std::size_t>(w)] =
        static_cast<std::uint8_t>(ClampWidthChoice(w, choices.widths[static_cast<std::size_t>(w)]));
  }
  if (kind != model::kSubjects) record[files::kKindFlagsByte] = choices.sameSubjectHidden ? kSameSubjectHidden : 0;
  for (int n = 0; n < kOptionBytes; ++n) files::PrintOptionByte(kind, n) = choices.options[static_cast<std::size_t>(n)];
  if (kind == model::kGroups) {
    record[files::kOptionalThresholdByte] = static_cast<std::uint8_t>(std::clamp(choices.optionalThreshold, 0, kOptionalOff));
    // Cutting after the conversion counts one byte per character, so no letter is split. "AB" is
    // padded to three bytes and loses the space again on loading.
    std::string label = platform::Cp1252FromUtf8(choices.optionalLabel).substr(0, kOptionalLabelChars);
    label.resize(kOptionalLabelChars, ' ');
    std::copy(label.begin(), label.end(), record.begin() + files::kOptionalLabelByte);
  }
  model::Model().modifiedFlags |= model::kEnvironmentEditFlags;
}

}  // namespace print
