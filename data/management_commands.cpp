// Dispatch and menu state of the data window's commands that merge, split
// and survey many elements at once.
#include <algorithm>
#include <iterator>

#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/bulk_commands.h"
#include "data/element_management.h"
#include "data/value_summary.h"
#include "editors/editors.h"
#include "model/model.h"

namespace data {
namespace {

constexpr int kSubstitute = 1176;
constexpr int kLetterCase = 1278;
constexpr int kSplitByLevels = 1411;
constexpr int kSplitByCourses = 1412;
constexpr int kCoursesToLevels = 1413;
constexpr int kEditPosts = 2459;
constexpr int kSelectByPosts = 2460;
constexpr int kValueSummary = 2479;
constexpr int kNameField = 1;  // the field positions up to the name's

// The commands this dispatcher answers for. A new one needs an entry here and a case in
// RunManagementCommand, plus one in ManagementCommandGreyed if it is ever to be disabled.
constexpr int kBuiltManagementCommands[] = {kSubstitute, kLetterCase, kSplitByLevels, kSplitByCourses, kCoursesToLevels, kEditPosts, kSelectByPosts,
                                            kValueSummary};

}  // namespace

bool ManagementCommandBuilt(int id) { return std::find(std::begin(kBuiltManagementCommands), std::end(kBuiltManagementCommands), id) != std::end(kBuiltManagementCommands); }

// True when the menu entry must be disabled. Each command has its own conditions on the window's
// kind and cursor, and only some of them depend on `moving`. An id without a case, such as the
// value summary, stays enabled.
bool ManagementCommandGreyed(int id, bool moving) {
  switch (id) {
    // Elements before the first movable one are fixed entries, so the cursor must stand at or past
    // it.
    case kSubstitute: return moving || ListCursor(W().kind) < W().firstMovable;
    case kLetterCase: return moving || W().fieldCursor > kNameField || W().currentElement < W().firstMovable;
    case kSplitByLevels: return moving || W().kind != model::kSubjects;
    // Needs at least one subject to split and one course to split by.
    case kSplitByCourses: return W().kind != model::kSubjects || ElementCount() == 0 || model::CourseCount() == 0;
    case kCoursesToLevels: return W().kind > model::kGroups || model::CourseCount() == 0;
    case kEditPosts:
    case kSelectByPosts: return moving || W().kind != model::kTeachers;
    default: return false;
  }
}

// Runs the command without testing its conditions again, so callers rely on
// ManagementCommandGreyed for that. Unknown ids do nothing.
void RunManagementCommand(int id) {
  switch (id) {
    case kSubstitute: SubstituteElementsCommand(); return;
    case kLetterCase: ChangeLetterCaseCommand(); return;
    case kSplitByLevels: SeparateSubjectsByGroupLevel(); return;
    case kSplitByCourses: SeparateSubjectsByGroupCourse(); return;
    case kCoursesToLevels: CopyCoursesToLevels(); return;
    case kEditPosts: EditTeacherPosts(); return;
    case kValueSummary: ShowValueSummary(); return;
    case kSelectByPosts:
      // Only a positive answer from the chooser goes on to combine the flagged teachers with the
      // selection; otherwise the selection stays as it was.
      if (editors::ChooseTeachersByPost(W().window) > 0) CombineFlaggedWithSelection();
      return;
    default: return;
  }
}

}  // namespace data
