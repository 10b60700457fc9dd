#pragma once
// Fixed fields of teachers: a field declared fixed would be kept out of
// editing by selection. No fixed marks are kept, so every test answers "not
// fixed" and setting or clearing a mark changes nothing.

namespace model {

int IsFieldFixed(int teacher, int code);
int IsConditionFieldFixed(int element, int code);
// Member n of the limit family (letter "X", "i" or "k").
int IsLimitFieldFixed(int element, char family, int n);
void SetFieldFixed(int teacher, int code);
void ClearFieldFixed(int teacher, int code);

}  // namespace model
