/*
 * Answers 0 at once when no classes of the subject remain, before counting blocks.
 */
#include "model/lists/class_list_coverage.h"

#include "model/lists/teacher_class_lists.h"

namespace model {

int IsSubjectMissingFromClassLists(int subject) {
  if (RemainingClassesOfSubject(subject) <= 0) return 0;
  return CountBlocksWithSubject(subject, nullptr, 1) > 0 ? 1 : 0;
}

}  // namespace model
