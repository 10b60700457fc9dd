/*
 * Holds the fixed tables behind the general conditions pages and reads the bounds records that
 * decide how a word is edited. A caller takes the words of a page from PageWords, finds a word's
 * record with BoundsOf and, when the record's kind is a choice, uses that kind as the index for
 * ChoiceList. BoundsOf only looks into a table that ReadBoundsTable has to fill first. The page
 * and choice tables are constants, so the spans handed out point straight into them and stay
 * valid.
 */
#include "setup/condition_lists.h"

#include "services/byte_fields.h"

namespace setup {
namespace {

constexpr int kPage0[] = {0, 1, 2, 10, 11, 8, 13, 16, 25, 22, 23, 14, 20, 3, 17, 26, 27, 28, 12};
// Page 1 also shows the summary buttons of the removal permissions, after
// the words of its list.
constexpr int kPage1[] = {38, 39, 40, 42, 43, 44, 59, 18, 60, 62, 63, 61, 47, 48, 49, 50, 52, 53,
                          29, 31, 51, 55, 56, 57};
constexpr int kPage2[] = {64, 65, 85, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75,
                          76, 77, 78, 79, 80, 81, 82, 84, 83, 87, 86, 88};

using NameList = std::span<const std::string_view>;
constexpr std::string_view kNoSi[] = {"No", "Sí"};
constexpr std::string_view kList1[] = {"Inic.", "Aut.", "Man."};
constexpr std::string_view kList2[] = {"Mixto", "Sencillo", "Doble", "Ninguno"};
constexpr std::string_view kList3[] = {"No", "MnCM", "MnCT", "Ambas"};
constexpr std::string_view kList4[] = {"No", "Quit. huecos", "Impresc.", "Siempre"};
constexpr std::string_view kList5[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", ""};
constexpr std::string_view kList6[] = {"No", "al", "se", "Al"};
constexpr std::string_view kList7[] = {"No", "Impr.débil", "Impresc.", "Siempre"};
constexpr std::string_view kList8[] = {"Clases", "MxHu", "Cl.posibles"};
constexpr std::string_view kList9[] = {"No", "Quit.huecos", "Impr.débil", "Impresc.", "Siempre"};
// The index is a set of three bits, bit 0 for "1", bit 1 for "2" and bit 2 for "3": index 5
// (binary 101) is "1 3".
constexpr std::string_view kList10[] = {"", "1", " 2", "12", "  3", "1 3", " 23", "123"};
constexpr std::string_view kList11[] = {"Todas", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Ninguna"};
constexpr std::string_view kList12[] = {"No", "Inc", "Pro", "Inc-Pro"};
constexpr std::string_view kList13[] = {"Todas", "Con grupo", "Con gr no múltiple", "Personalizado por asignaturas"};
constexpr std::string_view kList14[] = {"0",   "1/5", "1/4", "1/3", "1/2", "2/3", "3/4", "1",
                                        "6/5", "5/4", "4/3", "3/2", "5/3", "7/4", "2"};
constexpr std::string_view kList15[] = {"No", "Mínimos", "Posición", "Ambas"};
constexpr std::string_view kList16[] = {"Pri-Últ", "PU-MT", "Ninguna", "Personalizado"};
constexpr std::string_view kList17[] = {"Anu", "Tr1", "Tr2", "Tr3", "T12", "T13", "T23", "Cu1", "Cu2"};
constexpr std::string_view kList18[] = {"Alg-Alg", "Tod-Alg", "Alg-Tod", "Tod-Tod"};

// The position here is the list number, and a bounds record's kind is used as that number, so a
// list inserted in the middle would shift the meaning of the later kinds.
constexpr NameList kLists[] = {kNoSi,  kList1,  kList2,  kList3,  kList4,  kList5,  kList6,
                           kList7, kList8,  kList9,  kList10, kList11, kList12, kList13,
                           kList14, kList15, kList16, kList17, kList18};

}  // namespace

std::span<const int> PageWords(int page) {
  switch (page) {
    case 0: return kPage0;
    case 1: return kPage1;
    case 2: return kPage2;
    default: return {};
  }
}

// A linear search. An unknown page has an empty word list, so it gives -1 just like a word that is
// not on the page.
int PageWordPosition(int page, int word) {
  const std::span<const int> words = PageWords(page);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == word) return static_cast<int>(i);
  }
  return -1;
}

std::span<const std::string_view> ChoiceList(int list) {
  // The number may be -1 from a caller that found no list, or a kind past the last list; both give
  // an empty span.
  if (list < 0 || list >= static_cast<int>(std::size(kLists))) return {};
  return kLists[list];
}

bool ReadBoundsTable(BoundsTable& table) {
  return files::ReadSettings(files::kParameterBoundsOffset, table.bytes);
}

files::ParameterBounds BoundsOf(const BoundsTable& table, int word) {
  if (word < 0 || word >= files::kParameterBoundsCount) return {};
  // Records lie one after the other in word order, so word n starts at n times the record size.
  const std::uint8_t* r = table.bytes.data() + files::kParameterBoundsRecordSize * word;
  return {services::ReadI16(r + files::kBoundsKind), services::ReadI16(r + files::kBoundsMinimum),
          services::ReadI16(r + files::kBoundsMaximum), services::ReadI16(r + files::kBoundsDefault)};
}

}  // namespace setup
