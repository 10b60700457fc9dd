#pragma once
// Readers of a subject's weekly format: 16 four-bit lesson lengths at subject
// record offset 148, lesson 0 in the low nibble (lesson i of the week lasts
// value i periods; a value of 0 means the lesson does not exist).
#include <cstdint>

#include "model/records/element_record.h"

namespace model {

constexpr int kFormatLessons = 16;

// The 16 lesson lengths of the subject into lengths; returns their sum.
int ReadSubjectFormat(int subject, std::uint8_t lengths[kFormatLessons]);
// The first (number of days) four-bit values of the subject's record bytes
// from offset, low nibble first, into values; returns their sum.
int ReadSubjectFormatAt(int subject, std::uint8_t* values, int offset);
// The subject's weekly periods: the sum of its 16 lesson lengths.
int SumSubjectFormat(int subject);
// The sum of the eight four-bit values of the four record bytes from offset.
int SumFormatNibbles(int subject, int offset);
// The number of lessons of the subject's week (non-zero lengths).
int CountFormatSessions(int subject);
// Bit i set when lesson i exists, for i below the smaller of 16 and n.
int FormatSessionMask(ConstRecord subjectRecord, int n);

}  // namespace model
