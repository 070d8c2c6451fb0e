/*
 * Shows the pairing instructions as three pages and opens on the one asked for. The order in which
 * pairingPages adds them has to match kDronePage, kSumoPage and kWedoPage, since the start page is
 * passed on as an index.
 */
#include "appui/guides/PairingGuide.h"

#include "data/i18n/VexlorI18N.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

// For steps whose wording depends on the device the app runs on: the text is translated first and
// then adapted.
std::string forDevice(std::string_view key) {
    return VexlorI18N::formatForDevice(tr(key));
}

std::vector<DialogPageDescription> pairingPages() {
    std::vector<DialogPageDescription> pages;
    pages.emplace_back(
        tr("TEXT_PAIRING_DRONES_TITLE"), "common/pairing-drone.png",
        std::vector<std::string>{tr("TEXT_PAIRING_DRONES_STEP1"), tr("TEXT_PAIRING_DRONES_STEP2"),
                                 tr("TEXT_PAIRING_DRONES_STEP3"), forDevice("TEXT_PAIRING_DRONES_STEP4")},
        tr("TEXT_PAIRING_DRONES_MORE"), "", false, false);
    pages.emplace_back(tr("TEXT_PAIRING_SUMO_TITLE"), "common/pairing-sumo.png",
                       std::vector<std::string>{tr("TEXT_PAIRING_SUMO_STEP1"), tr("TEXT_PAIRING_SUMO_STEP2"),
                                                forDevice("TEXT_PAIRING_SUMO_STEP3"), tr("TEXT_PAIRING_SUMO_STEP4")},
                       tr("TEXT_PAIRING_SUMO_MORE"), "", false, false);
    pages.emplace_back(tr("TEXT_PAIRING_WEDO_TITLE"), "common/pairing-wedo2.png",
                       std::vector<std::string>{tr("TEXT_PAIRING_WEDO_STEP1"), tr("TEXT_PAIRING_WEDO_STEP2"),
                                                tr("TEXT_PAIRING_WEDO_STEP3")},
                       tr("TEXT_PAIRING_WEDO_MORE"), "", false, false);
    return pages;
}

}

bool PairingGuide::init(int startPage) {
    // Out-of-range values go to the first page, not to the nearest one: 7 opens page 0, as -1
    // does. This keeps the index within the list.
    if (startPage < kDronePage || startPage > kWedoPage) startPage = kDronePage;
    return DialogWithPagination::init(tr("HELP_DEVICEGUIDE_TEXT"), "", pairingPages(), startPage, false);
}

}
