#pragma once
// The sources of element lists: abbreviations, names, formats and codes read
// from a dBASE table, a text file or the clipboard text, recognised from the
// content, checked and normalised into records before anything changes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace files {

// Import modes, set by the command.
constexpr int kImportNames = 1;           // "Importar nombre..."
constexpr int kImportAbbreviations = 2;   // "Importar abreviatura..."
constexpr int kImportWithCodes = 3;       // "Importar abr-nom-cód..."
constexpr int kImportWithFormats = 4;     // "Importar abr-nom-fto-cód..." (subjects)

constexpr int kImportAbbreviationWidth = 5;
constexpr int kImportNameWidth = 35;
constexpr int kImportFormatWidth = 7;
constexpr int kImportCodeWidth = 16;

// One source record, each field blank-padded to its width (empty when the
// source has no such field).
struct ImportRecord {
  std::string abbreviation;
  std::string name;
  std::string format;
  std::string code;
};

struct ImportSource {
  int mode = 0;
  bool hasAbbreviation = false;
  bool hasName = false;
  bool hasFormat = false;
  bool hasCode = false;
  std::vector<ImportRecord> records;
};

// Reads the source as the mode says: 0 when it was read, else the id of the
// message to show (164 "Error de datos", 267 "El archivo no es un archivo
// de texto"). A dBASE source is checked whole before any record is read; a
// numeric format field of a table is converted from a number of hours.
int ReadImportSource(std::span<const std::uint8_t> source, bool dbase, int mode, ImportSource& out);

// The 7-character format of a number of hours (at least 1).
std::string FormatFromHoursCount(int hours);

// Inserts the 16-character text into the sorted list of such texts
// (compared without case) unless an equal one is there: 1 inserted, 0 not.
int InsertUniqueText16(std::vector<std::uint8_t>& sorted, std::span<const std::uint8_t, 16> text);

}  // namespace files
