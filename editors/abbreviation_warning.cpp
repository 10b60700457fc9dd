// The warning that an edited abbreviation repeats another element's, and
// the look for two elements of a kind with one abbreviation.
#include "editors/abbreviation_warning.h"

#include <string>
#include <string_view>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace editors {
namespace {

constexpr int kStrSameAbbreviation = 4286;    // "Repetición sensitiva de abreviatura con elemento "
constexpr int kStrSimilarAbbreviation = 4287;  // "Repetición alfabética de abreviatura con elemento "

std::string_view AbbreviationOf(int kind, int element) {
  return {reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(kind, element))),
          static_cast<std::size_t>(model::kAbbreviationLength)};
}

}  // namespace

void WarnDuplicateAbbreviation(int kind, int element) {
  if (kind == model::kSubjects) return;
  const std::string_view edited = AbbreviationOf(kind, element);
  for (int other = 0; other < model::ElementCountOfKind(kind); ++other) {
    if (other == element) continue;
    const std::string_view abbreviation = AbbreviationOf(kind, other);
    int id = 0;
    if (abbreviation == edited) {
      id = kStrSameAbbreviation;
    } else if (platform::EqualNoCase1252(abbreviation, edited)) {
      id = kStrSimilarAbbreviation;
    }
    if (id == 0) continue;
    const std::string text = services::LoadResString(id) + std::to_string(model::OrderPositionOf(kind, other) + 1);
    if (services::ShowWarningText(text, true) == platform::kAnswerCancel) return;
  }
}

bool HasRepeatedAbbreviations(int kind) {
  const int count = model::ElementCountOfKind(kind);
  for (int a = 1; a < count; ++a) {
    for (int b = a + 1; b < count; ++b) {
      if (platform::EqualNoCase1252(AbbreviationOf(kind, a), AbbreviationOf(kind, b))) return true;
    }
  }
  return false;
}

}  // namespace editors
