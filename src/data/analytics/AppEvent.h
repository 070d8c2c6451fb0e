#pragma once

#include <rapidjson/fwd.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AutoreleasePool.h"

namespace data {

class AppEventHttpContext;
class Db;
struct HttpResponsePacket;

/// Records a learner's way through the courses. An event is stored at once and stays until the service has it, so
/// events outlast restarts and days offline. Times are seconds since 1970; a module is its index in its chapter.
class AppEvent : public engine::Object {
public:
    static AppEvent* create() { return engine::create<AppEvent>(); }

    void courseStart(std::string_view course, int64_t time);
    void courseComplete(std::string_view course, int64_t time);
    void chapterStart(std::string_view course, std::string_view chapter, int64_t time);
    void chapterComplete(std::string_view course, std::string_view chapter, int64_t time);
    void moduleStart(std::string_view course, std::string_view chapter, unsigned module, int64_t time);
    void moduleFailed(std::string_view course, std::string_view chapter, unsigned module, int64_t time);
    void moduleComplete(std::string_view course, std::string_view chapter, unsigned module, int64_t time, int stars);
    /// `quizResults` is the array that a quiz's answer set serializes itself into.
    void moduleActivity(std::string_view course, std::string_view chapter, unsigned module, int64_t time,
                        std::string_view quizId, const rapidjson::Value& quizResults);

    /// Uploads the oldest events, when the device is online.
    void saveEvents();
    /// The oldest events as a URL-encoded JSON array. Their ids go into the context.
    std::string getPostData(AppEventHttpContext* context) const;

    static void dbCreateTable(Db& db);
    static void dbDropTable(Db& db);
    static void dbDeleteAll();

private:
    void _eventsSaved(const HttpResponsePacket& response);
    void _deleteEventsFromDb(const std::vector<int>& ids);
};

}
