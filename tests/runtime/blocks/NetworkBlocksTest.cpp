/*
 * Runs small block programs that save values to the local database, ask the test's own server for
 * pages and parse JSON, then checks the stored rows, variables and reporters. Saved values are
 * checked from both sides: through SQL and by loading them back into a variable. A test with a
 * waiting script has to turn frames and server together through finishWithAnswers, because turning
 * frames alone delivers no answer.
 */
#include "data/net/HttpRequest.h"
#include "data/storage/DbGuard.h"
#include "engine/core/Containers.h"
#include "tests/data/support/ServiceTest.h"
#include "tests/runtime/support/ProgramRunner.h"

namespace runtime {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Projects that keep values in "userdata.dat" and ask the local service for pages.
class NetworkTest : public test::ServiceTest, public test::ProgramRunner {
protected:
    /// The rows of the table, as "name=value".
    static std::vector<std::string> storedRows() {
        std::vector<std::string> rows;
        const data::DbGuard db;
        for (const data::DbRow& row : db->execAndReturnResultSet("select name, value from userdata order by id"))
            rows.push_back(row["name"].getString() + "=" + row["value"].getString());
        return rows;
    }

    /// Runs the started scripts, and delivers what the service answers meanwhile, until no script runs.
    void finishWithAnswers() {
        // The callback turns one frame per check, so scripts move on between answers. The loop
        // ends once no script is running, even if a request is still open.
        server.runUntil([] {
            runFrames(1);
            return !runtime().isRunning();
        });
    }
};

TEST_F(NetworkTest, AListSavedUnderANameComesBackAsAList) {
    run("set l (listNew); listAdd 1 2 l; networkSaveValue $l a x");
    EXPECT_THAT(storedRows(), ElementsAre("a=[1,2]"));

    // Closing the database makes the load below open it again, so the list has to come from what
    // was stored and not from the earlier program's variables.
    runtime().reset(true);
    data::Db::close(data::Db::kUserData);
    declare("v", 0);
    run("networkLoadValue a v");
    const BlockValue value = evaluate("$v");
    ASSERT_TRUE(value.isList());
    EXPECT_EQ(value.getString(), "1 2");
}

TEST_F(NetworkTest, SavingReplacesTheValueOfTheName) {
    declare("v", 0);
    // The value comes first and the name second, as in 1 and score. With dragonType or an empty
    // text in front, the expected rows show the two swapped: dragonType is the name and red its
    // value. The third argument reaches no row.
    run("networkSaveValue 1 score x; networkSaveValue 2 score x; networkSaveValue dragonType red x\n"
        "networkSaveValue \"\" colour blue; networkSaveValue \"[3, 4]\" pair x; networkLoadValue pair v");
    EXPECT_THAT(storedRows(), ElementsAre("score=2", "dragonType=red", "=colour", "pair=[3, 4]"));
    EXPECT_TRUE(evaluate("$v").isList());

    run("networkLoadValue score v");
    EXPECT_TRUE(evaluate("$v").isSame(2));
    // A name with no row sets the variable to nil; it does not leave the 2 loaded just before.
    run("networkLoadValue never v");
    EXPECT_TRUE(evaluate("$v").isNil());
}

TEST_F(NetworkTest, LoadingAValueEditsNoBlock) {
    // An edit would make every running script look over its code again.
    declare("v", 0);
    declare("w", 0);
    start("start; networkSaveValue 7 a x; networkLoadValue a v; networkLoadValue a $w");
    const uint64_t edits = Block::getEditCount();
    finish();
    EXPECT_EQ(Block::getEditCount(), edits);
    EXPECT_EQ(text("$v"), "7");
    EXPECT_EQ(text("$w"), "7");
}

TEST_F(NetworkTest, TheLessonIndexComesFromTheCourse) {
    declare("v", "");
    // The saved 9 is passed over: without a session the index is 0, and with one it is the
    // session's 3.
    run("networkSaveValue 9 lesson-index x; networkLoadValue lesson-index v");
    EXPECT_EQ(text("$v"), "0");

    const auto session = engine::makeRef<engine::Dictionary>();
    session->setObject("lesson-index", engine::makeRef<engine::Box<BlockValue>>(3));
    runtime().setSessionData(session);
    run("networkLoadValue lesson-index v");
    EXPECT_TRUE(evaluate("$v").isSame(3));
    runtime().setSessionData(nullptr);
}

TEST_F(NetworkTest, ARequestWaitsForItsAnswer) {
    server.serve("/test/page", R"({"items": [1, 2], "name": "Cat"})");
    server.serve("/test/empty", "");
    Sprite* cat = addBareActor("Cat");
    EXPECT_TRUE(evaluate("(networkResult)", cat).isNil());
    const data::HttpTimeouts usual = data::HttpRequest::sharedHttpRequest()->getTimeouts();

    declare("url", server.url("/test/page?n=1"));
    declareList("log");
    start("start; networkAPI $url; listAdd a log\n start; networkAPI (join $url &n=2); listAdd b log", cat);
    // No answer is delivered in these frames, so both scripts must still be waiting.
    runFrames(3);
    EXPECT_EQ(text("@log"), "");
    finishWithAnswers();  // at the first answer
    EXPECT_THAT(text("@log"), testing::AnyOf("a b", "b a"));
    EXPECT_EQ(text("(networkResult)", cat), R"({"items":[1,2],"name":"Cat"})");
    EXPECT_TRUE(evaluate("(networkResult)", cat).isObject());
    // The scripts can end before the second request has reached the server, so it is settled
    // before its requests are compared.
    server.settle();
    std::vector<std::string> asked;
    for (const auto& request : server.requests("/test/page")) asked.push_back(request.query);
    EXPECT_THAT(asked, ElementsAre("n=1", "n=1&n=2"));

    declare("url", server.url("/test/empty"));
    start("start; networkAPI $url", cat);
    finishWithAnswers();
    // An empty page gives an empty text, which differs from the nil of an actor that has not
    // asked.
    EXPECT_TRUE(evaluate("(networkResult)", cat).isSame(BlockValue::emptyText()));

    const data::HttpTimeouts after = data::HttpRequest::sharedHttpRequest()->getTimeouts();
    EXPECT_EQ(std::pair(after.connect, after.total), std::pair(usual.connect, usual.total));
}

TEST_F(NetworkTest, AFailedRequestAnswersWithItsErrorAndNeverAFile) {
    server.setRunning(false);
    declare("url", server.url("/test/page"));
    start("start; networkAPI $url");
    finishWithAnswers();
    // The match leaves out the first letter so that a capital makes no difference.
    EXPECT_THAT(text("(networkResult)"), HasSubstr("onnect"));

    declare("url", "file://" + folder.write("secret.txt", "the secret"));
    start("start; networkAPI $url");
    finishWithAnswers();
    EXPECT_THAT(text("(networkResult)"), AllOf(Not(HasSubstr("the secret")), HasSubstr("not supported")));
}

TEST_F(NetworkTest, TextParsesAsJson) {
    declare("json", R"({"a": [1, {"b": null}]})");
    EXPECT_EQ(text("(networkParse $json)"), R"({"a":[1,{"b":null}]})");
    EXPECT_TRUE(evaluate("(networkParse \"[1, 2]\")").isList());
    EXPECT_TRUE(evaluate("(networkParse 12)").isSame(12));
    EXPECT_TRUE(evaluate("(networkParse \"not json\")").isNil());
}

}
}
