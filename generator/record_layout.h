#pragma once
// Where the engine reads its settings: the bytes of the element records, of
// the model header and of a teacher's half-day row, the parameter words, and
// the bits it tests in them.
#include "model/model.h"
#include "model/records/model_header.h"

namespace generator {

// Teacher record.
constexpr int kPartialAlwaysByte = 149;     // bit k: MxPk respected always
constexpr int kSetRuleByte = 155;           // bit 0 span growth, bit 1 whole day; bits 2-4 the set's free afternoons
constexpr int kSetBudgetSpan = 0x01;        // kSetRuleByte: the set's budget counts spans
constexpr int kSetOneZone = 0x02;
constexpr int kMaxModulesByte = 166;
constexpr int kModuleDaysByte = 167;
constexpr int kOccupiedMorningsByte = 176;  // 176, 177: the shifts to occupy, bit d
constexpr int kOccupiedDaysByte = 178;      // bit d the day; bit 7 switches the condition on
constexpr int kBandRecordByte = 179;        // per band: bits 0-2 free days asked, bit 3 always; pairs: bits 4-6 double days allowed
constexpr int kCellTypePairsByte = 192;     // 192, 193
constexpr int kModuleModeByte = 195;        // bits 0-1
constexpr int kOwnAllowancesWord = 212;     // 32 bits: 4 bits for marks, 3 per kind
// Teacher flags of the position rules.
constexpr int kPositionTable = 0x01;        // kind 5 applies
constexpr int kPositionEdges = 0x08;        // kind 4 edges apply

// Group record.
constexpr int kGroupConditionByte = 145;    // bit 7: no distance test with the group
constexpr int kRelatedGroupsByte = 152;     // four bytes, group + 1

// The subject category whose classes mark the group's cells.
constexpr int kCategoryOfGroupCell = 6;

// A teacher's half-day row.
constexpr int kFreeDaysByte = 14;           // bytes 14 and 15

// The engine's ring work table: bytes per set.
constexpr int kSpanBytesPerSet = 32;

// Model header.
constexpr int kPeriodClassOffset = 584;     // a byte per period
constexpr int kMeetingMaximumByte = model::kEngineOptionsOffset;
constexpr int kPeriodBandsOffset = 8730;    // per period: bit 2 + b, the period lies in band b

inline int PeriodClass(int period) { return model::Model().header[kPeriodClassOffset + period]; }

// Parameter words, by number.
constexpr int kDoublePairWord = 118;        // 118..120: bits 0-2 respect, high byte the partner band + 1
constexpr int kRingRespectWord = 133;       // 133, 134
constexpr int kMnGWord = 150;               // 150..153
constexpr int kMinimaCountingWord = 154;    // bit 8 + 2k: MnGk counts complementary classes

inline int Word(int word) { return model::ParameterWord(2 * word); }

}  // namespace generator
