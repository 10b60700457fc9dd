/*
 * Splits a fixed-length name into ranges by reading its words from right to left, because the
 * surnames stand last in the part scanned. Particles are passed over and short words are joined to
 * their neighbour; then the ranges are trimmed and moved up where a part is missing. Nothing is
 * copied: the ranges index the caller's text, which must have all 35 characters readable and be
 * padded with spaces.
 */
#include "model/fields/person_name.h"

#include <string>
#include <vector>

#include "model/fields/fields_state.h"
#include "model/records/element_kind.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kFirstParticleString = 9147;
constexpr int kParticleCount = 10;

// Loaded at first use and kept, in the code page of the names so that the bytes can be compared.
const std::vector<std::string>& Particles() {
  static const std::vector<std::string> particles = [] {
    std::vector<std::string> list;
    for (int i = 0; i < kParticleCount; ++i) {
      list.push_back(platform::Cp1252FromUtf8(services::LoadResString(kFirstParticleString + i)));
    }
    return list;
  }();
  return particles;
}

bool IsParticle(std::string_view word, bool acceptSingleLetters) {
  for (const std::string& particle : Particles()) {
    // A one-letter particle is then handled as a one-letter word by the caller, which joins it to
    // the word before.
    if (particle.size() == 1 && !acceptSingleLetters) continue;
    if (platform::EqualNoCase1252(word, particle)) return true;
  }
  return false;
}

void Trim(const char* name, int& start, int& end) {
  while (start < end && name[start] == ' ') ++start;
  while (end > start && name[end - 1] == ' ') --end;
}

}  // namespace

int SplitPersonName(const char* name, std::array<int, 3>& starts, std::array<int, 3>& ends, bool acceptSingleLetters) {
  starts = {0, kPersonNameLength, kPersonNameLength};
  ends = {0, kPersonNameLength, kPersonNameLength};
  int surnamesEnd = kPersonNameLength;
  bool comma = false;
  if (Fields().currentKind == kTeachers) {
    // The last comma counts: what follows it is the first name, and the scan for surnames ends
    // before it.
    for (int p = kPersonNameLength - 1; p >= 0; --p) {
      if (name[p] != ',') continue;
      starts[0] = p + 1;
      ends[0] = kPersonNameLength;
      surnamesEnd = p;
      comma = true;
      break;
    }
  }
  // Words from the end of the surname area; `pending` keeps the end of a
  // one-letter word that joins the word before it.
  int accepted = 0;
  int pending = -1;
  int p = surnamesEnd;
  while (p > 0) {
    while (p > 0 && name[p - 1] == ' ') --p;
    if (p == 0) break;
    const int wordEnd = p;
    while (p > 0 && name[p - 1] != ' ') --p;
    const int wordStart = p;
    const std::string_view word(name + wordStart, static_cast<std::size_t>(wordEnd - wordStart));
    if (IsParticle(word, acceptSingleLetters)) continue;
    if (word.size() == 1 && !acceptSingleLetters) {
      // Of several one-letter words in a row the rightmost end is kept, so "Apellido1 B C" becomes
      // one part.
      if (pending < 0) pending = wordEnd;
      continue;
    }
    const int end = pending >= 0 ? pending : wordEnd;
    pending = -1;
    if (comma) {
      starts[2] = wordStart;
      ends[2] = end;
      // With a comma, all that precedes the last surname word is the first surname.
      starts[1] = 0;
      ends[1] = wordStart;
      break;
    }
    if (accepted == 0) {
      starts[2] = wordStart;
      ends[2] = end;
    } else {
      starts[1] = wordStart;
      ends[1] = end;
      starts[0] = 0;
      ends[0] = wordStart;
      break;
    }
    ++accepted;
  }
  for (int i = 0; i < 3; ++i) Trim(name, starts[i], ends[i]);
  // A single surname was found as the last word and so sits in part 2; it belongs in part 1.
  if (ends[1] <= starts[1]) {
    starts[1] = starts[2];
    ends[1] = ends[2];
    starts[2] = ends[2] = kPersonNameLength;
  }
  // "Nombre Apellido1" has filled parts 1 and 2, so both move down one. After a comma an empty
  // first name stays empty.
  if (!comma && ends[0] <= starts[0]) {
    starts[0] = starts[1];
    ends[0] = ends[1];
    starts[1] = starts[2];
    ends[1] = ends[2];
    starts[2] = ends[2] = kPersonNameLength;
  }
  return comma ? 1 : 0;
}

}  // namespace model
