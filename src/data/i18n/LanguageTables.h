#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "data/i18n/VexlorI18N.h"

namespace data {

/// The loaded texts behind `VexlorI18N`. Safe on any thread.
/// Each distinct text is stored once and for good, so what a lookup gives outlives every switch.
class LanguageTables {
public:
    static LanguageTables& sharedInstance();

    /// Replaces all the tables by those of a language.
    void load(std::string_view code);
    void mergeMediaLibrary();

    std::string code() const;
    void setCode(std::string_view code);

    const std::string* findText(std::string_view key) const;
    const std::string* findChoice(std::string_view key) const;
    std::optional<BlockText> findBlockText(std::string_view stepName) const;

    /// A copy of `text` that lasts for the life of the process.
    const std::string& keep(std::string_view text);

private:
    using Table = std::unordered_map<std::string_view, const std::string*>;

    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    void loadStrings(Table& table, const std::string& file);
    void _loadBlockTexts(const std::string& file);
    const std::string* _find(const Table& table, std::string_view key) const;

    mutable std::recursive_mutex m_mutex;
    std::unordered_set<std::string, TextHash, std::equal_to<>> m_kept;
    std::string m_sLangType;
    Table m_dict;
    Table m_choicesDict;
    std::unordered_map<std::string_view, BlockText> m_blockTexts;
};

}
