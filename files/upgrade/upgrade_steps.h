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
