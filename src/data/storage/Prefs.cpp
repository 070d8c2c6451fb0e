// Prefs: the store itself. The accessors of particular keys are in PrefsAccessors.cpp.

#include "data/storage/Prefs.h"

#include <algorithm>

#include "data/storage/DbGuard.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Immortal.h"
#include "platform/CppUtil.h"
#include "util/Utils.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;

// Written only together with a newly made table, never over an existing one.
constexpr std::pair<std::string_view, std::string_view> kInitialRows[] = {
    {"server.message", ""}, {"server.messageimage", ""}, {"server.messagelink", ""}, {"server.messagelinktext", ""},
    {"server.msgtime", ""}, {"server.msgid", ""},        {"app.version", "14"},      {"sound.mute", "false"},
};

constexpr std::string_view kTrue = "true";

std::string_view toText(bool value) {
    return value ? kTrue : "false";
}

std::string formatKey(std::string_view pattern, std::string_view id) {
    std::string key(pattern);
    util::replaceAll(key, "%s", id);
    return key;
}

// The column name has no unique constraint, so inserting blindly would pile up rows for one key.
// The update goes first, and only when it matched no row is one inserted. SQLite counts a matched
// row even if its value stays the same, so saving the same text twice adds nothing.
bool writeRow(Db& db, std::string_view key, std::string_view value) {
    return db.run("update prefs set value=? where name=?", {value, key}) &&
           (db.changes() > 0 || db.run("insert into prefs(name,value)values(?,?)", {key, value}));
}

bool writeRows(Db& db, const auto& rows) {
    return std::ranges::all_of(rows, [&](const auto& row) { return writeRow(db, row.first, row.second); });
}

/// Runs `change` on the table, all of it or none.
bool changeTable(auto change) {
    const DbGuard guard;
    Db& db = *guard.getDb();
    // The table is made, if missing, in the same transaction as the change, so a write also works
    // on a new file. A false from either undoes both.
    return db.transaction([&] { return Prefs::initialize(db) && change(db); });
}

}

Prefs* Prefs::prefs() {
    static Prefs* const instance = [] {
        Prefs* prefs = &engine::immortal<Prefs>();
        CppUtil::setPreferences(prefs);
        return prefs;
    }();
    // Runs on every call, not just the first: a change of folder is noticed here and nowhere else,
    // so code that keeps the pointer goes on with the old values until someone calls `prefs()`
    // again.
    instance->_followFolder();
    return instance;
}

void Prefs::_followFolder() {
    std::string folder = engine::FileUtils::sharedInstance()->getWritablePath();
    // Held until the load is done, so a second thread waits here instead of reading a half-filled
    // store. The mutex is not recursive: nothing that `sync` runs may call `prefs()`.
    const std::scoped_lock lock(m_folderMutex);
    if (m_bLoaded && folder == m_sFolder) return;
    // Another folder is another user's data: nothing of the one before may stay, even if its table can't be read.
    if (m_bLoaded) {
        const std::scoped_lock memoryLock(m_memoryMutex);
        m_values.clear();
    }
    m_sFolder = std::move(folder);
    // Set before the load and whatever its result: a table that can't be read is not tried again
    // on each call. `wasLoaded` tells the difference.
    m_bLoaded = true;
    sync();
}

std::optional<std::string> Prefs::findValue(std::string_view key) const {
    const std::scoped_lock lock(m_memoryMutex);
    const auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    // A copy, since another thread may change or erase the entry once the lock is gone.
    return found->second;
}

std::string Prefs::getValue(std::string_view key, std::string_view fallback) const {
    return findValue(key).value_or(std::string(fallback));
}

int Prefs::getIntValue(std::string_view key, int fallback) const {
    const std::optional<std::string> text = findValue(key);
    return text ? Utils::parseInt(*text) : fallback;
}

int64_t Prefs::getLongValue(std::string_view key, int64_t fallback) const {
    const std::optional<std::string> text = findValue(key);
    return text ? Utils::parseLong(*text) : fallback;
}

uint64_t Prefs::getUnsignedLongValue(std::string_view key, uint64_t fallback) const {
    const std::optional<std::string> text = findValue(key);
    return text ? Utils::parseUnsignedLong(*text) : fallback;
}

float Prefs::getFloatValue(std::string_view key, float fallback) const {
    const std::optional<std::string> text = findValue(key);
    return text ? static_cast<float>(Utils::parseFloat(*text)) : fallback;
}

bool Prefs::getBoolValue(std::string_view key, bool fallback) const {
    // The fallback goes through the same text form as a stored value. A stored "TRUE" or "1" is
    // false even when the fallback is true.
    return getValue(key, toText(fallback)) == kTrue;
}

bool Prefs::hasKey(std::string_view key) const {
    return findValue(key).has_value();
}

