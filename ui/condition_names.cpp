/*
 * Turns a condition's code into its localised name by way of string resource ids. The run table is
 * expanded at compile time into an array indexed by code, so a lookup is one bounds check and one
 * read, with id 0 meaning no name. LoadConditionAbbreviation is the general entry: it sends the
 * day-spread codes to the variant routine and patches the band digit into the double-band names.
 */
#include "ui/condition_names.h"

#include <array>
#include <cstdint>

#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "ui/menu_label_text.h"

namespace ui {
namespace {

constexpr int kFirstVariantName = 4153;
constexpr int kVariantsPerName = 3;
constexpr int kFirstDoubleBandName = 5049;  // "Dobles Fr1X", "Dobles Fr3X", "Dobles Fr5X"
constexpr int kDoubleBandNames = 3;

// A run of codes named by consecutive string ids.
struct NameRun {
  // Both ends are included, and ids rise in step with codes: {52, 60, 5043} gives code 59 the id
  // 5050.
  int firstCode;
  int lastCode;
  int firstId;
};

constexpr NameRun kNameRuns[] = {
    {1, 3, 5200},     {4, 11, 5212},    {14, 14, 5031},   {15, 15, 5203},   {16, 16, 4013},   {17, 17, 5093},
    {19, 21, 5190},   {22, 22, 5094},   {23, 23, 5095},   {24, 24, 5000},   {27, 29, 5193},   {30, 30, 5032},
    {31, 31, 5033},   {32, 32, 5196},   {33, 33, 5041},   {36, 36, 5220},   {41, 41, 5018},   {42, 42, 5001},
    {44, 44, 5024},   {45, 45, 5025},   {49, 49, 5055},   {52, 60, 5043},   {61, 61, 5023},   {66, 66, 5062},
    {67, 67, 6350},   {70, 70, 5059},   {73, 73, 5042},   {74, 74, 5027},   {75, 75, 5026},   {77, 77, 5017},
    {78, 78, 6378},   {79, 79, 5016},   {80, 80, 5014},   {81, 81, 5021},   {82, 83, 5204},   {84, 84, 5015},
    {85, 85, 6385},   {86, 86, 5007},   {87, 87, 5010},   {88, 88, 5034},   {89, 89, 5008},   {90, 90, 5005},
    {91, 91, 5009},   {92, 92, 5003},   {93, 95, 5206},   {96, 96, 5004},   {97, 99, 5209},   {100, 102, 5028},
    {103, 103, 5006}, {104, 109, 5035}, {110, 111, 5057}, {112, 112, 5061}, {113, 114, 5067}, {115, 115, 6415},
    {116, 119, 5063}, {121, 121, 5097}, {122, 122, 5096}, {123, 123, 5099}, {130, 138, 5043}, {140, 140, 6440},
};

// Codes outside the runs keep the 0 of the initialiser. Where runs overlap, the later one wins.
constexpr std::array<std::uint16_t, kConditionNameCodes> BuildNameIds() {
  std::array<std::uint16_t, kConditionNameCodes> ids{};
  for (const NameRun& run : kNameRuns) {
    for (int code = run.firstCode; code <= run.lastCode; ++code) {
      ids[static_cast<std::size_t>(code)] = static_cast<std::uint16_t>(run.firstId + code - run.firstCode);
    }
  }
  return ids;
}

constexpr std::array<std::uint16_t, kConditionNameCodes> kNameIds = BuildNameIds();
static_assert(kNameIds[16] == 4013 && kNameIds[59] == 5050 && kNameIds[99] == 5211 && kNameIds[138] == 5051);

}  // namespace

// The day-spread codes lie beyond the table and give 0 here, though they do have names.
int ConditionNameId(int code) { return code >= 0 && code < kConditionNameCodes ? kNameIds[static_cast<std::size_t>(code)] : 0; }

int LoadConditionAbbreviation(int code, std::string& text) {
  text.clear();
  if (code >= kFirstVariantCondition && code <= kLastVariantCondition) return LoadConditionAbbreviationVariant(code, text);
  if (code < 0 || code >= kConditionNameCodes || kNameIds[static_cast<std::size_t>(code)] == 0) return 0;
  const int id = kNameIds[static_cast<std::size_t>(code)];
  text = services::LoadResString(id);
  // Tested on the id, not the code, because two runs share these ids: codes 58-60 and 136-138 both
  // reach 5049-5051.
  const int pair = id - kFirstDoubleBandName;
  if (pair >= 0 && pair < kDoubleBandNames && !text.empty() && text.back() == 'X') text.back() = GetDoubleBandDigit(pair);
  return services::CodePointCount(text);
}

// Code 244 gives q = 1 and r = 1: string 4154 is loaded and its "2" becomes "3".
int LoadConditionAbbreviationVariant(int code, std::string& text) {
  const int q = (code - kFirstVariantCondition) / kVariantsPerName;
  const int r = (code - kFirstVariantCondition) % kVariantsPerName;
  text = services::LoadResString(kFirstVariantName + q);
  const std::size_t two = text.find('2');
  if (r > 0 && two != std::string::npos) text[two] = static_cast<char>('2' + r);
  return services::CodePointCount(text);
}

}  // namespace ui
