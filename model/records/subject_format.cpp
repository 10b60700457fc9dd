/*
 * Unpacks the four-bit values stored two to a byte in subject records and adds, counts or masks
 * them. The functions look the record up from a subject number, except FormatSessionMask, which
 * works on a record the caller already holds.
 */
#include "model/records/subject_format.h"

#include <algorithm>

#include "model/records/elements.h"
#include "model/records/parameter_block.h"

namespace model {
namespace {

// Even indexes take the low nibble and odd ones the high: index 5 reads byte offset + 2 shifted
// right by 4, so 0xA3 there gives 10.
int NibbleAt(ConstRecord record, int offset, int index) {
  return (record[offset + index / 2] >> (4 * (index & 1))) & 0xF;
}

}  // namespace

int ReadSubjectFormat(int subject, std::uint8_t lengths[kFormatLessons]) {
  const ConstRecord record = SubjectRecord(subject);
  int sum = 0;
  for (int i = 0; i < kFormatLessons; ++i) {
    lengths[i] = static_cast<std::uint8_t>(SubjectFormat(record, i));
    sum += lengths[i];
  }
  return sum;
}

// values needs room for DayCount() bytes, since one is written per day.
int ReadSubjectFormatAt(int subject, std::uint8_t* values, int offset) {
  const ConstRecord record = SubjectRecord(subject);
  int sum = 0;
  for (int d = 0; d < DayCount(); ++d) {
    values[d] = static_cast<std::uint8_t>(NibbleAt(record, offset, d));
    sum += values[d];
  }
  return sum;
}

int SumSubjectFormat(int subject) {
  // Eight nibbles fill four bytes, so lessons 8 to 15 start four bytes further on.
  return SumFormatNibbles(subject, kSubjectFormatOffset) +
         SumFormatNibbles(subject, kSubjectFormatOffset + 4);
}

int SumFormatNibbles(int subject, int offset) {
  const ConstRecord record = SubjectRecord(subject);
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += NibbleAt(record, offset, i);
  return sum;
}

int CountFormatSessions(int subject) {
  const ConstRecord record = SubjectRecord(subject);
  int count = 0;
  for (int i = 0; i < kFormatLessons; ++i) count += SubjectFormat(record, i) != 0;
  return count;
}

int FormatSessionMask(ConstRecord subjectRecord, int n) {
  int mask = 0;
  const int limit = std::min(kFormatLessons, n);
  for (int i = 0; i < limit; ++i) {
    if (SubjectFormat(subjectRecord, i) != 0) mask |= 1 << i;
  }
  return mask;
}

}  // namespace model
