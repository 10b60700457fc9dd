#pragma once
// Reading a timetable file image into a TimetableImage of its own: framing,
// measuring, the header checks against the parameter bounds, the repairs the
// format asks for, and the check that every element, block and unit number
// used by the lists exists. Pure: no message is shown and the model is not
// touched; the caller shows the returned message id.
#include <cstdint>
#include <span>
#include <string>

#include "files/timetable_image.h"
#include "files/timetable_measure.h"

namespace files {

constexpr int kMsgNotText = 267;           // "El archivo no es un archivo de texto"
constexpr int kMsgTooBigForEditing = 4002; // "Archivo demasiado grande para edición"
constexpr int kMsgLooksLikeVersion = 304;  // "Parece un archivo de la versión "

// Code page 1252 texts the reader writes into what it reads.
struct ReaderTexts {
  std::string fictitiousLabel;   // NameList slot 62 of each kind
  std::string firstToPlaceLabel; // NameList slot 79 of each kind
  std::string noRoomName;        // name of room record 0
  std::string noTeacherName;     // name of teacher record 0
};

// The version and kind bytes of a file of the timetable framing: 0 when they
// are 19 and kindByte; kMsgLooksLikeVersion when the version lies in 7..29
// and the kind byte is right (version set); else kMsgDataError.
int CheckFileFraming(ConstBytes file, int kindByte, int& version);

// The ParameterBlock checks: every one of its 256 words clamped to its bounds
// record (8 bytes each: kind, minimum, maximum, default), the day settings
// and per-period bytes repaired, the period minutes, days, periods per day
// and cells of the week checked. 0 or kMsgDataError.
int ValidateParameterBlock(std::span<std::uint8_t, kParameterBlockSize> parameters,
                           ConstBytes bounds);

// The notes text rules: at most 32,000 characters of tab, line feed, carriage
// return or 32 and above, a final Ctrl+Z dropped. 0 with `text` set, or the
// message id with `text` emptied.
int CheckNotesText(ConstBytes bytes, std::string& text);

struct TimetableReadResult {
  int fault = 0;         // message id that stops the load; 0 when read
  int version = 0;       // for kMsgLooksLikeVersion
  int notesMessage = 0;  // non-fatal: the notes text was refused (empty)
};

// Reads a whole timetable file image (version and kind bytes included).
TimetableReadResult ReadTimetableImage(ConstBytes file, ConstBytes bounds, const ReaderTexts& texts,
                                       TimetableImage& image);

// The code-files base name reduced to a bare file name: no folder part, no
// "." or "..", NUL-padded in place.
void SanitizeCodeFilesBaseName(std::array<std::uint8_t, kAdminCodesSize>& adminCodes);

}  // namespace files
