#pragma once
// The pieces shared by the field texts of the different kinds: the text
// being built with its result, and the small readers of other elements.
#include <string>
#include <string_view>

#include "model/fields/field_vocabulary.h"
#include "model/records/element_record.h"

namespace model {

struct FieldText {
  std::string text;
  int result = 0;
  bool endsEarly = false;  // the zero follows the text ("number" fields)
  bool handled = true;     // false: the code has no text

  void Number(int value) { text += std::to_string(value); }
  // A number whose zero ends the text.
  void BareNumber(int value) {
    Number(value);
    endsEarly = true;
  }
  void Put(std::string_view s) { text += s; }
  void PutFixed(const std::uint8_t* bytes, int n) { text.append(reinterpret_cast<const char*>(bytes), n); }
  // Character at a position, blanks up to it.
  void At(int position, char c) {
    if (static_cast<int>(text.size()) <= position) text.resize(static_cast<std::size_t>(position) + 1, ' ');
    text[static_cast<std::size_t>(position)] = c;
  }
  void AtText(int position, std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) At(position + static_cast<int>(i), s[i]);
  }
  void SetWhen(bool condition) { result = condition ? 1 : 0; }
};

// "Sí" or "No", set when yes.
inline void YesNoText(FieldText& out, bool yes) {
  out.Put(vocabulary::kYesNo[yes ? 1 : 0]);
  out.SetWhen(yes);
}

// Incompatible hours of groups and teachers (+145 bits 2-4): "1", "2", "3".
inline void IncompatibleHoursText(FieldText& out, int flags) {
  for (int b = 0; b < 3; ++b) out.At(b, (flags & (4 << b)) ? static_cast<char>('1' + b) : ' ');
  out.SetWhen((flags & 0x1C) != 0);
}

// The five-character abbreviation of an element, or five blanks when the
// index is outside the kind.
std::string AbbreviationOf(int kind, int element);
// 1 when the index names an element of the kind.
bool IsElementOf(int kind, int element);

FieldText SubjectFieldText(int subject, ConstRecord r, int code);
FieldText GroupFieldText(int group, ConstRecord r, int code);
FieldText RoomFieldText(int room, ConstRecord r, int code);
FieldText TeacherFieldText(int teacher, std::uint8_t* r, int code);
// The compact forms (modes 1 and 2); handled false when the code has none.
FieldText CompactFieldText(int kind, int element, int code, int mode, int useFlags, const FieldText& full);

}  // namespace model
