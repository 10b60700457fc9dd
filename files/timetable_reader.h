#pragma once
// Reading a timetable file image into a TimetableImage of its own: framing,
// measuring, the header checks against the parameter bounds, the repairs the
// format asks for, and the check that every element, block and unit number
// used by the lists exists. Pure: no message is shown and the model is not
// touched; the caller shows the returned message id.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "files/timetable_image.h"
#include "files/timetable_measure.h"

namespace files {

constexpr int kMsgNotText = 267;           // "El archivo no es un archivo de texto"
constexpr int kMsgTooBigForEditing = 4002; // "Archivo demasiado grande para edición"
constexpr int kMsgLooksLikeVersion = 304;  // "Parece un archivo de la versión "
constexpr int kMsgNotATimetable = 16961;   // "El archivo no es un archivo de horarios"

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

// A fault whose message the check that found it has shown already.
constexpr int kFaultShown = -1;

// The check of a ParameterBlock against the parameter bounds before it is
// taken (the settings file's ValidateParameterBlock): 1 when it passed (the
// block repaired in place), -1 or -2 after its own message.
using ParameterCheck = std::function<int(std::span<std::uint8_t>)>;

// The header blocks before the reserved block, from a file image that holds
// them (a timetable or an environment file).
void ReadHeaderBlocks(ConstBytes file, HeaderBlocks& header);

// The shape of the week every table relies on: 1 to 7 days, 1 to 48 periods
// per day, at most 252 cells. 0 or kMsgDataError.
int CheckWeekShape(std::span<const std::uint8_t, kParameterBlockSize> parameters);

// The notes text rules: at most 32,000 characters of tab, line feed, carriage
// return or 32 and above, a final Ctrl+Z dropped. 0 with `text` set, or the
// message id with `text` emptied.
int CheckNotesText(ConstBytes bytes, std::string& text);

struct TimetableReadResult {
  int fault = 0;         // message id that stops the load (or kFaultShown); 0 when read
  int version = 0;       // for kMsgLooksLikeVersion
  int notesMessage = 0;  // non-fatal: the notes text was refused (empty)
};

// Reads a whole timetable file image (version and kind bytes included).
TimetableReadResult ReadTimetableImage(ConstBytes file, const ParameterCheck& checkParameters,
                                       const ReaderTexts& texts, TimetableImage& image);


}  // namespace files
