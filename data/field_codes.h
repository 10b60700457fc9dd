#pragma once
// Field codes of the element records that more than one file of the data
// window names.

namespace data {

constexpr int kAbbreviationField = 2;
constexpr int kCodeField = 6;
constexpr int kRecordNumberCode = 10;          // "Núm. registro"
constexpr int kTeacherIncompatibleHours = 77;  // the teachers' incompatible hour sets

}  // namespace data
