#include "data/projects/sync/ViewMorePolicy.h"

#include <algorithm>

#include "data/storage/Prefs.h"

namespace appui {

namespace {

using data::Prefs;

constexpr int kPage = 100;
constexpr int kMost = 1000;

int countAfter(int stored, bool viewMore) {
    const int more = viewMore ? kPage : 0;
    return std::min(stored, kMost - more) + more;
}

}

int ViewMorePolicy::numProjectsToRequest(bool viewMore) {
    return countAfter(Prefs::prefs()->getNumMyProjectsRequested(kPage), viewMore);
}

int ViewMorePolicy::numMCAddonsToRequest(bool viewMore) {
    return countAfter(Prefs::prefs()->getNumMyMCAddonsRequested(kPage), viewMore);
}

void ViewMorePolicy::updateProjectsToRequest() {
    Prefs::prefs()->setNumMyProjectsRequested(numProjectsToRequest(true));
}

void ViewMorePolicy::updateMCAddonsToRequest() {
    Prefs::prefs()->setNumMyMCAddonsRequested(numMCAddonsToRequest(true));
}

}
