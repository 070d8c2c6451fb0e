/*
 * Posts a mod as a multipart form to /app/deploymc and checks the JSON that comes back, then the
 * requests that must fail with 400.
 */
#include "tests/service/ServiceClient.h"

namespace service {
namespace {

using test::errorStatusOf;
using testing::HasSubstr;

class MinecraftArea : public testing::Test {
protected:
    test::TestService server;
    test::ServiceClient client{server.get()};
};

TEST_F(MinecraftArea, AnswersWhereADeployedModIsJoined) {
    const httplib::MultipartFormDataItems mod = {{"files[]", "zip bytes", "12.zip", "application/zip"}};
    // The client sends the path as it stands, so pid arrives as 12%26x, which decodes to 12&x; the
    // world name keeps 12x and drops the ampersand.
    const auto reply = client.Post("/app/deploymc?id=a&t=&pid=12%26x", mod);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_THAT(reply->body, HasSubstr(R"("result":true)"));
    EXPECT_THAT(reply->body, HasSubstr(R"("worldname":"vexlor-12x")"));
    EXPECT_THAT(reply->body, HasSubstr(R"("server":)"));

    EXPECT_EQ(errorStatusOf(client.Post("/app/deploymc?id=a&pid=12", httplib::MultipartFormDataItems{})), 400);
    EXPECT_EQ(errorStatusOf(client.Post("/app/deploymc?id=a", mod)), 400);
    const httplib::MultipartFormDataItems empty = {{"files[]", "", "12.zip", "application/zip"}};
    EXPECT_EQ(errorStatusOf(client.Post("/app/deploymc?id=a&pid=12", empty)), 400);
}

}
}
