#pragma once
// Whether the teachers' class lists cover the blocks' classes of a subject.

namespace model {

// 1 when an entry of the subject has no teacher and the blocks hold more
// entries of it than all the class lists together; the class lists must
// have been built (BuildTeacherClassLists).
int IsSubjectMissingFromClassLists(int subject);

}  // namespace model
