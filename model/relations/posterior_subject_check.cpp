/*
 * Checks the two-way links between subjects and removes the broken ones, one at a time, with a
 * message for each.
 */
#include "model/relations/posterior_subject_check.h"

#include <array>

#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/relations/ring_unlinks.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kStrBrokenPosteriorSubject = 4169;
constexpr int kModeBit = 0x4000;
constexpr int kEndBit = 0x8000;

// The low 12 bits hold the partner's index plus one, so that 0 can mean no link. A word of 0x8006
// in subject 2 names partner 5 with the end bit set; subject 5 must then hold 0x0003.
int PartnerOf(int word) { return (word - 1) & 0xFFF; }

bool SoundLink(int subject, int word) {
  const int partner = PartnerOf(word);
  if (partner >= ElementCountOfKind(kSubjects)) return false;
  const int other = SubjectPosterior(SubjectRecord(partner));
  return other != 0 && (other & kModeBit) == (word & kModeBit) && (other & kEndBit) != (word & kEndBit) &&
         PartnerOf(other) == subject;
}

// The first subject whose link is unsound, -1 when none.
int FirstUnsoundLink() {
  for (int s = 0; s < ElementCountOfKind(kSubjects); ++s) {
    const int word = SubjectPosterior(SubjectRecord(s));
    if (word != 0 && !SoundLink(s, word)) return s;
  }
  return -1;
}

}  // namespace

int CheckPosteriorSubjectLinks() {
  int cleared = 0;
  // Unlinking also clears the partner's word, which can break a third subject's link, so the scan
  // starts over. Each round clears at least one word, so the loop ends.
  for (int s = FirstUnsoundLink(); s >= 0; s = FirstUnsoundLink()) {
    std::array<char, 512> text{};
    const int length = DescribeElement(s, kSubjects, text.data());
    services::ShowErrorByIdWithText(kStrBrokenPosteriorSubject,
                                    platform::Utf8From1252(std::string_view(text.data(), length > 0 ? length : 0)), '\n');
    UnlinkPosteriorSubject(s);
    ++cleared;
  }
  return cleared;
}

}  // namespace model