bool Prefs::setValue(std::string_view key, std::string_view value, Write write) {
    {
        // Memory changes first, so readers see the value even if the disk refuses it. The lock
        // ends with this block because the database may keep us waiting below.
        const std::scoped_lock lock(m_memoryMutex);
        m_values.insert_or_assign(std::string(key), std::string(value));
    }
    // Done for every key, as the one just set may be the clock skew.
    _publishSkew();
    if (write == Write::Memory) return true;
    if (write == Write::Flush) return flush();
    // Read again once the table is ours, in case another thread has set the key meanwhile.
    return changeTable([&](Db& db) { return writeRow(db, key, getValue(key, value)); });
}

bool Prefs::setValue(std::string_view key, int value, Write write) {
    return setValue(key, Utils::getInt(value), write);
}

bool Prefs::setLongValue(std::string_view key, int64_t value, Write write) {
    return setValue(key, Utils::getLong(value), write);
}

bool Prefs::setUnsignedLongValue(std::string_view key, uint64_t value, Write write) {
    return setValue(key, Utils::getUnsignedLong(value), write);
}

bool Prefs::setBoolValue(std::string_view key, bool value, Write write) {
    return setValue(key, toText(value), write);
}

bool Prefs::setValueIfDifferent(std::string_view key, std::string_view value) {
    // Compares with the memory, not the table. An absent key equals no text, so it is always
    // written.
    return findValue(key) == value || setValue(key, value);
}

bool Prefs::setValueIfDifferent(std::string_view key, int value) {
    return setValueIfDifferent(key, Utils::getInt(value));
}

bool Prefs::setBoolValueIfDifferent(std::string_view key, bool value) {
    return setValueIfDifferent(key, toText(value));
}

int Prefs::getIntValueForFormattedKey(std::string_view pattern, std::string_view id, int fallback) const {
    return getIntValue(formatKey(pattern, id), fallback);
}

bool Prefs::getBoolValueForFormattedKey(std::string_view pattern, std::string_view id, bool fallback) const {
    return getBoolValue(formatKey(pattern, id), fallback);
}

std::string Prefs::getStringValueForFormattedKey(std::string_view pattern, std::string_view id,
                                                 std::string_view fallback) const {
    return getValue(formatKey(pattern, id), fallback);
}

bool Prefs::setValueForFormattedKey(std::string_view pattern, std::string_view id, int value) {
    return setValue(formatKey(pattern, id), value);
}

bool Prefs::setBoolValueForFormattedKey(std::string_view pattern, std::string_view id, bool value) {
    return setBoolValue(formatKey(pattern, id), value);
}

bool Prefs::setStringValueForFormattedKey(std::string_view pattern, std::string_view id, std::string_view value) {
    return setValue(formatKey(pattern, id), value);
}

bool Prefs::removeValue(std::string_view key, bool fromDb) {
    {
        const std::scoped_lock lock(m_memoryMutex);
        m_values.erase(std::string(key));
    }
    _publishSkew();
    // Without `fromDb` the row stays, and a later `flush` won't remove it either, since that only
    // writes keys that are present.
    return !fromDb || deleteFromDb(key);
}

bool Prefs::save(std::string_view key, std::string_view value) {
    // A key that the memory also holds gets the memory's value back in its row at the next
    // `flush`.
    return changeTable([&](Db& db) { return writeRow(db, key, value); });
}

bool Prefs::deleteFromDb(std::string_view key) {
    return changeTable([&](Db& db) { return db.run("delete from prefs where name=?", {key}); });
}

bool Prefs::flush() {
    // The snapshot is taken inside the transaction, so it holds the newest values, and the memory
    // is locked just for the copying.
    return changeTable([this](Db& db) { return writeRows(db, _snapshot()); });
}

bool Prefs::initialize(Db& db) {
    constexpr std::string_view kCreate =
        "create table prefs(id integer primary key autoincrement,name varchar(64),value varchar(256))";
    // The transaction keeps a table without its first rows from staying behind. `changeTable` gets
    // here inside its own transaction, so the two must be able to nest.
    return db.hasTable("prefs") || db.transaction([&] { return db.run(kCreate) && writeRows(db, kInitialRows); });
}

bool Prefs::sync() {
    const DbGuard db;
    // `hasTable` is asked separately because `initialize` also answers true for a table that was
    // already there.
    m_bMadeTable = !db->hasTable("prefs") && initialize(*db.getDb());
    const auto rows = db->select("select name,value from prefs order by id");
    m_bReadTable = rows.has_value();
    // A table made just now is left out: `startedEmpty` reports that case.
    m_bFoundEmpty = rows && rows->empty() && !m_bMadeTable;
    if (!rows) return false;

    Values values;
    // In order of id, so of two rows with one name the later wins: (1, "a", "x") and (5, "a", "y")
    // give "y". A null value becomes the empty text.
    for (const Db::RawRow& row : *rows) values[row.front().getString()] = row.back().getString();
    {
        const std::scoped_lock lock(m_memoryMutex);
        // The map is filled aside and swapped in under the lock, so a reader finds the old values
        // or the new ones, never a mixture.
        m_values = std::move(values);
    }
    _publishSkew();
    return true;
}

Prefs::Values Prefs::_snapshot() const {
    const std::scoped_lock lock(m_memoryMutex);
    return m_values;
}

void Prefs::_publishSkew() const {
    Utils::setClockSkew(getSkew());
}

}
