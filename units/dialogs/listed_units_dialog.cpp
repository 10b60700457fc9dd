/*
 * Collects the options of a ruled listing, has the elements chosen, then prints the listing or
 * exports it as HTML. The list kind is stored first, because it decides which template opens and
 * whether the three placed boxes are used. The dialog procedure fills its controls from the shared
 * print::ListedUnits() state and writes the choices back there on acceptance, while its numeric
 * result carries the cancel, the HTML choice and the teachers case. RunListing reads both, may ask
 * one more question, and needs a positive element count before it starts any output.
 */
#include "units/dialogs/listed_units_dialog.h"

#include <cstdint>

#include "model/lists/meeting_entries.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "print/html_output.h"
#include "print/list_backgrounds.h"
#include "print/units_listing.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"
#include "ui/notifications.h"
#include "units/units.h"

namespace units {
namespace {

using platform::WindowHandle;

// Controls of PideImpBloqListados and PideImpUnisListadas.
constexpr int kMeetingsKind = 800;
constexpr int kGroupsKind = 801;
constexpr int kTeachersKind = 803;
// Box 100 + k goes with the option bit kListPlacedf << k, so the ids and the bits must keep the
// same order.
constexpr int kPlacedFirstBox = 100;  // "f", "F", "J"
constexpr int kPlacedBoxes = 3;
constexpr int kAlternateNo = 738;
constexpr int kAlternateYes = 739;
constexpr int kFirstColourButton = 742;
constexpr int kColourButtons = 2;
constexpr int kFictitiousBox = 809;
constexpr int kNewPageBox = 810;
constexpr int kNumbersFirstBox = 811;
constexpr int kHtmlButton = 996;

// The dialog's result: bit 0 "Salida HTML", bit 3 teachers chosen while the
// meetings could be.
constexpr int kResultCancelled = -1;
constexpr int kResultHtml = 0x01;
constexpr int kResultTeachersWithMeetings = 0x08;

constexpr int kChooserPurpose = 190;
constexpr int kStrLimitMeetingTeachers = 5399;
constexpr int kStrListingGroups = 4227;
constexpr int kStrListingRooms = 4356;
constexpr int kStrListingTeachers = 765;

bool UnitsTemplate() { return print::ListedUnits().listKind == print::kListingOfUnits; }

bool AnyValidMeeting() {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) == 0 && model::CountMeetingEntries(unit, model::kCountMeetings) != 0) return true;
  }
  return false;
}

// The offset from 800 is stored as elementKind, so button 803 gives 3. With no button checked the
// answer falls back to teachers.
int CheckedKind(WindowHandle dialog) {
  for (int id = kMeetingsKind; id <= kTeachersKind; ++id) {
    if (services::IsItemChecked(dialog, id)) return id - kMeetingsKind;
  }
  return model::kTeachers;
}

// The new page box is only disabled for meetings; its mark is not cleared here.
void ChooseKind(WindowHandle dialog, int id) {
  platform::CheckRadioItem(dialog, kMeetingsKind, kTeachersKind, id);
  platform::EnableItem(dialog, kNewPageBox, id != kMeetingsKind);
}

std::intptr_t OpenListingOptions(WindowHandle dialog) {
  services::CentreDialog(dialog);
  print::ListedUnitsState& s = print::ListedUnits();
  // This enabled state is read again on acceptance to learn whether meetings could have been
  // chosen.
  platform::EnableItem(dialog, kMeetingsKind, AnyValidMeeting());
  platform::EnableItem(dialog, kGroupsKind, model::ElementCountOfKind(model::kGroups) > 0);
  services::SetItemChecked(dialog, kNewPageBox, print::NewPagePerListedElement());
  const bool alternate = (s.options & print::kListAlternateRows) != 0;
  platform::CheckRadioItem(dialog, kAlternateNo, kAlternateYes, alternate ? kAlternateYes : kAlternateNo);
  services::SetItemChecked(dialog, kFictitiousBox, (s.options & print::kListFictitious) != 0);
  services::SetItemChecked(dialog, kNumbersFirstBox, (s.options & print::kListNumbersFirst) != 0);
  // Each opening starts on teachers, whatever kind was accepted last time.
  ChooseKind(dialog, kTeachersKind);
  if (UnitsTemplate()) {
    // Set before the loop reads the options, so this bit is on at every opening of the units
    // template, even if the last acceptance left it off.
    s.options |= print::kListPlacedJ;
    for (int k = 0; k < kPlacedBoxes; ++k) {
      services::SetItemChecked(dialog, kPlacedFirstBox + k, (s.options & (print::kListPlacedf << k)) != 0);
    }
  }
  return 1;
}

