/*
 * Queues learning events in the table app_event and uploads them in batches. The recording methods
 * build a JSON object with Event and insert it as one row. saveEvents reads the oldest rows
 * through getPostData, which notes their ids in the request's context. When the response reports
 * success, _eventsSaved takes those ids back out of the context and deletes just these rows, so
 * events recorded while the request was under way stay for a later call.
 */
#include "data/analytics/AppEvent.h"

#include "data/net/HttpContexts.h"
#include "data/net/ServiceCall.h"
#include "data/storage/DbGuard.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/text/Encodings.h"

namespace data {
namespace {

using util::JsonUtils;

// With 120 rows stored, one call of saveEvents sends the 50 oldest; the other 70 wait for later
// calls, as a success does not start another upload.
constexpr int kEventsPerUpload = 50;

/// One event on its way into the table. Members keep the order in which they are added.
class Event {
public:
    Event(std::string_view type, std::string_view course) { with("type", type).with("courseid", course); }
    Event(std::string_view type, std::string_view course, std::string_view chapter) : Event(type, course) {
        with("chapterid", chapter);
    }

    Event& with(std::string_view key, auto value) {
        JsonUtils::add(m_json, key, std::move(value), m_json.GetAllocator());
        return *this;
    }
    Event& withCopyOf(std::string_view key, const util::JsonValue& value) {
        // RapidJSON values cannot be copied by assignment, so the caller's value is cloned with
        // the allocator of this document, which it becomes part of.
        return with(key, JsonUtils::copy(value, m_json.GetAllocator()));
    }

    void store() const { DbGuard()->run("insert into app_event(args) values(?)", {JsonUtils::json2string(m_json)}); }

private:
    util::JsonDocument m_json{rapidjson::kObjectType};
};

}

void AppEvent::courseStart(std::string_view course, int64_t time) {
    Event("course.start", course).with("time", time).store();
}

void AppEvent::courseComplete(std::string_view course, int64_t time) {
    Event("course.complete", course).with("time", time).store();
}

void AppEvent::chapterStart(std::string_view course, std::string_view chapter, int64_t time) {
    Event("chapter.start", course, chapter).with("time", time).store();
}

void AppEvent::chapterComplete(std::string_view course, std::string_view chapter, int64_t time) {
    Event("chapter.complete", course, chapter).with("time", time).store();
}

void AppEvent::moduleStart(std::string_view course, std::string_view chapter, unsigned module, int64_t time) {
    Event("module.start", course, chapter).with("moduleid", module).with("time", time).store();
}

void AppEvent::moduleFailed(std::string_view course, std::string_view chapter, unsigned module, int64_t time) {
    Event("module.failed", course, chapter).with("moduleid", module).with("time", time).store();
}

void AppEvent::moduleComplete(std::string_view course, std::string_view chapter, unsigned module, int64_t time,
                              int stars) {
    Event("module.complete", course, chapter).with("moduleid", module).with("time", time).with("stars", stars).store();
}

void AppEvent::moduleActivity(std::string_view course, std::string_view chapter, unsigned module, int64_t time,
                              std::string_view quizId, const rapidjson::Value& quizResults) {
    Event("module.activity", course, chapter)
        .with("moduleid", std::to_string(module))  // as text, in this event alone
        .with("time", time)
        .with("quizid", quizId)
        .withCopyOf("quizresults", quizResults)
        .store();
}

void AppEvent::saveEvents() {
    if (!CppUtil::isConnected()) return;
    auto* context = AppEventHttpContext::create();
    ServiceCall::post("/app/saveevents")
        .body("events=" + getPostData(context))
        .context(context)
        .timeouts(kShortCallTimeouts)
        .send(engine::owningCall(this, &AppEvent::_eventsSaved));
}

std::string AppEvent::getPostData(AppEventHttpContext* context) const {
    // A failed select counts as no rows; the result is then an encoded empty array.
    const auto rows = DbGuard()->select("select id,args from app_event order by id asc limit ?", {kEventsPerUpload});
    std::vector<int> ids;
    std::vector<std::string> events;
    for (const Db::RawRow& row : rows.value_or(std::vector<Db::RawRow>())) {
        ids.push_back(row[0].getInt());
        events.push_back(row[1].getString());
    }
    context->setEventIds(std::move(ids));
    // The stored texts are JSON objects already, so commas and brackets make an array of them
    // without parsing: {"a":1} and {"b":2} become [{"a":1},{"b":2}]. Encoding keeps characters
    // such as & in the data from splitting the form body.
    return runtime::Utils::urlencode(fmt::format("[{}]", fmt::join(events, ",")));
}

void AppEvent::dbCreateTable(Db& db) {
    // AUTOINCREMENT does not reuse the ids of deleted rows, so ordering by id is ordering by age,
    // and a late response cannot delete a newer event. SQLite does not enforce the length in
    // varchar(128), so longer events are stored whole.
    db.run("create table if not exists app_event(id integer primary key autoincrement,args varchar(128) NOT NULL)");
}

void AppEvent::dbDropTable(Db& db) {
    db.run("drop table if exists app_event");
}

void AppEvent::dbDeleteAll() {
    DbGuard()->run("delete from app_event");
}

void AppEvent::_eventsSaved(const HttpResponsePacket& response) {
    // After a failure the rows stay, and the next saveEvents sends them again.
    if (!response.success) return;
    const auto* context = response.context<AppEventHttpContext>();
    if (engine::expect(context)) _deleteEventsFromDb(context->getEventIds());
}

void AppEvent::_deleteEventsFromDb(const std::vector<int>& ids) {
    // One placeholder is made for each id: 4, 7 and 9 give "in (?,?,?)". SQLite accepts an empty
    // list, which matches no row.
    const std::vector<std::string_view> placeholders(ids.size(), "?");
    DbGuard()->run(fmt::format("delete from app_event where id in ({})", fmt::join(placeholders, ",")),
                   Db::RawArgs(ids.begin(), ids.end()));
}

}
