// The choice dialog of a coded field and the storing of its result, shared
// by the field editor of the data window and the element dialog.
#include <algorithm>
#include <array>
#include <cstdint>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/data_window_host.h"
#include "editors/editor_state.h"
#include "editors/editors.h"
#include "editors/field_helpers.h"
#include "editors/room_conditions.h"
#include "editors/teacher_dialogs.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "model/records/data_flags.h"
#include "services/byte_fields.h"

namespace editors {
namespace {

constexpr int kCellSetPairsOffset = 192;
constexpr int kCourseField = 7;
constexpr int kModuleValueField = 35;
constexpr int kNoCourseValue = -1;
// The word of a subject holds the partner's number plus one in bits 0 to 11, the follow bits in 13
// and 14 and the side in bit 15. Zero in the low bits means no partner, which PartnerOf turns into
// -1.
constexpr int kPartnerMask = 0x0FFF;
constexpr int kFollowBits = 0x6000;
constexpr int kPartnerSideBit = 0x8000;

int PartnerOf(int subject) {
  return (model::SubjectPosterior(model::SubjectRecord(subject)) & kPartnerMask) - 1;
}

// Every subject but this one that is not paired with another subject may
// become its partner; the current partner's display position, -1 none.
int OfferPartners(int subject) {
  // The mark array is shared working space, so these marks hold only until something else fills
  // it; here 1 means the subject is offered.
  std::uint8_t* marks = model::ElementMarkArray();
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) {
    const int partner = PartnerOf(s);
    marks[s] = s != subject && (partner < 0 || partner == subject) ? 1 : 0;
  }
  const int partner = PartnerOf(subject);
  // A stored number beyond the subjects counts as no partner, so no display position is looked up
  // for it.
  return partner >= 0 && partner < model::ElementCountOfKind(model::kSubjects)
             ? model::OrderPositionOf(model::kSubjects, partner)
             : -1;
}

// The room leaves the groups that had it and no longer do (mark bit 0), then
// goes to the chosen ones (bit 1).
void StoreRoomGroups(int room) {
  // A group marked 3 loses the room in the first pass and gets it back in the second. Mark 1 alone
  // ends with room 0, and mark 2 alone replaces whatever room the group had.
  const std::uint8_t* marks = model::ElementMarkArray();
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    if ((marks[g] & 1) != 0) model::SetGroupRoom(model::GroupRecord(g), 0);
  }
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    if ((marks[g] & 2) != 0) model::SetGroupRoom(model::GroupRecord(g), room);
  }
  // The changes lie in the group records, which the comparison of the room's record in
  // ChooseCodedField does not cover, so the data is marked modified here.
  MarkModified();
  model::BuildSortedElementOrder(model::kGroups);
}

// The old pairing is undone on both sides; a chosen subject is paired on
// both, its side marked as the partner's.
void StorePartner(int subject, int result) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  const int old = PartnerOf(subject);
  // The old partner is cleared only when it points back at this subject; otherwise its word
  // belongs to another pair and clearing it would break that one.
  if (old >= 0 && old < subjects && PartnerOf(old) == subject) model::SetSubjectPosterior(model::SubjectRecord(old), 0);
  model::SetSubjectPosterior(model::SubjectRecord(subject), 0);
  // The result counts partners from 0 and the records from 1. For subject 3 and result 0x2007,
  // subject 3 stores 0x2008 and subject 7 stores 0xA004, the same follow bits with the side bit
  // added.
  const int partner = result & kPartnerMask;
  // A number at or above the subject count leaves the subject unpaired, after the old pairing has
  // been removed.
  if (partner < subjects) {
    model::SetSubjectPosterior(model::SubjectRecord(subject), (partner + 1) | (result & kFollowBits));
    model::SetSubjectPosterior(model::SubjectRecord(partner), (subject + 1) | (result & kFollowBits) | kPartnerSideBit);
  }
  MarkModified();
}

// Opens the dialog that belongs to the code, handing over the current value where the dialog takes
// one. The byte offsets hold only for the kinds that CodedFieldHasChoice admits for the code, so
// that check has to come first.
int RunChoice(platform::WindowHandle owner, int kind, int element, int code) {
  const model::Record r = model::ElementRecordAt(kind, element);
  switch (code) {
    case 4: return ChooseLevel(owner, kind, model::ElementLevel(kind, element));
    case 7: return interchange::RunElijaCurso(owner, kind, element, model::SubjectCourse(r));
    case 5: return RunElijaTipos(owner, kind, model::TypeBits(r));
    case 22: return RunElijaEscalonamiento(owner, element);
    case 34: return RunElijaEscalonamientB(owner, element);
    case 23: return RunElijaAltSeg(owner, element, r[145]);
    case 39: return RunElijaAulaGr(owner, element, model::GroupRoom(r));
    case 62: return RunElijaGrupoAu(owner, element);
    case 49: return ChooseDepartment(owner, model::SubjectDepartment(r), false);
    case 60: return ChooseEquivalentRooms(owner, element);
    case 61:
    case 68: return ChooseSeparation(owner, kind, element);
    case 66: return ChooseMultipleRoom(owner, element);
    case 67: return ChooseLargerRoom(owner, element);
    case 45: return ChooseLinkedGroup(owner, element);
    case 46: return ChooseDisjointGroups(owner, element);
    case 63: return RunElijaGruposComp(owner, element);
    case 36: return ChooseSubgroups(owner, element);
    case 43: return ChooseMultipleGroup(owner, element);
    // The argument is worked out before the call, so the marks of the offered subjects are ready
    // when the dialog opens.
    case 33: return RunElijaAsiPost(owner, OfferPartners(element));
    case 31: return RunElijaPosAs0(owner, element, r[156] & 7);
    case 35: return RunPideValorPeriodo(owner, element);
    case 70: return RunPideBloquesCasillas(owner, kind, element, services::ReadU16(r + kCellSetPairsOffset));
    case 81: return RunPideMxhu1(owner, element);
    case 69: return RunElijaMnMTOc(owner, element, r[208]);
    // Three bytes make one 24-bit value, lowest byte first.
    case 73: return RunPideSesionesOcupadas(owner, element, r[176] | (r[177] << 8) | (r[178] << 16));
    case 84:
    case 90: return RunPideMncdMxcd(owner, element, code);
    case 88:
    case 105:
    case 107: return RunPedirMxPMxGMnG(owner, element, code);
    // The last argument tells whether the choice was opened from the data window itself or from
    // some other window.
    case 71: return ChooseAccumulatedTeachers(owner, element, owner == DataWindow().CurrentFieldEditTarget().window);
    case 74: return RunElijaPrIgHor(owner, element);
    case 75: return RunElijaMxPref(owner, element);
    case 41:
    case 77: return RunElijaHorasIncGP(owner, kind, element, r[145] >> 2);
    // The low byte stays in bits 0 to 7 and the two bits of byte 195 go to 16 and 17: 0x15 and 2
    // give 0x20015.
    case 115: return RunElijaDiasMxMD(owner, element, r[167] | ((r[195] & 3) << 16));
    case 130: return RunElijaFranjas(owner, element);
    case 112: return RunElijaDisGruSes(owner, element, r[196]);
    default: return -1;
  }
}

}  // namespace

