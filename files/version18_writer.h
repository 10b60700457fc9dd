#pragma once
// Writing the open timetable in the layout of version 18, for a colleague
// with the previous program. The model is never changed: every field that
// version 18 keeps in an older form is folded back in a copy.
#include <cstdint>
#include <vector>

#include "files/timetable_image.h"

namespace files {

// The answers the caller got before the write.
struct Version18Answers {
  int groupsWarning = 1;    // the warning about single groups with gaps; negative: cancelled
  bool writeNotes = false;  // the notes editor's text is written at the end
};

// The bytes of a version 18 file of the image, without the notes text.
std::vector<std::uint8_t> SerializeVersion18(const TimetableImage& image);

// The data kind of the version 18 timetable file ("*.tod"): its writer,
// registered above this layer, asks the questions and calls
// WriteVersion18File; the common writer puts the bytes in the file chosen
// only when they are whole.
constexpr int kKindVersion18 = 22;

// Appends the open timetable in the version 18 layout to out: 1, the
// warning's negative answer when it was cancelled (nothing appended), or 0
// after a message when the timetable could not be captured.
int WriteVersion18File(std::vector<std::uint8_t>& out, const Version18Answers& answers);

}  // namespace files
