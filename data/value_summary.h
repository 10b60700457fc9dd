#pragma once
// "Resumen de valores...": the spread of the values of each field of a kind
// over its elements.
#include <string>
#include <vector>

namespace data {

// Counts the values of field `code` over the elements of the kind (rooms
// and teachers from 1); the largest count among the field's own values, -1
// when the field is not summarised. With `rows`, adds a 30-character row
// (code page 1252) per value that occurs and always one for the values out
// of range ("No", or "Def" for a yes/no field): the value in 3 characters,
// "@" on the first most frequent value and "#" on the others, the count
// from the fifth character and the percentage from the ninth.
int SummariseFieldValues(int kind, int code, std::vector<std::string>* rows);
// Per summarised field of the kind's list: an empty row between fields, its
// label, its value rows.
std::vector<std::string> ValueSummaryRows(int kind);
// ResumenValores for the data window's kind.
void ShowValueSummary();

}  // namespace data
