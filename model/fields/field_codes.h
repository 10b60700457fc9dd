#pragma once
// The field codes of the four element kinds: each kind's ordered field list
// (the data window's controls, the field dialogs, printing and export), the
// caption id of a list position, the limit families of the teacher
// conditions and the bit setters over one condition byte.
#include <cstdint>
#include <span>

namespace model {

// The field list of the kind (0..3) in display order: the editable fields
// first, then the computed totals.
std::span<const std::uint8_t> ElementFieldList(int kind);
// How many of the list's first fields are editable (and exported).
int EditableFieldCount(int kind);
// Position of the code in the kind's list, -1 when the list lacks it.
int FieldCodeIndex(int code, int kind);
// The same position, but the list's length when the list lacks the code.
int IndexInByteList(int code, int kind);
// String id of the caption of list position p of the kind.
int FieldCaptionId(int kind, int position);

// Byte offset of member n (0..3) of the limit family "X" (partial maxima),
// "i" (global maxima) or "k" (global minima, also any other letter); 0 for
// n outside 0..3.
int LimitFamilyByteOffset(char family, int n);
// The condition code of member n of the family.
int LimitFamilyCode(char family, int n);

// The number of elements of the kind whose field `code` holds a value
// other than the field's default (for the fields that have a general
// initial condition: 24, 26, 42, 47 and the lettered teacher conditions;
// 0 for other codes).
int MarkElementsByCriterion(int kind, int code);
// Gives field `code` of the current element to another element of the
// kind, as the offer to the selection does: current is the current
// element's record, old the record the change was made from (for codes 1-3
// the contents before it), value the field's value and answer 1 (the same
// value) or 2 (the same changes, codes 1-3).
void GiveFieldToElement(int kind, int element, int code, const std::uint8_t* current, const std::uint8_t* old,
                        int value, int answer);
// Every cell of the marks grid that carries a mark gets count 0.
void ClearCountsUnderMarks(const std::uint8_t* marks, std::uint8_t* counts);

// Bit setters of one byte; the value is masked to its bits. Each returns
// the byte's address.
std::uint8_t* SetLowSixBits(std::uint8_t* byte, int value);
std::uint8_t* SetLowFiveBits(std::uint8_t* byte, int value);
std::uint8_t* SetHighThreeBits(std::uint8_t* byte, int value);

}  // namespace model
