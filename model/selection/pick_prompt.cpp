/*
 * Builds the prompt from a string resource chosen by the operation number, followed by a decimal
 * unit number or a short element code converted from code page 1252 to UTF-8.
 */
#include "model/relations/multiple_groups.h"
#include "model/records/model_header.h"
#include "model/selection/pick_prompt.h"

#include <string>
#include <cstring>

#include "model/records/element_texts.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kStrFirstPrompt = 4758;
constexpr int kCodeTextChars = 5;
constexpr int kCodeTextBuffer = 16;

}  // namespace

std::string PickPromptText(int operation, int unit, int elementKind, int element) {
  if (operation < 0 || operation > kPickMoveElement) return std::string();
  std::string text = services::LoadResString(kStrFirstPrompt + operation);
  if (operation < kPickMoveElement) return text + std::to_string(unit);
  char code[kCodeTextBuffer] = {};
  FormatCodeLevel(elementKind & 3, element, code);
  // strnlen stops at five characters or at an earlier terminator, so a shorter code adds no zero
  // bytes.
  return text + platform::Utf8From1252(std::string(code, strnlen(code, kCodeTextChars)));
}

}  // namespace model
