// The checks the data window runs on the links of its kind when it opens
// and closes: each repairs what it finds broken and says so.
#include "data/data_window.h"
#include "editors/editors.h"
#include "model/model.h"
#include "model/relations/group_partners.h"
#include "model/relations/posterior_subject_check.h"

namespace data {
namespace {

void CheckKindLinks(int kind, bool opening) {
  int flags = 0;
  switch (kind) {
    case model::kRooms:
      model::CheckEquivalentRoomRings();
      model::CheckMultipleRooms(&flags);
      break;
    case model::kGroups:
      if (opening) model::CheckComplementaryGroupRings();
      if (opening) model::CheckGroupPartnerBytes(true);
      // The multiple groups' warnings leave the data as it is: each shows
      // once, not again at every opening and closing.
      model::CheckMultipleGroups(&editors::ConsistencyMessageFlags());
      model::CheckLinkedGroups();
      break;
    case model::kTeachers: model::CheckTeacherRings(); break;
    default:
      if (opening) model::CheckPosteriorSubjectLinks();
      break;
  }
}

}  // namespace

void RunOpeningChecks(int kind) {
  CheckKindLinks(kind, true);
  model::CheckElementOrders();
}

void RunClosingChecks(int kind) { CheckKindLinks(kind, false); }

}  // namespace data
