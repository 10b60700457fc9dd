/*
 * Stubs without state: tests return 0 for whatever arguments, and the setters do nothing.
 */
#include "model/fields/fixed_fields.h"

namespace model {

int IsFieldFixed(int, int) { return 0; }
int IsConditionFieldFixed(int, int) { return 0; }
int IsLimitFieldFixed(int, char, int) { return 0; }
void SetFieldFixed(int, int) {}
void ClearFieldFixed(int, int) {}

}  // namespace model
