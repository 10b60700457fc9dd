#pragma once
// The pattern of each element kind: record bytes 58 to the end of an element
// taken with "Definir patrón...", given to the new elements of the kind in
// the "Patrón" add mode. Its first 84 bytes are an availability grid. The
// patterns live for the session and are emptied with the model.
#include <cstdint>

#include "model/records/element_record.h"

namespace model {

// The kind's pattern (record size - 58 bytes; all zero until one is taken).
std::uint8_t* ElementPatternBuffer(int kind);
bool IsElementPatternDefined(int kind);
// Copies the element's record from byte 58 on into the kind's pattern.
void TakeElementPattern(int kind, int element);
// Writes the kind's pattern over bytes 58 on of the record that becomes
// element n, with the links that name one element alone reset.
void ApplyElementPattern(int kind, Record record, int n);
void ClearElementPatterns();

}  // namespace model
