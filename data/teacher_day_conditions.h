#pragma once
// The teacher conditions on classes per day and days of class that the
// totals line and the estimate of days by timetable type read.
#include <algorithm>
#include <cstdint>

#include "model/records/teacher_conditions.h"

namespace data {

constexpr int kDaysOfClass = 82;          // "Días de clase profesores"
constexpr int kMinClassesDay = 84;        // "Mín. clases día"
constexpr int kMaxClassesDay = 90;        // "Máx. clases día"
constexpr int kMaxClassesMorning = 92;    // "Máx. clases mañana"
constexpr int kMaxClassesAfternoon = 96;  // "Máx. clases tarde"
// Codes 84 and 90 keep a flag in bit 7 of their value.
constexpr int kLowSevenBits = 0x7F;

// The condition's value in the teacher record; 0 for a code without one.
inline int Condition(std::uint8_t* record, int code) { return std::max(model::ConditionValueByLetter(record, code, -1), 0); }

}  // namespace data
