#pragma once
// Moving a whole timetable between the model (with the file-carried state)
// and a TimetableImage: capture for writing, take-over after a read.
#include <cstdint>
#include <optional>
#include <span>

#include "files/timetable_image.h"

namespace files {

// Byte length of an in-memory variable table: slots 4 and 6 (entry lists up
// to and including the end word), 5 (the 510 teacher class lists), 7 (count
// unit relation records), 12 (count block second records), 13 (pairs up to
// and including the end word); any other slot 0. Nothing when the table does
// not hold what its walk needs.
std::optional<std::size_t> GetTableByteLength(int slot, std::span<const std::uint8_t> table, int count);

// Copies the model and the file-carried state into the image, each table
// cut to its length in use. False when a list of the model cannot be walked
// (its bytes do not hold what its counts say).
bool CaptureTimetableImage(TimetableImage& image);
// The same for writing a file, which always holds whole units: what a window
// or run stripped from them is put back for the capture and stripped again
// after it.
bool CaptureWholeTimetable(TimetableImage& image);

// The model and the file-carried state take over the image, then the derived
// tables are rebuilt (offset tables, day tables, group unit counts), group
// partners and multiple groups checked and the teacher "none" record's
// conditions reset. Course links are kept as stored: one outside the course
// records reads as none.
void ApplyTimetableImage(TimetableImage&& image);

// An empty file-carried state for a new timetable.
void ResetTimetableFile();

}  // namespace files