// For these codes ChooseCodedField does not write the result into the field, because it is no
// field value. A new dialog that stores its own data has to be listed here. Codes 33 and 62 are
// absent because they have their own branches before this test.
bool ChoiceStoresItself(int code) {
  switch (code) {
    case 36:
    case 43:
    case 45:
    case 46:
    case 60:
    case 61:
    case 63:
    case 66:
    case 67:
    case 68:
    case 35:
    case 71:
    case 74:
    case 75:
    case 81:
    case 88:
    case 105:
    case 107:
    case 130: return true;
    default: return false;
  }
}

// A code needs an entry here as well as in RunChoice: without this one no dialog opens, and
// without the other the choice comes back as -1.
bool CodedFieldHasChoice(int kind, int code) {
  switch (code) {
    case 4:
    case 5: return true;
    case 7: return kind == model::kSubjects || kind == model::kGroups;
    case 22:
    case 23:
    case 31:
    case 33:
    case 34:
    case 35:
    case 49: return kind == model::kSubjects;
    case 36:
    case 39:
    case 43:
    case 41:
    case 45:
    case 46:
    case 63:
    case 68: return kind == model::kGroups;
    case 60:
    case 61:
    case 62:
    case 66:
    case 67: return kind == model::kRooms;
    case 69:
    case 70:
    case 71:
    case 73:
    case 74:
    case 75:
    case 77:
    case 81:
    case 84:
    case 88:
    case 90:
    case 105:
    case 107:
    case 112:
    case 115:
    case 130: return kind == model::kTeachers;
    default: return false;
  }
}

// Checks the code and element, runs the dialog, then stores the result by one of four ways:
// pairing, room groups, the dialog's own storing, or the plain field. A refused, cancelled or
// options result returns with chosen false, and the caller can still read kGoToOptions from
// result.
CodedFieldChoice ChooseCodedField(platform::WindowHandle owner, int kind, int element, int code) {
  CodedFieldChoice choice;
  if (!CodedFieldHasChoice(kind, code) || element < 0 || element >= model::ElementCountOfKind(kind)) return choice;
  const model::Record r = model::ElementRecordAt(kind, element);
  // The record is copied before the dialog runs because some dialogs write to it while open. The
  // limit keeps the copy inside the buffer.
  const std::size_t size = std::min(static_cast<std::size_t>(model::RecordSize(kind)), std::size_t{256});
  std::array<std::uint8_t, 256> before{};
  std::copy_n(r, size, before.begin());
  Editors().conditionElementIndex = element;
  // The kind is set only while the dialog runs and goes back to -1 afterwards; the element index
  // stays.
  Editors().conditionDialogKind = kind;
  choice.result = RunChoice(owner, kind, element, code);
  Editors().conditionDialogKind = -1;
  // For the course, -1 is a real choice, no course, while for the other codes a negative result
  // means nothing was chosen. With 12 courses the accepted range is -1 to 11. Elsewhere the top
  // limit sits one below kGoToOptions, so a request for the options is never stored as a value.
  const int lowest = code == kCourseField ? kNoCourseValue : 0;
  const int highest = code == kCourseField ? model::CourseCount() - 1 : kGoToOptions - 1;
  if (choice.result < lowest || choice.result > highest) return choice;
  choice.chosen = true;
  if (code == 33) {
    StorePartner(element, choice.result);
  } else if (code == 62) {
    if (choice.result > 0) StoreRoomGroups(element);
  } else if (!ChoiceStoresItself(code)) {
    model::GiveFieldToElement(kind, element, code, r, r, choice.result, 1);
  }
  choice.changed = !std::equal(r, r + size, before.begin());
  // These codes mark the data modified even when the compared bytes are equal, as does taking the
  // room away from a group.
  if (choice.changed || code == 5 || code == 22 || code == 34 || (code == 39 && choice.result == 0)) MarkModified();
  if (code == 39 && (choice.changed || choice.result == 0)) model::BuildSortedElementOrder(model::kRooms);
  if (code == kModuleValueField) model::UpdateDataFlags();
  return choice;
}

}  // namespace editors
