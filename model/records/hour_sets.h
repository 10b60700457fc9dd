#pragma once
// The hour sets MxP1..MxP4 and the six bands of the periods: which periods
// belong to each (a bit of a per-period byte), how the subjects count for a
// set, and the pairs of bands whose double days are limited.
namespace model {

constexpr int kHourSetsOffset = 9642;       // + period: bits 0-3 MxP1..MxP4
constexpr int kBandsOffset = 8730;          // + period: bit b + 1 for band b (1..6)
constexpr int kHourSetReductionWord = 105;  // 105..108 "Disminuir huecos implicados hasta:"
constexpr int kBandFreeRespectWord = 112;   // 112..117 "Respetar mínimas libres:"
constexpr int kBandPairWord = 118;          // 118..120: partner band (high byte), respect (low byte)
constexpr int kHourSetRespectWord = 121;    // 121..124 "Respetar condiciones:"
constexpr int kImpliedSubjectsWord = 125;   // two bits per set
constexpr int kTypeChoicesWord = 154;       // eight further two-bit choices
constexpr int kHourSets = 4;
constexpr int kBands = 6;
constexpr int kBandPairs = 3;

// The two bits of set k (0..3) of word 125: 0 "Cuentan máximos", 1 "Todas",
// 2 "Personalizado". The caller keeps k and the value in range.
int GetImpliedSubjectsChoice(int k);
void SetImpliedSubjectsChoice(int k, int value);
// The two bits of choice k (0..7) of word 154.
int GetTypeFieldOfParam154(int k);
void SetTypeFieldOfParam154(int k, int value);

// The partner band (1..6) of pair k (band 2k + 1); 0 when the stored value
// names no band.
int BandPartner(int k);
// The first period where band 2k + 1 and its partner meet, -1 when none
// (or when the pair has no partner band).
int FirstSharedBandPeriod(int k);
// 1 when band 2k + 1 and its partner share a period, else 0.
int CheckBandDoubleDays(int k);

}  // namespace model
