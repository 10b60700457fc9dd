#pragma once
// The dialogs "Pedir número": one whole number within bounds, typed or
// stepped with the arrows, clamped to the range the dialog shows.
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace services {

// The bounds of the next PideNumeroEntre or PideNumeroNegEntre dialog, set by
// the caller before it opens the dialog.
struct NumberDialogBoundsData {
  int low = 0;
  int high = 0;
};
NumberDialogBoundsData& NumberDialogBounds();

// Controls shared by the number dialogs.
constexpr int kNumberQuestion = 99;
constexpr int kNumberEdit = 31;
constexpr int kNumberUpDown = 131;
constexpr int kNumberRange = 199;
constexpr int kNumberDifferenceBox = 201;  // PideBloUniSimples only
constexpr int kSignedNumberEdit = 800;

// PideNumeroEntre with the initial value (taken as 16-bit unsigned) and the
// question's string id (0 for none): the number, or -1 when cancelled.
int AskNumberBetween(platform::WindowHandle owner, int initial, int questionId);
// PideNumeroNegEntre with the initial value taken as 16-bit signed: the
// number, or the low bound minus 1 when cancelled.
int AskSignedNumberBetween(platform::WindowHandle owner, int initial, int questionId);
// PideNumeroSigno: a number from -255 to 255 (starting at 0) to add to a
// value, under the question's string id; kNoSignedNumber when cancelled.
constexpr int kSignedNumberLimit = 255;
constexpr int kNoSignedNumber = 256;
int AskSignedNumber(platform::WindowHandle owner, int questionId);

// The procedure of PideNumeroEntre and PideBloUniSimples; its parameter is
// the question's string id in the high 16 bits and the initial value in the
// low 16. With check box 201 present, bit 8 of the result tells whether it is
// ticked (the number then fits in 8 bits).
std::intptr_t PideNumeroEntreDlgProc(const platform::Message& m);

// A plain number procedure for a template with the label 99 and the edit 31:
// a positive parameter is the label's string id, a negative one the initial
// number. Result: the number typed, or -1 when cancelled.
std::intptr_t SimpleNumberDlgProc(const platform::Message& m);

// The edit lets through only "-", the digits and control characters.
void AcceptSignedDigitsOnly(platform::WindowHandle edit);

// A number field of a "Pedir número" dialog: the range text "(low-high)" in
// label 199, the edit limited to editLimit characters (0: the digits of
// high), the up-down control 131 coupled to it over low..high, and the
// initial value clamped into both.
void SetUpNumberField(platform::WindowHandle dialog, int editId, int low, int high, int initial, int editLimit = 0);
// The field's number clamped to low..high (0 when it is not a number).
int ClampedNumberField(platform::WindowHandle dialog, int editId, int low, int high, bool isSigned);
// Writes the clamped number back into the field when the clamp changed it
// (done when the field loses the focus).
void ClampNumberField(platform::WindowHandle dialog, int editId, int low, int high, bool isSigned);

}  // namespace services
