/*
 * Plays children, strangers and the reviewer against a running service: uploading, sharing,
 * approving, searching, liking, reporting and deleting projects. The Community fixture does the
 * talking, with requests in the app's own form for a Device, and review runs the service's command
 * in the same process. Fixtures derived from it change the service's options, such as a small
 * quota, a clock the test sets or the community it starts with. Helpers further down bring about a
 * full disk, damaged archives and a look at the heap.
 */
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "service/areas/ProjectFacts.h"
#include "service/areas/accounts/Accounts.h"
#include "service/areas/community/ProjectRecords.h"
#include "service/support/Archive.h"
#include "service/support/Files.h"
#include "service/support/Json.h"
#include "tests/service/ServiceClient.h"
#include "tests/service/support/RawClient.h"

namespace service {
namespace {

using test::errorStatusOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Not;

// Lower case matters: the same letters in upper case are among the ids that are refused.
constexpr const char* kProject = "a1b2c3";

/// One device, signed in or not.
struct Device {
    std::string install;
    // Empty for a signed-out device, for which headersOf then sends no header at all.
    std::string token;
};

std::string documentNamed(std::string_view name, std::string_view extra = "") {
    // The extra text goes inside the "project" object right after the name, so it has to begin
    // with a comma, as in `,"levels":[]`. Neither text is escaped.
    return fmt::format(R"({{"project":{{"projectName":"{}"{}}},"metadata":{{"tags":["space","games"]}},"v":2}})", name,
                       extra);
}

class Community : public testing::Test {
protected:
    // Without a content folder the service starts with no projects, so tests can count rows from
    // zero.
    explicit Community(test::TestService::Setup setup = {.contentDir = {}}) : server(std::move(setup)) {}

    Device signIn(const std::string& name, const std::string& install) {
        // Works on the store directly, without a password or a request. The account is made on
        // first use, so tests can sign the same name in again on another installation.
        return server.withStore([&](Store& store) {
            Accounts accounts(store);
            const User user = accounts.findByName(name) ? *accounts.findByName(name)
                                                        : *accounts.add({.username = name, .displayName = name}, {});
            return Device{install, textOf(parseJson(accounts.signIn(user).text()), "token")};
        });
    }
    static httplib::Headers headersOf(const Device& device) {
        if (device.token.empty()) return {};
        return {{"X-Vexlor-Authorization", "t=" + device.token}};
    }
    test::Reply get(const Device& device, const std::string& path, const std::string& query = "") {
        // The query is appended as it is, so it begins with "&" and callers encode what needs it.
        return client.Get(fmt::format("{}?id={}{}", path, device.install, query), headersOf(device));
    }
    /// As the app sends them: the query in the address, and again as the body with its "?".
    test::Reply post(const Device& device, const std::string& path, const std::string& query = "") {
        const std::string text = fmt::format("id={}{}", device.install, query);
        return client.Post(path + "?" + text, headersOf(device), "?" + text, test::kForm);
    }
    test::Reply upload(const Device& device, const std::string& id, const Archive& files,
                       const std::string& extra = "") {
        // The form of the app's upload. Options such as publish or claim go into the address by
        // way of the last parameter.
        const httplib::MultipartFormDataItems form{{"files[]", zip(files), id + ".zip", "application/zip"},
                                                   {"submit", "Upload", "", ""}};
        return client.Post(fmt::format("/app/saveproject?id={}&pid={}{}", device.install, id, extra), headersOf(device),
                           form);
    }
    /// The files of a downloaded archive, by their paths inside the project's folder; nothing outside it.
    static Archive filesIn(const test::Reply& result, const std::string& id) {
        // A refused download becomes an empty archive, so a following at() throws instead of
        // comparing with an error's body.
        if (!result || result->status != 200) return {};
        Archive inside;
        for (auto& [path, bytes] : unzip(result->body)) {
            EXPECT_TRUE(path.starts_with(id + '/')) << path;
            // Cuts the id and its slash, so "a1b2c3/index.json" is found as "index.json".
            inside.emplace(path.substr(id.size() + 1), bytes);
        }
        return inside;
    }
    // A request that got no reply reads as an empty object, so a check fails on a missing member
    // instead of on a null pointer.
    static JsonDocument json(const test::Reply& result) { return parseJson(result ? result->body : "{}"); }
    std::string review(std::vector<std::string> arguments) {
        std::ostringstream out;
        server.withStore([&](Store& store) {
            // Looks the command up by name among those the areas offer, as the program would. What
            // it throws reaches the caller, and some tests expect that.
            for (const Area& area : allAreas()) {
                for (const Command& command : area.commands) {
                    if (command.name == "review") command.run(store, arguments, out);
                }
            }
        });
        return out.str();
    }
    std::vector<std::string> idsListed(const Device& device, const std::string& query) {
        std::vector<std::string> ids;
        const JsonDocument reply = json(get(device, "/app/searchprojects", query));
        // Keeps the order of the reply, so tests can check how a list is sorted.
        for (const JsonValue& record : arrayOf(reply, "list")) ids.push_back(textOf(record, "id"));
        return ids;
    }

    test::TestService server;
    test::ServiceClient client{server.get()};
    const Device stranger{"b2", ""};
};

TEST_F(Community, AProjectIsItsOwnersUntilItIsApproved) {
    const Device ann = signIn("ann", "a1");
    const Device bob = signIn("bob", "b1");
    const std::string first = documentNamed("Moon Base");
    const test::Reply saved =
        upload(ann, kProject,
               {{"index.json", first}, {"screenshot.png", "picture"}, {"commit/a.png", "A"}, {"syncing.txt", "DSND"}});
    ASSERT_EQ(saved->status, 200) << saved->body;
    const JsonDocument reply = json(saved);
    EXPECT_EQ(textOf(reply, "id"), kProject);
    EXPECT_EQ(textOf(reply, "sentid"), kProject);

    // Only new media come up; the earlier ones stay, all under "assets/".
    ASSERT_EQ(upload(ann, kProject, {{"index.json", first}, {"commit/b.png", "B"}})->status, 200);
    // The download combines both uploads: a.png comes from the first and b.png from the second,
    // each moved from "commit/" to "assets/".
    const Archive own = filesIn(get(ann, "/app/getproject", std::string("&pid=") + kProject), kProject);
    EXPECT_EQ(own.at("index.json"), first);
    EXPECT_EQ(own.at("assets/a.png"), "A");
    EXPECT_EQ(own.at("assets/b.png"), "B");
    EXPECT_FALSE(own.contains("syncing.txt"));
    const std::int64_t modified = integerOf(arrayOf(json(post(ann, "/app/getprojectlist")), "list")[0], "modified");
    // For the owner the archive carries the time that the list shows for the project, so a device
    // can tell which state it has.
    EXPECT_EQ(own.at("remote.txt"), std::to_string(modified));

    // Called in three states of the project, since being uploaded, waiting and unpublished all
    // have to look the same from outside. Reading answers 404, as if there were no such project,
    // while attempts to change it answer 403.
    const auto nobodyElseCanTouchIt = [&](const std::string& when) {
        for (const Device& other : {bob, stranger}) {
            const std::string p = std::string("&p=") + kProject;
            EXPECT_EQ(errorStatusOf(get(other, "/app/getproject", p)), 404) << when;
            EXPECT_EQ(errorStatusOf(get(other, "/app/getprojectscreenshot", p)), 404) << when;
            EXPECT_EQ(errorStatusOf(get(other, "/app/getremixlist", std::string("&pid=") + kProject)), 404) << when;
            EXPECT_EQ(errorStatusOf(post(other, "/app/likeproject", std::string("&pid=") + kProject)), 404) << when;
            EXPECT_EQ(errorStatusOf(post(other, "/app/rmproject", std::string("&pid=") + kProject)), 403) << when;
            EXPECT_EQ(errorStatusOf(post(other, "/app/publish", std::string("&action=unpublish&pid=") + kProject)), 403)
                << when;
            // Neither claiming nor publishing gets round the owner, as the project belongs to an
            // account and not to a signed-out device.
            EXPECT_EQ(errorStatusOf(upload(other, kProject, {{"index.json", "{}"}}, "&claim=true&publish=true")), 403)
                << when;
            EXPECT_THAT(idsListed(other, "&category=published:recent"), IsEmpty()) << when;
        }
    };
    nobodyElseCanTouchIt("before publishing");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", first}}, "&publish=true")->status, 200);
    nobodyElseCanTouchIt("while it waits for review");
    EXPECT_THAT(review({}), HasSubstr(fmt::format("{}  pending", kProject)));

    // Without a version, approve takes whatever is waiting at this moment.
    review({"approve", kProject});
    const Archive shared = filesIn(get(bob, "/app/getproject", std::string("&p=") + kProject), kProject);
    EXPECT_EQ(shared.at("index.json"), first);
    EXPECT_FALSE(shared.contains("remote.txt"));
    // Bob's download is the one that counts; the owner's earlier download added nothing.
    EXPECT_EQ(integerOf(arrayOf(json(post(ann, "/app/getprojectlist")), "list")[0], "views"), 1);
    EXPECT_THAT(idsListed(bob, "&category=published:recent&limit=48"), ElementsAre(kProject));
    EXPECT_EQ(filesIn(get(stranger, "/app/getprojectscreenshot", std::string("&p=") + kProject), kProject),
              (Archive{{"screenshot.png", "picture"}}));

    // An update waits for review too, and until then the community keeps the approved version.
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentNamed("Moon Base 2")}}, "&publish=true")->status, 200);
    // Approval has made a separate copy of the version, so a newer upload does not reach bob yet.
    EXPECT_EQ(filesIn(get(bob, "/app/getproject", std::string("&p=") + kProject), kProject).at("index.json"), first);
    // Title, explanation and a reason code, which come back to the owner through the list below.
    review({"reject", kProject, "Not yet", "Please give it a kinder name.", "name"});
    const JsonDocument list = json(post(ann, "/app/getprojectlist"));
    const JsonValue& mine = arrayOf(list, "list")[0];
    // Two states in one text: the older version is still shared and the newer one was turned down.
    EXPECT_EQ(textOf(mine, "publishState"), "published+rejected");
    EXPECT_EQ(textOf(mine, "rejectionTitle"), "Not yet");
    EXPECT_EQ(Json(memberOf(mine, "rejectionReasons")).text(), R"(["name"])");
    EXPECT_THAT(idsListed(bob, "&category=published:recent"), ElementsAre(kProject));

    EXPECT_EQ(post(ann, "/app/publish", std::string("&action=unpublish&pid=") + kProject)->status, 200);
    nobodyElseCanTouchIt("after unpublishing");
    EXPECT_EQ(post(ann, "/app/rmproject", std::string("&pid=") + kProject)->body, R"({"result":true})");
    // Deleting a project that is already gone succeeds as well, so an app that lost the first
    // answer can simply send it again.
    EXPECT_EQ(post(ann, "/app/rmproject", std::string("&pid=") + kProject)->body, R"({"result":true})");
    EXPECT_EQ(errorStatusOf(get(ann, "/app/getproject", std::string("&p=") + kProject)), 404);
    EXPECT_EQ(server.number("SELECT count(*) FROM user_projects"), 0);
}

