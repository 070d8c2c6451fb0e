#pragma once

// How to pair a device with the tablet or phone: a page each for the mini-drones, the jumping robot and the
// building-kit hub.

#include "appui/guides/DialogWithPagination.h"

namespace appui {

class PairingGuide : public DialogWithPagination {
public:
    static constexpr int kDronePage = 0;
    static constexpr int kSumoPage = 1;
    static constexpr int kWedoPage = 2;

    /// A page outside the three, such as a board's or no device's, opens on the first.
    static PairingGuide* create(int startPage) { return engine::create<PairingGuide>(startPage); }
    using DialogWithPagination::init;
    bool init(int startPage);
};

}
