/*
 * Lets the user pick an element for a unit in the shared chooser. The public functions lead to one
 * helper, which has the offer marked in the model's array, copies it to the chooser, sets the
 * purpose code and opens the dialog. They differ in the element it opens on and in what a repeated
 * choice of the current one returns.
 */
#include "units/unit_element_chooser.h"

#include "model/model.h"
#include "services/shell_state.h"
#include "ui/element_chooser.h"
#include "units/links/unit_element_choice.h"

namespace units {
namespace {

constexpr int kChooseMarkedElements = 2;  // ChooseElement offers the elements the caller marked

int ChooseOfferedElementForUnit(platform::WindowHandle owner, int unit, int kind, int current, int initial, int caller,
                                bool offerBusy) {
  MarkElementsAvailableForUnit(kind, unit, current, nullptr, offerBusy);
  const std::uint8_t* marks = model::ElementMarkArray();
  auto& chooser = ui::ElementChooser();
  const int count = model::ElementCountOfKind(kind);
  // Slots from count upwards are zeroed, so choices left from a longer kind cannot linger.
  for (int i = 0; i < ui::kMaxChoosable; ++i) {
    chooser.choosable[static_cast<std::size_t>(i)] = i < count ? marks[i] : 0;
  }
  services::ShellState().dialogPurposeCode = caller;
  const int chosen = ui::ChooseElement(owner, initial < 0 ? 0 : initial, kChooseMarkedElements, kind, 0, -1);
  return chosen < 0 ? -1 : chosen;
}

}  // namespace

int ChooseAnyElementForUnit(platform::WindowHandle owner, int unit, int kind, int current, int caller, bool offerBusy) {
  return ChooseOfferedElementForUnit(owner, unit, kind, current, current, caller, offerBusy);
}

int ChooseAnyElementForUnitFrom(platform::WindowHandle owner, int unit, int kind, int current, int initial, int caller) {
  return ChooseOfferedElementForUnit(owner, unit, kind, current, initial, caller, false);
}

int ChooseElementForUnit(platform::WindowHandle owner, int unit, int kind, int current, int caller, bool offerBusy) {
  // With current 5, choosing 5 gives -1 and choosing 8 gives 8.
  const int chosen = ChooseAnyElementForUnit(owner, unit, kind, current, caller, offerBusy);
  return chosen == current ? -1 : chosen;
}

}  // namespace units
