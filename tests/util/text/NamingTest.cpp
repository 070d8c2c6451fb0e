/*
 * Pins how free names are found, how patterns match, how random subsets are drawn and how rows are
 * broken. The tests share no state, and each calls static or free functions with small inputs.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "util/AlgorithmUtil.h"
#include "util/RowBalancingAlgorithm.h"
#include "util/text/Patterns.h"
#include "util/text/UniqueNameGenerator.h"

namespace util {
namespace {

using testing::ElementsAre;
using Names = std::vector<std::string>;

TEST(UniqueNames, NewNamesCountAndWrapUntilFree) {
    const std::vector<std::string> levels = {"Level 4", "Level 4 (new)", "Other"};
    EXPECT_EQ(UniqueNameGenerator::generateNewName("Level {}", "{} (new)", Names{}), "Level 1");
    // Three names make the count start at 4. "Level 4" is taken and so is its wrapped form, so the
    // wrapping is applied a second time.
    EXPECT_EQ(UniqueNameGenerator::generateNewName("Level {}", "{} (new)", levels), "Level 4 (new) (new)");
    // A translation that lacks its field still ends, with a counter.
    EXPECT_EQ(UniqueNameGenerator::generateNewName("Level", "Level", Names{"Level", "Level1"}), "Level2");
}

TEST(UniqueNames, CopiesAreNumberedOnTheSameBase) {
    EXPECT_EQ(UniqueNameGenerator::generateCopyName("Cave", "{} copy", "{} {}", Names{"Cave"}), "Cave copy");
    EXPECT_EQ(UniqueNameGenerator::generateCopyName("Cave", "{} copy", "{} {}", Names{"Cave copy", "Cave copy 1"}),
              "Cave copy 2");
    EXPECT_EQ(UniqueNameGenerator::generateCopyName("Cave", "copy", "copy", Names{"copy"}), "copy1");
}

TEST(Patterns, Emails) {
    EXPECT_TRUE(matchesEmail("write to kim@example.org today"));
    EXPECT_FALSE(matchesEmail("kim@example"));
    EXPECT_FALSE(matchesEmail(""));
    // A pattern that is no valid expression matches nothing instead of throwing.
    EXPECT_FALSE(matches("(", "("));
    EXPECT_EQ(fmt({{"a", "1"}, {"b", "2"}}), "[a=1,b=2]");
    EXPECT_EQ(fmt(std::map<std::string, std::string>()), "[]");
}

TEST(RandomSubset, DrawsDistinctIndexesAndNeverMoreThanThereAre) {
    std::vector<unsigned> all = AlgorithmUtil::randomSubset(5, 5);
    // The order of the draw is random, so it is sorted before the comparison.
    std::ranges::sort(all);
    EXPECT_THAT(all, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(AlgorithmUtil::randomSubset(3, 9).size(), 3u);
    EXPECT_TRUE(AlgorithmUtil::randomSubset(0, 2).empty());
    EXPECT_TRUE(AlgorithmUtil::randomSubset(4, 0).empty());
}

TEST(RowBalancing, RowsComeOutOfSimilarWidth) {
    const auto breaks = [](std::vector<float> widths, float spacing, float maxWidth) {
        return RowBalancingAlgorithm::getLineBreakIndices(widths, spacing, maxWidth);
    };
    EXPECT_TRUE(breaks({}, 0, 10).empty());
    EXPECT_THAT(breaks({5}, 0, 10), ElementsAre(1));
    // Entry i is where a row that starts at item i ends: from 0 the row ends before 2, and from 2
    // before 3, which gives rows of two and one.
    EXPECT_THAT(breaks({10, 10, 10}, 0, 20), ElementsAre(2, 3, 3));
    EXPECT_THAT(breaks({5, 30, 5}, 1, 20), ElementsAre(3, 3, 3));
}

}
}
