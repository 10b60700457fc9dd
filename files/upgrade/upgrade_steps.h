#pragma once
// The steps of the upgrade chain: each takes the whole file image of one
// layout and writes the next layout. The image may be changed in place (the
// counts that measuring corrects travel on). 0 or the message id of the fault.
#include <array>

#include "files/upgrade/old_layouts.h"

namespace files::upgrade {

using UpgradeStep = int (*)(Bytes& image, Bytes& out);

int UpgradeLegacy3(Bytes& image, Bytes& out);
int UpgradeLegacy4(Bytes& image, Bytes& out);
int UpgradeLegacy5(Bytes& image, Bytes& out);
int UpgradeLegacy6(Bytes& image, Bytes& out);
int UpgradeLegacy7(Bytes& image, Bytes& out);
int UpgradeVersion7(Bytes& image, Bytes& out);
int UpgradeVersion8(Bytes& image, Bytes& out);
int UpgradeVersion9(Bytes& image, Bytes& out);
int UpgradeVersion10(Bytes& image, Bytes& out);
int UpgradeVersion11(Bytes& image, Bytes& out);
int UpgradeVersion12(Bytes& image, Bytes& out);
int UpgradeVersion13(Bytes& image, Bytes& out);
int UpgradeVersion14(Bytes& image, Bytes& out);
int UpgradeVersion15(Bytes& image, Bytes& out);
int UpgradeVersion16(Bytes& image, Bytes& out);
int UpgradeVersion17(Bytes& image, Bytes& out);
int UpgradeVersion18(Bytes& image, Bytes& out);

// Repairs that bring a file of an intermediate layout to the layout of its
// version byte, which they keep.
int CompleteEarlyVersion11(Bytes& image, Bytes& out);
int WidenVersion11PeriodTable(Bytes& image, Bytes& out);
int CompleteEarlyVersion15(Bytes& image, Bytes& out);
int WidenEarlyVersion16Teachers(Bytes& image, Bytes& out);
int RepairEarlyVersion17(Bytes& image, Bytes& out);
// A version 17 file whose subject values are still numbered as in version 16.
int RenumberVersion17Subjects(Bytes& image, Bytes& out);

// An image of a versioned file that does not measure by the layout of its
// version but by an intermediate layout of that version is repaired in
// place. 0, or the message id of a fault of the repair.
int RepairIntermediateLayout(Bytes& image);

// The low nibble of subject byte 157 (the value index) in the numbering of
// version 17: 1-6 move up by one, 7 and above by two, at most 14.
std::uint8_t RenumberedSubjectValue(std::uint8_t b);

// The chain: step s converts the layout that enters at s into the next one.
// Steps 0 to 4 take the legacy layouts ".to3" to ".to7", step s from 5 on the
// file version s + 2; the last step writes the current version.
constexpr int kLastStep = 16;
constexpr std::array<UpgradeStep, kLastStep + 1> kUpgradeChain = {
    UpgradeLegacy3,   UpgradeLegacy4,   UpgradeLegacy5,   UpgradeLegacy6,   UpgradeLegacy7,   UpgradeVersion7,
    UpgradeVersion8,  UpgradeVersion9,  UpgradeVersion10, UpgradeVersion11, UpgradeVersion12, UpgradeVersion13,
    UpgradeVersion14, UpgradeVersion15, UpgradeVersion16, UpgradeVersion17, UpgradeVersion18};

// The first step of a ".tod" file of an older version.
constexpr int FirstStepOfVersion(int version) { return version - 2; }

}  // namespace files::upgrade
