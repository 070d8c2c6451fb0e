/*
 * Runs stored request counts, from none to past the limit, through ViewMorePolicy and checks the
 * plain request, the request for a page more, and the count kept after an update. Both lists go
 * through the same table, so they share the default of 100, the step of 100 and the cap of 1000.
 */
#include <gmock/gmock.h>

#include "data/projects/sync/ViewMorePolicy.h"
#include "data/storage/Prefs.h"
#include "tests/data/projects/StoreTest.h"

namespace test {
namespace {

using appui::ViewMorePolicy;
using data::Prefs;
using ViewMorePolicyTest = StoreTest;

TEST_F(ViewMorePolicyTest, AsksForAPageMoreEachTimeUpToAThousand) {
    struct Case {
        std::optional<int> stored;
        int plain;
        int more;
        int afterUpdate;
    };
    // With 950 stored, a page more would be 1050, so the larger request and the update both stop
    // at 1000. A stored 1500 is cut to 1000 even on the plain read.
    const Case cases[] = {
        {std::nullopt, 100, 200, 200}, {300, 300, 400, 400},
        {900, 900, 1000, 1000},        {950, 950, 1000, 1000},  // written by another version
        {1000, 1000, 1000, 1000},      {1500, 1000, 1000, 1000},
    };
    for (const Case& c : cases) {
        for (const char* key : {"myprojects.numrequested", "mymcaddons.numrequested"}) {
            if (c.stored) {
                Prefs::prefs()->setValue(key, *c.stored);
            } else {
                Prefs::prefs()->removeValue(key, true);
            }
        }
        const std::string name = c.stored ? std::to_string(*c.stored) : "none";
        EXPECT_EQ(ViewMorePolicy::numProjectsToRequest(false), c.plain) << name;
        EXPECT_EQ(ViewMorePolicy::numProjectsToRequest(true), c.more) << name;
        EXPECT_EQ(ViewMorePolicy::numMCAddonsToRequest(false), c.plain) << name;
        EXPECT_EQ(ViewMorePolicy::numMCAddonsToRequest(true), c.more) << name;

        ViewMorePolicy::updateProjectsToRequest();
        EXPECT_EQ(Prefs::prefs()->getNumMyProjectsRequested(0), c.afterUpdate) << name;
        // Each list keeps its own count.
        EXPECT_EQ(ViewMorePolicy::numMCAddonsToRequest(false), c.plain) << name;
        ViewMorePolicy::updateMCAddonsToRequest();
        EXPECT_EQ(Prefs::prefs()->getNumMyMCAddonsRequested(0), c.afterUpdate) << name;
    }
    // The last case leaves both counts at the cap, where neither list offers more.
    EXPECT_FALSE(ViewMorePolicy::hasMoreProjects());
    EXPECT_FALSE(ViewMorePolicy::hasMoreMCAddons());
}

}
}
