#include "model/records/hour_sets.h"

#include "model/records/parameter_block.h"

namespace model {
namespace {

int Word(int n) { return ParameterWord(2 * n) & 0xFFFF; }

int TwoBits(int word, int k) { return (Word(word) >> (2 * k)) & 3; }

void SetTwoBits(int word, int k, int value) {
  const int shift = 2 * k;
  SetParameterWord(2 * word, static_cast<std::int16_t>((Word(word) & ~(3 << shift)) | ((value & 3) << shift)));
}

}  // namespace

int GetImpliedSubjectsChoice(int k) { return TwoBits(kImpliedSubjectsWord, k); }
void SetImpliedSubjectsChoice(int k, int value) { SetTwoBits(kImpliedSubjectsWord, k, value); }
int GetTypeFieldOfParam154(int k) { return TwoBits(kTypeChoicesWord, k); }
void SetTypeFieldOfParam154(int k, int value) { SetTwoBits(kTypeChoicesWord, k, value); }

// A partner read from a file may be any byte: only 1..6 names a band, so
// that its bit stays inside the period's byte.
int BandPartner(int k) {
  const int partner = Word(kBandPairWord + k) >> 8;
  return partner >= 1 && partner <= kBands ? partner : 0;
}

int FirstSharedBandPeriod(int k) {
  const int partner = BandPartner(k);
  if (partner == 0) return -1;
  const int both = (1 << (2 * k + 2)) | (1 << (partner + 1));
  for (int p = 0; p < PeriodsPerDay(); ++p) {
    if ((Parameters()[kBandsOffset + p] & both) == both) return p;
  }
  return -1;
}

int CheckBandDoubleDays(int k) { return FirstSharedBandPeriod(k) >= 0 ? 1 : 0; }

}  // namespace model
