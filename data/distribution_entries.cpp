// "Añadir o quitar asignatura a reparto..." (Ctrl+R, subjects): copies of
// the current subject without teacher in its own department of the
// department distribution, added or taken away by number.
#include <cstdint>
#include <vector>

#include "data/data_access.h"
#include "data/data_window.h"
#include "model/lists/distribution_copies.h"
#include "model/model.h"
#include "services/number_dialogs.h"

namespace data {
namespace {

constexpr int kStrAddOrRemoveCopies = 4920;  // "¿Número a aumentar o disminuir en Reparto de la asignatura?"
constexpr int kMostAdded = 99;
constexpr int kUndoDistributionCopies = 215;  // the distribution window's "Añadir asignaturas..."

}  // namespace

void ChangeSubjectDistribution() {
  const int subject = W().currentElement;
  if (Kind() != model::kSubjects || subject < 0) return;
  model::RecountDistributionPairs();
  const std::uint16_t owner = model::MakeOwnerWord(0, model::OwnDepartmentOf(subject));
  const int copies = model::CountDistributionPairs(owner, subject);
  const int fewest = copies > 0 ? -copies : 1;
  services::NumberDialogBounds() = {fewest, kMostAdded};
  const int change = services::AskSignedNumberBetween(Window(), 1, kStrAddOrRemoveCopies);
  if (change == 0 || change < fewest || change > kMostAdded) return;
  model::TakeUndoSnapshot(kUndoDistributionCopies, subject);
  if (change < 0) {
    model::RemoveLastDistributionPairs(owner, subject, -change);
  } else {
    std::vector<std::uint16_t> words;
    for (int n = 0; n < change; ++n) words.insert(words.end(), {owner, static_cast<std::uint16_t>(subject)});
    if (!model::AppendDistributionPairs(words)) return;
    model::SortDistributionPairs();
  }
  model::MarkDataModified();
  RefreshDataWindow(false);
}

}  // namespace data
