// Two service programs on one set of tables and one folder of project files, as a school runs them on two machines
// behind one address: what one accepts, the other serves.

#include "service/support/Archive.h"
#include "service/support/Json.h"
#include "tests/service/ServiceClient.h"
#include "tests/service/support/ServiceProgram.h"

namespace service {
namespace {

namespace fs = std::filesystem;

TEST(SeveralServices, ServeTheSameUsersAndProjects) {
    const test::ScratchDir dir;
    const test::TestDatabase database;
    // On SQLite both share the data folder; on PostgreSQL each has its own, and they share the tables and the files.
    const auto argumentsFor = [&](const char* name) {
        if (database.location().empty()) return std::vector<std::string>{"--data", (dir.path / "data").string()};
        return std::vector<std::string>{"--data",  (dir.path / name).string(),   "--database", database.location(),
                                        "--blobs", (dir.path / "blobs").string()};
    };
    const test::ServiceProgram first(argumentsFor("first"));
    const test::ServiceProgram second(argumentsFor("second"));
    ASSERT_NE(first.port(), 0);
    ASSERT_NE(second.port(), 0);
    const fs::path secondData = database.location().empty() ? dir.path / "data" : dir.path / "second";
    const fs::path firstData = database.location().empty() ? dir.path / "data" : dir.path / "first";
    test::ServiceClient one(first.port(), firstData / "certificate.pem");
    test::ServiceClient other(second.port(), secondData / "certificate.pem");

    // An account made on one signs in on the other.
    ASSERT_EQ(
        one.Post("/app/signinreg", "action=register&ctx=registerhomestudent&username=ann&password=secret", test::kForm)
            ->status,
        302);
    const auto page = other.Post("/app/signinreg", "action=signin&username=ANN&password=secret", test::kForm);
    ASSERT_EQ(page->status, 302);
    const std::string once =
        page->get_header_value("Location").substr(std::string("/app/signinreg_token?token=").size());
    const auto record = one.Post("/auth/mobilelogin?id=a", "token=" + once, test::kForm);
    const std::string token = textOf(parseJson(record->body), "token");
    ASSERT_FALSE(token.empty());
    const httplib::Headers signedIn{{"X-Vexlor-Authorization", "t=" + token}};

    // A project uploaded to one, and added to on the other, comes down whole from either.
    const std::string picture(300'000, 'p');
    const httplib::MultipartFormDataItems start{
        {"files[]", zip({{"index.json", R"({"projectName":"Shared"})"}, {"commit/a.png", picture}}), "p.zip", ""}};
    ASSERT_EQ(one.Post("/app/saveproject?id=a&pid=p1", signedIn, start)->status, 200);
    const httplib::MultipartFormDataItems more{
        {"files[]", zip({{"index.json", R"({"projectName":"Shared"})"}, {"commit/b.png", "b"}}), "p.zip", ""}};
    ASSERT_EQ(other.Post("/app/saveproject?id=a&pid=p1&publish=true", signedIn, more)->status, 200);

    // Both give the same bytes, so that a download that broke off may go on from the other.
    EXPECT_EQ(one.Get("/app/getproject?id=a&pid=p1", signedIn)->body,
              other.Get("/app/getproject?id=a&pid=p1", signedIn)->body);
    for (test::ServiceClient* client : {&one, &other}) {
        const auto list = client->Post("/app/getprojectlist?id=a", signedIn, "", test::kForm);
        EXPECT_THAT(list->body, testing::HasSubstr(R"("name":"Shared")"));
        const Archive files = unzip(client->Get("/app/getproject?id=a&pid=p1", signedIn)->body);
        EXPECT_EQ(files.at("p1/assets/a.png"), picture);
        EXPECT_EQ(files.at("p1/assets/b.png"), "b");
    }
}

}
}
