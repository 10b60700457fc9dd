/*
 * Forwards the general export and two of its layout choices through hooks held in one shared link
 * object. While a hook is empty, the choices live in function-local statics; those values are not
 * carried over here once a hook is installed.
 */
#include "interchange/general_export_link.h"

#include <algorithm>

#include "model/fields/field_vocabulary.h"

namespace interchange {

GeneralExportLink& GeneralExport() {
  static GeneralExportLink link;
  return link;
}

void ExportPlacedClasses(platform::WindowHandle owner, const std::function<bool()>& prepareUnits) {
  if (const auto& run = GeneralExport().exportPlacedClasses) run(owner, prepareUnits);
}

bool& KeepPreviousRoom() {
  static bool kept = false;
  const auto& layout = GeneralExport().keepPreviousRoom;
  return layout ? layout() : kept;
}

std::array<char, 7>& DayLetters() {
  static std::array<char, 7> kept = [] {
    std::array<char, 7> letters{};
    std::copy_n(model::vocabulary::kDayLetters.begin(), letters.size(), letters.begin());
    return letters;
  }();
  const auto& layout = GeneralExport().dayLetters;
  return layout ? layout() : kept;
}

}  // namespace interchange
