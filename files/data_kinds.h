#pragma once
// Data kinds: the number that names every file format the program reads or
// writes as a whole, the masks of their file dialogs, and the common reader
// and writer that dispatch on the kind. Kinds whose formats belong to other
// subsystems are served by the readers, writers and importers those
// subsystems register (files/notifications.h).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_primitives.h"
#include "files/notifications.h"

namespace files {

constexpr int kKindEnvironment = 5;
constexpr int kKindTimetable = 6;
constexpr int kKindPrintLabels = 8;
constexpr int kKindPartialBlocks = 9;
constexpr int kKindPartialUnits = 10;
constexpr int kKindNotesText = 12;
constexpr int kKindFieldExport = 13;
constexpr int kKindInterchangeBase = 64;
constexpr int kKindPrintFonts = 73;
constexpr int kFramedKindLimit = 12;  // kinds below it begin with version and kind bytes

// Write modes of WriteDataFile (the backup mode of the ParameterBlock).
constexpr int kWriteReplace = 0;
constexpr int kWriteKeepBackup = 1;
constexpr int kWriteAppend = 2;
constexpr int kWriteNoBackup = -1;

// Mask ("*.tod") of a kind in mask table 1 (kinds 0-16; above 16 by the low
// four bits), in mask table 2 (the interchange kinds: by the low four bits),
// and the masks of table 3.
std::string_view DataFileMask(int kind);
std::string_view InterchangeFileMask(int kind);
constexpr std::string_view kLevelMask = "*.niv";
constexpr std::string_view kTypeMask = "*.tip";
constexpr std::string_view kCodeTableMask = "*.aap";
// The older timetable masks offered beside "*.tod" when a timetable is opened.
constexpr std::string_view kOlderTimetableMasks[] = {"*.to7", "*.to6", "*.to5", "*.to4", "*.to3"};

// True for a plain text file (".txt" in any case), the only kind of file
// that can be appended to.
bool IsTextFile(std::string_view path);

// "Esta versión no lee ni escribe este tipo de archivo": shown for a kind
// that no reader, writer or importer serves.
constexpr int kMsgKindNotServed = 65000;

// The importer a window folder registered for the kind; null when none.
const DataKindImporter* FindDataKindImporter(int kind);

// The whole file, or nothing after "Error al leer el archivo" (or, for a
// file longer than `largest`, "Longitud no requerida de archivo" with the
// path, before any of it is read). The temporary files an interrupted save
// of the file left beside it are removed.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::uint64_t largest);
// The whole of an open file from its start, unless it is longer than
// `largest` ("Longitud no requerida de archivo" with the path when one is
// given, before any of it is read) or a read fails or comes short of the file's size ("Error al
// leer el archivo"). The file stays open.
std::optional<std::vector<std::uint8_t>> ReadOpenFileWhole(FileHandle file, std::uint64_t largest, const std::string& path);
// The same up to the largest timetable, which no file read whole can
// reasonably outgrow.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);
// A timetable file whole, unless it is longer than the counts in its head
// allow ("Longitud no requerida de archivo" with the path, after only its
// head was read).
std::optional<std::vector<std::uint8_t>> ReadTimetableFileWhole(const std::string& path);

// Reads the whole file, unless it is larger than the largest file of its
// kind, and dispatches on the kind: 1 when the data were taken, 0 after a message (kMsgKindNotServed when no reader serves the kind).
int LoadDataFile(int kind, const std::string& path);

// Writes the file of the kind by the write mode: the bytes go to a new file
// beside the target, which replaces the target in one step only when all
// were written and flushed to the disk (ReplaceFileWithBytes; mode 0 puts the
// old file in the trash, mode 1 keeps it under the backup name, mode 2
// appends to a text file). -1 after a message when the file could not be
// written (the old file is left as it was), else 1.
int WriteDataFile(int kind, const std::string& path, int mode);

// The backup name of mode 1: the extension cut after its second character
// and "±" put in its third place ("X.tod" -> "X.to±", "X" -> "X.±").
std::string BackupFileName(std::string_view path);

// Reads a decimal number at position: -1 at or past the end, -2 when no
// digit is there; else the number, the position moved past the digits and
// whatever follows them up to the next digit.
int ReadDecimalNumber(std::string_view text, std::size_t& position);

// The small formats served by the common reader and writer itself: the
// readers take the file image and return 1 or 0 after a message; the
// writers give the file's bytes (nothing after a message).
int LoadNotesText(std::span<const std::uint8_t> bytes);
// Appends the notes editor's whole text to out; returns its length.
int WriteNotesText(std::vector<std::uint8_t>& out);
int LoadPrintLabels(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> PrintLabelsBytes();
int LoadPrintFonts(std::span<const std::uint8_t> bytes);
int LoadColourTables(std::span<const std::uint8_t> bytes);
int LoadPalette(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> PrintFontsBytes();
std::optional<std::vector<std::uint8_t>> ColourTablesBytes();
std::vector<std::uint8_t> PaletteBytes();
std::optional<std::vector<std::uint8_t>> TeacherClassesText();
// One line per selected block (kind 110) or unit (kind 126): its entries
// separated by two commas, each the subject, teacher and room numbers and
// the number of each group.
std::optional<std::vector<std::uint8_t>> SelectedRecordsText(int kind);

// The print labels (data kind 8) the printed reports use.
constexpr int kPrintLabelCount = 20;
constexpr int kPrintLabelSize = 16;
std::array<std::uint8_t, kPrintLabelCount * kPrintLabelSize>& PrintLabels();
// The short name of a weekday (0 Monday to 6 Sunday) of labels 9 to 15, in
// UTF-8; the dates of the reports show it.
std::string ShortWeekdayName(int weekday);

// The room lists of subjects and groups (data kind 7): per subject and per
// group 64 bytes of room numbers, used by the generic room assignment.
constexpr int kKindRoomLists = 7;
constexpr int kRoomListSize = 64;
struct RoomListTables {
  std::vector<std::uint8_t> subjects;
  std::vector<std::uint8_t> groups;
};
RoomListTables& RoomLists();
int LoadRoomLists(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> RoomListsBytes();

constexpr int kKindColourTables = 70;
constexpr int kKindPalette = 71;
constexpr int kKindTeacherClassesText = 94;
constexpr int kKindBlocksText = 110;
constexpr int kKindUnitsText = 126;

// Shows "Datos tiene valores no visibles en esta versión" once when an
// element holds values this edition's windows do not show.
void WarnHiddenEditionValues();

}  // namespace files
