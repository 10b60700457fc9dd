/*
 * Builds one question out of two resource strings and two element texts, shows it under the notice
 * about warnings, and hands the message box's answer back unchanged.
 */
#include "ui/replace_question.h"

#include <string>
#include <string_view>

#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace ui {
namespace {

constexpr int kStrNoWarnings = 138;        // "No se darán avisos, pero se comprobarán errores de horario.\n"
constexpr int kStrInWholeSelection = 137;  // "en toda la selección por "
constexpr int kStrReplaceQuestion = 7704;  // "¿Sustituir "
constexpr int kCodeFieldChars = 12;

std::string CodeField(int kind, int element) {
  char text[kCodeFieldChars + 4] = {};
  model::FormatCodeSpaceLevel(kind, element, text);
  // Taken by length, not up to a terminator, so both elements fill 12 characters. The cut comes
  // before the conversion, while a character is still one byte.
  return platform::Utf8From1252(std::string_view(text, kCodeFieldChars));
}

}  // namespace

int AskReplaceInSelection(int kind, int oldElement, int newElement) {
  const std::string question = services::LoadResString(kStrReplaceQuestion) + CodeField(kind, oldElement) +
                               services::LoadResString(kStrInWholeSelection) + CodeField(kind, newElement) + "?";
  return services::AskYesNoByIdWithText(kStrNoWarnings, services::kStyleQuestion | services::kStyleSecondDefault, question);
}

}  // namespace ui
