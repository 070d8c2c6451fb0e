// Learning events: what a learner started, finished and answered in the courses.

#include "service/areas/Owner.h"

namespace service {
namespace {

/// The app sends a batch again until it hears that it arrived, so a repeat is stored once. An event that makes no
/// sense is passed over: refusing its batch would hold up every later event for good.
Reply saveEvents(const Request& request, Store& store) {
    const std::string owner = ownerOf(request, store);
    const JsonDocument events = parseJson(request.required("events"));
    if (!events.IsArray()) throw ApiError(Status::BadRequest, "The events are not a list.");

    int saved = 0;
    for (const JsonValue& event : events.GetArray()) {
        const std::string type = textOf(event, "type");
        if (type.empty()) continue;
        saved += store.db.run(
            "INSERT INTO learning_events(owner, course_id, type, time, json, digest) "
            "VALUES (?1, ?2, ?3, ?4, ?5, sha256_hex(?5)) ON CONFLICT DO NOTHING",
            owner, textOf(event, "courseid"), type, integerOf(event, "time"), Json(event).text());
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
            CREATE UNIQUE INDEX learning_events_once ON learning_events(owner, course_id, digest))"},
        .routes = {{Method::Post, "/app/saveevents", saveEvents}},
        .forget = [](Store& store,
                     const std::string& owner) { store.db.run("DELETE FROM learning_events WHERE owner = ?", owner); },
    };
}

}
