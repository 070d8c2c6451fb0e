/*
 * Reads, edits and writes a project's JSON document, and builds level documents out of project
 * data. A document either wraps its project in a "project" object or is the project itself;
 * `projectOf` hides the difference. Metadata and notes belong to the outer document, while title,
 * description, sprites and levels belong to the project. Edits change `m_document` in memory only,
 * so `read` has to come first and `write` last.
 */
#include "data/projects/ProjectHelper.h"

#include "data/i18n/VexlorI18N.h"
#include "data/net/ClientVersionInfo.h"
#include "data/projects/CourseModuleProject.h"
#include "data/projects/ProjectItem.h"

namespace data {

namespace {

using util::JsonAllocator;
using util::JsonUtils;
using util::JsonValue;

/// Keeps the order of the other members.
void erase(JsonValue& object, const char* key) {
    // RapidJSON allows `EraseMember` on objects only. A key that is missing changes nothing.
    if (object.IsObject()) object.EraseMember(key);
}

/// The "metadata" object, added if it is missing. Null when something else is in its place.
JsonValue* ensureMetadata(JsonValue& object, JsonAllocator& allocator) {
    if (object.IsObject() && !JsonUtils::find(object, "metadata"))
        JsonUtils::add(object, "metadata", JsonValue(rapidjson::kObjectType), allocator);
    return JsonUtils::getWriteableObject(object, "metadata");
}

/// Unlike `projectOf`, takes a "project" of another type for an empty one.
const JsonValue& levelSource(const JsonValue& source) {
    return JsonUtils::find(source, "project") ? *JsonUtils::getObject(source, "project") : source;
}

// Takes over the size and scaling of `source`, but none of its pictures, sounds or scripts.
JsonValue emptyBackgroundLike(const JsonValue& source, JsonAllocator& allocator) {
    JsonValue background(rapidjson::kObjectType);
    JsonUtils::copyValues(source, background, {"width", "height", "canvasExpand", "scaleType"}, allocator);
    JsonUtils::addValues(JsonUtils::_gEmptyArray, background, {"backgrounds", "sounds", "scripts"}, allocator);
    JsonUtils::add(background, "currentBackground", 0, allocator);
    return background;
}

// Keeps the shape of the grid and zeroes only integers: [[3, null], [1.5, 7]] becomes [[0, null],
// [1.5, 0]].
void clearTiles(JsonValue& rows) {
    for (JsonValue& row : rows.GetArray()) {
        if (!row.IsArray()) continue;
        for (JsonValue& tile : row.GetArray()) {
            if (tile.IsInt64()) tile.SetInt(0);
        }
    }
}

}

// Lets a search that returns a reference say "not found"; test it with `IsNull`.
const JsonValue ProjectHelper::NULL_VALUE;

ProjectHelper::ProjectHelper(const ProjectItem* project) : m_pProject(project) {}

bool ProjectHelper::read(std::string_view path) {
    m_bRead = JsonUtils::read(m_document, path);
    // Drops a half-parsed document. As `m_bRead` is false too, `write` then refuses and leaves the
    // file on disk alone.
    if (!m_bRead) m_document.SetNull();
    return m_bRead;
}

bool ProjectHelper::write(std::string_view path) const {
    return m_bRead && JsonUtils::write(m_document, path);
}

void ProjectHelper::removeMetadataDifficulty() {
    // Looks the metadata up without adding it, since there is nothing to remove from a new object.
    if (JsonValue* metadata = JsonUtils::getWriteableObject(m_document, "metadata")) erase(*metadata, "difficulty");
}

void ProjectHelper::removeTutorial() {
    erase(m_document, "notes");
    erase(m_document, "hideNotes");
}

void ProjectHelper::addMetadataDerivedFrom(const CourseModuleProject* module) {
    JsonValue* metadata = ensureMetadata(m_document, m_document.GetAllocator());
    if (!metadata) return;
    // The two origins are independent: either, both or neither may be recorded.
    if (m_pProject) setMember(*metadata, "derivedFrom", m_pProject->getProjectIdFromPath());
    if (module) setMember(*metadata, "derivedFromCourseModule", module->getFullModuleId());
}

void ProjectHelper::addMetatdataPublishedUsing() {
    if (JsonValue* metadata = ensureMetadata(m_document, m_document.GetAllocator()))
        setMember(*metadata, "publishedUsing", ClientVersionInfo::getVersionInfoForPublishing());
}

void ProjectHelper::addMetadataLanguageIfMissing() {
    JsonValue* metadata = ensureMetadata(m_document, m_document.GetAllocator());
    if (!metadata) return;
    // Values already there are kept, unlike "publishedUsing", which is replaced on each call.
    if (!JsonUtils::find(*metadata, "l")) setMember(*metadata, "l", VexlorI18N::getHttpLocaleParameter());
    if (!JsonUtils::find(*metadata, "devl")) setMember(*metadata, "devl", VexlorI18N::getDeviceLocale());
}

void ProjectHelper::updateDescription(std::string_view description) {
    setMember(projectOf(m_document), "description", description);
}

void ProjectHelper::updateProjectTitle(std::string_view title) {
    JsonValue& project = projectOf(m_document);
    // `setMember` writes only over a string or a missing member, so a null title has to become a
    // string first.
    if (JsonValue* name = JsonUtils::find(project, "projectName"); name && name->IsNull()) name->SetString("");
    setMember(project, "projectName", title);
}

void ProjectHelper::updateTags(const std::vector<std::string>& tags) {
    updateTags(m_document, tags, m_document.GetAllocator());
}

// Leaves a member of another type untouched. The text is stored with `m_document`'s allocator, so
// `object` must be part of that document.
void ProjectHelper::setMember(JsonValue& object, std::string_view key, std::string_view text) {
    const JsonValue* member = JsonUtils::find(object, key);
    if (object.IsObject() && (!member || member->IsString()))
        JsonUtils::set(object, key, text, m_document.GetAllocator());
}

std::string ProjectHelper::getProjectType() const {
    return JsonUtils::getString(projectOf(m_document), "projectType");
}

// Returns the first match. The reference points into `m_document` and holds only until the
// document is changed or read again.
const JsonValue& ProjectHelper::findSpriteWithLabel(std::string_view label) const {
    for (const JsonValue& sprite : JsonUtils::getArray(projectOf(m_document), "sprites")->GetArray()) {
        const JsonValue* own = JsonUtils::find(sprite, "label");
        if (own && own->IsString() && JsonUtils::view(*own) == label) return sprite;
    }
    return NULL_VALUE;
}

unsigned ProjectHelper::numLevels() const {
    const JsonValue* levels = JsonUtils::getArray(projectOf(m_document), "levels", nullptr);
    // A project without a "levels" array is itself the one level; an empty array counts as 0.
    return levels ? levels->Size() : 1;
}

const JsonValue& ProjectHelper::projectOf(const JsonValue& document) {
    // {"project": {...}} gives the inner object. Without such an object the document itself is
    // returned.
    return *JsonUtils::getObject(document, "project", &document);
}

JsonValue& ProjectHelper::projectOf(JsonValue& document) {
    return *JsonUtils::getWriteableObject(document, "project", &document);
}

void ProjectHelper::setName(JsonValue& project, std::string_view name, JsonAllocator& allocator) {
    if (!project.IsObject()) return;
    // Has to be asked before the next line adds the key. A project with only "name": "A" that is
    // renamed to "B" ends with "projectName": "B", and its "name" becomes the default name of a
    // first level.
    const bool hadProjectName = JsonUtils::find(project, "projectName");
    JsonUtils::set(project, "projectName", name, allocator);
    if (!hadProjectName) JsonUtils::set(project, "name", VexlorI18N::get("DEFAULT_FIRST_LEVEL_NAME"), allocator);
}

void ProjectHelper::updateTags(JsonValue& object, const std::vector<std::string>& tags, JsonAllocator& allocator) {
    JsonValue* metadata = ensureMetadata(object, allocator);
    if (!metadata) return;
    // Erased first, so the new list replaces the old one and an empty list leaves no "tags" key at
    // all.
    erase(*metadata, "tags");
    if (tags.empty()) return;

    JsonValue array(rapidjson::kArrayType);
    for (const std::string& tag : tags) array.PushBack(JsonUtils::make(tag, allocator), allocator);
    JsonUtils::add(*metadata, "tags", std::move(array), allocator);
}

void ProjectHelper::copyProjectDataToLevelData(const JsonValue& source, util::JsonDocument& level) {
    // Copied with the level's own allocator, because the swap below exchanges values but not
    // allocators. The source stays unchanged.
    JsonValue copy = JsonUtils::copy(levelSource(source), level.GetAllocator());
    // These belong to a whole project, not to a single level.
    for (const char* key : {"projectName", "description", "levels"}) erase(copy, key);
    copy.Swap(level);
}

void ProjectHelper::initEmptyLevelAndCopyAttributes(const JsonValue& source, util::JsonDocument& level) {
    const JsonValue& project = levelSource(source);
    JsonAllocator& allocator = level.GetAllocator();
    // Built apart and swapped in at the end, so `level` keeps its old content until the new one is
    // complete.
    JsonValue empty(rapidjson::kObjectType);
    JsonUtils::add(empty, "name", "", allocator);
    JsonUtils::add(empty, "background", emptyBackgroundLike(*JsonUtils::getObject(project, "background"), allocator),
                   allocator);
    JsonUtils::add(empty, "sprites", JsonValue(rapidjson::kArrayType), allocator);
    JsonUtils::addValues(JsonUtils::_gEmptyObject, empty, {"variables", "varDefaults", "lists"}, allocator);
    JsonUtils::copyValues(project, empty, {"libs", "physics", "tiles", "scrollBgOffset", "tilesEnabled"}, allocator);
    // Clears the copy, not the source: the new level gets a grid of the same size with no tiles
    // set.
    if (JsonValue* tiles = JsonUtils::getWriteableArray(empty, "tiles")) clearTiles(*tiles);
    empty.Swap(level);
}

}
