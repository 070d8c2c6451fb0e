/*
 * Keeps the list of characters that the service grants and sees that each one's package is
 * installed. `syncPrivileges` takes the cached reply while it is fresh and otherwise downloads a
 * new one; both ways end in `_processDocument`, which refills `m_characters` and asks the
 * `PackageManager` for each package without a marker. The cached reply and the markers share
 * "pkgs/", so clearing that folder drops both. The characters that ship with the app need no
 * download: `registerBundledPackages` only writes their markers.
 */
#include "data/content/Privileges.h"

#include "data/RuntimeServices.h"
#include "data/content/PackageManager.h"
#include "data/net/HttpContext.h"
#include "data/net/HttpPackets.h"
#include "data/net/ServiceCall.h"
#include "data/storage/Prefs.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/Time.h"
#include "util/files/Directories.h"
#include "util/files/FilePlatform.h"
#include "util/files/Files.h"
#include "util/files/Listing.h"

namespace data {
namespace {

namespace Utils = runtime::Utils;
using util::JsonUtils;

constexpr std::string_view kPath = "/app/getprivileges";
constexpr std::string_view kPublishingKey = "app.allow_publishing";
constexpr std::string_view kBundledCharacters = "skel/characters.json";
// 1000 hours, a little under 42 days.
constexpr std::int64_t kCacheSeconds = 3'600'000;
constexpr int kBackgroundPriority = 10;

std::string privilegesUrl() {
    return ServiceCall::get(kPath).url();
}

void charactersChanged() {
    RuntimeServices::current().markCharactersDirty();
}

// Empty for a missing member or one that is not a string, so callers need a single test for both.
// The length is passed along, so a zero character inside the text does not cut it short.
std::string textOf(const util::JsonValue& object, std::string_view key) {
    const util::JsonValue* member = JsonUtils::find(object, key);
    return member && member->IsString() ? std::string(member->GetString(), member->GetStringLength()) : std::string();
}

}

Privileges* Privileges::sharedInstance() {
    return &engine::immortal<Privileges>();
}

Privileges::Privileges() : m_pPackages(PackageManager::create()) {}

Privileges::~Privileges() = default;

void Privileges::syncPrivileges() {
    _loadData(privilegesUrl());
}

// Also false after a reply that grants no characters, so it does not tell whether a sync has taken
// place.
bool Privileges::isLoaded() {
    return !sharedInstance()->m_characters.empty();
}

// An expired cache is not read at all. Until a usable reply is in, `m_characters` keeps what it
// held.
void Privileges::_loadData(const std::string& url) {
    if (!_cacheExpired(url)) return _loadFromCache(url);
    ServiceCall::download(kPath)
        .priority(kBackgroundPriority)
        .timeouts(kUsualTimeouts)
        .send(engine::owningCall(this, &Privileges::_privilegesReceived));
}

// The last piece of the path, with its query cut off unless it is kept:
// ".../app/getprivileges?a=1" gives "getprivileges". For the privileges address this must equal
// `kCacheName`, since the reply is written under that name and read back under this key.
std::string Privileges::_generateCacheKey(std::string_view url, bool keepQuery) {
    std::string_view key = url.substr(url.find_last_of('/') == std::string_view::npos ? 0 : url.find_last_of('/') + 1);
    if (!keepQuery) key = key.substr(0, key.find_last_of('?'));
    return std::string(key);
}

bool Privileges::_cacheExpired(const std::string& url) {
    return _cacheEntryExpired(m_pPackages->getPkgDb() + _generateCacheKey(url, false), true);
}

// A missing file is expired. One whose time cannot be read counts as fresh, and so does every
// existing file when `checkAge` is false.
bool Privileges::_cacheEntryExpired(const std::string& path, bool checkAge) {
    if (!Utils::fileExists(path)) return true;
    if (!checkAge) return false;
    const std::optional<std::int64_t> modified = Utils::fileModified(path);
    if (!modified) return false;
    const std::int64_t now = Utils::nowInSeconds();
    // An age of exactly 3,600,000 seconds is still fresh; one second more is not. A file from the
    // future, as after the clock was set back, is expired too, or it could stay fresh far too
    // long.
    return now - *modified > kCacheSeconds || now < *modified;
}

// Each early return leaves `m_characters` as it was. The file is parsed before it is moved, so a
// reply that cannot be read never takes the cache's place.
void Privileges::_privilegesReceived(const HttpResponsePacket& response) {
    if (!response.successfulDownload()) return;
    const std::string file = response.file();
    if (Utils::fileSize(file) < 1) return;
    util::JsonDocument document;
    // Only a reply that grants something, or grants nothing on purpose, replaces what is known.
    if (!JsonUtils::readUnencrypted(document, file) || !document.IsObject()) return;
    // A reply without "result" passes; with one, only a literal true does.
    if (const util::JsonValue* result = JsonUtils::find(document, "result"); result && !result->IsTrue()) return;
    const std::string cache = m_pPackages->getPkgDb() + std::string(kCacheName);
    // The downloaded file itself becomes the cache. Its modification time is what
    // `_cacheEntryExpired` later measures the age from.
    if (!Utils::renameFile(file, cache)) return;
    util::FilePlatform::current().setNoBackup(cache, true);
    _processDocument(document);
}

void Privileges::_loadFromCache(const std::string& url) {
    util::JsonDocument document;
    if (JsonUtils::readUnencrypted(document, m_pPackages->getPkgDb() + _generateCacheKey(url, false))) {
        _processDocument(document);
    }
}

// The old list goes first, so a document without "characterTypes" leaves no characters. The
// previews are asked for in either case. Malformed entries are skipped one by one and do not stop
// the rest.
void Privileges::_processDocument(const util::JsonValue& document) {
    m_characters.clear();
    _syncPreviews();
    const util::JsonValue* types = document.IsObject() ? JsonUtils::getArray(document, "characterTypes") : nullptr;
    if (!types) return;
    for (const util::JsonValue& type : types->GetArray()) {
        if (!type.IsObject()) continue;
        const std::string typeId = textOf(type, "id");
        const util::JsonValue* characters = JsonUtils::getArray(type, "characters");
        if (typeId.empty() || !characters) continue;
        for (const util::JsonValue& character : characters->GetArray()) {
            if (!character.IsObject()) continue;
            CharacterData record{.name = textOf(character, "name"), .id = textOf(character, "id")};
            // A "v" that is missing or not an integer, such as the text "3", leaves the version at
            // -1, and the character is skipped below.
            if (const util::JsonValue* version = JsonUtils::find(character, "v"); version && version->IsInt()) {
                record.version = version->GetInt();
            }
            if (record.id.empty() || record.version == -1) continue;
            const std::string versionText = _generateVersionString(record.version);
            // Copied because `record` is moved into the map on the next line, while the id is
            // still needed for the package.
            const std::string id = record.id;
            // Type "rig" and id "cat" give the key "rigcat". If a pair comes twice, the later
            // record replaces the earlier.
            m_characters.insert_or_assign(typeId + id, std::move(record));
            _ensureCharacterPackage(typeId, id, versionText);
        }
    }
}

// Type "rig", id "cat" and version "v3" give "character.rig.cat.v3". `_findVersion` and
// `_extractVersion` take this form apart again, so the three must change together.
std::string Privileges::_generatePackageName(std::string_view typeId, std::string_view characterId,
                                             std::string_view version) {
    return fmt::format("character.{}.{}.{}", typeId, characterId, version);
}

std::string Privileges::_generateVersionString(int version) {
    return fmt::format("v{}", version);
}

// The version is part of the name, so a raised version is a package not yet installed and is
// fetched by itself.
void Privileges::_ensureCharacterPackage(std::string_view typeId, std::string_view characterId,
                                         std::string_view version) {
    const std::string name = _generatePackageName(typeId, characterId, version);
    if (!m_pPackages->packageInstalled(name)) m_pPackages->syncPackage(name);
}

void Privileges::_syncPreviews() {
    if (!m_pPackages->packageInstalled(kPreviewsPackage)) m_pPackages->syncPackage(std::string(kPreviewsPackage));
}

// For a granted character only the granted version counts: with version 3 granted, a marker for
// "v2" gives false. For others, such as the app's own, the version is taken from the markers'
// names, and no marker means not installed.
bool Privileges::isCharacterInstalled(std::string_view typeId, std::string_view characterId) const {
    std::string version;
    if (const auto found = m_characters.find(std::string(typeId) + std::string(characterId));
        found != m_characters.end()) {
        version = _generateVersionString(found->second.version);
    } else {
        version = _findVersion(typeId, characterId);
        if (version.empty()) return false;
    }
    return m_pPackages->packageInstalled(_generatePackageName(typeId, characterId, version));
}

std::string Privileges::_findVersion(std::string_view typeId, std::string_view characterId) const {
    // The versions of exactly this character: its name, a dot, and the version.
    const std::string prefix = fmt::format("character.{}.{}.", typeId, characterId);
    std::string newest;
    for (const util::DirEntry& entry : util::listDir(CppUtil::getAppSupportDir() + "pkgs/")) {
        if (entry.kind == util::DirEntry::Kind::Directory || !entry.name.starts_with(prefix)) continue;
        newest = std::max(newest, _extractVersion(entry.name));
    }
    return newest;
}

// "character.rig.cat.v3" gives "v3"; a name without a dot comes back whole.
std::string Privileges::_extractVersion(std::string_view fileName) {
    const size_t dot = fileName.find_last_of('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(dot + 1));
}

// A member "rig" with the presets "a" and "b" gives ("rig", "a") and ("rig", "b"). The order
// matters, because `registerBundledPackages` uses the first pair as its sign of completion. A
// missing or unreadable file gives an empty list.
std::vector<std::pair<std::string, std::string>> Privileges::getPresetIdentifiers() {
    std::vector<std::pair<std::string, std::string>> identifiers;
    const std::optional<std::string> text = engine::FileUtils::sharedInstance()->getFileData(kBundledCharacters);
    util::JsonDocument document;
    if (!text || !JsonUtils::readFromString(document, *text) || !document.IsObject()) return identifiers;
    for (const auto& member : document.GetObject()) {
        const util::JsonValue* presets =
            member.value.IsObject() ? JsonUtils::getArray(member.value, "presets") : nullptr;
        if (!presets) continue;
        for (const util::JsonValue& preset : presets->GetArray()) {
            if (preset.IsString()) identifiers.emplace_back(member.name.GetString(), preset.GetString());
        }
    }
    return identifiers;
}

void Privileges::registerBundledPackages() {
    const std::string dir = m_pPackages->getPkgDb();
    const std::vector<std::pair<std::string, std::string>> presets = getPresetIdentifiers();
    const auto nameOf = [](const std::pair<std::string, std::string>& preset) {
        return _generatePackageName(preset.first, preset.second, "v1");
    };
    // The first preset's mark says that the registration was done, and a later start stops there. It is written last,
    // so that a registration that a kill or a power cut stopped halfway is done in full at the next start.
    // Nor is it written after a mark that could not be, as on a full disk: the next start tries again.
    if (!presets.empty() && m_pPackages->packageInstalled(nameOf(presets.front()))) return;
    bool marked = true;
    // Starts at 1: the first preset is left for the end.
    for (std::size_t index = 1; index < presets.size(); ++index) {
        // The call stands to the left of `&&`, so that the remaining presets are still marked
        // after one has failed.
        if (!m_pPackages->packageInstalled(nameOf(presets[index])))
            marked = _markPackageInstalled(dir, nameOf(presets[index])) && marked;
    }
    // With this marker in place, `_syncPreviews` does not download the previews.
    marked = _markPackageInstalled(dir, kPreviewsPackage) && marked;
    if (!marked) {
        engine::log("The app's own characters could not all be registered; the next start tries again");
        return;
    }
    if (!presets.empty()) _markPackageInstalled(dir, nameOf(presets.front()));
}

// The characters are reported as changed even when the marker could not be written.
bool Privileges::_markPackageInstalled(const std::string& dir, std::string_view name) {
    const bool marked = m_pPackages->markPackageInstalled(dir, name);
    charactersChanged();
    return marked;
}

// A name is first cut down like an address, so a full URL works as well. Without a name the
// markers of all packages go too: their files stay, but they count as missing until they are
// fetched or registered again.
void Privileges::cacheClear(const std::string* name) {
    if (name) {
        m_pPackages->cacheClear(_generateCacheKey(*name, false));
    } else {
        m_pPackages->cacheClearAll();
    }
    _forgetCharacters();
}

void Privileges::_cacheClear(const std::string& url) {
    m_pPackages->cacheClear(_generateCacheKey(url, false));
}

// Touches the list in memory only; markers and installed files stay.
void Privileges::_forgetCharacters() {
    m_characters.clear();
    charactersChanged();
}

// With the cached reply gone, the next `syncPrivileges` has to ask the service. Packages stay
// installed, so they need no second download.
void Privileges::logout() {
    Privileges* privileges = sharedInstance();
    privileges->_cacheClear(privilegesUrl());
    privileges->_forgetCharacters();
}

// Does the same, so that a new user does not start with the reply cached for the one before.
void Privileges::login() {
    logout();
}

// Allowed until something else has been stored.
bool Privileges::canPublish() {
    return Prefs::prefs()->getBoolValue(kPublishingKey, true);
}

void Privileges::setCanPublish(bool allowed) {
    Prefs::prefs()->setBoolValue(kPublishingKey, allowed, Prefs::Write::Flush);
}

// Both folders go together: markers left without their files would make the packages count as
// installed. The list in memory stays, and `getPkgDb` makes "pkgs/" again when it is next called.
void Privileges::debugUninstallAllPackages() {
    Utils::removeDir(CppUtil::getAppSupportDir() + "installed/");
    Utils::removeDir(CppUtil::getAppSupportDir() + "pkgs/");
}

}
