#include "files/run_parameter_block.h"

namespace files {
namespace {

constexpr int kTimetablesToMakeOffset = 272;
constexpr int kResultScoreCodesOffset = 276;
static_assert(kResultScoreCodesOffset + kResultScoreCodeCount == kRunParameterBlockSize);

std::uint32_t ReadLe(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

void WriteLe(std::uint8_t* p, int bytes, std::uint32_t v) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::int32_t GetRunInt(std::span<const std::uint8_t, kRunParameterSetBytes> set, RunInt field) {
  return static_cast<std::int32_t>(ReadLe(set.data() + static_cast<int>(field), 4));
}

int GetRunShort(std::span<const std::uint8_t, kRunParameterSetBytes> set, RunShort field) {
  return static_cast<std::int16_t>(ReadLe(set.data() + static_cast<int>(field), 2));
}

int GetRunByte(std::span<const std::uint8_t, kRunParameterSetBytes> set, RunByte field) {
  return set[static_cast<std::size_t>(field)];
}

void SetRunInt(std::span<std::uint8_t, kRunParameterSetBytes> set, RunInt field, std::int32_t value) {
  WriteLe(set.data() + static_cast<int>(field), 4, static_cast<std::uint32_t>(value));
}

void SetRunShort(std::span<std::uint8_t, kRunParameterSetBytes> set, RunShort field, int value) {
  WriteLe(set.data() + static_cast<int>(field), 2, static_cast<std::uint32_t>(value));
}

void SetRunByte(std::span<std::uint8_t, kRunParameterSetBytes> set, RunByte field, int value) {
  set[static_cast<std::size_t>(field)] = static_cast<std::uint8_t>(value);
}

std::uint32_t TimetablesToMake() { return ReadLe(RunParameterBlock().data() + kTimetablesToMakeOffset, 4); }

void SetTimetablesToMake(std::uint32_t count) {
  WriteLe(RunParameterBlock().data() + kTimetablesToMakeOffset, 4, count);
}

std::span<std::uint8_t, kResultScoreCodeCount> ResultScoreCodes() {
  return RunParameterBlock().subspan<kResultScoreCodesOffset, kResultScoreCodeCount>();
}

}  // namespace files
