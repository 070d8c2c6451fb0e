/*
 * Keeps characters as JSON text in a SQLite table, which getCharacters and addCharacter create
 * when it is missing. toJson writes the text, and readCharacter checks its shape while taking it
 * apart, so malformed rows do not reach the caller. Adding to a full table deletes the oldest rows
 * by creation time before the new one is inserted.
 */
#include "data/characters/Characters.h"

#include "data/storage/DbGuard.h"
#include "engine/core/Clock.h"
#include "util/JsonUtils.h"

namespace data {

namespace {

bool ensureTable(Db& db) {
    // sqlite_master lists the tables of the database, so a count of zero means that this one has
    // yet to be created. If the query itself fails, the create statement is tried and its result
    // decides.
    const std::optional<DbRow> row =
        db.exec("select count(type) from sqlite_master where type='table' and name='characters'");
    if (row && (*row)["count(type)"].getInteger() > 0) return true;
    return db.run("create table characters(id integer primary key autoincrement,created integer,data text)");
}

/// Whole seconds since 1970, kept whole: a time cut to 31 bits after 2038 would make the newest character the
/// oldest, the first to go when the store is full.
DbValue creationTime() {
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::now()).count();
    // 2147483648 is the first time to be bound as a double, which holds whole numbers exactly up
    // to 2^53. The column has integer affinity, so SQLite stores such a value as an integer and it
    // sorts correctly among the others.
    return seconds >= INT32_MIN && seconds <= INT32_MAX ? DbValue(static_cast<int>(seconds))
                                                        : DbValue(static_cast<double>(seconds));
}

/// False for anything but an object with a text "type" and an object "parts" of texts.
bool readCharacter(std::string_view json, StoredCharacter& character) {
    util::JsonDocument document;
    if (!util::JsonUtils::readFromString(document, json) || !document.IsObject()) return false;
    const util::JsonValue* type = util::JsonUtils::find(document, "type");
    const util::JsonValue* parts = util::JsonUtils::find(document, "parts");
    if (!type || !type->IsString() || !parts || !parts->IsObject()) return false;
    character.type = util::JsonUtils::view(*type);
    for (const auto& member : parts->GetObject()) {
        // Parts read before a bad one stay in the character, so a caller has to discard it on
        // false, as getCharacters does.
        if (!member.value.IsString()) return false;
        character.parts.set(util::JsonUtils::view(member.name), std::string(util::JsonUtils::view(member.value)));
    }
    return true;
}

}

std::vector<StoredCharacter> Characters::getCharacters() {
    std::vector<StoredCharacter> characters;
    const DbGuard db;
    if (!ensureTable(*db.getDb())) return characters;
    for (const DbRow& row : db->execAndReturnResultSet("select id,data from characters order by created")) {
        StoredCharacter character;
        character.id = row["id"].getString();
        if (readCharacter(row["data"].getString(), character)) characters.push_back(std::move(character));
    }
    return characters;
}

bool Characters::addCharacter(std::string_view type, const CharacterDef::PartToSkinMap& parts) {
    return addCharacter(toJson(type, parts));
}

std::string Characters::toJson(std::string_view type, const CharacterDef::PartToSkinMap& parts) {
    util::JsonDocument document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    util::JsonUtils::add(document, "type", type, allocator);
    util::JsonValue map(rapidjson::kObjectType);
    // The members are made with the document's allocator because the map becomes part of that
    // document.
    for (const auto& [part, skin] : parts) util::JsonUtils::add(map, part, skin, allocator);
    util::JsonUtils::add(document, "parts", std::move(map), allocator);
    return util::JsonUtils::json2string(document);
}

bool Characters::addCharacter(std::string_view json) {
    const DbGuard db;
    if (!ensureTable(*db.getDb())) return false;
    const std::optional<DbRow> count = db->exec("select count(created) from characters");
    // At six rows the oldest go before the insert; if two share the oldest second, five remain
    // afterwards. The minimum is passed back as the raw value that was read, so it matches the
    // column exactly.
    if (count && (*count)["count(created)"].getInteger() >= kMostKept) {
        // Every row of the oldest second goes.
        if (const std::optional<Db::RawRow> oldest = db->execRaw("select min(created) from characters"))
            db->run("delete from characters where created=?", {oldest->at(0)});
    }
    return db->run("insert into characters(created,data)values(?,?)", {creationTime(), std::string(json)});
}

bool Characters::deleteCharacter(std::string_view id) {
    const DbGuard db;
    // The id arrives as text, and SQLite applies the column's integer affinity in the comparison,
    // so "12" finds row 12.
    return db->run("delete from characters where id=?", {std::string(id)});
}

}
