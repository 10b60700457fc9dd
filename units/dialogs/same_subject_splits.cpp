/*
 * Finds split units that share a subject with their split partner and shows them in a unit list.
 * SameSubjectSplitMap marks both halves in a byte map indexed by unit number, with slot 0 unused,
 * and OpenSameSubjectSplits turns that map into the list. WarnSameSubjectSplits joins the two and
 * opens nothing when no unit is marked.
 */
#include "units/dialogs/same_subject_splits.h"

#include <algorithm>

#include "model/lists/related_unit_counts.h"
#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "ui/data_warnings.h"
#include "units/dialogs/unit_list_dialog.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kStrSplitsCaption = 5372;  // "Desdobles que tienen la misma asignatura"

// Compares each entry of one unit with each entry of the other; a single match is enough, and
// later comparisons are then skipped.
bool ShareSubject(int a, int b) {
  bool shared = false;
  model::ForEachUnitEntry(a, [&](model::ConstWords, const model::UnpackedUnitEntry& ea) {
    model::ForEachUnitEntry(b, [&](model::ConstWords, const model::UnpackedUnitEntry& eb) {
      if (!shared && model::SubjectsDiffer(ea.subject, eb.subject) == 0) shared = true;
    });
  });
  return shared;
}

}  // namespace

std::vector<std::uint8_t> SameSubjectSplitMap(int firstUnit) {
  std::vector<std::uint8_t> map(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  for (int unit = std::max(firstUnit, 1); unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) != 0) continue;
    for (int word : model::RelationWords(unit)) {
      // The low 15 bits hold the partner's number, so 0x8005 names unit 5; the split mark is
      // tested on the unmasked word.
      const int partner = word & 0x7FFF;
      if ((word & model::kSplitRelation) == 0 || partner < 1 || partner > model::UnitCount() || !ShareSubject(unit, partner)) continue;
      map[static_cast<std::size_t>(unit)] = 1;
      // The partner is marked even when it comes before firstUnit, so an older half is listed
      // beside its new one.
      map[static_cast<std::size_t>(partner)] = 1;
    }
  }
  return map;
}

int OpenSameSubjectSplits(WindowHandle owner, const std::vector<std::uint8_t>& unitMap, int parameter) {
  UnitListDialog list;
  list.caption = services::LoadResString(kStrSplitsCaption);
  for (std::size_t unit = 1; unit < unitMap.size(); ++unit) {
    if (unitMap[unit] != 0) list.units.push_back(static_cast<int>(unit));
  }
  list.stopSwitch = parameter == 0 ? ui::kSwitchSameSubjectSplits : -1;
  list.cancelShown = parameter == 0;
  return RunUnitListDialog(owner, list);
}

void WarnSameSubjectSplits(WindowHandle owner, int firstNewUnit) {
  // Tested first, so a silenced warning costs no search through the units.
  if (ui::WarningSwitch(ui::kSwitchSameSubjectSplits)) return;
  const std::vector<std::uint8_t> map = SameSubjectSplitMap(firstNewUnit);
  if (std::none_of(map.begin(), map.end(), [](std::uint8_t b) { return b != 0; })) return;
  OpenSameSubjectSplits(owner, map, 0);
}

}  // namespace units
