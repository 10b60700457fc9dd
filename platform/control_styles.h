/*
 * Gives each style a 32-bit constant, to be joined with | into one style word and tested with &.
 * The high half means the same for every window, while the low half is reused by each kind: 0x0001
 * is kEditCentre in an edit, kListNotify in a list box and kUpDownWrap in a spin control. Code
 * must therefore know the kind of control before it reads a low bit. Button, static and combo
 * types are numbers in a masked field, not independent bits, so they are read by masking and
 * comparing. The templates hold these same numbers, so a changed value would misread them.
 */
#pragma once
// Style bits of windows, dialogs and controls, as written in the dialog
// templates. The low 16 bits mean different things for each control kind.
#include <cstdint>

namespace platform {

// Every window.
constexpr std::uint32_t kStylePopup = 0x80000000;
constexpr std::uint32_t kStyleChild = 0x40000000;
constexpr std::uint32_t kStyleVisible = 0x10000000;
constexpr std::uint32_t kStyleDisabled = 0x08000000;
// Two bits, one of which is kStyleBorder. A plain & is also nonzero for a window with just a
// border, so compare the masked value with kStyleCaption itself.
constexpr std::uint32_t kStyleCaption = 0x00C00000;
constexpr std::uint32_t kStyleBorder = 0x00800000;
constexpr std::uint32_t kStyleVScroll = 0x00200000;
constexpr std::uint32_t kStyleHScroll = 0x00100000;
constexpr std::uint32_t kStyleSysMenu = 0x00080000;
constexpr std::uint32_t kStyleThickFrame = 0x00040000;
constexpr std::uint32_t kStyleGroup = 0x00020000;
constexpr std::uint32_t kStyleTabStop = 0x00010000;
// Belongs to the separate extended style word. In the ordinary style word the same bit is
// kListMultiColumn or kComboHasStrings.
constexpr std::uint32_t kExStyleClientEdge = 0x00000200;

// Dialogs.
constexpr std::uint32_t kDialogCentre = 0x0800;

// Buttons: the low four bits are the button type.
constexpr std::uint32_t kButtonTypeMask = 0x000F;
// Zero, so no & can find it: a push button is one whose style masked with kButtonTypeMask equals
// 0.
constexpr std::uint32_t kButtonPush = 0x0000;
constexpr std::uint32_t kButtonDefPush = 0x0001;
constexpr std::uint32_t kButtonCheckBox = 0x0002;
// Equals kButtonDefPush | kButtonCheckBox as a number, yet is a type of its own. Testing for
// kButtonCheckBox without the mask and == would match this type too.
constexpr std::uint32_t kButtonAutoCheckBox = 0x0003;
constexpr std::uint32_t kButtonRadio = 0x0004;
constexpr std::uint32_t kButton3State = 0x0005;
constexpr std::uint32_t kButtonAuto3State = 0x0006;
constexpr std::uint32_t kButtonGroupBox = 0x0007;
constexpr std::uint32_t kButtonAutoRadio = 0x0009;
constexpr std::uint32_t kButtonOwnerDraw = 0x000B;
constexpr std::uint32_t kButtonLeftText = 0x0020;
constexpr std::uint32_t kButtonMultiLine = 0x2000;
constexpr std::uint32_t kButtonNotify = 0x4000;  // the parent also hears when the button takes the focus
constexpr std::uint32_t kButtonFlat = 0x8000;

// Static texts: the low five bits are the static type.
constexpr std::uint32_t kStaticTypeMask = 0x001F;
constexpr std::uint32_t kStaticLeft = 0x0000;
constexpr std::uint32_t kStaticCentre = 0x0001;
constexpr std::uint32_t kStaticRight = 0x0002;
constexpr std::uint32_t kStaticBlackFrame = 0x0007;
constexpr std::uint32_t kStaticGrayFrame = 0x0008;
constexpr std::uint32_t kStaticOwnerDraw = 0x000D;
constexpr std::uint32_t kStaticEtchedHorz = 0x0010;
// Contains the bit of kStaticEtchedHorz (0x0012 & 0x0010 is nonzero), so the two differ only when
// the whole masked type is compared.
constexpr std::uint32_t kStaticEtchedFrame = 0x0012;
constexpr std::uint32_t kStaticNoPrefix = 0x0080;
constexpr std::uint32_t kStaticNotify = 0x0100;
constexpr std::uint32_t kStaticSunken = 0x1000;

// Edits.
constexpr std::uint32_t kEditCentre = 0x0001;
constexpr std::uint32_t kEditRight = 0x0002;
constexpr std::uint32_t kEditMultiLine = 0x0004;
constexpr std::uint32_t kEditUpperCase = 0x0008;
constexpr std::uint32_t kEditLowerCase = 0x0010;
constexpr std::uint32_t kEditPassword = 0x0020;
constexpr std::uint32_t kEditAutoVScroll = 0x0040;
constexpr std::uint32_t kEditAutoHScroll = 0x0080;
constexpr std::uint32_t kEditReadOnly = 0x0800;
constexpr std::uint32_t kEditWantReturn = 0x1000;
constexpr std::uint32_t kEditNumber = 0x2000;

// List boxes.
constexpr std::uint32_t kListNotify = 0x0001;
constexpr std::uint32_t kListSort = 0x0002;
constexpr std::uint32_t kListMultipleSel = 0x0008;
constexpr std::uint32_t kListOwnerDrawFixed = 0x0010;
constexpr std::uint32_t kListOwnerDrawVariable = 0x0020;
constexpr std::uint32_t kListHasStrings = 0x0040;
constexpr std::uint32_t kListUseTabStops = 0x0080;
constexpr std::uint32_t kListNoIntegralHeight = 0x0100;
constexpr std::uint32_t kListMultiColumn = 0x0200;
constexpr std::uint32_t kListWantKeyboardInput = 0x0400;
constexpr std::uint32_t kListExtendedSel = 0x0800;
constexpr std::uint32_t kListDisableNoScroll = 0x1000;
constexpr std::uint32_t kListNoSel = 0x4000;

// Combo boxes: the low two bits are the combo type.
constexpr std::uint32_t kComboTypeMask = 0x0003;
constexpr std::uint32_t kComboSimple = 0x0001;
constexpr std::uint32_t kComboDropDown = 0x0002;
// Both type bits set: a test for the kComboDropDown bit alone is true for this type as well.
constexpr std::uint32_t kComboDropDownList = 0x0003;
constexpr std::uint32_t kComboOwnerDrawFixed = 0x0010;
constexpr std::uint32_t kComboAutoHScroll = 0x0040;
constexpr std::uint32_t kComboSort = 0x0100;
constexpr std::uint32_t kComboHasStrings = 0x0200;
constexpr std::uint32_t kComboUpperCase = 0x2000;

// Scroll bars.
constexpr std::uint32_t kScrollVertical = 0x0001;

// Up-down spin controls.
constexpr std::uint32_t kUpDownWrap = 0x0001;
// Works both ways: the position is written to the buddy, and a number typed in a buddy edit is
// read back as the position.
constexpr std::uint32_t kUpDownSetBuddyInt = 0x0002;
constexpr std::uint32_t kUpDownAlignRight = 0x0004;
// When kUpDownAlignRight is set too, the right edge wins.
constexpr std::uint32_t kUpDownAlignLeft = 0x0008;
constexpr std::uint32_t kUpDownAutoBuddy = 0x0010;
constexpr std::uint32_t kUpDownArrowKeys = 0x0020;
constexpr std::uint32_t kUpDownHorizontal = 0x0040;
constexpr std::uint32_t kUpDownNoThousands = 0x0080;

}  // namespace platform
