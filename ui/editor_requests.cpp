/*
 * Forwards requests to callbacks held in one shared record, testing the callback on each call, so
 * that one registered or replaced later is used from the next request on and an empty one makes
 * the call do nothing.
 */
#include "ui/editor_requests.h"

namespace ui {

EditorRequests& TimetableEditorRequests() {
  static EditorRequests requests;
  return requests;
}

void SetEditorOpening(int kind, int element) {
  if (const auto& open = TimetableEditorRequests().openOn) open(kind, element);
}

void SetEditorOpeningCell(int day, int period) {
  if (const auto& open = TimetableEditorRequests().openOnCell) open(day, period);
}

void SetEditorUnitToShow(int unit, int kind) {
  if (const auto& go = TimetableEditorRequests().goToUnit) go(unit, kind);
}

int EditorLastUnit() {
  const auto& last = TimetableEditorRequests().lastUnit;
  return last ? last() : 0;
}

void SetEditorLastUnit(int unit) {
  if (const auto& set = TimetableEditorRequests().setLastUnit) set(unit);
}

}  // namespace ui
