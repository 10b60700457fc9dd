// The session map of the administration codes keeps one row per group and
// a common row last: a new group gets its row.
#include "data/data.h"
#include "files/session_map_layout.h"

namespace data {

int InsertGroupRowInCellTable(int groups) { return files::InsertSessionMapGroupRows(groups, 1); }

}  // namespace data
