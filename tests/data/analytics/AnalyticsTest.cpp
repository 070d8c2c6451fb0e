/*
 * Follows learning events from the recorder through the app_event table to the service, and checks
 * what reaches Java and the performance log. The learning tests share one recorder and a test
 * server: recording adds rows, saveEvents() starts an upload, and server.settle() has to run
 * before rows or requests are counted. The Java and timing tests use no server; they replace
 * static Java methods and take over the engine clock.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "data/analytics/AppEvent.h"
#include "data/analytics/GlobalPerformanceMonitor.h"
#include "data/analytics/VexlorAnalytics.h"
#include "data/storage/DbGuard.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/data/support/ServiceTest.h"
#include "tests/engine/support/LogCapture.h"
#include "util/JsonUtils.h"

namespace data {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class LearningEvents : public test::ServiceTest {
protected:
    // The recorder member is created before this body runs, so AppEvent::create() has to work
    // without the table.
    LearningEvents() { AppEvent::dbCreateTable(*DbGuard().getDb()); }

    // Rows come back in order of recording. A failed query throws, because an empty list would
    // look like a finished upload.
    static std::vector<std::string> stored() {
        std::vector<std::string> events;
        const auto rows = DbGuard()->select("select args from app_event order by id");
        if (!rows) throw std::runtime_error("cannot read the events");
        for (const Db::RawRow& row : *rows) events.push_back(row[0].getString());
        return events;
    }
    void recordAndUpload(int time) {
        recorder->courseStart("c", time);
        recorder->saveEvents();
        server.settle();
    }

    const engine::Ref<AppEvent> recorder = AppEvent::create();
};

TEST_F(LearningEvents, AreStoredAsCompactJson) {
    util::JsonDocument answers;
    util::JsonUtils::readFromString(answers, R"([{"questionGuid":"q1","answerIds":["a"],"orderIds":[]}])");
    recorder->courseComplete("say \"hi\"", 1);
    recorder->chapterStart("c", "h", 2);
    recorder->moduleComplete("c", "h", 3, 4, 2);
    // The module id 3 is stored as the string "3" here but as a number by moduleComplete(), and
    // the quiz results are embedded as JSON, not as quoted text.
    recorder->moduleActivity("c", "h", 3, 5, "quiz", answers);
    EXPECT_THAT(
        stored(),
        ElementsAre(R"({"type":"course.complete","courseid":"say \"hi\"","time":1})",
                    R"({"type":"chapter.start","courseid":"c","chapterid":"h","time":2})",
                    R"({"type":"module.complete","courseid":"c","chapterid":"h","moduleid":3,"time":4,"stars":2})",
                    R"({"type":"module.activity","courseid":"c","chapterid":"h","moduleid":"3","time":5,)"
                    R"("quizid":"quiz","quizresults":[{"questionGuid":"q1","answerIds":["a"],"orderIds":[]}]})"));
}

TEST_F(LearningEvents, WaitOfflineAndThenLeaveOldestFirst) {
    server.setOnline(false);
    for (int time = 1; time <= 60; ++time) recordAndUpload(time);
    server.setOnline(true);
    // The upload of event 61 reaches the server and fails, so no row may go: 60 + 1 = 61 stay.
    server.fail({service::Fault::Kind::ServerError});
    recordAndUpload(61);
    EXPECT_EQ(stored().size(), 61u);

    recorder->saveEvents();
    recorder->saveEvents();  // carries the same rows
    server.settle();
    // The failed upload and the two after it make three; the sixty offline attempts never arrived.
    // Both later uploads carry times 1 to 50, the service keeps 50 rows and not 100, and 61 - 50 =
    // 11 remain here.
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_THAT(stored(), SizeIs(11));
    EXPECT_THAT(stored().front(), HasSubstr(R"("time":51)"));
    EXPECT_EQ(server.number("SELECT count(*) FROM learning_events"), 50);
    EXPECT_EQ(server.number("SELECT max(time) FROM learning_events"), 50);
}

TEST_F(LearningEvents, AnEmptyUploadDeletesNothingRecordedMeanwhile) {
    recorder->saveEvents();
    // Recorded while the upload of an empty list is still under way, so the deletion after it must
    // not touch this row.
    recorder->courseStart("c", 1);
    server.settle();
    EXPECT_EQ(server.requests().at(0).body, "events=%5B%5D");
    EXPECT_THAT(stored(), SizeIs(1));
}

TEST(Analytics, ViewsAndEventsReachTheJavaPart) {
    std::vector<std::string> calls;
    const std::string_view tracker = cppVexlorAnalyticsHelper.classPath();
    engine::java::defineStatic(tracker, "logView", [&](const std::string& name) { calls.push_back(name); });
    engine::java::defineStatic(tracker, "logEventWithArgs",
                               [&](const std::string& name, const engine::java::Map& args) {
                                   calls.push_back(name);
                                   // The pairs come in the map's own order: b is passed first, yet
                                   // the text is "a=1 b=2".
                                   for (const auto& [key, value] : args) calls.back() += ' ' + key + '=' + value;
                               });
    VexlorAnalytics::logWebViewView("signin");
    VexlorAnalytics::logEventWithArgs("home", {{"b", "2"}, {"a", "1"}});
    VexlorAnalytics::logEventWithArgs("bare", {});
    EXPECT_THAT(calls, ElementsAre("signin", "home a=1 b=2", "bare"));
}

TEST(PerformanceMonitor, TimesEventsAndBatches) {
    using Monitor = GlobalPerformanceMonitor;
    const test::LogCapture log;
    engine::Clock::takeOver();
    Monitor::setNumberOfRequests(2);
    Monitor::startTiming();
    for (int i = 0; i < 2; ++i) {
        Monitor::startEvent("load");
        engine::Clock::advance(10ms);
        Monitor::requestComplete(0.25, 100);
        Monitor::updateNumberOfReceivedRequests();
        // The batch ends itself at the second request, at 20 ms, with the sums 0.25 + 0.25 = 0.5
        // and 100 + 100 = 200. The later endTiming() adds no second line.
        Monitor::checkRequestsAndEndTiming();
    }
    Monitor::updateEventHTTP("load", 0.5);
    // Two "load" events are open, begun at 0 and 10 ms. This ends the older one at 20, with the
    // 0.5 s shown as 500; endAllEvents() ends the other at 25.
    Monitor::endEvent("load");
    engine::Clock::advance(5ms);
    Monitor::endAllEvents();
    Monitor::endTiming();
    engine::Clock::followWallClock();
    EXPECT_THAT(log.lines(), ElementsAre("PERFORMANCE: Multipart Request (2, 0.500000, 200.000000): 20.000000",
                                         "PERF: load [0 20 500]", "PERF: load [10 25 0]"));
}

}
}