TEST_F(Community, HostileIdsReachNothing) {
    const Device ann = signIn("ann", "a1");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentNamed("Kept")}})->status, 200);
    // Climbing paths, separators, a zero byte, a blank and upper case, most of them encoded so
    // that they reach the service through the address.
    for (const char* id : {"", "..", "a%2Fb", "%2e%2e", "..%2F..%2Fservice.db", "A1B2C3", "a1b2c3%00", "a1%20b"}) {
        const std::string p = std::string("&p=") + id;
        const std::string pid = std::string("&pid=") + id;
        // Reading may call such an id either bad or unknown. The changing requests below have to
        // refuse it with 400, before they look for a project.
        EXPECT_THAT(errorStatusOf(get(ann, "/app/getproject", p)), testing::AnyOf(400, 404)) << id;
        EXPECT_THAT(errorStatusOf(get(ann, "/app/getprojectscreenshot", p)), testing::AnyOf(400, 404)) << id;
        EXPECT_THAT(errorStatusOf(get(ann, "/app/getremixlist", pid)), testing::AnyOf(400, 404)) << id;
        EXPECT_EQ(errorStatusOf(post(ann, "/app/rmproject", pid)), 400) << id;
        EXPECT_EQ(errorStatusOf(post(ann, "/app/likeproject", pid + "&like=true")), 400) << id;
        EXPECT_EQ(errorStatusOf(post(ann, "/app/reportproject", pid)), 400) << id;
        EXPECT_EQ(errorStatusOf(upload(ann, id, {{"index.json", "{}"}})), 400) << id;
    }
    // The uploads under these ids made no row, and the project from the start was not deleted.
    EXPECT_EQ(server.number("SELECT count(*) FROM user_projects"), 1);
}

TEST_F(Community, ABrokenUploadChangesNothing) {
    const Device ann = signIn("ann", "a1");
    const std::string document = documentNamed("Safe");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", document}})->status, 200);
    // One archive lacks the document and the other has one that breaks off, so both open as a zip
    // and fail on their content.
    for (const Archive& broken : {Archive{{"screenshot.png", "no document"}}, Archive{{"index.json", "{\"proj"}}}) {
        EXPECT_EQ(errorStatusOf(upload(ann, kProject, broken)), 400);
    }
    // Begins with the letters of a zip but is none, so this one fails on opening.
    const httplib::MultipartFormDataItems notAZip{{"files[]", "PK junk", "p.zip", "application/zip"}};
    EXPECT_EQ(
        errorStatusOf(client.Post(std::string("/app/saveproject?id=a1&pid=") + kProject, headersOf(ann), notAZip)),
        400);
    EXPECT_EQ(filesIn(get(ann, "/app/getproject", std::string("&p=") + kProject), kProject).at("index.json"), document);
}

/// The archive with each `standIn`, a name of the same length, named `name` in its headers and its list: so that it
/// names one file twice, which none of the writers of archives here does.
std::string renamed(std::string archive, std::string_view standIn, std::string_view name) {
    // The lengths have to agree because a zip stores the length of each name and the offsets of
    // what follows; any other length would damage the archive in a different way than intended.
    EXPECT_EQ(standIn.size(), name.size());
    int count = 0;
    // Searches on from the same place after a replacement. This ends because the new name does not
    // contain the one it replaced.
    for (std::size_t at = archive.find(standIn); at != std::string::npos; at = archive.find(standIn, at)) {
        archive.replace(at, standIn.size(), name);
        ++count;
    }
    // Any other count would mean that the name also occurs in the contents or was not found, and
    // the archive would not test what it is meant to.
    EXPECT_EQ(count, 2) << "a local header and an entry of the list";
    return archive;
}

// Where a reader that takes the first of a name and one that takes the last meet, one archive shows two projects: the
// lists and the reviewer would read one name, description and tags, and the children who download it get another.
TEST_F(Community, AnArchiveThatNamesAFileTwiceOrAsAFolderIsDamaged) {
    const Device ann = signIn("ann", "a1");
    const std::string kind = documentNamed("Kind Garden");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", kind}})->status, 200);
    const std::string rude = documentNamed("Rude Words");
    for (const std::string& archive : {
             renamed(zip({{"index.jsoX", documentNamed("Kind Garden")}, {"index.json", rude}}), "index.jsoX",
                     "index.json"),
             renamed(zip({{"index.json", kind}, {"screenshot.pnX", "kind"}, {"screenshot.png", "rude"}}),
                     "screenshot.pnX", "screenshot.png"),
             zip({{"index.json", kind}, {"commit/a.png", "A"}, {"commit/a.png/b.png", "B"}}),
         }) {
        const httplib::MultipartFormDataItems form{{"files[]", archive, "p.zip", "application/zip"}};
        const test::Reply reply =
            client.Post(std::string("/app/saveproject?id=a1&pid=") + kProject, headersOf(ann), form);
        EXPECT_EQ(errorStatusOf(reply), 400);
        EXPECT_THAT(reply->body, HasSubstr("The archive is damaged."));
    }
    // Both the name in the list and the document in the archive are still those of the first
    // upload.
    EXPECT_EQ(textOf(arrayOf(json(post(ann, "/app/getprojectlist")), "list")[0], "name"), "Kind Garden");
    EXPECT_EQ(filesIn(get(ann, "/app/getproject", std::string("&p=") + kProject), kProject).at("index.json"), kind);

    // The app's own upload may bring a picture under "assets/" and, painted anew since, under "commit/": two names,
    // of which the new one is kept.
    ASSERT_EQ(upload(ann, kProject, {{"index.json", kind}, {"assets/a.png", "old"}, {"commit/a.png", "new"}})->status,
              200);
    // Both pictures end up under the one name "assets/a.png", and the one from "commit/" wins.
    EXPECT_EQ(filesIn(get(ann, "/app/getproject", std::string("&p=") + kProject), kProject).at("assets/a.png"), "new");
}

/// Bytes that do not compress, so that an archive of them is as large as they are.
std::string noise(std::size_t size, unsigned seed) {
    // The same seed gives the same bytes again, so tests give files different seeds where their
    // contents should differ.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

/// While this lives no file of the process can grow past `bytes`, as on a disk that is full.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an error instead, which the service can answer. It stays ignored after
        // the object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Lowers just the soft limit. The hard one stays, as an ordinary process could not raise
        // it again and the destructor could not put the old limit back.
        const rlimit limit{bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }
    // A copy would restore the limit when it goes, while the original is still meant to hold it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
};

TEST_F(Community, AnUploadThatFillsTheDiskIsRefusedAsSuchAndLeavesNoTrace) {
    const Device ann = signIn("ann", "a1");
    const std::string kept = noise(600 << 10, 1);
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentNamed("Kept")}, {"commit/a.png", kept}})->status, 200);
    // The paths of the service's files, without the database and its side files, which change by
    // themselves, and without the scratch folder.
    const auto filesOfTheService = [&] {
        std::set<std::string> files;
        // An upload waits in the scratch folder for as long as its request lives, which this test keeps.
        const Store& store = server.get().store();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(store.options.dataDir)) {
            const std::string name = entry.path().filename();
            if (entry.is_regular_file() && !name.starts_with("service.db") &&
                !entry.path().string().starts_with(store.scratch.string()))
                files.insert(entry.path());
        }
        return files;
    };
    const std::set<std::string> before = filesOfTheService();

    // The limit below is 1 MiB. The first archive has 2 MiB and passes it on arrival. The second
    // has 600 KiB and arrives whole, but combined with the 600 KiB already stored it comes to
    // about 1.2 MiB and fails when written.
    const Archive larger{{"index.json", documentNamed("Lost")}, {"commit/b.png", noise(2 << 20, 2)}};
    const Archive merged{{"index.json", documentNamed("Lost")}, {"commit/b.png", noise(600 << 10, 3)}};
    testing::internal::CaptureStderr();
    {
        // The first fills it as it arrives, the second as it is stored beside the earlier version.
        const FileSizeLimit full(1 << 20);
        // The limit holds for the whole process, and so for the service's threads as well as for
        // the test.
        for (const Archive& files : {larger, merged}) {
            const test::Reply reply = upload(ann, kProject, files);
            EXPECT_EQ(errorStatusOf(reply), 507) << (reply ? reply->body : httplib::to_string(reply.error()));
        }
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("the disk is full"));

    // Neither a half-written file nor a new version is left, and nothing earlier was removed.
    EXPECT_EQ(filesOfTheService(), before);
    Archive files = filesIn(get(ann, "/app/getproject", std::string("&p=") + kProject), kProject);
    EXPECT_EQ(files["assets/a.png"], kept);
    EXPECT_EQ(files["index.json"], documentNamed("Kept"));
    EXPECT_FALSE(files.contains("assets/b.png"));

    // The same upload succeeds without the limit, so it was refused for want of room and not for
    // its content.
    ASSERT_EQ(upload(ann, kProject, merged)->status, 200) << "once there is room again";
    EXPECT_EQ(filesIn(get(ann, "/app/getproject", std::string("&p=") + kProject), kProject)["assets/a.png"], kept);
}

