#pragma once
// What the department distribution lends the field editor by selection
// while it asks how many units of each subject are to be distributed (field
// 139): per subject the wanted number, which the editor shows and changes,
// and the current count of distribution pairs without teacher, with the
// second count (with a teacher or in another department). The distribution
// fills them before it opens the editor and applies the wanted numbers when
// the editor returns 0 or more.
#include <string>
#include <vector>

namespace editors {

constexpr int kMaxDistributionNumber = 9999;

struct DistributionSubjectCounts {
  std::vector<int> wanted;          // per subject, 0..kMaxDistributionNumber
  std::vector<int> withoutTeacher;  // per subject: the current count
  std::vector<int> elsewhere;       // per subject: with a teacher or in another department
};
DistributionSubjectCounts& DistributionCounts();

// The subject's wanted number (0 when the distribution lent none).
int WantedDistributionNumber(int subject);
// Sets it, clamped to 0..kMaxDistributionNumber; true when it changed.
bool SetWantedDistributionNumber(int subject, int value);
// The subject's current count of copies without teacher in its department.
int CurrentDistributionCount(int subject);
// The cell of the subject, under the header "sin profesor en su departamento
// - con profesor o en otro departamento": the wanted number in four places, a
// blank and the count of its other copies.
std::string DistributionCellText(int subject);
// Whether some subject's wanted number differs from its current count.
bool DistributionNumbersDiffer();

}  // namespace editors
