/*
 * Downloads content packages and libraries over HTTPS, unpacks them and checks their versions. The
 * ids of the character packages are built from the answer of /app/getprivileges, so the first test
 * follows the path from a grant to a download. The last test runs a service of its own on an empty
 * content folder.
 */
#include "service/support/Archive.h"
#include "service/support/Json.h"
#include "tests/service/ServiceClient.h"

namespace service {
namespace {

using test::errorStatusOf;
using testing::Contains;
using testing::Key;

class Packages : public testing::Test {
protected:
    // A request without a reply is read as an empty object, so the caller's check fails on a
    // missing field and not on an exception.
    static JsonDocument json(const test::Reply& result) { return parseJson(result ? result->body : "{}"); }
    std::int64_t versionOf(const std::string& path, const std::string& query = "") {
        return integerOf(json(client.Post(path + "?id=a" + query, "", test::kForm)), "usn", -1);
    }

    test::TestService server;
    test::ServiceClient client{server.get()};
};

TEST_F(Packages, EveryGrantedCharacterHasAPackageWithItsVersion) {
    const JsonDocument granted = json(client.Get("/app/getprivileges?id=a"));
    ASSERT_TRUE(flagOf(granted, "result"));
    std::vector<std::string> packages;
    for (const JsonValue& type : arrayOf(granted, "characterTypes")) {
        for (const JsonValue& character : arrayOf(type, "characters")) {
            packages.push_back(fmt::format("character.{}.{}.v{}", textOf(type, "id"), textOf(character, "id"),
                                           integerOf(character, "v")));
        }
    }
    // Without this count, an empty grant would skip the loops and the previews alone would pass
    // the test.
    ASSERT_EQ(packages.size(), 3u);
    packages.push_back("characterPreviews.v1");
    for (const std::string& id : packages) {
        // The app sends the id encoded for the download and as it is for the version.
        std::string encoded;
        // characterPreviews.v1 is asked for as characterPreviews%2Ev1; the client does not encode
        // paths itself.
        for (const char c : id) encoded += c == '.' ? std::string("%2E") : std::string(1, c);
        const test::Reply archive = client.Get("/app/getpackage?id=a&pkgid=" + encoded);
        ASSERT_EQ(archive->status, 200) << id;
        EXPECT_EQ(archive->get_header_value("Content-Type"), "application/zip");
        const Archive files = unzip(archive->body);
        EXPECT_THAT(files, Contains(Key(id + "/package.json")));
        EXPECT_THAT(files, Contains(Key(testing::StartsWith("skel/"))));
        EXPECT_EQ(versionOf("/app/getpackageversion", "&pkgid=" + id + "&ts=5"), 1) << id;
    }
    for (const char* id : {"", "..", ".hidden", "a%2Fb", "..%2Fprivileges", "character.Tiny.none.v1"}) {
        // The empty id is a bad request, 400; the others are not found, 404, also where %2F stands
        // for a slash.
        EXPECT_EQ(errorStatusOf(client.Get(std::string("/app/getpackage?id=a&pkgid=") + id)), id[0] ? 404 : 400) << id;
    }
}

TEST_F(Packages, TheLibrariesComeWholeWithTheVersionThatIsAnswered) {
    for (const auto& [path, manifest] :
         {std::pair{"/app/getmedialib", "medialib/medialib.json"}, std::pair{"/app/getskelassets", "skel/skel.json"}}) {
        const test::Reply archive = client.Get(std::string(path) + "?id=a");
        ASSERT_EQ(archive->status, 200) << path;
        EXPECT_EQ(archive->get_header_value("Content-Length"), std::to_string(archive->body.size()));
        const Archive files = unzip(archive->body);
        // Asks for example /app/getmedialibversion. The fallbacks differ, -1 there and -2 here, so
        // two missing numbers do not pass as equal.
        EXPECT_EQ(versionOf(std::string(path) + "version"), integerOf(parseJson(files.at(manifest)), "usn", -2));
    }
    EXPECT_THAT(unzip(client.Get("/app/getmedialib?id=a")->body), Contains(Key("medialib/Ocean/index.json")));
}

TEST(PackagesWithoutContent, SayThereIsNothingToDownload) {
    const test::ScratchDir empty;
    // ScratchDir only makes up a path, so the folder is created here. Being declared before the
    // server, it is removed after the server has gone.
    std::filesystem::create_directories(empty.path);
    test::TestService server({.contentDir = empty.path});
    test::ServiceClient client(server.get());
    EXPECT_EQ(client.Get("/app/getprivileges?id=a")->body, R"({"result":true,"characterTypes":[]})");
    EXPECT_EQ(errorStatusOf(client.Get("/app/getmedialib?id=a")), 404);
    EXPECT_EQ(errorStatusOf(client.Post("/app/getskelassetsversion?id=a", "", test::kForm)), 404);
}

}
}
