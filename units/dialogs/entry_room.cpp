/*
 * Changes the room held in a class entry and its fixed mark, and decides whether a fixed room may
 * be replaced. The room is the low byte of the entry's word 0 and the mark is a bit of word 1, so
 * each can change without touching the other. GiveEntryRoom doesn't look at the mark.
 */
#include "units/dialogs/entry_room.h"

#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"

namespace units {
namespace {

constexpr int kStrQuestionFixedRoom = 131;  // "¿Quitar aula fija? " + the room
constexpr int kFixedRoomQuestionParameterWord = 22;
constexpr int kNoFixedRoomQuestionPrefByte = 90;
constexpr std::uint8_t kNoFixedRoomQuestionPrefBit = 0x08;

bool RoomFixed(model::ConstWords entry) { return (model::WordAt(entry, 1) & model::kEntryRoomFixed) != 0; }

}  // namespace

bool GiveEntryRoom(int unit, model::Words entry, int room, OverMaximum over) {
  constexpr int kSilent = 0;
  constexpr int kAskToContinue = 1;
  const int word = model::WordAt(entry, 0);
  // Only the low byte changes: 0x1203 given room 5 becomes 0x1205. The room is written before the
  // demand is counted, and a refusal puts the whole old word back. Room 0 takes the room away and
  // needs no count.
  model::SetWordAt(entry, 0, (word & 0xFF00) | (room & 0xFF));
  if (room != 0 && model::CountRoomDemandAtCell(unit, room, over == OverMaximum::kAsk ? kAskToContinue : kSilent) != 0) {
    model::SetWordAt(entry, 0, word);
    return false;
  }
  model::MarkUnitChanged(unit);
  return true;
}

bool IsOrdinaryRoom(int room) { return room > 0 && model::GetRoomMaxClasses(room) == 0; }

void SetEntryRoomFixed(model::Words entry, bool fixed) {
  const int word = model::WordAt(entry, 1);
  model::SetWordAt(entry, 1, fixed ? word | model::kEntryRoomFixed : word & ~model::kEntryRoomFixed);
}

bool MayReplaceFixedRoom(model::ConstWords entry, int room, int newRoom) {
  if (newRoom == room || !RoomFixed(entry) || model::ParameterWord(2 * kFixedRoomQuestionParameterWord) == 0 ||
      services::pref::AnyBit(kNoFixedRoomQuestionPrefByte, kNoFixedRoomQuestionPrefBit) || model::IsInSelectedCodeList(room) != 0) {
    return true;
  }
  const std::uint8_t* letters = model::Abbreviation(model::ElementRecordAt(model::kRooms, room));
  std::string abbreviation(letters, letters + model::kAbbreviationLength);
  // Cuts trailing spaces and zero bytes; the explicit length 2 keeps the zero byte in the set.
  // With nothing but padding, npos + 1 wraps to 0 and the whole text goes.
  abbreviation.erase(abbreviation.find_last_not_of(std::string(" \0", 2)) + 1);
  return services::AskYesNoByIdWithText(kStrQuestionFixedRoom, services::kStyleQuestion | services::kStyleSecondDefault,
                                        platform::Utf8From1252(abbreviation)) == platform::kAnswerYes;
}

}  // namespace units
