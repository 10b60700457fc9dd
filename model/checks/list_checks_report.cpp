// The record error message of the checks and the element index test.
#include <string>

#include "services/message_boxes.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/checks/list_checks.h"
#include "platform/text1252.h"
#include "platform/window.h"

namespace model {
namespace {

struct CheckState {
  int errorRecord = 0;
  int otherRecord = 0;
};

// The one pair of error records shared by the block and unit checks; the functions below read and
// write it through this reference.
CheckState& State() {
  static CheckState state;
  return state;
}

// Gives an abbreviation only for an element field with an existing number, else the plain number.
// CheckRecordElementIndex passes element + 1, so with 40 elements a bad 40 is shown as "41".
std::string ValueText(int value, int field) {
  if (field >= kFieldSubject && field <= kFieldTeacher && value < ElementCountOfKind(field)) {
    const char* abbreviation = reinterpret_cast<const char*>(Abbreviation(ElementRecordAt(field, value)));
    return platform::Utf8From1252(std::string_view(abbreviation, kAbbreviationLength));
  }
  return std::to_string(value);
}

int ClosingText(int messageId, int field) {
  if (messageId == kBlockErrorMessage) {
    return field == kFieldTooManyIncompatibilities ? kFixInBlocksOrUnitsText : kFixInBlocksText;
  }
  return kFixInUnitsText;
}

}  // namespace

int CheckErrorRecord() { return State().errorRecord; }
int CheckErrorOtherRecord() { return State().otherRecord; }
void SetCheckErrorRecords(int record, int other) {
  State().errorRecord = record;
  State().otherRecord = other;
}

// A negative value leaves out the ": value" part. Only the error record is set here; a caller with
// another record to name must set it itself.
void ReportRecordError(int messageId, int record, int value, int field) {
  platform::SetCursorShape(platform::CursorShape::Arrow);
  std::string text = std::to_string(record) + ".\n" + services::LoadResString(kFieldLabelBase + field);
  if (value >= 0) text += ": " + ValueText(value, field);
  text += services::LoadResString(ClosingText(messageId, field));
  services::ShowErrorByIdWithText(messageId, text, ' ');
  State().errorRecord = record;
}

// The kind also serves as the field number, which picks the label of the message. Returns 1 once
// the error has been shown, so callers need only stop.
int CheckRecordElementIndex(int messageId, int record, int element, int kind) {
  if (element < ElementCountOfKind(kind)) return 0;
  ReportRecordError(messageId, record, element + 1, kind);
  return 1;
}

}  // namespace model
