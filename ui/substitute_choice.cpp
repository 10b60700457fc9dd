/*
 * Offers every element of a kind except the one being replaced and collects those picked. The
 * model's mark array carries both the offer into the selection dialog and the answer back.
 */
#include "ui/substitute_choice.h"

#include <cstring>
#include <string_view>

#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace ui {
namespace {

constexpr int kTitleCodeChars = 11;

}  // namespace

std::string SubstituteChoiceTitle(int leadId, int kind, int element) {
  char code[16] = {};
  model::FormatCodeSpaceLevel(kind, element, code);
  return services::LoadResString(leadId) + platform::Utf8From1252(std::string_view(code, kTitleCodeChars));
}

std::vector<int> ChooseSubstitutes(platform::WindowHandle owner, const std::string& title, int kind, int element, int purpose) {
  const int count = model::ElementCountOfKind(kind);
  std::uint8_t* marks = model::ElementMarkArray();
  std::memset(marks, 0, model::kElementMarkArraySize);
  for (int e = 0; e < count && e < model::kElementMarkArraySize; ++e) marks[e] = e == element ? 0 : kMarkOffered;
  services::ShellState().dialogPurposeCode = purpose;
  std::vector<int> chosen;
  // A result below 1 counts as no choice, so the marks are not read.
  if (RunHazSelImpresion(owner, title, kKeepMarks, kind) < 1) return chosen;
  // Walking up by element number gives the result its order; the second limit keeps the index
  // inside the mark array.
  for (int e = 0; e < count && e < model::kElementMarkArraySize; ++e) {
    if ((marks[e] & kMarkChosen) != 0) chosen.push_back(e);
  }
  return chosen;
}

}  // namespace ui
