// The finder's rows as they were before a command searched other cells or
// another meeting: the candidate lists of the finder's own cell rebuilt, the
// rows in the order the dialog's list shows, no choice and nothing hidden.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "tutorships/meeting_finder_dialog.h"
#include "tutorships/meeting_search.h"
#include "tutorships/meeting_state.h"

namespace tutorships {

void RestoreMeetingRows(platform::WindowHandle dialog, const std::vector<std::uint8_t>& groupPicks) {
  MeetingFinderState& s = MeetingFinder();
  PutBackGroupPicks(groupPicks);
  BuildMeetingCandidateLists();
  const platform::WindowHandle list = platform::DialogItem(dialog, kRowList);
  const int items = platform::ListCount(list);
  s.rowGroup.clear();
  for (int i = 0; i < items; ++i) s.rowGroup.push_back(static_cast<std::int16_t>(platform::ListItemData(list, i)));
  s.rowChoice.assign(s.rowGroup.size(), -1);
  std::fill(s.busy.begin(), s.busy.end(), 0);
  platform::RedrawList(list);
  for (int g : s.rowGroup) {
    for (std::uint16_t& word : s.lists[g]) word &= kCandidateNumber;
    s.groupCandidateCount[g] = static_cast<std::int16_t>(s.lists[g].size());
  }
}

}  // namespace tutorships
