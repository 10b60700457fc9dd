/*
 * Decides, with questions where needed, whether an element may enter a unit and whether a placed
 * unit may leave its cell. The Confirm functions only ask and report consent as 1;
 * MayPlaceElementInUnit also takes the chain out of place. It relies on the availability marks and
 * cell questions of unit_element_choice.
 */
#include "units/links/unit_change_checks.h"

#include <string>

#include "model/lists/unit_chain_edits.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/links/unit_element_choice.h"

namespace units {
namespace {

constexpr int kStrUnplaceUnit = 4217;          // "¿Poner a 0-0?"
constexpr int kStrFixedUnit = 247;             // "Unidad fija (J):"
constexpr int kStrUnitHasRoom = 4221;          // "La unidad tiene ya el aula"
constexpr int kStrUnitHasTeacher = 4222;       // "La unidad tiene ya al profesor"
constexpr int kStrCheckUnitNumber = 510;            // "Número de unidad "
constexpr char kFixLetters[] = " fFJ";

bool IsPlaced(int unit) { return model::GetUnitPlacementWord(unit) != model::kNotPlaced; }

// "Unidad fija (f): 12" above "¿Poner a 0-0?".
bool AskUnplaceFixedUnit(int unit, int code) {
  std::string line = services::LoadResString(kStrFixedUnit);
  const std::size_t letter = line.find('J');
  // The search is case-sensitive, so it passes over the j of \"fija\" and finds the placeholder.
  // Code 2 for unit 12 gives \"Unidad fija (F): 12\".
  if (letter != std::string::npos) line[letter] = kFixLetters[code & 3];
  line += " " + std::to_string(unit);
  return services::AskYesNoWithLines(kStrUnplaceUnit, services::kStyleQuestion | services::kStyleSecondDefault, 0, line) ==
         platform::kAnswerYes;
}

}  // namespace

int UnitAlreadyHasElement(int kind, int element, int unit, bool message) {
  if (element == 0 || (kind != model::kRooms && kind != model::kTeachers)) return 0;
  // A room with a class limit above 0 may be named repeatedly, so it is not reported.
  if (kind == model::kRooms && model::GetRoomMaxClasses(element) > 0) return 0;
  if (RepetitionAllowed(kind)) return 0;
  bool has = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& u) {
    has = has || (kind == model::kRooms ? u.room : u.teacher) == element;
  });
  if (!has) return 0;
  if (message) {
    services::ShowErrorText(services::LoadResString(kind == model::kRooms ? kStrUnitHasRoom : kStrUnitHasTeacher) + "\n" +
                            services::LoadResString(kStrCheckUnitNumber) + std::to_string(unit));
  }
  return 1;
}

int ConfirmUnplaceFixedUnit(int unit) {
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0) return 0;
  const int code = model::GetUnitFixCode(unit);
  if (!IsPlaced(unit) || code == 0) return 1;
  return AskUnplaceFixedUnit(unit, code) ? 1 : 0;
}

int ConfirmUnplaceForChange(int unit) {
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0) return 0;
  if (!IsPlaced(unit)) return 1;
  const int code = model::GetUnitFixCode(unit);
  if (code != 0) return AskUnplaceFixedUnit(unit, code) ? 1 : 0;
  return services::AskYesNoById(kStrUnplaceUnit, services::kStyleExclamation | services::kStyleSecondDefault) ==
                 platform::kAnswerYes
             ? 1
             : 0;
}

bool MayPlaceElementInUnit(int unit, int kind, int element, BusyElement busy, int subjectFirst) {
  // Refills the model's shared mark array, which has to be read before anything else reuses it. A
  // 0 means that another unit holds the element at this cell, or that this unit already names the
  // room or teacher and may not repeat it. An element outside the array counts as free.
  MarkElementsAvailableForUnit(kind, unit, -1);
  const bool free = element < 0 || element >= model::kElementMarkArraySize || model::ElementMarkArray()[element] != 0;
  if (free) {
    // These functions return 1 for a refusal, hence the tests against 0. A No about the subject
    // ends the check before the element is asked about.
    return (subjectFirst < 0 || ConfirmPlaceOnMarkedCell(unit, model::kSubjects, subjectFirst) == 0) &&
           ConfirmPlaceOnMarkedCell(unit, kind, element) == 0;
  }
  const int consent = busy == BusyElement::AskAlways ? ConfirmUnplaceForChange(unit) : ConfirmUnplaceFixedUnit(unit);
  if (consent == 0) return false;
  model::UnplaceUnitChain(unit);
  return true;
}

}  // namespace units