TEST_F(Community, AnUploadHasLimitsOfItsOwnAndItsFactsAreReadAsItUnpacks) {
    const Device ann = signIn("ann", "a1");
    // Some kilobytes of zip that unpack to more than any real project's document.
    const std::string tooLarge = R"({"project":{"projectName":"Big","pad":")" + std::string(9 << 20, 'x') + "\"}}";
    // The x's compress to almost nothing, so the limit has to act on the unpacked size.
    const test::Reply refused = upload(ann, kProject, {{"index.json", tooLarge}});
    EXPECT_EQ(errorStatusOf(refused), 413);
    EXPECT_THAT(refused->body, HasSubstr("too large"));
    // Too many files for a project, and so many that the archive is refused before it is opened.
    Archive crowded{{"index.json", documentNamed("Crowded")}};
    // With the document these are 10,001 files, which the archive may hold but a project may not.
    // The next loop brings it to 20,001, past the archive's own limit with its own message.
    for (int i = 0; i < 10'000; ++i) crowded.emplace(fmt::format("commit/{}", i), "");
    EXPECT_THAT(upload(ann, kProject, crowded)->body, HasSubstr("The project holds too many files."));
    for (int i = 10'000; i < 20'000; ++i) crowded.emplace(fmt::format("commit/{}", i), "");
    EXPECT_THAT(upload(ann, kProject, crowded)->body, HasSubstr("The archive holds too many files."));

    struct Case {
        std::string document;
        std::string name, type, difficulty;
        // True for a list with something in it; the cases below include an empty list, which
        // counts as no notes.
        bool hasNotes;
    };
    // Names come from the "project" object, first projectName and then name, and from the root if
    // there is no such object. A value that is not text is passed over, and of a repeated key the
    // first counts. In the last case the facts follow 6 MiB of other text, still within the size
    // allowed.
    const Case cases[] = {
        {R"({"project":{"name":"Short","projectType":"game"},"projectType":"x"})", "Short", "game", "", false},
        {R"({"projectName":"Root","projectType":"mc","project":7,"notes":[1]})", "Root", "mc", "", true},
        {R"({"project":{"projectName":1,"name":"Fallback"},"metadata":{"difficulty":"hard","difficulty":"easy"}})",
         "Fallback", "", "hard", false},
        {R"({"project":{"projectName":"First"},"project":{"projectName":"Second"},"notes":[]})", "First", "", "",
         false},
        {R"({"pad":")" + std::string(6 << 20, 'y') + R"(","project":{"projectName":"Late","projectType":"t"}})", "Late",
         "t", "", false},
    };
    // Each upload replaces the version of the case before, so a fact left over from that one would
    // show up as a wrong value.
    for (const Case& known : cases) {
        const test::Reply saved = upload(ann, kProject, {{"index.json", known.document}});
        ASSERT_EQ(saved->status, 200) << known.name << ": " << saved->body;
        const JsonDocument reply = json(saved);
        // Refers into the reply above it, which has to live as long as the record is used.
        const JsonValue& record = memberOf(reply, "project");
        EXPECT_EQ(textOf(record, "name"), known.name);
        EXPECT_EQ(textOf(record, "projectType"), known.type) << known.name;
        EXPECT_EQ(textOf(record, "difficulty"), known.difficulty) << known.name;
        EXPECT_EQ(flagOf(record, "hasNotes"), known.hasNotes) << known.name;
    }
    // A document that breaks off, one that is a list and no object, and one nested 5000 deep.
    for (const std::string& broken :
         {std::string(R"({"project":)"), std::string("[1,2]"), std::string(5000, '[') + std::string(5000, ']')}) {
        EXPECT_EQ(errorStatusOf(upload(ann, kProject, {{"index.json", broken}})), 400) << broken.substr(0, 20);
    }
}

/// Megabytes of a text pack into an upload of some kilobytes, and each list of the child's projects holds each one's
/// name: what the lists and the search keep of a text has a size of its own, cut between characters.
TEST_F(Community, TheTextsThatAProjectTellsOfItselfHaveSizesOfTheirOwn) {
    const Device ann = signIn("ann", "a1");
    const std::string large(1 << 20, 'x');
    // The accented letter takes two bytes and begins on the last one allowed. Cutting by bytes
    // would leave half of it, so the whole letter has to go and the name ends one byte short of
    // the limit.
    const std::string name = std::string(kMostFactBytes - 1, 'n') + "\u00e9" + large;
    const std::string document = fmt::format(
        R"({{"project":{{"projectName":"{}","projectType":"{}","description":"{}"}},"metadata":{{"difficulty":"{}",)"
        R"("tags":["{}","{}"]}}}})",
        name, large, large, large, large, large);
    ASSERT_EQ(upload(ann, kProject, {{"index.json", document}})->status, 200);
    const JsonDocument listed = json(post(ann, "/app/getprojectlist"));
    ASSERT_EQ(arrayOf(listed, "list").Size(), 1u);
    const JsonValue& record = arrayOf(listed, "list")[0];
    // One byte less than kMostFactBytes, with no broken character at the end.
    EXPECT_EQ(textOf(record, "name"), std::string(kMostFactBytes - 1, 'n'))
        << "cut before the character that would pass";
    EXPECT_EQ(textOf(record, "projectType").size(), kMostFactBytes);
    EXPECT_EQ(textOf(record, "difficulty").size(), kMostFactBytes);
    // The two sizes are read from the table, where they are kept for the lists and the search.
    const auto [description, tags] = server.withStore([](Store& store) {
        const Row row = store.db.one("SELECT description, tags FROM user_projects").value();
        return std::pair(row.text("description").size(), row.text("tags").size());
    });
    EXPECT_EQ(description, kMostDescriptionBytes);
    // Two tags of 1 MiB were sent, so the limit is for all tags together and not for each.
    EXPECT_EQ(tags, kMostFactBytes);

    // A name that the form gives, for a document that has none, alike.
    const httplib::MultipartFormDataItems form{{"files[]", zip({{"index.json", "{}"}}), "p.zip", "application/zip"},
                                               {"name", large, "", ""}};
    ASSERT_EQ(
        client.Post(fmt::format("/app/saveproject?id={}&pid={}", ann.install, kProject), headersOf(ann), form)->status,
        200);
    // Plain letters need no earlier cut, so this name reaches the limit exactly.
    EXPECT_EQ(textOf(arrayOf(json(post(ann, "/app/getprojectlist")), "list")[0], "name").size(), kMostFactBytes);
}

/// The bytes that the allocator has handed out and not had back.
std::size_t heapInUse() {
    // The first field covers blocks inside the allocator's arenas and the second those mapped on
    // their own. Large buffers are usually of the second kind, so leaving it out could miss a file
    // held in memory.
    const struct mallinfo2 facts = mallinfo2();
    return facts.uordblks + facts.hblkhd;
}

TEST_F(Community, AReplyHoldsAPieceOfAChildsFileAtMost) {
    const Device ann = signIn("ann", "a1");
    // Random bytes do not shrink in the zip, so a reply that held the archive would hold some 40
    // MiB.
    const Archive files{{"index.json", documentNamed("Large")},
                        {"screenshot.png", noise(24 << 20, 4)},
                        {"commit/big.png", noise(16 << 20, 5)}};
    ASSERT_EQ(upload(ann, kProject, files)->status, 200);

    for (const std::string path : {"/app/getprojectscreenshot", "/app/getproject"}) {
        // Built by hand and answered in this process, so the reply can be measured before anything
        // has been sent from it.
        Request request{.method = Method::Get, .path = path};
        request.addParams(fmt::format("id={}&p={}&standalone=true", ann.install, kProject));
        request.headers["x-vexlor-authorization"] = "t=" + ann.token;
        const std::size_t before = heapInUse();
        const Reply reply = server.get().answer(request);
        // One MiB is allowed for the reply's own needs, far below the smaller of the two files
        // with its 16 MiB.
        EXPECT_LT(heapInUse(), before + (1 << 20)) << path << " holds the file in memory";
        ASSERT_EQ(reply.status, Status::Ok) << reply.body.whole();

        // Read as a connection reads it, a piece at a time.
        std::string whole;
        // Asks for pieces of 100,000 bytes. The last request reaches past the end and gives just
        // what is left.
        for (std::uint64_t at = 0; at < reply.body.size(); at += 100'000) whole += reply.body.read(at, 100'000);
        Archive sent;
        // The second argument raises the limit for unpacking to 64 MiB, enough for both files. The
        // project's folder is cut from each name.
        for (auto& [name, bytes] : unzip(whole, 64 << 20)) sent.emplace(name.substr(name.find('/') + 1), bytes);
        EXPECT_EQ(sent.at("screenshot.png"), files.at("screenshot.png")) << path;
        if (path == "/app/getproject") {
            EXPECT_EQ(sent.at("assets/big.png"), files.at("commit/big.png"));
        }
    }
}

TEST_F(Community, AFullDiskStopsOnlyWhatWouldKeepSomething) {
    // A second client that plays the sign-in page, beside the one that sends the app's requests.
    test::ServiceClient browser(server.get());
    const auto signsIn = [&](const std::string& form) {
        // Success shows in the address that the page is sent on to, which then carries a token.
        return browser.Post("/app/signinreg", form, test::kForm)->get_header_value("Location");
    };
    // Registering with a password creates the account, which signIn on the next line finds by its
    // name.
    ASSERT_THAT(signsIn("action=register&username=ann&password=secret1"), HasSubstr("token="));
    const Device ann = signIn("ann", "a1");
    const Device bob = signIn("bob", "b1");
    // The tables' files may take a little more, as the log of a database that is written again from its start does;
    // the project's archive could not be written once more anywhere.
    std::uintmax_t largest = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(server.get().store().options.dataDir)) {
        // The largest file is the measure because the limit applies to each file alone, and the
        // database has to stay within it.
        if (entry.is_regular_file()) largest = std::max(largest, entry.file_size());
    }
    const std::uintmax_t room = largest + (1 << 20);
    // Two files of the size of the limit each, so an archive of both is about twice as large as
    // any file may become from here on.
    const Archive files{
        {"index.json", documentNamed("Shared")}, {"screenshot.png", noise(room, 6)}, {"commit/a.png", noise(room, 7)}};
    ASSERT_EQ(upload(ann, kProject, files, "&publish=true")->status, 200);
    review({"approve", kProject});
    const std::string p = std::string("&p=") + kProject;

    testing::internal::CaptureStderr();
    {
        const FileSizeLimit full(room);
        // The whole project still goes out to its owner, to another child and, as a picture, to a
        // stranger. None of these may need a copy on the disk.
        EXPECT_EQ(filesIn(get(ann, "/app/getproject", p), kProject).at("assets/a.png"), files.at("commit/a.png"));
        EXPECT_EQ(filesIn(get(bob, "/app/getproject", p + "&standalone=true"), kProject).at("screenshot.png"),
                  files.at("screenshot.png"));
        EXPECT_EQ(filesIn(get(stranger, "/app/getprojectscreenshot", p), kProject).at("screenshot.png"),
                  files.at("screenshot.png"));
        // The parameter makes the download start at byte 1000, as after a broken connection, and
        // the rest has to match the full archive byte for byte.
        EXPECT_EQ(get(bob, "/app/getproject", p + "&app__range=1000")->body,
                  get(bob, "/app/getproject", p)->body.substr(1000));
        // Likes, sign-ins and lists write little or nothing and go on working.
        EXPECT_EQ(integerOf(json(post(bob, "/app/likeproject", p)), "likes"), 1);
        EXPECT_THAT(signsIn("action=signin&username=ann&password=secret1"), HasSubstr("token="));
        EXPECT_EQ(arrayOf(json(post(ann, "/app/getprojectlist")), "list").Size(), 1u);

        // Uploads do keep something, and both children are refused for the lack of room.
        EXPECT_EQ(errorStatusOf(upload(ann, "d4", {{"index.json", documentNamed("New")}, {"a.png", noise(room, 8)}})),
                  507);
        EXPECT_EQ(errorStatusOf(upload(bob, "e5", {{"index.json", documentNamed("Other")}, {"a", noise(room, 9)}})),
                  507);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const std::regex told(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ service: the disk is full)");
    // Exactly two lines, one for each refused upload, so none of the requests that worked tried to
    // write a large file.
    EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), told), std::sregex_iterator()), 2) << log;
}

