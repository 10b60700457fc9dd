#pragma once
// The fixed words of the field texts (code page 1252): literals of the program with no string
// id, exactly as the lists, prints and exports show them.
#include <array>
#include <string_view>

namespace model::vocabulary {

constexpr std::array<std::string_view, 2> kYesNo = {"No", "S\xED"};
constexpr std::array<std::string_view, 4> kAlternation = {"No", "al", "se", "Al"};
// Module values 0..14 (15 shows nothing).
constexpr std::array<std::string_view, 16> kModules = {"0",   "1/5", "1/4", "1/3", "1/2", "2/3", "3/4", "1",
                                                       "6/5", "5/4", "4/3", "3/2", "5/3", "7/4", "2",   ""};
// Periodicities 0..8; 9 and 10 are the second term with one of the two
// four-month periods; 11..15 do not arise.
constexpr std::array<std::string_view, 16> kPeriodicities = {"Anu", "Tr1", "Tr2", "Tr3", "T12", "T13", "T23", "Cu1",
                                                             "Cu2", "2C1", "2C2", "",    "",    "",    "",    ""};
constexpr std::array<std::string_view, 2> kDistanceKinds = {"Casillas", "Clases"};
// First letters of the respect settings "No", "Quit. huecos", "Impresc.", "Siempre".
constexpr std::string_view kRespectLetters = "NQIS";
constexpr std::string_view kMultipleCodeLetters = "RSDMN";
constexpr std::string_view kDayLetters = "LMXJVSD";
constexpr std::string_view kTimetableTypeLetters = "MTI";
// Blank, "?", "!", "N", a no-class cell, and "F".
constexpr std::string_view kCellMarks = " ?!N-F";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

}  // namespace model::vocabulary
