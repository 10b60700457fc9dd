/*
 * Looks up the codes that a timetable session names and turns the session into a unit of the
 * model. A reader hands one of the two match rules to FindElementByCode, which scans the elements
 * in index order; on -1, AskContinueMissingCode lets the user decide whether to go on. The indexes
 * found then go to AppendSessionUnit. No state is kept here between calls.
 */
#include "interchange/timetable_sessions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/lists/unit_editing.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace interchange {
namespace {

constexpr int kStrCodeNotFound = 258;         // "No se encuentra"
constexpr int kStrKindName = 512;    // "Asignatura", "Grupo", "Aula", "Profesor"
constexpr int kStrContinue = 118;         // "¿Continuar?"
constexpr int kStrUnitRefused = 261;        // "Error en el archivo"
constexpr int kStrSkippedSessions = 17900;
constexpr int kEndOfList = 0xFFFF;

}  // namespace

bool SenecaCodeMatches(const std::uint8_t* code, int width, std::string_view value) {
  const std::size_t k = value.size();
  if (k > static_cast<std::size_t>(width)) return false;
  if (k == 0) return code[0] == ' ';
  if (std::memcmp(code, value.data(), k) != 0) return false;
  // The width test comes first: a value as long as the field has no character after it, and
  // code[k] would lie outside the field.
  return k == static_cast<std::size_t>(width) || code[k] == ' ';
}

bool CodeBeginsWith(const std::uint8_t* code, int width, std::string_view value) {
  return !value.empty() && value.size() <= static_cast<std::size_t>(width) &&
         std::memcmp(code, value.data(), value.size()) == 0;
}

int FindElementByCode(int kind, int first, const std::function<bool(const std::uint8_t* code)>& matches) {
  const int count = model::ElementCountOfKind(kind);
  for (int e = std::max(first, 0); e < count; ++e) {
    if (matches(model::ElementRecordAt(kind, e) + model::kCodeOffset)) return e;
  }
  return -1;
}

bool AskContinueMissingCode(int kind, std::string_view value) {
  // The kind is added to the string id, so the kind names must have consecutive ids in the order
  // of the kinds.
  const std::string text = services::LoadResString(kStrCodeNotFound) + " " + services::LoadResString(kStrKindName + kind) +
                           " " + platform::Utf8From1252(value);
  return services::AskYesNoWithLines(kStrContinue, services::kStyleQuestion | services::kStyleSecondDefault, 0, text) ==
         platform::kAnswerYes;
}

bool AppendSessionUnit(int header, int room, int subject, int teacher, std::span<const int> groups) {
  std::vector<int> words = {header, room, subject, teacher};
  words.insert(words.end(), groups.begin(), groups.end());
  // The first end word closes the groups, even when there are none; the second follows the single
  // entry.
  words.push_back(kEndOfList);
  words.push_back(kEndOfList);
  if (model::AppendUnit(words) != 0 && model::RebuildUnitSelection() != nullptr) return true;
  services::ShowErrorById(kStrUnitRefused);
  return false;
}

void ReportSessionsWithoutSubject(int count) {
  if (count > 0) services::ShowNoticeText(services::LoadResString(kStrSkippedSessions) + std::to_string(count));
}

}  // namespace interchange