class QuotaCommunity : public Community {
protected:
    // One MiB for each child, small enough to be filled by two uploads of random bytes.
    QuotaCommunity()
        : Community({.contentDir = {}, .adjust = [](Options& options) { options.projectQuotaBytes = 1 << 20; }}) {}
};

TEST_F(QuotaCommunity, AChildsProjectsTakeOnlySoMuchOfTheDisk) {
    const Device ann = signIn("ann", "a1");
    const Device bob = signIn("bob", "b1");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentNamed("One")}, {"commit/a", noise(600 << 10, 1)}})->status,
              200);
    testing::internal::CaptureStderr();
    // 600 KiB are stored already and 600 more would make 1200, above the 1024 allowed.
    const test::Reply refused =
        upload(ann, "d4", {{"index.json", documentNamed("Two")}, {"commit/b", noise(600 << 10, 2)}});
    // The log names whose share was used up, here an account and not an installation.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("user:"));
    EXPECT_EQ(errorStatusOf(refused), 507);
    EXPECT_THAT(textOf(json(refused)["error"], "message"), HasSubstr("room"));
    // The refused project does not appear in the list.
    EXPECT_EQ(arrayOf(json(post(ann, "/app/getprojectlist")), "list").Size(), 1u);

    // Another child has room of their own, and a new version takes the place of the one before.
    EXPECT_EQ(upload(bob, "d4", {{"index.json", documentNamed("Two")}, {"commit/b", noise(600 << 10, 2)}})->status,
              200);
    // Counts 700 KiB alone, since it replaces the 600 stored before. Added to them it would be
    // refused.
    EXPECT_EQ(upload(ann, kProject, {{"index.json", documentNamed("One")}, {"commit/a", noise(700 << 10, 3)}})->status,
              200);
    // A version in the community takes room too, as long as it is kept beside a newer one.
    EXPECT_EQ(upload(ann, kProject, {{"index.json", documentNamed("One")}}, "&publish=true")->status, 200);
    review({"approve", kProject});
    // The new version keeps the 700 KiB file and adds 300, which alone would just fit into 1024.
    // It is the approved version kept beside it that takes the sum past the quota.
    EXPECT_EQ(
        errorStatusOf(upload(ann, kProject, {{"index.json", documentNamed("One")}, {"commit/c", noise(300 << 10, 4)}})),
        507);
}

// Uploads that come at once are each counted with the others, whichever comes first.
TEST_F(QuotaCommunity, UploadsAtOnceShareTheRoomToo) {
    const Device ann = signIn("ann", "a1");
    constexpr int kAtOnce = 12;
    std::vector<std::string> zips;
    for (int i = 0; i < kAtOnce; ++i) {
        // Packed before any thread starts, so the uploads begin as close together as possible.
        zips.push_back(zip({{"index.json", documentNamed("Many")}, {"commit/a", noise(600 << 10, 10 + i)}}));
    }
    std::atomic<int> stored = 0;
    std::vector<std::thread> uploads;
    for (int i = 0; i < kAtOnce; ++i) {
        uploads.emplace_back([&, i] {
            // Each thread has its own client, so that the uploads run beside each other on
            // separate connections.
            test::ServiceClient own(server.get());
            const httplib::MultipartFormDataItems form{{"files[]", zips[i], "p.zip", "application/zip"}};
            const test::Reply reply =
                own.Post(fmt::format("/app/saveproject?id=a1&pid=many{}", i), headersOf(ann), form);
            if (reply && reply->status == 200) ++stored;
        });
    }
    for (std::thread& upload : uploads) upload.join();
    // One upload of 600 KiB fits and two do not. If each checked the quota before the others were
    // counted, more than one would get in.
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(arrayOf(json(post(ann, "/app/getprojectlist")), "list").Size(), 1u);
}

// An installation is whatever a signed-out device says it is: made-up ones would each bring room of their own.
TEST_F(QuotaCommunity, TheSignedOutInstallationsOfOneAddressShareTheRoomOfOne) {
    // Two ids without a token, both sent from the same address by the fixture's client.
    const Device first{"x1", ""};
    const Device madeUp{"x2", ""};
    ASSERT_EQ(
        upload(first, kProject, {{"index.json", documentNamed("One")}, {"commit/a", noise(600 << 10, 1)}})->status,
        200);
    const Archive second{{"index.json", documentNamed("Two")}, {"commit/b", noise(600 << 10, 2)}};
    // The second installation has stored nothing itself; the 600 KiB of the first count against
    // it.
    EXPECT_EQ(errorStatusOf(upload(madeUp, "d4", second)), 507);
    // The installation's own project makes room for its next version, as a child's does.
    EXPECT_EQ(
        upload(first, kProject, {{"index.json", documentNamed("One")}, {"commit/c", noise(300 << 10, 3)}})->status,
        200);
    // Signed in, the child has the room of an account.
    EXPECT_EQ(upload(signIn("ann", "x2"), "d4", second)->status, 200);
}

TEST_F(Community, AMissingFileIsTheServicesFaultAndTheLogSaysSo) {
    const Device ann = signIn("ann", "a1");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentNamed("Lost")}, {"screenshot.png", "picture"}})->status,
              200);
    server.withStore([](Store& store) {
        // Deletes the file but leaves its row, so the table names something that is no longer on
        // the disk.
        std::filesystem::remove(store.blobs.path(store.db.one("SELECT blob FROM user_projects").value().text("blob")));
    });
    const std::string p = std::string("&p=") + kProject;
    testing::internal::CaptureStderr();
    // The upload fails as well, because it has to carry over what the earlier archive holds.
    for (const test::Reply& reply : {get(ann, "/app/getproject", p), get(ann, "/app/getprojectscreenshot", p),
                                     upload(ann, kProject, {{"index.json", documentNamed("Lost")}})}) {
        EXPECT_EQ(errorStatusOf(reply), 500);
        // That word is the answer to a bad archive from the child, who has done nothing wrong
        // here.
        EXPECT_THAT(reply->body, Not(HasSubstr("damaged")));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // The log names the path of the request and what is missing, which the reply to the child
    // leaves to status 500.
    EXPECT_THAT(log, HasSubstr(R"("/app/getproject" failed: the stored archive)"));
    EXPECT_THAT(log, HasSubstr("is missing"));
}

// A version kept in a column that the sweep does not read would be deleted from under its row.
TEST_F(Community, EveryColumnThatNamesAProjectFileIsOneTheSweepReads) {
    const Device ann = signIn("ann", "a1");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentNamed("Kept")}})->status, 200);
    std::vector<std::string> read;
    // Each area lists the statements that collect the file names its rows hold, and the sweep
    // spares what they find.
    for (const Area& area : allAreas()) {
        for (const Sql& statement : area.blobs) read.emplace_back(statement.text);
    }
    // The columns come from the table itself, so one added by a later migration is checked without
    // a change here.
    const std::vector<std::string> columns =
        *server.withStore([](Store& store) { return store.db.one("SELECT * FROM user_projects").value().columns; });
    int named = 0;
    for (const std::string& column : columns) {
        // Goes by the ending, which a new column for a project file has to have for this test to
        // notice it.
        if (!column.ends_with("blob")) continue;
        ++named;
        // Compares the text of the statement as it stands, so an area has to write it in just this
        // form.
        EXPECT_THAT(read, testing::Contains("SELECT " + column + " FROM user_projects"));
    }
    // Guards against a loop that matches nothing and so passes without checking: the current, the
    // submitted and the public version have a column each.
    EXPECT_GE(named, 3);
}

TEST_F(Community, FilesThatNoRowNamesAreSweptOnceTheyAreOld) {
    const Device ann = signIn("ann", "a1");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentNamed("Kept")}})->status, 200);
    const Store& store = server.get().store();
    const std::filesystem::path kept = server.withStore([](Store& store) {
        return store.blobs.path(store.db.one("SELECT blob FROM user_projects").value().text("blob"));
    });
    // Leaves a file where the store would put a blob with this id, made to look as old as asked.
    // The suffix imitates the name of a file that is still being written.
    const auto leave = [&](const std::string& id, const std::string& suffix, std::chrono::hours age) {
        const std::filesystem::path file = store.blobs.path(id).string() + suffix;
        writeFile(file, "left by a kill");
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
        return file;
    };
    const std::string orphan(32, 'a');
    const std::filesystem::path left = leave(orphan, "", std::chrono::hours(2));
    const std::filesystem::path half = leave(std::string(32, 'b'), ".Ab12Cd", std::chrono::hours(2));
    const std::filesystem::path fresh = leave(std::string(32, 'c'), "", std::chrono::hours(0));
    // The project's own file is made just as old, so it is the row that keeps it and not its age.
    std::filesystem::last_write_time(kept, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));

    std::ostringstream out;
    server.withStore([&](Store& store) {
        for (const Area& area : allAreas()) {
            for (const Command& command : area.commands) {
                if (command.name == "sweep") command.run(store, {}, out);
            }
        }
    });
    // The orphan and the half-written file, 14 bytes each, which come to 0 kB.
    EXPECT_EQ(out.str(), "Removed 2 files of 0 kB that no project names.\n");
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_FALSE(std::filesystem::exists(half));
    EXPECT_TRUE(std::filesystem::exists(fresh)) << "may be on its way into a row";
    EXPECT_EQ(filesIn(get(ann, "/app/getproject", std::string("&p=") + kProject), kProject).at("index.json"),
              documentNamed("Kept"));

    // A service sweeps when it starts.
    leave(orphan, "", std::chrono::hours(2));
    testing::internal::CaptureStderr();
    // A second service over the same options, and its start alone is what sweeps.
    const Service again(store.options, allAreas());
    // One file this time, as the fresh one from above is still too young.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("swept 1 files"));
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(kept));
}

