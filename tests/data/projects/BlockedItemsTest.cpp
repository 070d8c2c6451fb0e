/*
 * Blocks sixteen ids one after another and checks through newly made lists which of them are still
 * blocked, so the answers have to come from the stored preference and not from the object that did
 * the blocking.
 */
#include <gmock/gmock.h>

#include "data/projects/community/BlockedItems.h"
#include "data/storage/Prefs.h"
#include "tests/data/projects/StoreTest.h"

namespace test {
namespace {

using namespace data;
using BlockedItemsTest = StoreTest;

TEST_F(BlockedItemsTest, TheLatestFifteenReportsAreKeptAcrossRunsAndAnEmptyListHoldsNoId) {
    BlockedMCAddons().clear();
    BlockedMCAddons first;
    first.block("a1");
    EXPECT_EQ(Prefs::prefs()->getValue("published.blocked.mcaddons"), "a1");
    EXPECT_FALSE(BlockedMCAddons().isBlocked(""));

    BlockedMCAddons blocked;
    for (int i = 2; i <= 15; ++i) blocked.block("a" + std::to_string(i));
    // A list made later, as after a restart, knows all fifteen.
    EXPECT_TRUE(BlockedMCAddons().isBlocked("a1"));
    EXPECT_TRUE(BlockedMCAddons().isBlocked("a15"));
    // The sixteenth id pushes out the oldest, a1, and leaves a2 to a16.
    blocked.block("a16");
    EXPECT_FALSE(BlockedMCAddons().isBlocked("a1"));
    EXPECT_TRUE(BlockedMCAddons().isBlocked("a2"));
    // Projects keep a list of their own.
    EXPECT_FALSE(BlockedProjects().isBlocked("a2"));
    BlockedMCAddons().clear();
    EXPECT_FALSE(BlockedMCAddons().isBlocked("a2"));
}

}
}
