/*
 * Describes the pages of the block palette and finds the blocks that stand on one of them. Blocks
 * and pages are joined by the category name alone: the entries are a flat list in which a page is
 * one unbroken run, and the details are a table in which a page's row is its index.
 */
#include "editor/blocks/Categories.h"

#include <algorithm>

#include "data/i18n/VexlorI18N.h"
#include "runtime/model/StepInfo.h"

namespace editor {

namespace {

using namespace runtime::palette;

// Masks are joined bit by bit, so a page shows in a palette when their bits meet.
constexpr uint32_t kAllButBoards = kStandard | kMinecraft | kDevice | kSceneryGroup | kActorGroup;
constexpr uint32_t kEverywhere = kAllButBoards | kBoard;

// The order matters, since a row's place is the index handed out: "custom" is 0 and "library" is
// 17.
constexpr CategoryDetail kDetails[] = {
    {"custom", "Common", kEverywhere},
    {"controls", "Control/Flow", kEverywhere},
    {"motion", "Motion", kStandard},
    {"looks", "Looks", kStandard},
    {"sound", "Sounds", kStandard},
    {"pen", "Drawing", kStandard},
    {"sensing", "Sensing", kAllButBoards},
    {"user", "Functions", kEverywhere},
    {"operator", "Math", kEverywhere},
    {"physics", "Physics", kStandard},
    {"ar", "AR", kStandard},
    {"mcpe-events", "Minecraft - Events", kMinecraft},
    {"mcpe-player", "Minecraft - Player", kMinecraft},
    {"mcpe-agent", "Minecraft - Agent", kMinecraft},
    {"mcpe-vexlorbot", "Minecraft - VexlorBot", kMinecraft},
    {"mcpe-utils", "Minecraft - Utilities", kMinecraft},
    {"mcpe-world", "Minecraft - World", kMinecraft},
    {"library", "Library", kEverywhere},
};

// Its mask stays 0.
constexpr CategoryDetail kDefaultDetail{"default", "Default"};

}

// Takes the first entry of that name and goes on to the first of another, so entries of one
// category that stood apart would be lost. For an unknown name both ends are the end of the list.
std::span<const CategoryEntry> getCategory(std::string_view name) {
    const auto entries = allCategoryEntries();
    const auto isOnPage = [&](const CategoryEntry& entry) { return entry.category == name; };
    const auto first = std::ranges::find_if(entries, isOnPage);
    return {first, std::find_if_not(first, entries.end(), isOnPage)};
}

// The key for "motion" is "TEXT_CAT_motion". A page without a translation falls back to its
// English title.
std::string CategoryDetail::getTitle() const {
    const std::string* translated = VexlorI18N::find("TEXT_CAT_" + std::string(name));
    return translated ? *translated : std::string(englishTitle);
}

std::span<const CategoryDetail> allCategoryDetails() {
    return kDetails;
}

int getCategoryIndex(std::string_view name) {
    const auto* found = std::ranges::find(kDetails, name, &CategoryDetail::name);
    return found == std::end(kDetails) ? -1 : static_cast<int>(found - kDetails);
}

// Either way the result refers to a constant that lasts as long as the program.
const CategoryDetail& getCategoryDetail(std::string_view name) {
    const int index = getCategoryIndex(name);
    return index < 0 ? kDefaultDetail : kDetails[index];
}

}