/// A service whose clock the test sets, as a teacher's machine whose clock is corrected.
class ProjectVersions : public Community {
protected:
    ProjectVersions()
        : Community({.contentDir = {},
                     .adjust = [this](Options& options) { options.clock = [this] { return m_iNow.load(); }; }}) {}
    /// The child's second device, signed in beside the first.
    Device secondDevice(const std::string& name, const std::string& install) {
        // Gives the installation as the device of the sign-in, so this token stands beside the one
        // from signIn instead of replacing it.
        return server.withStore([&](Store& store) {
            Accounts accounts(store);
            return Device{install,
                          textOf(parseJson(accounts.signIn(*accounts.findByName(name), install).text()), "token")};
        });
    }
    std::atomic<std::int64_t> m_iNow{secondsNow()};
};

TEST_F(ProjectVersions, EveryUploadHasAVersionOfItsOwnWhateverTheClockSays) {
    const Device tablet = signIn("ann", "a1");
    const Device phone = secondDevice("ann", "a2");
    // Sends an edit together with the version it was made from. "v1" goes out as "&base=v1", and
    // an empty base sends no such parameter.
    const auto send = [&](const Device& device, const std::string& name, const std::string& base) {
        return upload(device, kProject, {{"index.json", documentNamed(name)}}, base.empty() ? "" : "&base=" + base);
    };
    const auto versionOf = [](const test::Reply& reply) { return integerOf(json(reply), "version"); };
    const test::Reply first = send(tablet, "First", "");
    ASSERT_EQ(first->status, 200);
    const std::int64_t base = versionOf(first);

    // Both devices send an edit of that version within one second: the second one stands on a version that is gone.
    const test::Reply fromTablet = send(tablet, "Tablet", fmt::format("v{}", base));
    ASSERT_EQ(fromTablet->status, 200);
    EXPECT_GT(versionOf(fromTablet), base);
    // The clock stands still between the uploads, so their times are equal. This is why a time
    // cannot tell versions apart and a growing number is needed.
    EXPECT_EQ(integerOf(json(fromTablet), "modified"), integerOf(json(first), "modified"));
    // The tablet's edit has taken the place of this version, so the phone's is refused as a
    // conflict instead of overwriting it.
    EXPECT_EQ(errorStatusOf(send(phone, "Phone", fmt::format("v{}", base))), 409);

    // An hour back: the version still grows, and only the latest one may be built on.
    m_iNow -= 3600;
    const test::Reply later = send(tablet, "Later", fmt::format("v{}", versionOf(fromTablet)));
    ASSERT_EQ(later->status, 200);
    EXPECT_GT(versionOf(later), versionOf(fromTablet));
    EXPECT_EQ(errorStatusOf(send(phone, "Phone", fmt::format("v{}", versionOf(fromTablet)))), 409);
    // The letter without a number is a bad request and not a conflict.
    EXPECT_EQ(errorStatusOf(send(phone, "Phone", "v")), 400);

    // The list and the owner's download name the version; the time stays for showing.
    const JsonDocument list = json(post(tablet, "/app/getprojectlist"));
    ASSERT_EQ(arrayOf(list, "list").Size(), 1u);
    EXPECT_EQ(integerOf(arrayOf(list, "list")[0], "version"), versionOf(later));
    EXPECT_EQ(integerOf(arrayOf(list, "list")[0], "modified"), m_iNow.load());
    const Archive files = filesIn(get(tablet, "/app/getproject", std::string("&p=") + kProject), kProject);
    // The owner's archive names the version beside the time, so a device can send it as the base
    // of its next edit.
    EXPECT_EQ(files.at("version.txt"), std::to_string(versionOf(later)));
    EXPECT_EQ(files.at("remote.txt"), std::to_string(m_iNow.load()));

    // A device from before the versions names the time of the one it stands on, as it always did.
    EXPECT_EQ(errorStatusOf(send(phone, "Phone", std::to_string(m_iNow - 1))), 409);
    const test::Reply old = send(phone, "Old device", std::to_string(m_iNow.load()));
    ASSERT_EQ(old->status, 200);
    EXPECT_GT(versionOf(old), versionOf(later));
}

TEST_F(Community, AnUploadKeepsWhatItDoesNotReplaceButLevelsThatAreGone) {
    const Device ann = signIn("ann", "a1");
    const std::string three = documentNamed("Levels", R"(,"levels":[{"name":"1"},{"name":"2"},{"name":"3"}])");
    // The document has three levels, while the files also include a level 12 that lies beyond
    // them.
    ASSERT_EQ(upload(ann, kProject,
                     {{"index.json", three},
                      {"screenshot.png", "picture"},
                      {"level/0/screenshot.png", "0"},
                      {"level/1/index.json", "{}"},
                      {"level/2/index.json", "{}"},
                      {"level/12/index.json", "{}"}})
                  ->status,
              200);
    // Sends the document alone, now with one level, so whatever else is in the result comes from
    // the earlier version.
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentNamed("Levels", R"(,"levels":[{"name":"1"}])")}})->status,
              200);
    Archive files = filesIn(get(ann, "/app/getproject", std::string("&p=") + kProject), kProject);
    // The time differs from run to run and the document is not in question here, so both are taken
    // out before the comparison.
    files.erase("remote.txt");
    files.erase("index.json");
    // Level 0 and the project's picture stay, and the folders of levels 1, 2 and 12 are gone. The
    // version is 2 as this was the second upload.
    EXPECT_EQ(files, (Archive{{"level/0/screenshot.png", "0"}, {"screenshot.png", "picture"}, {"version.txt", "2"}}));
}

TEST_F(Community, ADeviceClaimsWhatItMadeSignedOut) {
    const Device signedOut{"a1", ""};
    ASSERT_EQ(upload(signedOut, kProject, {{"index.json", documentNamed("Mine")}})->status, 200);
    const Device bobElsewhere = signIn("bob", "b1");
    // Bob's device has another installation id than the one that made the project, so his claim is
    // refused.
    EXPECT_EQ(errorStatusOf(upload(bobElsewhere, kProject, {{"index.json", "{}"}}, "&claim=true")), 403);

    const Device annHere = signIn("ann", "a1");
    // The right device is refused too as long as it does not ask to claim.
    EXPECT_EQ(errorStatusOf(upload(annHere, kProject, {{"index.json", "{}"}}, "&claim=false")), 403);
    ASSERT_EQ(upload(annHere, kProject, {{"index.json", documentNamed("Mine")}}, "&claim=true")->status, 200);
    // The project has moved from the installation to the account: ann sees it, and the same device
    // signed out no longer does.
    EXPECT_EQ(arrayOf(json(post(annHere, "/app/getprojectlist")), "list").Size(), 1u);
    EXPECT_EQ(arrayOf(json(post(signedOut, "/app/getprojectlist")), "list").Size(), 0u);
    EXPECT_EQ(errorStatusOf(get(signedOut, "/app/getproject", std::string("&p=") + kProject)), 404);
}

TEST_F(Community, TheOwnListComesInPagesWithTotals) {
    const Device ann = signIn("ann", "a1");
    for (const char* id : {"p1", "p2", "p3"})
        ASSERT_EQ(upload(ann, id, {{"index.json", documentNamed(id)}})->status, 200);
    // Pretends that the device's clock stands at 100, which makes the skew between it and the
    // service very large.
    const JsonDocument page = json(post(ann, "/app/getprojectlist", "&ts=100&offset=0&limit=2"));
    EXPECT_EQ(arrayOf(page, "list").Size(), 2u);
    // Counts all projects and not just the two on this page.
    EXPECT_EQ(integerOf(page, "total"), 3);
    EXPECT_GT(integerOf(page, "skew"), 1'000'000);
    EXPECT_EQ(Json(memberOf(memberOf(page, "aggs"), "stats")).text(), R"({"views":0,"likes":0,"remixes":0})");
    // Starting at the third project leaves one, although two were asked for.
    EXPECT_EQ(arrayOf(json(post(ann, "/app/getprojectlist", "&offset=2&limit=2")), "list").Size(), 1u);

    // A device that is signed out has no account to count for, even with a project of its own.
    const Device signedOut{"a2", ""};
    ASSERT_EQ(upload(signedOut, kProject, {{"index.json", documentNamed("Mine")}})->status, 200);
    const JsonDocument anonymous = json(post(signedOut, "/app/getprojectlist"));
    EXPECT_EQ(arrayOf(anonymous, "list").Size(), 1u);
    EXPECT_FALSE(anonymous.HasMember("aggs"));
}

class PersonalCommunity : public Community {
protected:
    // The same empty service, set up as a personal one.
    PersonalCommunity() : Community({.contentDir = {}, .personal = true}) {}
};

TEST_F(PersonalCommunity, PublishingNeedsNoReview) {
    const Device ann = signIn("ann", "a1");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentNamed("Quick")}}, "&publish=true")->status, 200);
    const Device bob = signIn("bob", "b1");
    // Another child finds the project although no review command has run.
    EXPECT_THAT(idsListed(bob, "&category=published:recent"), ElementsAre(kProject));
    EXPECT_EQ(textOf(arrayOf(json(post(ann, "/app/getprojectlist")), "list")[0], "publishState"), "published");
}

/// With the community that the service starts with.
class SeededCommunity : public Community {
protected:
    // An empty setup keeps the default content folder, and with it the projects that the service
    // brings along.
    SeededCommunity() : Community({}) {}

    // Ids are looked up by name, so the tests do not depend on how the ids are made. A name that
    // is missing throws.
    std::string idNamed(const std::string& name) {
        return server.withStore([&](Store& store) {
            return store.db.one("SELECT id FROM user_projects WHERE name = ?", name).value().text("id");
        });
    }
};

