#include "print/left_out_notice.h"

#include <cstddef>
#include <string>

#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/message_boxes.h"

namespace print {
namespace {

constexpr int kLeftOutNameChars = 35;
// A notice taller than the screen would hide its button: past these names
// only how many more there are.
constexpr std::size_t kMostNamesShown = 30;
constexpr int kStrMoreLeftOut = 16957;  // "... y otros más: "

}  // namespace

void NameLeftOutElements(int kind, const std::vector<int>& elements, int textId) {
  if (elements.empty()) return;
  std::string text = services::LoadResString(textId);
  for (std::size_t i = 0; i < elements.size() && i < kMostNamesShown; ++i) {
    std::string name = GetElementNameCut(kind, elements[i], kLeftOutNameChars);
    TrimTrailingBlanks(name);
    text += "\n" + platform::Utf8From1252(name);
  }
  if (elements.size() > kMostNamesShown) {
    text += "\n" + services::LoadResString(kStrMoreLeftOut) + std::to_string(elements.size() - kMostNamesShown);
  }
  services::ShowNoticeText(text);
}

}  // namespace print
