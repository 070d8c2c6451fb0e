#pragma once

// The finders' category files, shipped among the app's resources. Two forms:
//
//  - the tree form ("explore.json", "exploreForAndroid.json"): entries of "type" "category", or "subcat" groups whose
//    own "subcats" stand in their place, to any depth;
//  - the flat form ("QVexplore.json" and the others): one level of entries that `ProjectCategory::deserialize` reads.
//
// Both keep their entries in a root "subcats" array. Unreadable files and malformed entries give fewer categories.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "util/json/JsonFwd.h"

namespace data {
class ProjectCategory;
}

namespace appui {

class FinderCategoryFile {
public:
    /// The picture of a tree category without one of its own.
    static constexpr std::string_view kDefaultImage = "projects/stack-game-kit.png";
    /// The flat file of the class projects' category, the same in every language.
    static constexpr std::string_view kClassProjectsFile = "exploreforcabinets.json";
    /// Hidden from the lists, though a lookup finds it.
    static constexpr std::string_view kHiddenId = "game_kit";

    /// A category of the tree form, as a tile shows it: the name translated, and the tile's picture.
    struct Tile {
        engine::Ref<data::ProjectCategory> category;
        std::string name;
        std::string image;
    };
    using TileSink = std::function<void(Tile)>;

    /// Hands the categories of a tree file's root entries to `sink`, in order. `file` goes through the search paths.
    static void readTree(std::string_view file, const TileSink& sink);
    /// The same for one entry and what is nested in it.
    static void addSubcat(const util::JsonValue& entry, const TileSink& sink);
    /// The category `id` of a tree file, with its name as written; null when there is none.
    static data::ProjectCategory* findInTree(std::string_view file, std::string_view id);
    static data::ProjectCategory* findProjectCategory(const util::JsonValue& entry, std::string_view id);

    /// The valid categories of a flat file, in order. `path` is a full path, which they remember.
    static std::vector<engine::Ref<data::ProjectCategory>> readFlat(const std::string& path);
    /// The category `id` of a flat file; null when there is none, or when the first entry with that id is not valid.
    static data::ProjectCategory* findInFlat(std::string_view file, std::string_view id);

    /// The full path of a resource, or empty when there is none.
    static std::string resolve(std::string_view file);
    /// The full path of the app language's own copy of a category file, or of the file itself when the language has
    /// none: the names are text keys, translated as they are read.
    static std::string resolveForLanguage(std::string_view file);
};

}
