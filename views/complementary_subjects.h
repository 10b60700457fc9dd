#pragma once
// Whether a subject is complementary: bit 2 of its record byte 145.
#include "model/model.h"

namespace views {

constexpr int kComplementaryByte = 145;
constexpr int kComplementaryBit = 0x04;

inline bool IsComplementary(int subject) {
  return subject >= 0 && subject < model::ElementCountOfKind(model::kSubjects) &&
         (model::ElementRecordAt(model::kSubjects, subject)[kComplementaryByte] & kComplementaryBit) != 0;
}

}  // namespace views
