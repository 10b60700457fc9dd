/*
 * Widens a list of blocks or units by the records related to them and saves the result as text.
 * WithRelatedRecords takes the relation and the question as callbacks, so one walk serves both
 * kinds, and SaveRecordsWithRelated supplies them by list kind. When the user gives up, no save is
 * started.
 */
#include "units/selection/related_records_saving.h"

#include <algorithm>

#include "files/files.h"
#include "files/records_text.h"
#include "model/lists/block_incompatibles.h"
#include "model/lists/unit_chain_members.h"
#include "model/model.h"

namespace units {
namespace {

constexpr int kBlocksKindOfList = 4;
constexpr int kAddAll = 1;

}  // namespace

std::optional<std::vector<int>> WithRelatedRecords(std::vector<int> numbers, int count, const RelatedRecords& related,
                                                   const AddRecordQuestion& ask) {
  // One slot more than `count`, as record numbers start at 1.
  std::vector<bool> taken(static_cast<std::size_t>(std::max(count, 0)) + 1, false);
  for (int n : numbers) {
    if (n >= 1 && n <= count) taken[static_cast<std::size_t>(n)] = true;
  }
  bool addAll = false;
  // `numbers` grows during the walk, so added records are searched as well: if 3 leads to 5 and 5
  // to 8, saving 3 offers both. `taken` makes the walk end when relations run in circles.
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    for (int r : related(numbers[i])) {
      if (r < 1 || r > count || taken[static_cast<std::size_t>(r)]) continue;
      if (!addAll) {
        const int answer = ask(r);
        if (answer < 0) return std::nullopt;
        addAll = answer == kAddAll;
      }
      taken[static_cast<std::size_t>(r)] = true;
      numbers.push_back(r);
    }
  }
  return numbers;
}

std::vector<int> BlocksRelatedTo(int block) { return model::IncompatibleBlocksOf(block); }

std::vector<int> UnitsRelatedTo(int unit) {
  std::vector<int> related = model::ChainMembers(unit);
  // The split flag shares the word with the unit number and must be removed first.
  for (int word : model::RelationWords(unit)) related.push_back(word & ~model::kSplitRelation);
  return related;
}

int SaveRecordsWithRelated(platform::WindowHandle owner, int listKind, std::vector<int> numbers) {
  const bool blocks = listKind == kBlocksKindOfList;
  const std::optional<std::vector<int>> saved =
      WithRelatedRecords(std::move(numbers), blocks ? model::BlockCount() : model::UnitCount(), blocks ? BlocksRelatedTo : UnitsRelatedTo,
                         [owner, listKind](int n) { return AskAddRelatedRecord(owner, listKind, n); });
  if (!saved) return 0;
  return files::SaveRecordsText(owner, blocks ? files::kKindBlocksText : files::kKindUnitsText, *saved);
}

}  // namespace units
