/*
 * Decides whether the generator leaves a teacher condition out of account, using a packed bit set
 * held in the model header's own bytes. A letter code is turned into a bit number by a table, and
 * that bit is then read from the set. Before the lookup come the gates, a summary flag in the
 * parameters and the editor flag, so a set bit alone does not make a condition ignored.
 */
#include "model/working/ignored_teacher_conditions.h"

#include <cassert>

#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/working/generation_prep.h"
#include "services/shell_state.h"

namespace model {
namespace {

constexpr int kTeacherExclusionsWord = 102;  // ParameterBlock word 51
constexpr int kSomeConditionIgnored = 0x08;
constexpr int kFirstCode = 69;
constexpr int kLastCode = 138;

// Bit per letter code 69..138 (check box 104 + bit of "NoConsiderarProf"); -1 none.
constexpr signed char kBitOfCode[kLastCode - kFirstCode + 1] = {
    14, 8,  13, -1, 6,  5,  4,  -1, 0,  1,  3,  19, 36, 15, 16, 17, 22, 18, 23,  // 69..87
    9,  24, 20, 25, 27, 28, 29, 30, 32, 33, 34, 35, 26, 31, -1, 21, 9,  10, 10,  // 88..106
    11, 11, 2,  9,  9,  12, -1, -1, -1, 10, 10, 11, 11, -1, -1, -1, -1, -1, -1,  // 107..125
    -1, -1, -1, -1, 7,  7,  7,  7,  7,  7,  7,  7,  7};                        // 126..138

std::uint8_t* SetBytes() { return Model().header.data() + kIgnoredTeacherConditionsOffset; }

}  // namespace

int IgnoredConditionBitOfCode(int code) {
  if (code < kFirstCode || code > kLastCode) return -1;
  // Several codes can share one bit: 130 to 138 all give 7, so they are ignored together.
  return kBitOfCode[code - kFirstCode];
}

bool IsIgnoredTeacherConditionBitSet(int bit) {
  assert(bit >= 0 && bit < kIgnoredTeacherConditionBits);
  return (SetBytes()[bit >> 3] >> (bit & 7)) & 1;
}

// Changes the bit only; the summary flag that IsTeacherConditionIgnored tests first stays as it
// was.
void SetIgnoredTeacherConditionBit(int bit, bool on) {
  assert(bit >= 0 && bit < kIgnoredTeacherConditionBits);
  const auto mask = static_cast<std::uint8_t>(1 << (bit & 7));
  std::uint8_t& byte = SetBytes()[bit >> 3];
  byte = on ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

std::uint64_t IsTeacherConditionIgnored(int code) {
  if ((ParameterWord(kTeacherExclusionsWord) & kSomeConditionIgnored) == 0) return 0;
  if (CurrentRunOptions().editorFlag) return 0;
  const int bit = IgnoredConditionBitOfCode(code);
  if (bit < 0 || !IsIgnoredTeacherConditionBitSet(bit)) return 0;
  // The shift is done in 64 bits because bits go up to 36, as for code 81.
  return std::uint64_t{1} << bit;
}

std::uint64_t IsTeacherConditionIgnoredInRun(int code) {
  if ((services::ShellState().programFlags & services::kProgramFlagRun) == 0) return 0;
  return IsTeacherConditionIgnored(code);
}

}  // namespace model
