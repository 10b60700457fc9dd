#pragma once
// The pieces the texts of unit and block selections are written from
// (selection_text.cpp), UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

namespace model {

// The text cut after `limit` characters (not bytes of its UTF-8 form).
std::string CutToCharacters(std::string text, std::size_t limit);
// Code page 1252 bytes of a record, up to the first 0 or `length`.
std::string FromRecordText(const std::uint8_t* text, int length);
// "Sin curso" for a negative course, else the course's 8-character short
// name (nothing when it has none).
std::string CourseCriterionText(std::int32_t course);
// The element's 5-character abbreviation, or its number when it names none.
std::string AbbreviationText(int kind, int element);
// Up to `chars` characters of label `slot` of the name list `group`.
std::string LabelText(int group, int slot, int chars);
// "<", ">" or nothing (bits 16 and 17 of the value), "=" and the number.
std::string ComparisonText(std::uint32_t value, std::uint32_t number);
// The element in the low half, "-" and the second (the high half less 1).
std::string ElementPairText(int kind, std::uint32_t value);
// "No" for 0, "Sí" for 1, nothing for any other value.
std::string YesNoText(std::uint32_t value);
// The kind's name and the level (codes 124-127) or type (128-131).
std::string LevelOrTypeText(int code, std::uint32_t value);
// The parenthesised description of a single element (none when the value
// names a second one, or no element).
std::string SingleElementNote(int listKind, int code, int kind, std::uint32_t value);
// Teachers, rooms and groups ("+" or "=" after the first two), "M".
std::string CountsText(std::uint32_t value);
// Up to three groups joined by "-", then "Sí" (all of them) or "No".
std::string CommonGroupsText(std::uint32_t value);
// "Asi", "Gru", "Aul" or "Pro" for kind 0-3.
std::string KindLettersText(std::uint32_t value);
// The split kind, with " (No)" for 0.
std::string SplitText(std::uint32_t value);
// The two letters of a position rule ("In" .. "PT").
std::string PositionText(std::uint32_t value);
// Two subjects joined by "-", ": " and "Sí" (same teacher) or "No".
std::string SubjectPairText(std::uint32_t value);
// The post number + 1 and up to 5 characters of its label.
std::string PostNumberText(std::uint32_t value);
// The count in the high half and the element of the kind.
std::string ElementTimesText(int kind, std::uint32_t value);
// " - ", then each criterion (written by the maker) with its joiner and
// negation, in "NO {...}" when the whole is negated; at most 360
// characters; empty when the state has no criterion.
using CriterionTextMaker = std::string (*)(const std::uint8_t* state, int slot, bool alone);
std::string DescribeSelectionWith(const std::uint8_t* state, CriterionTextMaker criterionText);

}  // namespace model
