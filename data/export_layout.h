#pragma once
// The layout of the general export: up to 100 output fields, each a
// 64-byte ExportFieldSpec (the same in memory and in the layout file),
// with the export settings, and the layout files ".bda", ".bdg", ".bdl",
// ".bdp" and ".bdh" (data kinds 64 to 68), 115 + 64 n bytes.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace data {

constexpr std::size_t kExportFieldBytes = 64;
constexpr std::size_t kLayoutFileHead = 115;
constexpr int kMaxLayoutFields = 100;
constexpr int kLayoutFileMaxFields = 299;
// The longest layout file whose 16-bit row count can be read: a longer one
// is refused before it is read.
constexpr std::uint64_t kLargestLayoutFile = kLayoutFileHead + kExportFieldBytes * 0xFFFF;
constexpr int kNoDatum = 255;
constexpr int kHoursDatum = 4;
constexpr int kTimetableDialogKind = 4;
constexpr int kGeneralExportDbfKind = 45;
constexpr int kGeneralExportTextKind = 46;
constexpr int kLayoutFileFirstKind = 64;
constexpr int kMaxSideText = 22;
constexpr int kDayCharacters = 7;
constexpr int kPeriodLabels = 48;
// The data of the hours (kind kHoursDatum): codes 50 to 57 and the record
// number, 58, with their lengths.
constexpr int kFirstHourCode = 50;
constexpr int kHoursRecordNumberCode = 58;
inline constexpr int kHourLengths[] = {1, 2, 5, 5, 2, 2, 2, 5, 5};

enum ExportType { kExportDbf = 0, kExportSdf = 1, kExportDel = 2, kExportText = 3 };
enum EqualRecords { kEqualNever = 0, kEqualNo = 1, kEqualYes = 2 };

using ExportFieldSpec = std::array<std::uint8_t, kExportFieldBytes>;

// ExportFieldSpec fields.
std::string SpecName(const ExportFieldSpec& f);           // bytes 0-10, up to the first zero
inline char SpecType(const ExportFieldSpec& f) { return static_cast<char>(f[11]); }
inline int SpecLength(const ExportFieldSpec& f) { return f[12]; }
inline int SpecDecimals(const ExportFieldSpec& f) { return f[13]; }
inline int SpecCode(const ExportFieldSpec& f) { return f[14]; }
inline int SpecStart(const ExportFieldSpec& f) { return f[15]; }
inline int SpecCount(const ExportFieldSpec& f) { return f[16]; }
inline int SpecDatumKind(const ExportFieldSpec& f) { return f[19]; }
// C: the left and right texts; N: the two operators (0 none) and operands.
std::string SpecLeftText(const ExportFieldSpec& f);
std::string SpecRightText(const ExportFieldSpec& f);
inline char SpecOperator(const ExportFieldSpec& f, int k) { return static_cast<char>(f[17 + k]); }
std::int32_t SpecOperand(const ExportFieldSpec& f, int k);

// A field as the dialog stores it: name, type, length, decimals (N), the
// datum (kind and code; kNoDatum none) with its start and count, and the
// left and right texts (C) or the operations "+5", "/2" (N).
struct ExportFieldValues {
  std::string name;
  char type = 'C';
  int length = 1;
  int decimals = 0;
  int datumKind = 0;
  int code = kNoDatum;
  int start = 1;
  int count = 1;
  std::string left;
  std::string right;
};
ExportFieldSpec MakeFieldSpec(const ExportFieldValues& v);

struct ExportLayout {
  int dialogKind = 0;
  int type = kExportDbf;
  int equalRecords = kEqualNever;
  bool unplacedUnits = false;       // kind 4: "Unidades a 0-0"
  int codeFlags = 0;                // bit k: skip blank codes of kind k; bit 4 + k: a field takes that code
  bool severalTeachersRoom = false; // kind 4: "Varios profesores aula"
  std::array<char, kDayCharacters> days{};
  std::array<char, 2 * kPeriodLabels> periods{};
  std::vector<ExportFieldSpec> fields;
};
// The layout of the data window's general export (kinds 0 to 3).
ExportLayout& GeneralExportLayout();
// "LMXJVSD" and the labels "1 " .. "9 ", "10" .. "48".
void ResetExportHours(ExportLayout& layout);
// The sum of the field lengths.
int ExportRecordLength(const ExportLayout& layout);

// The layout file's bytes (with the run-wide "Caracteres OEM" setting).
std::vector<std::uint8_t> ExportLayoutFileBytes(const ExportLayout& layout);
// Reads a layout file into `layout` and the "Caracteres OEM" setting (both
// unchanged on failure): 0, or 160
// "Longitud no requerida de archivo" for a wrong length, 164 "Error de
// datos" for settings out of range, another dialog kind, or more fields
// than the layout table holds (100).
int ReadExportLayoutFile(std::span<const std::uint8_t> bytes, ExportLayout& layout);

}  // namespace data
