#pragma once
// Writing the open timetable in the layout of version 18, for a colleague
// with the previous program. The model is never changed: every field that
// version 18 keeps in an older form is folded back in a copy.
#include <cstdint>
#include <vector>

#include "files/file_primitives.h"
#include "files/timetable_image.h"

namespace files {

// The answers the caller got before the write.
struct Version18Answers {
  int groupsWarning = 1;    // the warning about single groups with gaps; negative: cancelled
  bool writeNotes = false;  // the notes editor's text is written at the end
};

// The bytes of a version 18 file of the image.
std::vector<std::uint8_t> SerializeVersion18(const TimetableImage& image, bool writeNotes);

// Writes the open timetable into the open file: 1 when all was written, the
// warning's negative answer when it was cancelled (nothing written), 0 after
// a message when the timetable could not be captured or a write failed.
int WriteVersion18File(FileHandle file, const Version18Answers& answers);

}  // namespace files