TEST_F(SeededCommunity, EveryProjectIsPlayableWithItsPicture) {
    const std::vector<std::string> recent = idsListed(stranger, "&category=published:recent&limit=48");
    // The number of approved projects in the content, which has to change along with it.
    ASSERT_EQ(recent.size(), 13u);
    for (const std::string& id : recent) {
        // Asking for the summary adds a summary.json to the archive, checked below by its id.
        const Archive files = filesIn(get(stranger, "/app/getproject", "&p=" + id + "&inc=summary"), id);
        EXPECT_TRUE(parseJson(files.at("index.json")).IsObject()) << id;
        EXPECT_THAT(files, Contains(Key(testing::StartsWith("assets/")))) << id;
        EXPECT_EQ(textOf(parseJson(files.at("summary.json")), "id"), id);
        EXPECT_THAT(filesIn(get(stranger, "/app/getprojectscreenshot", "&p=" + id), id).at("screenshot.png"),
                    testing::StartsWith("\x89PNG"));
    }
    EXPECT_EQ(idsListed(stranger, "&category=published:featured").size(), 3u);
    EXPECT_THAT(idsListed(stranger, "&category=published:recent&limit=2"), testing::SizeIs(2));
    // A limit of zero means no entries and not the default number of them.
    EXPECT_THAT(idsListed(stranger, "&category=published:recent&limit=0"), IsEmpty());
}

TEST_F(SeededCommunity, TheProjectThatReviewTurnedDownIsNowhereToBeFound) {
    const std::string rejected = idNamed("Jungle Jump Again");
    // Both ways to come across a project: the two public lists, and a search by words from its
    // name or description.
    for (const char* query : {"&category=published:recent&limit=48", "&category=published:featured&limit=48",
                              "&limit=48&q=jungle", "&limit=48&q=copy"}) {
        EXPECT_THAT(idsListed(stranger, query), Not(Contains(rejected))) << query;
    }
    // The same search does find the original, so the rejected project is missing for its state and
    // not because the search finds nothing.
    EXPECT_THAT(idsListed(stranger, "&limit=48&q=jungle"), Contains(idNamed("Jungle Jump")));
    EXPECT_EQ(get(stranger, "/app/getproject", "&p=" + rejected)->status, 404);
    EXPECT_EQ(get(stranger, "/app/getprojectscreenshot", "&p=" + rejected)->status, 404);
    const std::string state = server.withStore([&](Store& store) {
        // The row is still there. The project is hidden and not deleted.
        return store.db.one("SELECT state, rejection_title FROM user_projects WHERE id = ?", rejected)->text("state");
    });
    EXPECT_EQ(state, "rejected");
}

TEST_F(SeededCommunity, ARemixKnowsItsOriginalAndTheOriginalItsRemixes) {
    const std::string apple = idNamed("Apple Catch");
    const std::string banana = idNamed("Banana Catch");
    const JsonDocument remixes = json(get(stranger, "/app/getremixlist", "&pid=" + apple + "&limit=12"));
    EXPECT_TRUE(flagOf(remixes, "result"));
    ASSERT_EQ(arrayOf(remixes, "remixList").Size(), 1u);
    const JsonValue& remix = arrayOf(remixes, "remixList")[0];
    EXPECT_EQ(textOf(remix, "id"), banana);
    EXPECT_EQ(textOf(remix, "originalId"), apple);
    EXPECT_EQ(textOf(remix, "originalProjectName"), "Apple Catch");
    EXPECT_EQ(textOf(remix, "originalPublisherName"), "Captain Comet");
    // The original's own record counts its remixes and agrees with the length of the list.
    EXPECT_EQ(integerOf(memberOf(remixes, "projectInfo"), "remixes"), 1);
    EXPECT_EQ(textOf(memberOf(remixes, "projectInfo"), "publisherName"), "Captain Comet");
    EXPECT_FALSE(remixes.HasMember("rejectionTitle"));

    // A user's remix names its original in the document, and joins the list once it is approved.
    const Device ann = signIn("ann", "a1");
    // The original is named in the document's metadata, which is where the service reads it from.
    const std::string copy =
        R"({"project":{"projectName":"Pear Catch"},"metadata":{"derivedFrom":")" + apple + R"("}})";
    ASSERT_EQ(upload(ann, kProject, {{"index.json", copy}}, "&publish=true")->status, 200);
    // Still just the one from the content, as the upload waits for approval.
    EXPECT_EQ(arrayOf(json(get(stranger, "/app/getremixlist", "&pid=" + apple)), "remixList").Size(), 1u);
    review({"approve", kProject});
    const JsonDocument more = json(get(stranger, "/app/getremixlist", "&pid=" + apple));
    ASSERT_EQ(arrayOf(more, "remixList").Size(), 2u);
    // The newly approved remix comes first in the list.
    EXPECT_EQ(textOf(arrayOf(more, "remixList")[0], "name"), "Pear Catch");
    EXPECT_EQ(textOf(arrayOf(more, "remixList")[0], "publisherName"), "ann");

    // A project started from the app's blank template is an original, not a remix of the template.
    const std::string started = R"({"project":{"projectName":"Comet Dash"},"metadata":{"derivedFrom":"00"}})";
    const std::string other = "b2b2b2b2b2b2b2b2b2b2b2b2";
    ASSERT_EQ(upload(ann, other, {{"index.json", started}}, "&publish=true")->status, 200);
    review({"approve", other});
    const JsonDocument listed = json(get(stranger, "/app/searchprojects", "&limit=48&q=comet%20dash"));
    ASSERT_EQ(arrayOf(listed, "list").Size(), 1u);
    // The template's id is dropped, although the document names it as what the project derives
    // from.
    EXPECT_EQ(textOf(arrayOf(listed, "list")[0], "originalId"), "");
}

/// A document with everything that the community shows of it.
std::string documentOf(std::string_view name, std::string_view tag, std::string_view difficulty,
                       std::string_view original = "") {
    // The numbers in the braces reuse arguments: the name appears in the description, the sprite
    // and the spoken text, and the difficulty also serves as the project type.
    return fmt::format(R"({{"project":{{"projectName":"{0}","description":"All about {0}","projectType":"{2}",)"
                       R"("sprites":[{{"name":"{0} hero","scripts":[{{"func":"say:","args":["Hello from {0}"]}}]}}]}},)"
                       R"("metadata":{{"tags":["{1}"],"difficulty":"{2}","derivedFrom":"{3}"}}}})",
                       name, tag, difficulty, original);
}

TEST_F(SeededCommunity, TheReviewApprovesTheVersionThatWasSubmittedAndNothingAfterIt) {
    const std::string apple = idNamed("Apple Catch");
    const Device ann = signIn("ann", "a1");
    // The whole record as one device sees it, so that two moments can be compared as text. The
    // userpid finds a publisher by one of their projects.
    const auto record = [&](const Device& device) {
        return Json(arrayOf(json(get(device, "/app/searchprojects", "&limit=48&userpid=" + std::string(kProject))),
                            "list")[0])
            .text();
    };
    // Four facts in one line. With no original the last one is empty and the line ends in a blank.
    const auto publicFacts = [&] {
        const JsonDocument listed =
            json(get(stranger, "/app/searchprojects", "&limit=48&userpid=" + std::string(kProject)));
        const JsonValue& found = arrayOf(listed, "list")[0];
        return fmt::format("{} {} {} {}", textOf(found, "name"), textOf(found, "difficulty"),
                           textOf(found, "projectType"), textOf(found, "originalId"));
    };
    const std::string submitted = documentOf("Moon Base", "space", "easy");
    ASSERT_EQ(
        upload(ann, kProject, {{"index.json", submitted}, {"screenshot.png", "the moon"}}, "&publish=true")->status,
        200);
    // Uploaded again, as the editor saves, before anybody looked at it.
    const std::string rude = documentOf("Rude Words", "rude", "hard", apple);
    // Sent without publish, so it changes the owner's version and leaves the submitted one as it
    // was.
    ASSERT_EQ(upload(ann, kProject, {{"index.json", rude}, {"screenshot.png", "rude picture"}})->status, 200);

    const std::string waiting = review({});
    EXPECT_THAT(waiting, HasSubstr(fmt::format(R"({}  pending            "Moon Base" by "ann"  version )", kProject)));
    EXPECT_THAT(waiting, HasSubstr(R"("All about Moon Base")"));
    EXPECT_THAT(waiting, Not(HasSubstr("Rude")));
    const test::ScratchDir looked;
    // Writes the picture and a text into the given folder, both named after the project.
    const std::string shown = review({"show", kProject, looked.path.string()});
    EXPECT_THAT(shown, HasSubstr(std::string(kProject) + ".png"));
    EXPECT_EQ(readFile(looked.path / (std::string(kProject) + ".png")), "the moon");
    const std::string text = readFile(looked.path / (std::string(kProject) + ".txt"));
    // The text holds what a child would read, such as names and spoken lines, but not the name of
    // the script's block.
    EXPECT_THAT(text,
                testing::AllOf(HasSubstr("Name: Moon Base"), HasSubstr("All about Moon Base"), HasSubstr("Tags: space"),
                               HasSubstr(R"("Moon Base hero")"), HasSubstr(R"("Hello from Moon Base")"),
                               Not(HasSubstr("say:")), Not(HasSubstr("Rude"))));
    // The label "version " is 8 characters long, so this steps over it and takes the 8 characters
    // after it.
    const std::string version = waiting.substr(waiting.find("version ") + 8, 8);

    // Names the version that was looked at, so the approval cannot fall on another one.
    review({"approve", kProject, version});
    EXPECT_EQ(filesIn(get(stranger, "/app/getproject", std::string("&p=") + kProject), kProject).at("index.json"),
              submitted);
    EXPECT_EQ(filesIn(get(stranger, "/app/getprojectscreenshot", std::string("&p=") + kProject), kProject)
                  .at("screenshot.png"),
              "the moon");
    // Name, difficulty, type and original are those of the submitted document and not of the newer
    // upload.
    EXPECT_EQ(publicFacts(), "Moon Base easy easy ");
    EXPECT_THAT(idsListed(stranger, "&limit=48&q=rude"), IsEmpty());
    EXPECT_THAT(idsListed(stranger, "&limit=48&q=moon%20base"), ElementsAre(kProject));
    // The rude version claimed to be a remix of this project. As it was not approved, the number
    // stays at one.
    EXPECT_EQ(arrayOf(json(get(stranger, "/app/getremixlist", "&pid=" + apple)), "remixList").Size(), 1u);
    EXPECT_THAT(review({}), Not(HasSubstr(kProject)));

    // After approval an upload changes only what its owner sees.
    const std::string publicBefore = record(stranger);
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentOf("Mean Base", "mean", "hard", apple)}})->status, 200);
    EXPECT_EQ(record(stranger), publicBefore);
    // The owner does see the new difficulty, so the upload was stored and is merely not public.
    EXPECT_THAT(record(ann), HasSubstr(R"("difficulty":"hard")"));
    EXPECT_THAT(idsListed(stranger, "&limit=48&q=mean"), IsEmpty());
    EXPECT_EQ(arrayOf(json(get(stranger, "/app/getremixlist", "&pid=" + apple)), "remixList").Size(), 1u);
    // An upload without publish does not enter the queue.
    EXPECT_THAT(review({}), Not(HasSubstr(kProject)));

    // A version that the reviewer has not seen is not approved in the place of the one that was looked at.
    ASSERT_EQ(
        upload(ann, kProject, {{"index.json", documentOf("Moon Base 3", "space", "medium")}}, "&publish=true")->status,
        200);
    const std::string third = review({});
    // Submits another document after the list was read, which replaces the one waiting there.
    ASSERT_EQ(upload(ann, kProject, {{"index.json", rude}}, "&publish=true")->status, 200);
    const std::string thirdVersion = third.substr(third.find("version ") + 8, 8);
    // The version no longer matches what is waiting, so the command throws and the public facts
    // stay as they were.
    EXPECT_THROW(review({"approve", kProject, thirdVersion}), std::invalid_argument);
    EXPECT_EQ(publicFacts(), "Moon Base easy easy ");
    review({"reject", kProject, "Not this one", "Please keep it kind."});
    EXPECT_EQ(publicFacts(), "Moon Base easy easy ");
    // After the rejection the old version cannot be approved either.
    EXPECT_THROW(review({"approve", kProject, thirdVersion}), std::invalid_argument);

    // Every version's file is kept while a row names it, and no other.
    const auto [named, files] = server.withStore([&](Store& store) {
        std::set<std::string> blobs;
        for (const Row& row : store.db.all("SELECT blob, public_blob, submitted_blob FROM user_projects")) {
            for (const char* column : {"blob", "public_blob", "submitted_blob"}) {
                // An empty column means that there is no such version. Columns that name the same
                // file count once in the set.
                if (!row.text(column).empty()) blobs.insert(row.text(column));
            }
        }
        std::set<std::string> stored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(store.options.dataDir / "blobs")) {
            if (entry.is_regular_file()) stored.insert(entry.path().filename());
        }
        return std::pair(blobs, stored);
    });
    // Equality checks both directions: no row names a missing file, and no file of a replaced or
    // rejected version is left over.
    EXPECT_EQ(named, files);
}

