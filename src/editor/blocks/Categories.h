#pragma once

// The pages of the block palette, and the order of the blocks on them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace editor {

/// The place of one kind of block on a page.
struct CategoryEntry {
    std::string_view category;
    std::string_view step;
};

/// Every place; those of one category follow each other.
std::span<const CategoryEntry> allCategoryEntries();
/// The blocks of one page, in order. Empty for an unknown name.
std::span<const CategoryEntry> getCategory(std::string_view name);

struct CategoryDetail {
    std::string_view name;
    std::string_view englishTitle;
    /// The palettes that show the page: bits of `runtime::palette`.
    uint32_t mask = 0;

    /// In the current language.
    std::string getTitle() const;
};

std::span<const CategoryDetail> allCategoryDetails();
/// -1 for an unknown name.
int getCategoryIndex(std::string_view name);
/// For an unknown name, "default", which no palette shows.
const CategoryDetail& getCategoryDetail(std::string_view name);

}
