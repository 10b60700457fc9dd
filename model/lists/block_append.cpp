#include "model/lists/block_append.h"

#include <span>
#include <vector>

#include "model/lists/block_records.h"
#include "model/lists/entry_lists.h"
#include "model/lists/unit_editing.h"
#include "model/lists/unit_entry.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/subject_format.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kMaxUnits = 32000;
constexpr int kStrTooManyUnits = 167;   // "Demasiadas unidades"
constexpr int kTaughtSubject = 0x2000;  // subject word: a teacher is given

// The record of one class: the header word, one entry (no room, the
// subject, the teacher and the group when it is a valid group) and the end
// words of the entry and of the record.
std::vector<int> OneClassRecord(int header, int subject, int teacher, int group) {
  std::vector<int> words = {header, 0, subject | (teacher != 0 ? kTaughtSubject : 0), teacher};
  if (group >= 0 && group < ElementCountOfKind(kGroups)) words.push_back(group);
  words.insert(words.end(), {kEndWord, kEndWord});
  return words;
}

}  // namespace

int AddBlockForSubject(int subject, int teacher, int group) {
  return AppendBlockRecord(OneClassRecord(CountFormatSessions(subject), subject, teacher, group));
}

int AppendBlockRecord(std::span<const int> record) { return InsertBlockRecord(BlockCount() + 1, record); }

int AddUnitForSubject(int subject, int teacher, int group) {
  if (UnitCount() >= kMaxUnits) {
    services::ShowErrorById(kStrTooManyUnits);
    return 0;
  }
  if (AppendUnit(OneClassRecord(kNotPlaced, subject, teacher, group)) == 0) return 0;
  MarkDataModified();
  return 1;
}

}  // namespace model
