/*
 * Turns one field of an element into a short text, a colour choice and sometimes a companion text,
 * then paints it into an owner-drawn control. DrawFieldValue recovers the field code from the
 * control id, asks FieldControlTextOf for a FieldControlText and turns its colour kind into a
 * background fill. The text is read straight from record bytes or made by the model's formatters,
 * and stays in code page 1252 until it is drawn. A companion is not painted here: its text is set
 * on a separate control.
 */
#include "ui/field_value_painter.h"

#include <cstdio>
#include <cstring>

#include "model/fields/field_vocabulary.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/program_preferences.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_row_texts.h"

namespace ui {
namespace {

constexpr int kCompanionOffset = 2000;
constexpr unsigned kDrawDisabled = 0x0004;

// The text of mode 0, without its trailing blanks.
std::string FieldText(int kind, int element, int code) {
  char buffer[80];
  // The width comes from the field code, so any width the model gives has to fit these 80 bytes.
  const int width = model::FieldTextWidth(code);
  model::FormatFieldValueText(kind, element, code, buffer, width, 0);
  std::string text(buffer);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Pads with blanks on the left but does not cut: 7 in width 3 gives "  7", while 1234 in width 3
// stays "1234".
std::string RightAligned(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

// Letters of the set bits packed to the left; past `room` letters the last
// shown one becomes "»".
std::string PackedLetters(const std::string& positions, std::size_t room) {
  std::string letters;
  for (char c : positions) {
    if (c != ' ') letters += c;
  }
  // The mark takes the place of a letter, so the result is exactly `room` long: seven letters with
  // room 6 give the first five and the mark. `room` must be at least 1, as the subtraction is
  // unsigned.
  if (letters.size() > room) letters = letters.substr(0, room - 1) + "\xBB";
  return letters;
}

// Keeps kind and element along with the text, because DrawFieldValue needs both to find the
// colours of that element.
void Named(FieldControlText& out, int kind, int element) {
  out.text = ElementAbbreviation(kind, element);
  out.colour = FieldColour::kElement;
  out.colourKind = kind;
  out.colourElement = element;
}

}  // namespace

FieldControlText FieldControlTextOf(int kind, int element, int code) {
  FieldControlText out;
  model::Record r = model::ElementRecordAt(kind, element);
  const auto set = [&](bool condition) { out.colour = condition ? FieldColour::kSet : FieldColour::kNone; };
  switch (code) {
    case 4: case 120: out.text = FieldText(kind, element, code).substr(0, 5); break;
    case 5: out.text = PackedLetters(FieldText(kind, element, code), 6); break;
    // The colour follows the stored word at 170, not the letters that were packed.
    case 34: out.text = PackedLetters(FieldText(kind, element, code), 8); set(services::ReadU16(r + 170) != 0); break;
    case 22: case 41: case 77: case 31: case 61: case 68: case 69: case 70: case 73: case 112: case 115:
    case 66: case 75: {
      char buffer[80];
      // The formatter's result is needed as well as its text: 1 is the case that colours the
      // field. FieldText drops that result, so it can't be used here.
      const int result = model::FormatFieldValueText(kind, element, code, buffer, model::FieldTextWidth(code), 0);
      out.text = std::string(buffer).substr(0, 11);
      set(result == 1);
      break;
    }
    case 7: case 49: out.text = FieldText(kind, element, code); break;
    case 23: {
      out.text = std::string(model::vocabulary::kAlternation[r[145] & 3]);
      // The suffix needs both a nonzero choice in the low two bits and bit 0x20. Otherwise two
      // blanks replace it, which keeps the length equal under centred drawing.
      out.text += ((r[145] & 3) != 0 && (r[145] & 0x20)) ? "-S" : "  ";
      set((r[145] & 3) != 0);
      break;
    }
    case 33: {
      char tag[16];
      model::FormatUnitEntryTag(model::SubjectPosterior(r), tag);
      out.text = tag;
      out.colour = FieldColour::kElement;
      out.colourKind = model::kSubjects;
      // The stored link counts from 1, so a link of 5 gives subject 4 for the colours. The mask
      // keeps the low twelve bits.
      out.colourElement = (model::SubjectPosterior(r) - 1) & 0xFFF;
      break;
    }
    case 35: {
      // The low four bits choose the module and the high four the periodicity: 0x17 is module 7,
      // periodicity 1. The module is brought to three characters so the dash stays in one column.
      std::string module(model::vocabulary::kModules[r[157] & 0xF]);
      module.resize(3, ' ');
      out.text = module + "-" + std::string(model::vocabulary::kPeriodicities[r[157] >> 4]);
      set(r[157] != 7);
      break;
    }
    case 43:
      if (model::GroupMultiple(r) == 0) {
        out.text = "No";
      } else {
        // With a multiple of 4 and a maximum of 12 this gives the "yes" word followed by ":  4-
        // 12".
        out.text = std::string(model::vocabulary::kYesNo[1]) + ":" + RightAligned(model::GroupMultiple(r), 3) + "-" +
                   RightAligned(model::GroupMaxMultipleCells(r), 3);
      }
      set(model::GroupMultiple(r) != 0);
      break;
    case 81:
    case 84:
    case 90: {
      char text[16];
      if (code == 81) {
        model::FormatMaxGapsText(r, text);
        set(r[158] != 252 || r[206] != 48);
      } else {
        std::strcpy(text, FieldText(kind, element, code).c_str());
        set(model::GetTeacherCondition(element, 84) != 0 || model::GetTeacherCondition(element, 90) != 48);
      }
      out.text = text;
      break;
    }
    case 88: case 105: case 107: {
      char text[24];
      set(model::FormatConditionQuadText(r, code, text) == -2);
      out.text = text;
      break;
    }
    case 130: {
      char text[12];
      set(model::FormatTeacherConditionDigits(r, text) == -2);
      out.text = text;
      break;
    }
    case 36:
    case 46: {
      const int first = code == 36 ? 156 : 152;
      int named = 0;
      for (int i = 0; i < (code == 36 ? 8 : 4); ++i) {
        // Each byte holds a group number plus one, so an empty 0 becomes -1 and is skipped, as is
        // a group beyond the current count.
        const int g = r[first + i] - 1;
        if (g < 0 || g >= model::ElementCountOfKind(model::kGroups)) continue;
        // The first valid group gives the text and colour, while the count goes on for the
        // companion. Bytes 0, 5, 9 show group 4 and the companion "2", provided both groups exist.
        if (named++ == 0) Named(out, model::kGroups, g);
      }
      out.companionId = code == 36 ? 211 : 207;
      out.companion = std::to_string(named);
      break;
    }
    case 39:
      // Room 0 or a room out of range leaves the text empty; the field still takes the colours of
      // rooms.
      if (model::GroupRoom(r) >= 1 && model::GroupRoom(r) < model::ElementCountOfKind(model::kRooms)) {
        out.text = ElementAbbreviation(model::kRooms, model::GroupRoom(r));
      }
      out.colour = FieldColour::kKind;
      out.colourKind = model::kRooms;
      break;
    case 45:
      // The byte holds the group plus one. None, the group itself and a number beyond the count
      // all read "No" without colour.
      if (r[150] == 0 || r[150] - 1 == element || r[150] - 1 >= model::ElementCountOfKind(model::kGroups)) {
        out.text = "No";
      } else {
        Named(out, model::kGroups, r[150] - 1);
      }
      break;
    case 60:
    case 63:
    case 71:
    case 74: {
      // Code 60 keeps its link in one byte where 255 counts as no link; codes 71 and 74 read a
      // signed word.
      const int linked = code == 60 ? (r[146] == 255 ? 0 : r[146]) : code == 63 ? r[177]
                         : services::ReadI16(r + (code == 71 ? 186 : 162));
      const bool valid = linked > 0 && linked < model::ElementCountOfKind(kind) && !(code == 63 && linked == element);
      // Without a valid link the element shows itself, so the ring count below starts from an
      // existing element. Code 63 differs: a link of 0 shows element 0, and a link to itself also
      // ends up showing itself.
      const int shown = valid || (code == 63 && linked == 0) ? linked : element;
      Named(out, kind, shown);
      out.companionId = code == 63 ? 212 : code == 71 ? 211 : 202;
      const int ring = code == 60   ? model::CountEquivalentRoomRing(shown)
                       : code == 63 ? model::CountComplementaryGroupRing(shown)
                       : code == 71 ? model::CountAccumulatedTeacherRing(shown)
                                    : model::CountSameTimetableTeacherRing(shown);
      out.companion = std::to_string(ring);
      break;
    }
    case 62: {
      const int group = model::RoomLinkOf(element, model::kRooms);
      if (element != 0 && group != model::kNoRoomLink) out.text = ElementAbbreviation(model::kGroups, group);
      out.colour = FieldColour::kKind;
      out.colourKind = model::kGroups;
      out.companionId = 207;
      out.companion = std::to_string(model::CountGroupsWithRoom(element));
      break;
    }
    case 67: {
      // A next larger room beyond the count is treated as 0, which also blanks the companion.
      // Otherwise the sum starts from this room, not from the larger one.
      const int larger = model::RoomNextLarger(r) < model::ElementCountOfKind(model::kRooms) ? model::RoomNextLarger(r) : 0;
      Named(out, model::kRooms, larger);
      out.companionId = 211;
      out.companion = larger != 0 ? std::to_string(model::SumRoomMaxClassesOverChain(element)) : std::string();
      break;
    }
    case 76: {
      const int group = model::TeacherTutorGroup(r);
      out.text = FieldText(kind, element, code);
      // A tutor group of 255 means none, and the field is then marked as set instead of taking the
      // colours of groups.
      out.colour = group == 255 ? FieldColour::kSet : FieldColour::kKind;
      out.colourKind = model::kGroups;
      out.companionId = 207;
      // The first digit tells whether the teacher's own group exists, the second part counts the
      // groups as co-tutor: "1-2" is one and two.
      out.companion = std::string(group < model::ElementCountOfKind(model::kGroups) ? "1" : "0") + "-" +
                      std::to_string(model::CountCoTutorGroups(element));
      break;
    }
    case 40: {
      out.text = FieldText(kind, element, code);
      const int tutor = model::TutorLinkOf(element, model::kGroups);
      out.colour = tutor == model::kNoTutor ? FieldColour::kSet : FieldColour::kKind;
      out.colourKind = model::kTeachers;
      out.companionId = 202;
      out.companion = std::to_string(model::CountTutorsOfGroup(element)) + "-" +
                      std::to_string(model::CountCoTutorSlotsOfGroup(element));
      break;
    }
    default: out.text = FieldText(kind, element, code); break;
  }
  return out;
}

void DrawFieldValue(platform::WindowHandle window, int controlId, const platform::DrawItemInfo& item, int idOffset,
                    int kind, int element) {
  platform::Canvas& canvas = *item.canvas;
  const int code = controlId - idOffset;
  const bool enabled = (item.state & kDrawDisabled) == 0;
  if (element < 0) {
    services::SetSystemColours(canvas, 0);
    canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
    // Which of these controls exist depends on the window, so each is looked up before its text is
    // cleared.
    for (int companion : {211, 202, 207, 212}) {
      if (platform::DialogItem(window, companion) != platform::kNoWindow) platform::SetItemText(window, companion, "");
    }
    return;
  }
  const FieldControlText field = FieldControlTextOf(kind, element, code);
  // Stays negative for kNone, which leads to the plain window colours below.
  int back = -1;
  switch (field.colour) {
    case FieldColour::kSet: back = SetKindColours(canvas, kPairChangedValues, kViewAlways); break;
    case FieldColour::kElement:
      // Element colours are looked up by place in the kind's order, not by element number, hence
      // the translation.
      back = SetElementColours(canvas, field.colourKind, model::OrderPositionOf(field.colourKind, field.colourElement),
                               kViewAlways);
      break;
    case FieldColour::kKind: back = SetKindColours(canvas, field.colourKind, kViewAlways); break;
    case FieldColour::kNone: break;
  }
  // A disabled field takes the plain branch even when a colour was chosen above.
  if (back >= 0 && enabled) {
    canvas.FillRect(item.rect, platform::SolidBrush(static_cast<platform::ColourRef>(back)));
  } else {
    services::SetSystemColours(canvas, enabled ? 0 : 10);
    canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  }
  if (!field.text.empty()) {
    platform::Rect rect = item.rect;
    // Transparent mode keeps the fill just made visible behind the letters.
    canvas.SetBackMode(platform::BackMode::Transparent);
    canvas.DrawText(rect, platform::Utf8From1252(field.text),
                    platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  // Drawn after the fill, which would otherwise cover the frame.
  if (idOffset != 0) canvas.FrameRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonShadow)));
  if (field.companionId != 0) {
    // In the dialog, control 460 with offset 400 is code 60 and its companion is 2060; with offset
    // 0 the same field uses 202.
    const int id = idOffset != 0 ? code + kCompanionOffset : field.companionId;
    if (platform::DialogItem(window, id) != platform::kNoWindow) platform::SetItemText(window, id, field.companion);
  }
}

}  // namespace ui