TEST_F(SeededCommunity, SearchesFindWordsAndSuggestTerms) {
    const std::string apple = idNamed("Apple Catch");
    const std::string banana = idNamed("Banana Catch");
    const JsonDocument found = json(get(stranger, "/app/searchprojects", "&limit=48&q=CATCH"));
    std::vector<std::string> ids;
    for (const JsonValue& record : arrayOf(found, "list")) ids.push_back(textOf(record, "id"));
    // The search ignores case and finds the word anywhere in a name; the order does not matter
    // here.
    EXPECT_THAT(ids, testing::UnorderedElementsAre(apple, banana, idNamed("Catch the Star")));
    // The tags that the found projects share, but not the words searched for: those would narrow nothing.
    std::vector<std::string> refinements;
    for (const JsonValue& term : arrayOf(found, "refinements")) refinements.push_back(Json(term).text());
    EXPECT_THAT(refinements, testing::Contains(R"({"term":"games"})"));
    EXPECT_THAT(refinements, testing::Not(testing::Contains(R"({"term":"catch"})")));
    const JsonDocument twoWords = json(get(stranger, "/app/searchprojects", "&limit=48&q=catch%20Games"));
    for (const JsonValue& term : arrayOf(twoWords, "refinements")) {
        // With "Games" among the words searched for, the tag that was offered before is left out,
        // whatever its case.
        EXPECT_NE(Json(term).text(), R"({"term":"games"})");
    }
    EXPECT_EQ(arrayOf(found, "topSearches").Size(), 5u);
    // The beginning of a word is enough to find it.
    EXPECT_THAT(idsListed(stranger, "&q=ban"), ElementsAre(banana));
    // Words are only words: the query language of the index is not the caller's.
    // Nor does any text a child may type end a search: blanks and separators of every script, quotes, marks and
    // bytes that are not text.
    for (const char* query : {"%22",
                              "catch%20OR%20jungle",
                              "NEAR(catch",
                              "name%3A%20apple",
                              "*",
                              "%E2%9C%A8",
                              "a%E3%80%80b",
                              "a%E2%80%A8b",
                              "%E2%80%A9",
                              "%C2%A0x",
                              "x%C2%85y",
                              "%EF%BB%BFcatch",
                              "%E1%9A%80",
                              "'",
                              "%5C",
                              "a'b%5Cc",
                              "%FF",
                              "%ED%A0%80",
                              "%C0%80",
                              "%F4%90%80%80",
                              "e%CC%81",
                              "%F0%9F%98%80",
                              "%D8%B3%D9%84%D8%A7%D9%85",
                              "!%26%7C():*<->"}) {
        // Whatever the text, the search has to answer and may at worst find nothing.
        EXPECT_EQ(get(stranger, "/app/searchprojects", std::string("&q=") + query)->status, 200) << query;
        // PostgreSQL refuses bytes that are not text as a bad request.
        EXPECT_LT(get(stranger, "/app/searchsuggestions", std::string("&type=project&q=") + query)->status, 500)
            << query;
    }
    // All three are taken as words that a project must contain, so "OR" does not join two results.
    EXPECT_THAT(idsListed(stranger, "&q=catch%20OR%20jungle"), IsEmpty());
    // The separator splits the text like a blank, so both "ban" and "catch" have to match, and one
    // project has them.
    EXPECT_THAT(idsListed(stranger, "&q=ban%E3%80%80catch"), ElementsAre(banana));
    EXPECT_THAT(idsListed(stranger, "&q=ban%E2%80%A8catch"), ElementsAre(banana));

    EXPECT_EQ(get(stranger, "/app/searchsuggestions", "&q=s&limit=3&type=project")->body,
              R"({"result":true,"suggestions":[{"term":"space"},{"term":"story"},{"term":"song"}]})");
    // Case is ignored here too, and both a tag and the name of a project are offered.
    EXPECT_EQ(get(stranger, "/app/searchsuggestions", "&q=Dru&limit=4&type=project")->body,
              R"({"result":true,"suggestions":[{"term":"drums"},{"term":"Drum Pad"}]})");
    // An empty text gets no suggestions, although every term would begin with it.
    EXPECT_EQ(get(stranger, "/app/searchsuggestions", "&q=&limit=4")->body, R"({"result":true,"suggestions":[]})");
}

TEST_F(SeededCommunity, APublishersProjectsComeWithTheirTotals) {
    const std::string apple = idNamed("Apple Catch");
    const JsonDocument profile =
        json(get(stranger, "/app/searchprojects", "&category=published:&limit=48&userpid=" + apple));
    ASSERT_EQ(arrayOf(profile, "list").Size(), 1u);
    // The totals belong to the publisher found through this project, who has just the one.
    EXPECT_EQ(Json(memberOf(memberOf(profile, "aggs"), "stats")).text(), R"({"views":512,"likes":77,"remixes":1})");
    // An unknown project leads to no publisher, and the list is then empty instead of unfiltered.
    EXPECT_THAT(idsListed(stranger, "&category=published:&userpid=ffffff"), IsEmpty());
}

TEST_F(SeededCommunity, LikesCountOncePerUserAndListTheirProjects) {
    const std::string jungle = idNamed("Jungle Jump");
    const Device ann = signIn("ann", "a1");
    const Device bob = signIn("bob", "b1");
    for (int i = 0; i < 2; ++i) {
        const JsonDocument liked = json(post(ann, "/app/likeproject", "&pid=" + jungle + "&like=true"));
        // The project starts with 41 likes. Sending the same like twice leaves it at 42, so a
        // repeated request does no harm.
        EXPECT_EQ(integerOf(liked, "likes"), 42);
        ASSERT_EQ(arrayOf(liked, "list").Size(), 1u);
        EXPECT_EQ(textOf(arrayOf(liked, "list")[0], "id"), jungle);
        EXPECT_TRUE(flagOf(arrayOf(liked, "list")[0], "liked"));
    }
    EXPECT_THAT(idsListed(ann, "&category=published:mylikes&limit=48"), ElementsAre(jungle));
    EXPECT_THAT(idsListed(bob, "&category=published:mylikes&limit=48"), IsEmpty());
    // Bob takes back a like he did not give, and the number does not move.
    EXPECT_EQ(integerOf(json(post(bob, "/app/likeproject", "&pid=" + jungle + "&like=false")), "likes"), 42);
    EXPECT_EQ(integerOf(json(post(ann, "/app/likeproject", "&pid=" + jungle + "&like=false")), "likes"), 41);
    EXPECT_THAT(idsListed(ann, "&category=published:mylikes"), IsEmpty());
}

TEST_F(SeededCommunity, SignedOutLikesFromMadeUpInstallationsCountOnceForTheirAddress) {
    const std::string jungle = idNamed("Jungle Jump");
    // All these devices share the address of the fixture's client and differ just in the id they
    // claim.
    const auto likeFrom = [&](const std::string& install, const char* like = "true") {
        return integerOf(json(post({install, ""}, "/app/likeproject", "&pid=" + jungle + "&like=" + like)), "likes");
    };
    // Twenty likes raise the number by one, to 42 and not to 61.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(likeFrom(fmt::format("made{}", i)), 42) << i;
    // The installation still sees its own like, although it shares the count with the others.
    EXPECT_TRUE(flagOf(arrayOf(json(post({"made3", ""}, "/app/likeproject", "&pid=" + jungle)), "list")[0], "liked"));
    // The count goes only when the address's last signed-out like goes.
    for (int i = 0; i < 19; ++i) EXPECT_EQ(likeFrom(fmt::format("made{}", i), "false"), 42) << i;
    // The last of the twenty takes the address's one count with it.
    EXPECT_EQ(likeFrom("made19", "false"), 41);
    // Signed in, each account counts.
    EXPECT_EQ(integerOf(json(post(signIn("ann", "a1"), "/app/likeproject", "&pid=" + jungle)), "likes"), 42);
    EXPECT_EQ(integerOf(json(post(signIn("bob", "b1"), "/app/likeproject", "&pid=" + jungle)), "likes"), 43);
}

