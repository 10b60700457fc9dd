/*
 * Gives one numbering to conditions kept in different places, so that a caller can label, read and
 * change any of them by number. Numbers below 256 are words at byte offset 2 * c of the parameter
 * block; 256 to 279 are single bytes in two separate runs of it. The names come from a choice list
 * picked by ChoiceListOf, and the value from ConditionValue is the index into those names.
 */
#include "setup/condition_values.h"

#include "files/settings_file.h"
#include "model/model.h"
#include "platform/resources.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "setup/condition_lists.h"

namespace setup {
namespace {

constexpr int kFirstStaggering = 256;
constexpr int kLastStaggering = 279;
constexpr int kFirstWideType = 8;
constexpr int kStaggeringRespectOffset = 1184;
constexpr int kWideTypeRespectOffset = 10218;
constexpr int kSetsWordGroups = 62;
constexpr int kSetsWordTeachers = 63;
constexpr int kSetsList = 10;      // the eight names of the incompatible sets
constexpr int kRespectList = 9;    // "No" .. "Siempre"
constexpr int kStrConditionLabels = 6000;
constexpr int kStrStaggeringLabel = 6290;
constexpr int kFirstLabelId = 1800;
constexpr int kWordCount = 256;

bool IsStaggering(int c) { return c >= kFirstStaggering && c <= kLastStaggering; }
bool IsSetsWord(int c) { return c == kSetsWordGroups || c == kSetsWordTeachers; }

int StaggeringOffset(int c) {
  const int type = c - kFirstStaggering;
  // The first eight types are contiguous and the others continue elsewhere: condition 263 (type 7)
  // is at 1191, condition 264 (type 8) at 10218.
  return type < kFirstWideType ? kStaggeringRespectOffset + type : kWideTypeRespectOffset + type - kFirstWideType;
}

// The character of a staggering type: "1".."8", then "a", "A", "b", "B", ...
char TypeCharacter(int type) {
  if (type < kFirstWideType) return static_cast<char>('1' + type);
  const int t = type - kFirstWideType;
  // Even steps give the lower-case letter and odd steps the capital of the same pair, so type 23
  // (t = 15) ends at "H".
  return static_cast<char>((t % 2 == 0 ? 'a' : 'A') + t / 2);
}

// The label the conditions pages give the word.
std::string PageLabel(int word) {
  // A template that is not found is skipped, and the first control with the word's label id wins.
  for (const char* name : {"CondicInic0", "CondicInic1", "CondicInic2"}) {
    const platform::DialogTemplate* t = platform::FindDialogTemplate(name);
    if (t == nullptr) continue;
    for (const platform::ControlTemplate& c : t->controls) {
      if (c.id == kFirstLabelId + word) return c.text;
    }
  }
  return {};
}

// Staggering types and the two set words have fixed lists and are settled before the bounds record
// is asked. The result is -1 for a number out of range, a failed read or a word that is not a
// choice, and the list of names is then empty.
int ChoiceListOf(int c) {
  if (IsStaggering(c)) return kRespectList;
  if (IsSetsWord(c)) return kSetsList;
  files::ParameterBounds bounds;
  if (c < 0 || c >= kWordCount || !files::ReadParameterBounds(c, bounds) || !IsChoiceKind(bounds.kind)) return -1;
  return bounds.kind;
}

}  // namespace

std::string ConditionLabel(int c) {
  if (IsStaggering(c)) return services::LoadResString(kStrStaggeringLabel) + TypeCharacter(c - kFirstStaggering);
  std::string label = services::LoadResString(kStrConditionLabels + c);
  // The string table comes first; the page's own label is only the fallback for a word with no
  // string there.
  if (label.empty()) label = PageLabel(c);
  return label;
}

std::vector<std::string> ConditionValueNames(int c) {
  std::vector<std::string> names;
  for (std::string_view name : ChoiceList(ChoiceListOf(c))) names.emplace_back(name);
  return names;
}

int ConditionValue(int c) {
  if (IsStaggering(c)) return model::Parameters()[StaggeringOffset(c)] & 7;
  if (c < 0 || c >= kWordCount) return 0;
  // The set words use three bits because their list has eight names; the "S" flag in bit 3 must
  // not enter the index.
  return model::ParameterWord(2 * c) & (IsSetsWord(c) ? 7 : 15);
}

void StoreConditionValue(int c, int value) {
  if (IsStaggering(c)) {
    std::uint8_t& b = model::Parameters()[StaggeringOffset(c)];
    // Only the low three bits are replaced; the upper five of the byte are kept.
    b = static_cast<std::uint8_t>((b & ~7) | (value & 7));
  } else if (IsSetsWord(c)) {
    // Bit 3, the "S" flag of the summary text, lies outside the replaced bits and is kept.
    model::SetParameterWord(2 * c, (model::ParameterWord(2 * c) & 0xF8) | (value & 7));
  } else if (c >= 0 && c < kWordCount) {
    // The high byte is kept: 0x0203 with value 5 becomes 0x0205.
    model::SetParameterWord(2 * c, (model::ParameterWord(2 * c) & 0xFF00) | (value & 0xFF));
  } else {
    // An unknown condition changes nothing and must not mark the data modified.
    return;
  }
  model::MarkDataModified();
}

std::string CurrentConditionValueName(int c) {
  const std::vector<std::string> names = ConditionValueNames(c);
  const int value = ConditionValue(c);
  // An empty list also ends here, so a condition without names shows "?".
  if (value < 0 || value >= static_cast<int>(names.size())) return "?";
  return platform::Cp1252FromUtf8(names[static_cast<std::size_t>(value)]);
}

}  // namespace setup
