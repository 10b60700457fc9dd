#pragma once
// The text of a timetable exported by Séneca: it is not parsed as XML; a
// field's record is found by the text of its start tag ("<dato
// nombre_dato=\"" and the field's name) and its value is the text up to the
// next tag. The records of each teacher (X_EMPLEADO) up to the next one
// form a block whose sessions follow one another field by field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// The fields, by the string ids of their names.
constexpr int kSenecaSessionEmployee = 10030;  // X_EMPLEADO
constexpr int kSenecaSessionDay = 10031;       // N_DIASEMANA
constexpr int kSenecaSessionPeriod = 10032;    // X_TRAMO
constexpr int kSenecaSessionRoom = 10033;      // X_DEPENDENCIA
constexpr int kSenecaSessionGroup = 10034;     // X_UNIDAD
constexpr int kSenecaSessionSubject = 10035;   // X_MATERIAOMG
constexpr int kSenecaSessionActivity = 10036;  // X_ACTIVIDAD
constexpr int kSenecaSessionStart = 10037;     // N_HORINI
constexpr int kSenecaSessionEnd = 10038;       // N_HORFIN
constexpr int kSenecaSessionCourse = 10039;    // X_OFERTAMATRIG

class SenecaTimetableText {
 public:
  // The n bytes of the text, followed by zero bytes the tags may be
  // compared over.
  SenecaTimetableText(const std::uint8_t* text, std::size_t n);

  std::size_t Size() const { return n_; }
  // FindDatoValue: the start of the value of the first record of the field
  // from `from` on, below `to`; to + the tag's length when there is none.
  std::size_t Find(int field, std::size_t from, std::size_t to) const;
  // The value that starts at the position: the text up to the next tag.
  std::string_view Value(std::size_t position) const;
  // The decimal number at the position, after white space and a sign.
  long Decimal(std::size_t position) const;
  // True when the text holds no teacher's block.
  bool Empty() const { return Find(kSenecaSessionEmployee, 0, n_) >= n_; }

 private:
  const std::string& Tag(int field) const { return tags_[static_cast<std::size_t>(field - kSenecaSessionEmployee)]; }

  const std::uint8_t* text_;
  std::size_t n_;
  std::array<std::string, kSenecaSessionCourse - kSenecaSessionEmployee + 1> tags_;
};

}  // namespace files
