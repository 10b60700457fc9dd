#pragma once
// The teachers' class lists as the model's table keeps them: the words of
// each teacher's list, closed by 0xFFFF, one list after the other.
#include <vector>

#include "model/model.h"
#include "services/byte_fields.h"

namespace model_test {

// Word `index` of the table in slot `slot`.
inline int TableWord(int slot, int index) { return services::ReadU16(model::TableData(slot) + 2 * index); }

// The lists of the first `count` teachers.
inline std::vector<std::vector<int>> ClassLists(int count) {
  std::vector<std::vector<int>> lists;
  int pos = 0;
  for (int t = 0; t < count; ++t) {
    lists.emplace_back();
    for (; TableWord(model::kTeacherClassListTable, pos) != 0xFFFF; ++pos) {
      lists.back().push_back(TableWord(model::kTeacherClassListTable, pos));
    }
    ++pos;
  }
  return lists;
}

}  // namespace model_test
