#pragma once
// Helpers the field editor and the element dialog share: reading what the
// user typed and storing it into a field of a record, and the checks that
// follow a change.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/model.h"

namespace editors {

// The typed number: leading blanks and a sign allowed, the first other
// character ends it; negative numbers read 0.
int ReadTypedNumber(std::string_view text);
// The highest value of a numeric field (26: 7; 30, 42, 47: 48; 140: 252;
// a teacher condition: its maximum); -1 for another code.
int NumberFieldMaximum(int code);
// The value a numeric field holds.
int NumberFieldValue(model::Record record, int code);
// Stores the number, clamped to 0..the maximum; true when it changed (the
// data are marked modified).
bool StoreNumberField(model::Record record, int code, int value);

// Text fields 2 (abbreviation, 5), 3 (name, 35), 6 (code, 16): the typed
// UTF-8 text, cut at the field's width and blank-padded.
std::string PaddedFieldText(int code, std::string_view typed);
// Stores a padded text into its field; true when it changed (modified).
bool StoreTextField(model::Record record, int code, std::string_view padded);
// True when every character of the field is a blank.
bool TextFieldBlank(model::ConstRecord record, int code);

// The subject's format as typed: nothing (or only blanks and zeros) is "1";
// cut at 16 digits and filled with "0". True when it changed (modified).
bool StoreSubjectFormatText(model::Record record, std::string_view typed);
// Formats 2 (code 9) and 3 (code 19): one digit a day, cut at 7 digits and
// filled with "0". True when they changed (modified).
bool StoreDayFormatText(model::Record record, int code, std::string_view typed);
// Errors 4307 and 4308 when a day format's digits add up to a total other
// than the format's.
void CheckExtraFormats(int subject);
// Error 357 when a run of the subject's format is longer than its maximum
// repetition (none is set: 0).
void CheckSubjectMaxRepetition(int subject);

// The multiple-group check of the group with every warning shown again
// (the warnings shown before in this run forgotten).
void RecheckMultipleGroup(int group);

// Marks the blocks of the subject changed and tells how many of their
// classes have it.
void ShowBlocksWithSubject(int subject);

// The label of the teachers' day conditions (field 16): the captions of
// fields 82, 87, 89 and 91 joined by "-", 87 and 91 only with more than one
// timetable type.
std::string ComposeDayConditionsLabel();

// ModifiedFlags |= 0x3FB.
void MarkModified();

// Field codes that several editors single out.
constexpr int kMultipleGroupField = 43;
constexpr int kDistributionField = 139;
// The digits of a format field, and the highest value of the weekly hours
// (field 140).
constexpr int kFormatDigits = 16;
constexpr int kMaxHours = 252;

}  // namespace editors
