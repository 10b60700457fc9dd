#include "units/links/fixed_incompatible_dialog.h"

#include <array>
#include <string>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "ui/element_row_texts.h"

namespace units {
namespace {

using platform::Msg;

constexpr int kFirstNumberLabel = 120;
constexpr int kFirstUnitButton = 100;
constexpr int kFirstUnitText = 131;
constexpr int kColumnWidth = 5;

std::array<int, 2> fixedIncompatiblePair{};

std::string Column(const std::string& text) {
  std::string cut = text.substr(0, kColumnWidth);
  return cut + std::string(static_cast<std::size_t>(kColumnWidth + 1) - cut.size(), ' ');
}

// The unit's fix letter, its day and period from 1 (0 0 unplaced) and the
// elements of its entries, in columns of five characters.
std::string FixedUnitLine(int unit) {
  const int placement = model::GetUnitPlacementWord(unit);
  const bool placed = model::IsPlacedHeader(placement);
  std::string line = std::string(1, model::GetUnitCodeLetter(unit)) + " " +
                     std::to_string(placed ? model::DayOfPlacement(placement) + 1 : 0) + " " +
                     std::to_string(placed ? model::PeriodOfPlacement(placement) + 1 : 0) + "  ";
  for (model::ConstWords e = model::EntriesOfUnitOrBlock(unit, 6); model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
    line += Column(ui::ElementAbbreviation(model::kSubjects, model::EntrySubject(e)));
    line += Column(ui::ElementAbbreviation(model::kTeachers, model::EntryTeacher(e)));
    line += Column(ui::ElementAbbreviation(model::kRooms, model::EntryRoom(e)));
    for (model::ConstWords g = model::EntryGroups(e); model::WordAt(g, 0) != model::kEndWord; g += model::kWordBytes) {
      line += Column(ui::ElementAbbreviation(model::kGroups, model::WordAt(g, 0)));
    }
  }
  return line;
}

std::intptr_t UniFijIncompDlgProc(const platform::Message& m) {
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(m.window);
      for (int i = 0; i < 2; ++i) {
        const int unit = fixedIncompatiblePair[static_cast<std::size_t>(i)];
        platform::SetItemText(m.window, kFirstNumberLabel + i, "Número de unidad " + std::to_string(unit));
        platform::SetItemText(m.window, kFirstUnitButton + i, std::to_string(unit));
        platform::SetItemText(m.window, kFirstUnitText + i, FixedUnitLine(unit));
      }
      return 1;
    case Msg::Command:
      if (m.commandId == kFirstUnitButton) platform::EndDialog(m.window, kUnplaceFirstUnit);
      if (m.commandId == kFirstUnitButton + 1) platform::EndDialog(m.window, kUnplaceSecondUnit);
      if (m.commandId == 1) platform::EndDialog(m.window, kKeepBothUnlinked);
      if (m.commandId == 2) platform::EndDialog(m.window, kFixedPairCancelled);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskWhichFixedUnitLeaves(platform::WindowHandle owner, int first, int second) {
  fixedIncompatiblePair = {first, second};
  const int result = services::RunDialogInModalLevel("UniFijIncomp", owner, UniFijIncompDlgProc);
  return result == platform::kDialogFailed ? kFixedPairCancelled : result;
}

}  // namespace units