void AcceptListingOptions(WindowHandle dialog, int id) {
  print::ListedUnitsState& s = print::ListedUnits();
  s.elementKind = CheckedKind(dialog);
  print::SetNewPagePerListedElement(services::IsItemChecked(dialog, kNewPageBox));
  // The options are rebuilt from zero, so a bit without a box here is dropped. RunListing
  // therefore adds kListLimitMeetings only after the dialog has closed.
  s.options = 0;
  if (services::IsItemChecked(dialog, kAlternateYes)) s.options |= print::kListAlternateRows;
  if (services::IsItemChecked(dialog, kFictitiousBox)) s.options |= print::kListFictitious;
  if (services::IsItemChecked(dialog, kNumbersFirstBox)) s.options |= print::kListNumbersFirst;
  // The template test in the loop condition leaves the placed bits at 0 for the blocks template.
  for (int k = 0; UnitsTemplate() && k < kPlacedBoxes; ++k) {
    if (services::IsItemChecked(dialog, kPlacedFirstBox + k)) s.options |= print::kListPlacedf << k;
  }
  int result = id == kHtmlButton ? kResultHtml : 0;
  // The HTML button with teachers chosen and meetings enabled gives 0x01 | 0x08 = 9.
  if (s.elementKind == model::kTeachers && platform::ItemEnabled(dialog, kMeetingsKind)) result |= kResultTeachersWithMeetings;
  platform::EndDialog(dialog, result);
}

// Ids 1 and 2 are the standard OK and Cancel commands. Colour buttons 742 and 743 become
// background indexes 0 and 1.
std::intptr_t ListingOptionsCommand(WindowHandle dialog, int id) {
  if (id >= kMeetingsKind && id <= kTeachersKind) {
    ChooseKind(dialog, id);
  } else if (id >= kFirstColourButton && id < kFirstColourButton + kColourButtons) {
    print::ChooseListBackground(dialog, id - kFirstColourButton, id);
  } else if (id == 1 || id == kHtmlButton) {
    AcceptListingOptions(dialog, id);
  } else if (id == 2) {
    platform::EndDialog(dialog, kResultCancelled);
  }
  return 1;
}

std::intptr_t ListedUnitsDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OpenListingOptions(m.window);
    case platform::Msg::Command: return ListingOptionsCommand(m.window, m.commandId);
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId >= kFirstColourButton &&
          m.drawItem->controlId < kFirstColourButton + kColourButtons) {
        print::DrawListBackgroundButton(*m.drawItem, m.drawItem->controlId - kFirstColourButton);
      }
      return 1;
    default: return 0;
  }
}

// The elements to list: the chooser for groups, rooms and teachers (their
// number), 1 for the meetings; 0 or less when none.
int ChooseListedElements(WindowHandle owner) {
  const int kind = print::ListedUnits().elementKind;
  if (kind == print::kListingMeetings) return 1;
  std::uint32_t& flags = services::ShellState().programFlags;
  // The flag is cleared at the end only if it was set here, so an outer holder of it keeps its
  // state.
  const bool setHere = (flags & services::kStateElementDialogOpen) == 0;
  flags |= services::kStateElementDialogOpen;
  services::ShellState().dialogPurposeCode = kChooserPurpose;
  const bool fictitious = (print::ListedUnits().options & print::kListFictitious) != 0;
  const int title = kind == model::kGroups ? kStrListingGroups : kind == model::kRooms ? kStrListingRooms : kStrListingTeachers;
  const int chosen = ui::RunHazSelImpresion1(owner, fictitious ? ui::kOfferAll : ui::kOfferPrintable, kind, title);
  if (setHere) flags &= ~services::kStateElementDialogOpen;
  // A negative answer counts as nothing chosen; otherwise only the low 16 bits are the number, so
  // 0x20005 would give 5.
  return chosen < 0 ? 0 : chosen & 0xFFFF;
}

int RunListing(WindowHandle owner) {
  print::ListedUnitsState& s = print::ListedUnits();
  const char* templateName = UnitsTemplate() ? "PideImpUnisListadas" : "PideImpBloqListados";
  int result = services::RunDialogInModalLevel(templateName, owner, ListedUnitsDlgProc);
  // Cleared before the cancel test, because a cancelled dialog does not rebuild the options and
  // the bit of an earlier listing would stay.
  s.options &= ~print::kListLimitMeetings;
  if (result == kResultCancelled || result == platform::kDialogFailed) return 0;
  if (s.elementKind == model::kTeachers && (result & kResultTeachersWithMeetings) != 0) {
    // Cancel here gives up the whole listing, while No goes on with the limit bit off.
    const int answer = services::AskYesNoCancelById(kStrLimitMeetingTeachers, services::kStyleQuestion);
    if (answer == platform::kAnswerCancel) return 0;
    if (answer == platform::kAnswerYes) s.options |= print::kListLimitMeetings;
  }
  const int chosen = ChooseListedElements(owner);
  if (chosen < 1) return 0;
  // Stored before the output starts, as neither output call receives the number as an argument.
  s.elementsLeft = chosen;
  if ((result & kResultHtml) != 0) {
    print::ExportBlockUnitListingHtml(owner);
  } else {
    print::RunListedUnitsPrint(owner);
  }
  return 1;
}

}  // namespace

int AskListPrintOptions(WindowHandle owner, int listKind) {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  // An unset hook lets the command go on; a hook that answers false stops it before any list kind
  // is changed.
  if (confirm && !confirm()) return 0;
  print::ListedUnits().listKind = listKind;
  model::Model().currentListKind = listKind;
  const int printed = RunListing(owner);
  // Runs after a cancelled listing too, since the result of RunListing is not tested first.
  if (listKind == print::kListingOfUnits) ReapplyUnitSelection();
  return printed;
}

}  // namespace units
