/*
 * Tests file transfers: downloads that are named, resumed, cancelled and unpacked, and uploads
 * that are packed into an archive. The test sets faults on the service or the disk, starts a
 * transfer through the client or `ServiceCall`, and then compares the response, the requests
 * recorded by the service and the files left in `temp`. A context passed with the request sets
 * retries and unpacking, and reports progress and the curl result. Disk faults must stay in scope
 * until the transfer has settled, because the worker does the writing.
 */
#include <curl/curl.h>

#include "data/courses/Course.h"
#include "platform/CppUtil.h"
#include "service/support/Archive.h"
#include "tests/data/net/HttpTest.h"
#include "tests/util/support/DiskFaults.h"
#include "tests/util/support/FileTrees.h"
#include "util/files/Files.h"

namespace data {
namespace {

using namespace testing;
using runtime::Utils::readFile;

class HttpTransfer : public test::HttpTest {
protected:
    HttpTransfer() {
        // The numbers 0 to 39999 in a row make 188,890 bytes, enough for the cuts and disk limits
        // below. The text changes along its length, so a resume at a wrong offset shows up in the
        // comparison.
        for (int i = 0; i < 40'000; ++i) course += std::to_string(i);
        server.serve("/test/course", course);
    }

    std::vector<std::string> queries() const {
        std::vector<std::string> found;
        for (const service::Request& request : server.requests()) found.push_back(request.query);
        return found;
    }
    template <class Context = HttpContext>
    static Context* retrying(int retries) {
        Context* context = Context::create();
        context->setNumRetries(retries);
        return context;
    }
    static HttpContext* unpacking() {
        HttpContext* context = HttpContext::create();
        context->setShouldUnzipInBackgroundThread(true);
        context->setShouldDeleteZipFileInBackgroundThread(true);
        return context;
    }
    SendProjectHttpContext* project(std::string id) const {
        auto* context = SendProjectHttpContext::create();
        context->setProjectId(std::move(id));
        context->setProjectDir(folder.path("project/"));
        return context;
    }

    std::string course;
    const std::string temp = CppUtil::getTempDir();
};

TEST_F(HttpTransfer, ADownloadIsNamedAfterItsUrl) {
    client.addDownloadTask({server.url("/test/course?x=1")}, keep());
    EXPECT_EQ(last().file(), temp + "course");
    EXPECT_TRUE(last().successfulDownload());
    client.addDownloadTask({server.url("/test/course?x=1")}, keep(), {.keepQueryInFileName = true});
    EXPECT_EQ(last().file(), temp + "course?x=1");
    // The name would be "..", which is no file inside `temp`, so the request must fail.
    client.addDownloadTask({server.url("/test/..")}, keep());
    EXPECT_FALSE(last().success);
    // An empty list of URLs counts as success, even when unpacking is asked for.
    client.addDownloadTask({}, keep(), {.context = unpacking()});
    EXPECT_TRUE(last().success);
}

TEST_F(HttpTransfer, ABrokenDownloadResumesAndEndsIdentical) {
    server.serve("/test/next", "next");
    // The faults are used up one per request, and the three of them take exactly the three retries
    // allowed.
    server.fail({.kind = Fault::Kind::Cut, .afterBytes = 1000});
    server.fail({.kind = Fault::Kind::ServerError});
    server.fail({.kind = Fault::Kind::Cut, .afterBytes = 70'000});
    client.addDownloadTask({server.url("/test/course?c=1"), server.url("/test/next")}, keep(),
                           {.context = retrying(3)});

    EXPECT_THAT(std::tuple(last().success, last().status, last().body), FieldsAre(true, 200, ""));
    // Two URLs give one response, and it names the last one.
    EXPECT_EQ(last().request.url, server.url("/test/next"));
    EXPECT_TRUE(readFile(temp + "course") == course);
    // Each retry asks for the bytes after those already held. The server error added none, so 1000
    // is asked for twice; then 1000 + 70,000 gives 71000. The final empty query belongs to the
    // second file.
    EXPECT_THAT(queries(),
                ElementsAre("c=1", "c=1&app__range=1000", "c=1&app__range=1000", "c=1&app__range=71000", ""));
}

TEST_F(HttpTransfer, RetriesRunOut) {
    server.fail({.kind = Fault::Kind::Cut, .times = Fault::kAlways, .afterBytes = 10});
    client.addDownloadTask({server.url("/test/course")}, keep());
    client.addDownloadTask({server.url("/test/course")}, keep(), {.context = retrying(2)});
    EXPECT_FALSE(last().success);
    EXPECT_EQ(last().context()->getCurlStatus(), CURLE_PARTIAL_FILE);
    // The first download has no retries and makes one request. The second starts from the
    // beginning instead of using the first one's 10 bytes, then resumes at 10 and 20.
    EXPECT_THAT(queries(), ElementsAre("", "", "app__range=10", "app__range=20"));
}

// Unlike a server error or a cut, a 404 ends the download at once, with 20 retries still unused.
TEST_F(HttpTransfer, ARefusedDownloadIsNotRetried) {
    client.addDownloadTask({server.url("/test/missing")}, keep(), {.context = retrying(20)});
    EXPECT_FALSE(last().success);
    EXPECT_EQ(last().status, 404);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpTransfer, AWatchedDownloadShowsProgressAndIsNotRetriedOnceStopped) {
    server.fail({.kind = Fault::Kind::Stall, .afterBytes = 5000});
    const engine::Ref context = retrying<CourseHttpContext>(20);
    ServiceCall::download("/test/course").context(context).send(keep());
    // The stall holds the transfer at exactly 5000 bytes, so the cancel is sure to meet it
    // halfway.
    server.runUntil([&] { return context->getProgress().done == 5000; });
    EXPECT_EQ(context->getProgress().total, course.size());

    context->cancel();
    EXPECT_FALSE(last().success);
    EXPECT_EQ(context->getCurlStatus(), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(server.requests().size(), 1u);
    // The partial file is removed as well.
    EXPECT_THAT(test::readTree(temp), IsEmpty());
}

TEST_F(HttpTransfer, AFullDiskFailsTheDownloadWithoutRetries) {
    const ServiceCall call = ServiceCall::download("/test/course").context(retrying(5));
    // The limit of 100,000 bytes is below the size of the course, so writing fails partway.
    const test::FullDisk disk(100'000, test::FullDisk::Threads::All);  // the worker writes the file
    call.send(keep());
    EXPECT_FALSE(last().success);
    EXPECT_EQ(last().context()->getCurlStatus(), CURLE_WRITE_ERROR);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpTransfer, UnpacksOnTheWorkerAndReportsABrokenArchive) {
    server.serve("/test/package", service::zip({{"skel/a.png", "picture"}}));
    server.serve("/test/empty", "");
    // A leftover from an earlier unpacking; it must be gone afterwards, and so must the downloaded
    // archive.
    folder.write("_tmp/installed/old.txt", "old");
    client.addDownloadTask({server.url("/test/package")}, keep(), {.context = unpacking()});
    EXPECT_EQ(last().unpackedDir, temp + "installed/");
    EXPECT_THAT(test::readTree(temp), ElementsAre(Pair("installed/skel/a.png", "picture")));

    client.addDownloadTask({server.url("/test/empty")}, keep(), {.context = unpacking()});
    EXPECT_THAT(std::tuple(last().success, last().unpackedDir), FieldsAre(true, ""));
    // The picture unpacked earlier and the empty download.
    EXPECT_EQ(test::readTree(temp).size(), 2u) << "an empty file is neither unpacked nor deleted";

    server.fail({Fault::Kind::BrokenBody});
    client.addDownloadTask({server.url("/test/package")}, keep(), {.context = unpacking()});
    EXPECT_FALSE(last().success);
}

TEST_F(HttpTransfer, DownloadsOfOneNameDoNotOverwriteEachOther) {
    server.serve("/test/get", [](const service::Request& request, auto&) {
        return service::Reply::bytes(service::zip({{"id", request.text("p")}}), service::Reply::kZip);
    });
    std::vector<std::string> seen;
    for (const char* id : {"a", "b"}) {
        ServiceCall::download("/test/get")
            .id("p", id)
            .context(unpacking())
            .send([&](const HttpResponsePacket& response) { seen.push_back(readFile(response.unpackedDir + "id")); });
    }
    // The worker takes requests in order, so the arrival of this one shows that both downloads are
    // finished. The loop runs no posted work, which keeps both completions waiting.
    ServiceCall::get("/test/last").send();
    while (server.requests("/test/last").empty()) std::this_thread::yield();  // both are on disk before a delivery
    server.settle();
    EXPECT_THAT(seen, ElementsAre("a", "b"));
    EXPECT_THAT(test::readTree(temp), IsEmpty());
}

TEST_F(HttpTransfer, AnUploadSendsTheListedFilesAsOneArchive) {
    server.serve("/test/save", "saved");
    // The redirect makes the client send the archive a second time, to the new address.
    redirect(server, "/test/moved", "/test/save");
    folder.write("project/index.json", "{}");
    folder.write("project/commit/a.png", course);
    folder.write("project/unlisted.txt", "stays");
    ServiceCall::upload("/test/moved", project("p1"), {"index.json", "commit/a.png", "missing.png"}).send(keep());

    EXPECT_EQ(last().body, "saved");
    const service::Request request = server.requests().back();
    EXPECT_EQ(request.text("submit"), "Upload");
    EXPECT_EQ(request.upload("files[]").fileName, "p1.zip");
    // A listed file that does not exist is left out without failing the upload, and a file that is
    // not listed stays behind.
    EXPECT_TRUE(
        (service::unzip(request.upload().bytes()) == service::Archive{{"index.json", "{}"}, {"commit/a.png", course}}));
    EXPECT_FALSE(std::filesystem::exists(folder.path("project/tmp")));
}

TEST_F(HttpTransfer, AnUploadThatCannotBePackedSendsNothing) {
    folder.write("project/index.json", course);
    folder.write("secret.txt", "secret");
    // The project id names the archive, so "../p" would place it outside its folder; the next call
    // lists a file outside the project instead.
    ServiceCall::upload("/test/save", project("../p"), {"index.json"}).send(keep());
    ServiceCall::upload("/test/save", project("p"), {"../secret.txt"}).send(keep());
    server.settle();
    {
        const test::FullDisk disk(1000, test::FullDisk::Threads::All);  // the worker packs the archive
        ServiceCall::upload("/test/save", project("p"), {"index.json"}).send(keep());
        // Settling inside the block keeps the disk limit in force while the worker packs.
        server.settle();
    }
    EXPECT_THAT(responses, AllOf(SizeIs(3), Each(Field(&HttpResponsePacket::success, false))));
    EXPECT_THAT(server.requests(), IsEmpty());
}

}
}
