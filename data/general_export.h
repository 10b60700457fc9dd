#pragma once
// The writer of the general export: one record per element (dialog kinds 0
// to 3) or per class of the placed timetable (kind 4), each made of the
// layout's fields, as a dBASE III table or as fixed-width, delimited or
// tab-separated text.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/export_layout.h"
#include "model/lists/unit_class_records.h"

namespace data {

// The subject, group, room and teacher of a record and its cell (a value
// that names no element of its kind gives blank data).
using RecordTuple = model::ClassRecord;
constexpr int kNoGroup = model::kNoRecordGroup;
constexpr int kCellSlot = model::kRecordCellSlot;

// The text of one record's fields in the output type (a dBASE record
// begins with its deletion blank; text records end with CR LF).
struct RecordContext {
  RecordTuple tuple{};
  int unit = 0;
  int recordIndex = 0;
  // Kind 4: per group the occupancy rows of the days and their union.
  const model::GroupDayMasks* occupancy = nullptr;
};
std::string WriteExportRecord(const ExportLayout& layout, const RecordContext& record, int type);
// The dBASE III header of the layout's fields (its record count written
// when the table is finished).
void WriteExportDbfHeader(std::vector<std::uint8_t>& out, const ExportLayout& layout);

// A numeric datum in a field: the number rounded to the decimals, right-
// aligned, the integer digits that do not fit cut from the left (a minus
// sign stays).
std::string FormatExportNumber(long double value, int length, int decimals);
// The number written in the text: blanks, a sign, digits (saturating at the
// 64-bit range) and decimals after a point.
long double ReadExportNumber(const std::string& text);

// Dialog kinds 0 to 3: a record per element, in the order given.
void WriteElementExport(std::vector<std::uint8_t>& out, const ExportLayout& layout, const std::vector<int>& elements);
// Dialog kind 4: the classes of the units given, in their order.
void WriteTimetableExport(std::vector<std::uint8_t>& out, const ExportLayout& layout, const std::vector<int>& units);

// The number of units of the unit's chain, itself included, that hold the
// class of the tuple (subject, group, room and teacher).
int CountChainUnitsWithClass(int unit, const RecordTuple& tuple, bool severalTeachersRoom);

}  // namespace data
