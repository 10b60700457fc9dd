/*
 * Prepares string-table labels by dropping an accelerator mark and replacing placeholder letters
 * with band digits read from the model's parameters. LoadMenuTextWithDigits recognises the band
 * captions by their string ids, which must be consecutive, and passes on the matching first band.
 */
#include "ui/menu_label_text.h"

#include "model/model.h"
#include "services/message_boxes.h"

namespace ui {
namespace {

constexpr int kLastBand = 2;
constexpr int kBandWordsOffset = 2 * 118;  // ParameterBlock words 118..120: a band in each high byte
constexpr int kTeacherCaptionBase = 12880;
constexpr int kDoubleBandsField = 136;

// The position of the first band caption among the teachers' field captions.
int FirstBandCaption() { return kTeacherCaptionBase + model::IndexInByteList(kDoubleBandsField, model::kTeachers); }

// Placeholders left over once band 2 is used stay in the text.
void FillBandPlaceholders(std::string& text, int firstBand, char placeholder) {
  if (firstBand < 0 || firstBand > kLastBand) return;
  int band = firstBand;
  for (char& c : text) {
    if (band > kLastBand) return;
    if (c != placeholder) continue;
    c = GetDoubleBandDigit(band);
    ++band;
  }
}

}  // namespace

char GetDoubleBandDigit(int pair) {
  if (pair < 0 || pair > kLastBand) return '0';
  // Pair 1 reads word 119; a high byte of 4 gives '4'.
  return static_cast<char>('0' + ((model::ParameterWord(kBandWordsOffset + 2 * pair) >> 8) & 0xFF));
}

void FillDoubleBandDigits(std::string& text, int firstBand) { FillBandPlaceholders(text, firstBand, 'X'); }

void FillDoubleBandDigitsLower(std::string& text, int firstBand) { FillBandPlaceholders(text, firstBand, 'x'); }

std::string LoadMenuTextWithDigits(int id) {
  std::string text = services::LoadResString(id);
  // "Do&bl" becomes "Dobl"; a mark anywhere else stays.
  if (text.size() > 2 && text[text.size() - 3] == '&') text.erase(text.size() - 3, 1);
  const int band = id - FirstBandCaption();
  if (band >= 0 && band <= kLastBand) FillDoubleBandDigits(text, band);
  return text;
}

}  // namespace ui
