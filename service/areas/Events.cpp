// Learning events: what a learner started, finished and answered in the courses.

#include <algorithm>

#include "service/areas/Owner.h"
#include "service/support/Log.h"

namespace service {
namespace {

/// The share of a child's room on the disk that their learning events may take: far more than years of lessons.
constexpr std::uint64_t kEventShareOfRoom = 10;

/// The app sends a batch again until it hears that it arrived, so a repeat is stored once. An event that makes no
/// sense is passed over: refusing its batch would hold up every later event for good.
Reply saveEvents(const Request& request, Store& store) {
    const std::string owner = ownerOf(request, store);
    const JsonDocument events = parseJson(request.required("events"));
    if (!events.IsArray()) throw ApiError(Status::BadRequest, "The events are not a list.");

    const std::string room = roomOf(request, owner);
    const std::uint64_t most = store.options.projectQuotaBytes / kEventShareOfRoom;
    const auto used = static_cast<std::uint64_t>(
        std::max<std::int64_t>(store.db.number("SELECT bytes FROM event_rooms WHERE room = ?", room), 0));
    std::uint64_t added = 0;
    int saved = 0;
    for (const JsonValue& event : events.GetArray()) {
        const std::string type = textOf(event, "type");
        if (type.empty()) continue;
        const std::string text = Json(event).text();
        const int stored = store.db.run(
            "INSERT INTO learning_events(owner, course_id, type, time, json, digest) "
            "VALUES (?1, ?2, ?3, ?4, ?5, sha256_hex(?5)) ON CONFLICT DO NOTHING",
            owner, textOf(event, "courseid"), type, integerOf(event, "time"), text);
        saved += stored;
        if (stored > 0) added += text.size();
    }
    // One child would otherwise fill the disk for the whole class, a batch after another.
    if (used + added > most) {
        logLine("events of {} were refused: they would take {} of the {} kB that each owner may have", owner,
                (used + added) >> 10, most >> 10);
        throw ApiError(Status::InsufficientStorage,
                       "Your progress takes all the room that the service keeps for it. Please ask your teacher.");
    }
    if (added > 0) {
        store.db.run(
            "INSERT INTO event_rooms(room, bytes) VALUES (?, ?)"
            " ON CONFLICT(room) DO UPDATE SET bytes = event_rooms.bytes + excluded.bytes",
            room, static_cast<std::int64_t>(added));
    }
    return Reply::ok({{"saved", saved}});
}

}

Area eventsArea() {
    return {
        .name = "events",
        .migrations = {R"(
            CREATE TABLE learning_events(
                id INTEGER PRIMARY KEY,
                owner TEXT NOT NULL,
                course_id TEXT NOT NULL,
                type TEXT NOT NULL,
                time INTEGER NOT NULL,
                json TEXT NOT NULL,
                UNIQUE(owner, course_id, json)))",
                       // An event is known again by the digest of its text: an index of the text itself holds only
                       // so much in PostgreSQL, and a longer event could not be stored.
                       R"(
            CREATE TABLE learning_events_kept(
                id INTEGER PRIMARY KEY,
                owner TEXT NOT NULL,
                course_id TEXT NOT NULL,
                type TEXT NOT NULL,
                time INTEGER NOT NULL,
                json TEXT NOT NULL,
                digest TEXT NOT NULL);
            INSERT INTO learning_events_kept(owner, course_id, type, time, json, digest)
                SELECT owner, course_id, type, time, json, sha256_hex(json) FROM learning_events ORDER BY id;
            DROP TABLE learning_events;
            ALTER TABLE learning_events_kept RENAME TO learning_events;
            CREATE UNIQUE INDEX learning_events_once ON learning_events(owner, course_id, digest))",
                       // What the events of one owner, or of the signed-out installations of one address, take.
                       "CREATE TABLE event_rooms(room TEXT PRIMARY KEY, bytes INTEGER NOT NULL)"},
        .routes = {{Method::Post, "/app/saveevents", saveEvents}},
        .forget =
            [](Store& store, const std::string& owner) {
                store.db.run("DELETE FROM learning_events WHERE owner = ?", owner);
                store.db.run("DELETE FROM event_rooms WHERE room = ?", owner);
            },
    };
}

}
