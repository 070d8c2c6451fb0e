/*
 * Turns JSON category files into ProjectCategory objects, either as a whole list or by looking up
 * one id. Both forms start alike: the file is parsed into a local document and entriesOf yields
 * its root array. Tree files are then walked recursively, with groups replaced by their contents,
 * while flat files are read in a single pass and filtered by isValidBundledCategory. JSON pointers
 * point into the local document and must not outlive it, so results carry their own strings and
 * references.
 */
#include "appui/projects/finders/FinderCategoryFile.h"

#include "data/i18n/VexlorI18N.h"
#include "data/projects/community/ProjectCategory.h"
#include "engine/core/FileUtils.h"
#include "util/JsonUtils.h"

namespace appui {

namespace {

using util::JsonUtils;
using util::JsonValue;

constexpr std::string_view kEntries = "subcats";

/// The root's entries, or null when the text is not an object with an array of them.
const JsonValue* entriesOf(const util::JsonDocument& document) {
    if (!document.IsObject()) return nullptr;
    const JsonValue* entries = JsonUtils::find(document, kEntries);
    return entries && entries->IsArray() ? entries : nullptr;
}

// False when the file is not found, cannot be read, is empty or does not parse; callers treat all
// four as a file without categories.
bool readFile(std::string_view file, util::JsonDocument& document) {
    const std::string path = FinderCategoryFile::resolve(file);
    if (path.empty()) return false;
    const std::optional<std::string> text = engine::FileUtils::sharedInstance()->getFileData(path);
    return text && !text->empty() && JsonUtils::readFromString(document, *text);
}

// A member of another type counts as absent: an "id" of 7 instead of "7" gives null, and its entry
// is skipped.
const JsonValue* textMember(const JsonValue& entry, std::string_view key) {
    if (!entry.IsObject()) return nullptr;
    const JsonValue* value = JsonUtils::find(entry, key);
    return value && value->IsString() ? value : nullptr;
}

std::string text(const JsonValue& entry, std::string_view key, std::string_view fallback = {}) {
    const JsonValue* value = textMember(entry, key);
    return value ? std::string(value->GetString(), value->GetStringLength()) : std::string(fallback);
}

/// A tree category: its image defaults when absent or empty.
FinderCategoryFile::Tile tileOf(const JsonValue& entry, bool translated) {
    std::string image = text(entry, "img", FinderCategoryFile::kDefaultImage);
    // The fallback above covers only a missing or non-text "img"; an empty one comes back as empty
    // text and needs this second test.
    if (image.empty()) image = FinderCategoryFile::kDefaultImage;
    const std::string written = text(entry, "name");
    // The same name goes to the category and to the tile, so a lookup with `translated` false
    // yields the bare text key in both.
    std::string name = translated ? VexlorI18N::get(written) : written;
    engine::Ref<data::ProjectCategory> category =
        data::ProjectCategory::create({.id = text(entry, "id"), .name = name, .info = text(entry, "info")});
    // A template list downloads whole projects, never screenshots alone.
    category->setFetchScreenshotsForLists(false);
    return {std::move(category), std::move(name), std::move(image)};
}

// Does not judge the entry: one that is not an object gives a category with nothing read into it,
// so callers test isValidBundledCategory before handing it out.
engine::Ref<data::ProjectCategory> flatCategoryOf(const JsonValue& entry) {
    engine::Ref<data::ProjectCategory> category = data::ProjectCategory::create();
    if (entry.IsObject()) category->deserialize(entry);
    category->setFetchScreenshotsForLists(false);
    return category;
}

}

std::string FinderCategoryFile::resolve(std::string_view file) {
    if (engine::FileUtils::isAbsolutePath(file)) return std::string(file);
    return engine::FileUtils::sharedInstance()->find(file).value_or(std::string());
}

std::string FinderCategoryFile::resolveForLanguage(std::string_view file) {
    std::string path = resolve(VexlorI18N::getFinderResourceFile(file));
    return path.empty() ? resolve(file) : path;
}

void FinderCategoryFile::readTree(std::string_view file, const TileSink& sink) {
    util::JsonDocument document;
    if (!readFile(file, document)) return;
    const JsonValue* entries = entriesOf(document);
    if (!entries) return;
    for (const JsonValue& entry : entries->GetArray()) addSubcat(entry, sink);
}

void FinderCategoryFile::addSubcat(const JsonValue& entry, const TileSink& sink) {
    const JsonValue* id = textMember(entry, "id");
    if (!id) return;
    const std::string_view idText(id->GetString(), id->GetStringLength());
    // Comes before the type is known, so a group with an empty or hidden id is dropped together
    // with all its children.
    if (idText.empty() || idText == kHiddenId) return;
    const JsonValue* type = textMember(entry, "type");
    if (!type) return;
    const std::string_view typeText(type->GetString(), type->GetStringLength());
    // A category without a name falls through and ends at the next test, as its type is not
    // "subcat".
    if (typeText == "category" && textMember(entry, "name")) return sink(tileOf(entry, true));
    if (typeText != "subcat") return;
    const JsonValue* nested = JsonUtils::find(entry, kEntries);
    if (!nested || !nested->IsArray()) return;
    // Children go to the sink where their group stood: root entries a, a group of b and c, then d
    // give a, b, c, d.
    for (const JsonValue& child : nested->GetArray()) addSubcat(child, sink);
}

data::ProjectCategory* FinderCategoryFile::findInTree(std::string_view file, std::string_view id) {
    util::JsonDocument document;
    if (!readFile(file, document)) return nullptr;
    const JsonValue* entries = entriesOf(document);
    if (!entries) return nullptr;
    for (const JsonValue& entry : entries->GetArray()) {
        if (data::ProjectCategory* found = findProjectCategory(entry, id)) return found;
    }
    return nullptr;
}

// Searches depth first in file order, so the first match wins. Unlike addSubcat it lets kHiddenId
// through. A group's own id is never compared, only those of the categories inside it.
data::ProjectCategory* FinderCategoryFile::findProjectCategory(const JsonValue& entry, std::string_view id) {
    const JsonValue* entryId = textMember(entry, "id");
    const JsonValue* type = textMember(entry, "type");
    if (!entryId || !type) return nullptr;
    const std::string_view typeText(type->GetString(), type->GetStringLength());
    if (typeText == "category" && std::string_view(entryId->GetString(), entryId->GetStringLength()) == id &&
        textMember(entry, "name")) {
        // The Tile is a temporary whose reference ends with this statement; autorelease keeps the
        // category alive for the caller, who must take a Ref to hold on to it.
        return engine::autorelease(tileOf(entry, false).category);
    }
    if (typeText != "subcat") return nullptr;
    const JsonValue* nested = JsonUtils::find(entry, kEntries);
    if (!nested || !nested->IsArray()) return nullptr;
    for (const JsonValue& child : nested->GetArray()) {
        if (data::ProjectCategory* found = findProjectCategory(child, id)) return found;
    }
    return nullptr;
}

std::vector<engine::Ref<data::ProjectCategory>> FinderCategoryFile::readFlat(const std::string& path) {
    util::JsonDocument document;
    // The path is used as given, without resolve, so a name relative to the search paths has to be
    // resolved first.
    if (path.empty() || !JsonUtils::read(document, path)) return {};
    const JsonValue* entries = entriesOf(document);
    if (!entries) return {};
    std::vector<engine::Ref<data::ProjectCategory>> categories;
    for (const JsonValue& entry : entries->GetArray()) {
        engine::Ref<data::ProjectCategory> category = flatCategoryOf(entry);
        category->setParentJsonPath(path);
        if (category->isValidBundledCategory()) categories.push_back(std::move(category));
    }
    return categories;
}

data::ProjectCategory* FinderCategoryFile::findInFlat(std::string_view file, std::string_view id) {
    util::JsonDocument document;
    const std::string path = resolve(file);
    if (path.empty() || !JsonUtils::read(document, path)) return nullptr;
    const JsonValue* entries = entriesOf(document);
    if (!entries) return nullptr;
    for (const JsonValue& entry : entries->GetArray()) {
        // A missing id reads as empty text, so an empty `id` would match the first object without
        // one.
        if (!entry.IsObject() || text(entry, "id") != id) continue;
        engine::Ref<data::ProjectCategory> category = flatCategoryOf(entry);
        // Ends the search either way: a valid duplicate further down is not considered.
        return category->isValidBundledCategory() ? engine::autorelease(category) : nullptr;
    }
    return nullptr;
}

}
