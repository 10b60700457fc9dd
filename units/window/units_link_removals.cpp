// The links taken away wholesale: every link of the cursor unit and of the
// units linked to it, and the consecutive, incompatible or split links of
// the whole selection.
#include <cstdint>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_chain_edits.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/links/unit_chains.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrRemoveUnitLinks = 4943;
constexpr int kUndoRemoveUnitLinks = 145;
constexpr int kClosureBit = 0;

struct LinkRemoval {
  int command;
  int question;
  int undo;
};
constexpr LinkRemoval kConsecutiveRemoval{1428, 4278, 152};
constexpr LinkRemoval kIncompatibleRemoval{1497, 351, 151};
constexpr LinkRemoval kSplitRemoval{1559, 4439, 193};

void Unchain(int unit) {
  for (int guard = model::kMaxChainUnits; guard > 0 && model::CountChainUnits(unit) > 1; --guard) model::DetachUnitFromChain(unit);
  model::MarkUnitChanged(unit);
}

// Removes the unit's relation words of the kind (incompatible 0, split
// 0x8000; -1 both) with the words that answer them.
void RemoveRelations(int unit, int kind) {
  for (int word : model::RelationWords(unit)) {
    if (kind >= 0 && (word & model::kSplitRelation) != kind) continue;
    model::RemoveUnitRelation(unit, word & 0x7FFF);
    model::MarkUnitChanged(word & 0x7FFF);
  }
  model::MarkUnitChanged(unit);
}

// The cursor unit and every unit linked to it through any number of links.
std::vector<int> LinkedClosure(int unit) {
  std::vector<std::uint8_t> map(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  model::MarkLinkedUnitsClosure(unit, map.data(), kClosureBit);
  std::vector<int> units;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if ((map[static_cast<std::size_t>(u)] & (1 << kClosureBit)) != 0) units.push_back(u);
  }
  return units;
}

}  // namespace

void RemoveLinksOfCursorUnit(int) {
  const int unit = ValidCursorUnit();
  if (unit == 0 || services::AskYesNoById(kStrRemoveUnitLinks, services::kStyleQuestion) != platform::kAnswerYes) return;
  const std::vector<int> units = LinkedClosure(unit);
  model::TakeUndoSnapshot(kUndoRemoveUnitLinks, unit);
  for (int u : units) {
    Unchain(u);
    RemoveRelations(u, -1);
  }
  model::Model().modifiedFlags |= kUnitsChanged;
  RepaintUnitsPane();
}

void RemoveLinksOfSelection(int id) {
  const LinkRemoval& removal = id == kConsecutiveRemoval.command    ? kConsecutiveRemoval
                               : id == kIncompatibleRemoval.command ? kIncompatibleRemoval
                                                                    : kSplitRemoval;
  if (services::AskTwiceById(removal.question) != platform::kAnswerYes) return;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(removal.undo, 0);
  for (int unit : ValidSelectedUnits()) {
    if (id == kConsecutiveRemoval.command) {
      Unchain(unit);
    } else {
      RemoveRelations(unit, id == kIncompatibleRemoval.command ? 0 : model::kSplitRelation);
    }
  }
  model::Model().modifiedFlags |= kUnitsChanged;
  RepaintUnitsPane();
}

}  // namespace units