// A device that moves, from home to school, takes back its own like where it goes, and nobody else's.
TEST_F(SeededCommunity, ASignedOutLikeTakenBackFromAnotherAddressTakesOnlyItsOwnCount) {
    const std::string jungle = idNamed("Jungle Jump");
    const auto likeFrom = [&](const char* address, const std::string& install, const char* like) {
        // Opens a connection from a chosen loopback address, so that one test can play several
        // places.
        test::RawClient client(server.get().port(), address);
        const std::string reply = client.exchange(
            fmt::format("POST /app/likeproject?id={}&pid={}&like={} HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n",
                        install, jungle, like));
        // The body begins 4 characters after the start of the empty line that ends the headers.
        return integerOf(parseJson(reply.substr(reply.find("\r\n\r\n") + 4)), "likes");
    };
    EXPECT_EQ(likeFrom("127.0.0.1", "home1", "true"), 42);
    EXPECT_EQ(likeFrom("127.0.0.1", "home2", "true"), 42);
    // Over and over, liked at home and taken back elsewhere: the other installation's like still counts.
    for (int i = 0; i < 5; ++i) {
        // The like is taken off the address where it was given. There home2 still holds the count,
        // so the number stays.
        EXPECT_EQ(likeFrom("127.0.0.7", "home1", "false"), 42) << i;
        EXPECT_EQ(likeFrom("127.0.0.1", "home1", "true"), 42) << i;
    }
    // A like made at school and taken back at home goes with its own address's count.
    EXPECT_EQ(likeFrom("127.0.0.7", "home3", "true"), 43);
    // The request comes from home, but the count that goes is the one of the school's address,
    // where no other like is left.
    EXPECT_EQ(likeFrom("127.0.0.1", "home3", "false"), 42);
    EXPECT_EQ(likeFrom("127.0.0.1", "home1", "false"), 42);
    // With the last installation gone, the first address's count goes too and the number is back
    // at the start.
    EXPECT_EQ(likeFrom("127.0.0.1", "home2", "false"), 41);
}

TEST_F(SeededCommunity, AReportWaitsForReviewAndARejectionTakesTheProjectOut) {
    const std::string jungle = idNamed("Jungle Jump");
    const Device bob = signIn("bob", "b1");
    // The report comes in the body alone.
    EXPECT_EQ(client.Post("/app/reportproject", headersOf(bob), "id=b1&pid=" + jungle, test::kForm)->body,
              R"({"result":true})");
    // One report is enough to put an approved project back before the reviewer.
    EXPECT_THAT(review({}), HasSubstr("reported 1 times"));
    // Whatever a report says of why, it keeps a few lines of it: made-up installations could report without end.
    const std::string why = std::string(999, 'x') + "\xC3\xA9" + std::string(3 << 20, 'y');
    EXPECT_EQ(client.Post("/app/reportproject", "id=made-up&pid=" + jungle + "&reason=" + why, test::kForm)->status,
              200);
    // The accented letter would take bytes 1000 and 1001, so it is left out whole and 999
    // characters remain of more than 3 MiB.
    EXPECT_EQ(server.number("SELECT max(length(reason)) FROM reports"), 999) << "cut between characters";
    review({"reject", jungle, "Taken down", "It was reported."});
    EXPECT_THAT(idsListed(stranger, "&category=published:recent&limit=48"), Not(Contains(jungle)));
    EXPECT_EQ(errorStatusOf(get(stranger, "/app/getproject", "&p=" + jungle)), 404);
    // The rejection settles the report as well, so the project does not come up again.
    EXPECT_THAT(review({}), Not(HasSubstr(jungle)));
    // A rejected project cannot be featured, nor can an unknown id be approved; both end the
    // command with an error.
    EXPECT_THROW(review({"feature", jungle}), std::invalid_argument);
    EXPECT_THROW(review({"approve", "nothing"}), std::invalid_argument);
}

TEST_F(SeededCommunity, TemplateListsAndTheirSubcategoriesShareTheAddresses) {
    // A limit of zero asks for the subcategories alone, so the list itself is empty.
    const JsonDocument buckets = json(get(stranger, "/app/searchprojects", "&category=explore&limit=0&aggs=subcat"));
    EXPECT_EQ(arrayOf(buckets, "list").Size(), 0u);
    std::vector<std::string> keys;
    for (const JsonValue& bucket : arrayOf(memberOf(memberOf(buckets, "aggs"), "subcat"), "buckets")) {
        keys.push_back(textOf(bucket, "key"));
        EXPECT_FALSE(textOf(bucket, "img").empty());
    }
    // The order is part of the check, as the buckets come in a fixed one.
    EXPECT_THAT(keys, ElementsAre("explore:games", "explore:stories", "explore:art", "explore:music"));
    EXPECT_THAT(idsListed(stranger, "&category=explore:games"),
                ElementsAre("catch-the-star", "dodge-the-rocks", "robot-steps", "say-hello", "treasure-hunt"));
    // A template for members is locked for a caller who has not signed in, and open to one who has.
    const auto accessTo = [&](const Device& device, const std::string& id) {
        const JsonDocument reply = json(get(device, "/app/searchprojects", "&category=explore:games"));
        for (const JsonValue& record : arrayOf(reply, "list")) {
            if (textOf(record, "id") == id) return textOf(record, "auth");
        }
        // Tells a template that is not listed apart from one that is listed but locked.
        return std::string("absent");
    };
    EXPECT_EQ(accessTo(stranger, "treasure-hunt"), "f:lgn");
    EXPECT_EQ(accessTo(signIn("ann", "a1"), "treasure-hunt"), "ok");
    EXPECT_EQ(accessTo(stranger, "catch-the-star"), "ok");
    // Templates are fetched by their id through the same address as children's projects.
    EXPECT_THAT(filesIn(get(stranger, "/app/getproject", "&p=catch-the-star"), "catch-the-star"),
                Contains(Key("index.json")));
    EXPECT_THAT(filesIn(get(stranger, "/app/getprojectscreenshot", "&p=catch-the-star"), "catch-the-star"),
                Contains(Key("screenshot.png")));
}

TEST_F(SeededCommunity, AStandaloneProjectBringsTheLibraryFilesItUses) {
    const Device ann = signIn("ann", "a1");
    // The document refers to one file of the media library, which the upload itself does not
    // contain.
    const std::string document = documentNamed("Reef", R"(,"costumes":[{"url":"medialib/shell.png"}])");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", document}})->status, 200);
    const std::string query = std::string("&p=") + kProject;
    // Just the library file that the document uses is added. Another file of the library stays
    // out.
    EXPECT_THAT(
        filesIn(get(ann, "/app/getproject", query + "&standalone=true"), kProject),
        testing::AllOf(Contains(Key("assets/medialib/shell.png")), Not(Contains(Key("assets/medialib/fish.png")))));
    // Without the parameter the archive holds nothing from the library.
    EXPECT_THAT(filesIn(get(ann, "/app/getproject", query), kProject), Not(Contains(Key("assets/medialib/shell.png"))));
}

TEST_F(SeededCommunity, ADeletedAccountTakesItsProjectsAndLikesAlong) {
    const std::string jungle = idNamed("Jungle Jump");
    const Device ann = signIn("ann", "a1");
    ASSERT_EQ(
        upload(ann, kProject, {{"index.json", documentNamed("Gone")}, {"commit/a.png", "A"}}, "&publish=true")->status,
        200);
    review({"approve", kProject});
    ASSERT_EQ(integerOf(json(post(ann, "/app/likeproject", "&pid=" + jungle + "&like=true")), "likes"), 42);
    const auto blobs = [&] {
        const std::filesystem::path folder = server.get().store().options.dataDir / "blobs";
        // Counts the entries below the folder, files and subfolders alike, which is enough to see
        // that there are fewer afterwards.
        return std::distance(std::filesystem::recursive_directory_iterator(folder),
                             std::filesystem::recursive_directory_iterator());
    };
    const auto before = blobs();
    EXPECT_EQ(post(ann, "/app/deleteaccount", "&delete=true")->status, 200);
    EXPECT_THAT(idsListed(stranger, "&category=published:recent&limit=48"), Not(Contains(kProject)));
    // The stranger has no like to take back, so this call just reads the number: 41 again, as
    // ann's like went with her account.
    EXPECT_EQ(integerOf(json(post(stranger, "/app/likeproject", "&pid=" + jungle + "&like=false")), "likes"), 41);
    // The approved project was in the search index beside the 13 of the content, and its entry is
    // gone.
    EXPECT_EQ(server.number("SELECT count(*) FROM project_search"), 13);
    EXPECT_LT(blobs(), before);
}

TEST_F(SeededCommunity, TheReviewCommandRunsBesideTheService) {
    const Device ann = signIn("ann", "a1");
    ASSERT_EQ(upload(ann, kProject, {{"index.json", documentNamed("Waiting")}}, "&publish=true")->status, 200);
    const std::filesystem::path program = builtContentDir().parent_path() / "bin" / "vexlor-service";
    const std::string data = server.get().store().options.dataDir.string();
    const std::string database = server.get().store().options.database;
    const auto run = [&](const std::string& arguments) {
        const std::string output = data + "/review.txt";
        const std::string tables = database.empty() ? std::string() : fmt::format("--database '{}' ", database);
        // A process of its own opens the same data while the service keeps running. Its output
        // goes to a file, as std::system returns just the status.
        EXPECT_EQ(std::system(fmt::format("'{}' --data '{}' {}review {} > '{}' 2>&1", program.string(), data, tables,
                                          arguments, output)
                                  .c_str()),
                  0);
        return readFile(output);
    };
    EXPECT_THAT(run(""), HasSubstr(fmt::format("{}  pending", kProject)));
    EXPECT_THAT(run(fmt::format("approve {}", kProject)), HasSubstr("is in the community"));
    EXPECT_THAT(run(fmt::format("feature {}", kProject)), HasSubstr("is featured"));
    // The running service shows what the other process has changed without being started again.
    EXPECT_THAT(idsListed(stranger, "&category=published:featured&limit=48"), Contains(kProject));
}

}
}
