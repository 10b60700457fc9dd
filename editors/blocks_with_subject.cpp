// The blocks whose classes of a subject change when its format changes.
#include <string>

#include "editors/field_helpers.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace editors {
namespace {

constexpr int kStrBlocksWithSubject = 5313;  // "Bloques con la asignatura "

}  // namespace

void ShowBlocksWithSubject(int subject) {
  const int entries = model::MarkBlocksWithSubjectChanged(subject);
  if (entries == 0) return;
  char line[100] = {};
  model::DescribeElementLine(subject, model::kSubjects, line);
  services::ShowNoticeText(services::LoadResString(kStrBlocksWithSubject) + platform::Utf8From1252(line) + ": " +
                           std::to_string(entries));
}

}  // namespace editors
