#pragma once
// Checks of the block list and the unit list for data that the later steps
// cannot handle. Each check stops at the first fault, shows one message that
// names the record and the field, and returns the record's number (0 when
// everything passed), also kept in CheckErrorRecord.
#include "model/lists/unit_entry.h"

namespace model {

// Messages.
constexpr int kBlockErrorMessage = 179;      // "Error en bloque número "
constexpr int kUnitErrorMessage = 186;       // "Error en unidad número "
constexpr int kDisjointGroupsMessage = 207;  // "Grupos disjuntos en la unidad"
constexpr int kFixInUnitsText = 268;
constexpr int kFixInBlocksText = 358;
constexpr int kFixInBlocksOrUnitsText = 394;
constexpr int kRepeatedTeachersMessage = 177;
constexpr int kRepeatedRoomsMessage = 270;
constexpr int kBlockTooLongMessage = 178;
constexpr int kTeacherRepeatedInBlockMessage = 4945;
constexpr int kBlockNumberLabel = 577;       // "Bloque nº: "
constexpr int kTooManyIncompatibilitiesText = 684;

// Field codes: the label of code c is string 672 + c.
enum CheckField : int {
  kFieldSubject = 0,
  kFieldGroup = 1,
  kFieldRoom = 2,
  kFieldTeacher = 3,
  kFieldDay = 4,
  kFieldPeriod = 5,
  kFieldIncompatible = 6,
  kFieldChain = 7,
  kFieldCommonDays = 8,
  kFieldChainTooLong = 9,
  kFieldSplitDays = 10,
  kFieldInvalidPeriod = 11,
  kFieldTooManyIncompatibilities = 12,
  kFieldPositionDiffers = 282,
  kFieldPosteriorInUnit = 283,
  kFieldPosteriorInChain = 284,
};
constexpr int kFieldLabelBase = 672;

// The block or unit in error and the other unit involved (0 when none).
int CheckErrorRecord();
int CheckErrorOtherRecord();
void SetCheckErrorRecords(int record, int other);

void ReportRecordError(int messageId, int record, int value, int field);
int CheckRecordElementIndex(int messageId, int record, int element, int kind);

int CheckBlockRecords(int ask);
int CountBlockElementOccurrences(int kind, int block);
int CheckRepeatedTeacherInBlockRecord(ConstWords record);
int TestBlockRecord(int kind, int element, int block);
int TestRepeatedElementInBlockRecord(int kind, int element, ConstWords record);
int TestBlockEntryPair(int room, int block, int report);
int TestRoomCapacityInBlockRecord(int room, ConstWords record, int report);
int MaxElementUseInBlockRecord(int kind, int element, ConstWords record);
// Uses of the element in an entry list (entries, then a final 0xFFFF).
int CountElementUsesInEntryList(int kind, int element, ConstWords list);
int EntriesShareGroup(ConstWords entryA, ConstWords entryB);
int AreGroupsDisjoint(int groupA, int groupB);
int CheckUnitRecords();

// How many incompatible units the block would give (its lessons plus the
// most of any block incompatible with it), against the days of the week.
// Mode 2 silent, 1 asks whether to go on (6 Yes, 7 No), 0 reports.
int CheckBlockIncompatibilityEstimate(int block, int mode);
// The block (0: one not stored yet) would need more days than the week has:
// mode 2 says nothing, 1 asks whether to go on ("Bloque nº: " first; the
// answer is returned), 0 shows the error. 1 except for the answer of mode 1.
int ReportTooManyIncompatibilities(int block, int mode);

}  // namespace model
