/*
 * Reads a language's JSON files into three lookup tables and answers lookups from them under one
 * lock. `load` sets the code first, because `mergeMediaLibrary` picks its file by it, and then
 * fills texts, choices and block texts in turn. The keys and texts in the tables are views of, or
 * pointers to, strings in `m_kept`, which only grows, so clearing a table does not invalidate what
 * a caller already holds.
 */
#include "data/i18n/LanguageTables.h"

#include "data/content/MediaLibrary.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "util/JsonUtils.h"
#include "util/files/Files.h"

namespace data {

namespace {

using util::JsonUtils;

std::string fileFor(std::string_view stem, std::string_view code) {
    return fmt::format("{}-{}.json", stem, code);
}

/// The language's own file, or else the English one. Single keys never fall back.
std::string bestFileFor(std::string_view stem, std::string_view code) {
    // For "strings" and "de" this tries "strings-de.json" and then settles for "strings.json",
    // without checking that the latter exists.
    const std::string own = fileFor(stem, code);
    return runtime::Utils::fileExists(own) ? own : fmt::format("{}.json", stem);
}

/// Calls `visit` with the name and the value of each member of the file's object.
void forEachEntry(const std::string& file, auto visit) {
    util::JsonDocument document;
    // Only a parse error is logged; any other failure to read passes silently.
    if (!JsonUtils::readUnencrypted(document, file) && document.HasParseError()) {
        engine::log("VEXLOR:I18N - Invalid JSON near {}. {}", document.GetErrorOffset(),
                    static_cast<unsigned>(document.GetParseError()));
    }
    if (!document.IsObject()) return;
    for (const auto& [name, value] : document.GetObject()) {
        if (name.GetStringLength() > 0) visit(JsonUtils::view(name), value);
    }
}

bool isPairOfTexts(const util::JsonValue& value) {
    return value.IsArray() && value.Size() >= 2 && value[0].IsString() && value[1].IsString();
}

}

LanguageTables& LanguageTables::sharedInstance() {
    return engine::immortal<LanguageTables>();
}

void LanguageTables::load(std::string_view code) {
    // Held across all the file reads, so a lookup on another thread waits and does not see
    // half-filled tables. The mutex must be recursive, since `mergeMediaLibrary` and `keep` lock
    // it again.
    const std::scoped_lock lock(m_mutex);
    m_sLangType = code;
    m_dict.clear();
    m_choicesDict.clear();
    m_blockTexts.clear();

    loadStrings(m_dict, bestFileFor("strings", code));
    // Runs after the app's own strings, so a media library text replaces an app text with the same
    // key.
    mergeMediaLibrary();
    // Choices get no fallback file: in English, or when the file is missing, the table stays empty
    // and lookups give null.
    if (code != "en") loadStrings(m_choicesDict, fileFor("choices", code));
    _loadBlockTexts(bestFileFor("blockstrings", code));
}

void LanguageTables::mergeMediaLibrary() {
    const std::scoped_lock lock(m_mutex);
    loadStrings(m_dict, bestFileFor(MediaLibrary().getDir() + "strings", m_sLangType));
}

std::string LanguageTables::code() const {
    const std::scoped_lock lock(m_mutex);
    return m_sLangType;
}

void LanguageTables::setCode(std::string_view code) {
    const std::scoped_lock lock(m_mutex);
    m_sLangType = code;
}

const std::string* LanguageTables::findText(std::string_view key) const {
    return _find(m_dict, key);
}

const std::string* LanguageTables::findChoice(std::string_view key) const {
    return _find(m_choicesDict, key);
}

std::optional<BlockText> LanguageTables::findBlockText(std::string_view stepName) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_blockTexts.find(stepName);
    if (found == m_blockTexts.end()) return std::nullopt;
    return found->second;
}

const std::string& LanguageTables::keep(std::string_view text) {
    const std::scoped_lock lock(m_mutex);
    // The set is node-based, so its growth moves no string and earlier references hold.
    const auto found = m_kept.find(text);
    return found != m_kept.end() ? *found : *m_kept.emplace(text).first;
}

void LanguageTables::loadStrings(Table& table, const std::string& file) {
    forEachEntry(file, [&](std::string_view key, const util::JsonValue& value) {
        if (value.IsString()) table[keep(key)] = &keep(JsonUtils::view(value));
    });
}

void LanguageTables::_loadBlockTexts(const std::string& file) {
    forEachEntry(file, [&](std::string_view stepName, const util::JsonValue& value) {
        const auto text = [&](const util::JsonValue& string) -> std::string_view {
            return keep(JsonUtils::view(string));
        };
        // `emplace` keeps the first entry of a repeated step name, whereas `loadStrings` keeps the
        // last one of a repeated key.
        if (value.IsString()) m_blockTexts.emplace(keep(stepName), BlockText{text(value)});
        if (isPairOfTexts(value)) m_blockTexts.emplace(keep(stepName), BlockText{text(value[0]), text(value[1])});
    });
}

const std::string* LanguageTables::_find(const Table& table, std::string_view key) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}

}
