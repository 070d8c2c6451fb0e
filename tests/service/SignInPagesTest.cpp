/*
 * Drives the sign-in pages as a browser and the app do. A form posted to /app/signinreg redirects
 * with a one-time token, /auth/mobilelogin trades that for a user token, and later requests carry
 * the user token in the X-Vexlor-Authorization header. Around this path the tests check the
 * escaping of echoed input, the waits after wrong passwords, the unlock command and the end of
 * tokens. Some steps go round the pages and use the store or the service program directly.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>

#include "service/areas/accounts/Accounts.h"
#include "service/support/Files.h"
#include "service/support/Json.h"
#include "tests/service/ServiceClient.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class SignInPages : public testing::Test {
protected:
    /// The one-time token of the address that a form redirects to; empty when it did not.
    static std::string tokenOf(const test::Reply& result) {
        // Both the status and the start of the address must fit: a 302 to any other place gives an
        // empty string, so callers can test for success with empty().
        constexpr std::string_view kTokenAddress = "/app/signinreg_token?token=";
        if (!result || result->status != 302) return {};
        const std::string location = result->get_header_value("Location");
        return location.starts_with(kTokenAddress) ? location.substr(kTokenAddress.size()) : std::string();
    }

    test::Reply submit(const std::string& form) { return client.Post("/app/signinreg", form, test::kForm); }

    // The service's clock stands still, so that a wait after wrong passwords has not passed by the next request
    // however long a busy machine takes between the two.
    test::TestService server{{.adjust = [](service::Options& options) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // The capture is evaluated once, when the lambda is made, so each call returns that same
        // second.
        options.clock = [seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count()] { return seconds; };
    }}};
    // Has to come after the server, whose port and certificate it needs when it is built.
    test::ServiceClient client{server.get()};
};

TEST_F(SignInPages, EachContextShowsItsFormAndEscapesWhatItEchoes) {
    const struct {
        std::string_view context;
        std::string_view shows;
    } cases[] = {
        {"default", "Welcome back"},
        {"signinhomestudent", "Welcome back"},
        {"signinschoolstudent", "Sign in with your class"},
        {"registerhomestudent", "Make your free account"},
        {"registerhomeparent", "Your e-mail address"},
        {"notificationregister", "Make your free account"},
        {"resendemail", "counts as checked"},
        {"notificationresendparentemail", "counts as checked"},
    };
    for (const auto& [context, shows] : cases) {
        const auto page = client.Get(fmt::format("/app/signinreg?id=a&ctx={}&orig=lockedtemplate", context));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200) << context;
        EXPECT_THAT(page->body, HasSubstr(shows)) << context;
    }

    // The parameters decode to "><script>x()</script> and <b>: the first would break out of a
    // quoted attribute, the second out of plain text.
    const auto hostile = client.Get("/app/signinreg?ctx=%22%3E%3Cscript%3Ex()%3C/script%3E&orig=%3Cb%3E");
    ASSERT_TRUE(hostile);
    EXPECT_THAT(hostile->body, Not(HasSubstr("<script>")));
    EXPECT_THAT(hostile->body, Not(HasSubstr("<b>")));
    const auto wrong = submit("action=signin&username=%3Cimg%3E&password=x");
    ASSERT_TRUE(wrong);
    EXPECT_THAT(wrong->body, Not(HasSubstr("<img>")));
    // The name is still shown, with < and > as the numeric entities 60 and 62; a page that just
    // left it out would pass the check above but not this one.
    EXPECT_THAT(wrong->body, HasSubstr("&#60;img&#62;"));
}

TEST_F(SignInPages, RegisteringEndsInATokenThatSignsInOnce) {
    const std::string token = tokenOf(submit("action=register&ctx=registerhomeparent&username=mum&password=secret1"));
    ASSERT_FALSE(token.empty());
    // MUM collides with mum although the case and the kind of account differ. The password is long
    // enough, so the name is the one reason to refuse.
    EXPECT_THAT(submit("action=register&ctx=registerhomestudent&username=MUM&password=secret2")->body,
                HasSubstr("taken already"));
    // The name decodes to "a b", and the space is what is refused.
    EXPECT_THAT(submit("action=register&username=a%20b&password=secret2")->body, HasSubstr("only letters"));
    // "short" has five characters, one below the minimum.
    EXPECT_THAT(submit("action=register&username=kid&password=short")->body, HasSubstr("at least 6"));

    const auto reply = client.Post("/auth/mobilelogin?id=a", "token=" + token, test::kForm);
    ASSERT_TRUE(reply);
    const auto user = service::parseJson(reply->body);
    EXPECT_TRUE(service::flagOf(user, "status"));
    EXPECT_EQ(service::textOf(user, "username"), "mum");
    // The role follows from the ctx of the form, here registerhomeparent.
    EXPECT_EQ(service::textOf(user, "role"), "parent");
    EXPECT_FALSE(service::textOf(user, "token").empty());
    // The first exchange used the token up, so the same request now gets 401.
    EXPECT_EQ(client.Post("/auth/mobilelogin?id=a", "token=" + token, test::kForm)->status, 401);
}

TEST_F(SignInPages, WhoeverRunsTheServiceLetsAnAccountThatWaitsInAtOnce) {
    ASSERT_FALSE(tokenOf(submit("action=register&username=ann&password=rightone")).empty());
    // All five wrong tries are still answered as mismatches; the sixth try is turned away even
    // though its password is right.
    for (int i = 0; i < 5; ++i)
        EXPECT_THAT(submit("action=signin&username=ann&password=guess")->body, HasSubstr("do not match"));
    EXPECT_THAT(submit("action=signin&username=ann&password=rightone")->body, HasSubstr("Too many tries"));

    const service::Options& options = server.get().store().options;
    // Runs the service program's unlock command on the tables of the running server, checks its
    // exit code and returns what it printed.
    const auto unlock = [&](std::string_view name, int expectedStatus) {
        const std::filesystem::path output = options.dataDir / "unlock.txt";
        // Without a database option the data folder alone leads to the tables; otherwise the
        // command must be given the same database as the server.
        const std::string tables = options.database.empty() ? "" : fmt::format("--database '{}' ", options.database);
        // Error output goes into the same file, so the message of a failed run can be read as
        // well.
        const int status =
            std::system(fmt::format("'{}' --data '{}' {}unlock {} > '{}' 2>&1",
                                    (service::builtContentDir().parent_path() / "bin/vexlor-service").string(),
                                    options.dataDir.string(), tables, name, output.string())
                            .c_str());
        // std::system returns a wait status, from which the exit code has to be extracted before
        // it is compared.
        EXPECT_EQ(WEXITSTATUS(status), expectedStatus) << name;
        return service::readFile(output);
    };
    EXPECT_THAT(unlock("nobody", EXIT_FAILURE), HasSubstr("There is no user nobody."));
    // The command finds the user whatever the case and answers with the name as it was registered.
    EXPECT_THAT(unlock("ANN", EXIT_SUCCESS), HasSubstr("ann may try to sign in again at once."));
    // The clock has not moved since the refusal, so it is the unlocking that lets this sign-in
    // through, not the passing of time.
    EXPECT_FALSE(tokenOf(submit("action=signin&username=ann&password=rightone")).empty());
}

TEST_F(SignInPages, AnAddressThatGuessesWaitsButTheOwnersDeviceGoesOn) {
    const std::string once = tokenOf(submit("action=register&username=ann&password=rightone"));
    // Trading the token with id=tablet is what makes the tablet known as a device of ann; the
    // sign-in at the end of the test depends on it.
    ASSERT_EQ(client.Post("/auth/mobilelogin?id=tablet", "token=" + once, test::kForm)->status, 200);
    // Each name is tried just once, so no single account collects the wrong tries; they add up for
    // the address alone.
    for (int i = 0; i < 11; ++i) {
        EXPECT_THAT(submit(fmt::format("action=signin&username=name{}&password=guess", i))->body,
                    HasSubstr("do not match"))
            << "an unknown name answers as a wrong password does";
    }
    // ann has had no wrong try of her own, yet her right password is refused because of the
    // address it comes from.
    EXPECT_THAT(submit("action=signin&username=ann&password=rightone")->body, HasSubstr("Too many tries"));
    // Naming an installation does not help by itself: this one has never signed in as ann.
    EXPECT_THAT(submit("action=signin&id=made-up&username=ann&password=rightone")->body, HasSubstr("Too many tries"));

    // The page that the app opens carries its installation on to the form.
    const auto page = client.Get("/app/signinreg?id=tablet&ctx=signinhomestudent&orig=lockedtemplate");
    ASSERT_TRUE(page);
    EXPECT_THAT(page->body, HasSubstr(R"(<input type="hidden" name="id" value="tablet">)"));
    // Same address, same moment and same password as the refused tries; the id of the known tablet
    // makes the difference.
    EXPECT_FALSE(tokenOf(submit("action=signin&id=tablet&username=ann&password=rightone")).empty());
}

TEST_F(SignInPages, ATokenEndsWhenItsUserSignsInAgainOnTheDeviceOrOut) {
    // Goes the whole way from the form to the user token. The id is a on each call, so a second
    // sign-in counts as the same device and ends the first token.
    const auto tokenAfterSignIn = [&] {
        const std::string once = tokenOf(submit("action=signin&username=ann&password=rightone"));
        const auto reply = client.Post("/auth/mobilelogin?id=a", "token=" + once, test::kForm);
        return reply ? service::textOf(service::parseJson(reply->body), "token") : std::string();
    };
    const auto getUser = [&](const std::string& token) {
        return client.Post("/app/getuser", {{"X-Vexlor-Authorization", "t=" + token}}, "id=a", test::kForm);
    };
    ASSERT_FALSE(tokenOf(submit("action=register&username=ann&password=rightone")).empty());
    const std::string first = tokenAfterSignIn();
    EXPECT_THAT(getUser(first)->body, HasSubstr(R"("username":"ann")"));

    const std::string second = tokenAfterSignIn();
    const auto ended = getUser(first);
    // errorStatusOf gives 0 unless the body is the error object, so this checks the form of the
    // answer along with the 401.
    EXPECT_EQ(test::errorStatusOf(ended), 401);
    EXPECT_THAT(ended->body, HasSubstr("Please sign in again."));
    // The newer token must outlive the end of the older one.
    EXPECT_THAT(getUser(second)->body, HasSubstr(R"("username":"ann")"));

    EXPECT_EQ(client.Post("/app/logout", {{"X-Vexlor-Authorization", "t=" + second}}, "id=a", test::kForm)->status,
              200);
    EXPECT_EQ(test::errorStatusOf(getUser(second)), 401);
}

TEST_F(SignInPages, AOneTimeTokenForTheBrowserNeedsASignedInCaller) {
    // Makes the user and the token through Accounts, without the forms, as the test is about what
    // a signed-in caller may ask for.
    const std::string userToken = server.withStore([](service::Store& store) {
        service::Accounts accounts(store);
        const service::User ann = accounts.add({.username = "ann"}, std::nullopt).value();
        return service::textOf(service::parseJson(accounts.signIn(ann).text()), "token");
    });
    // The same request without the header must be refused.
    EXPECT_EQ(client.Post("/app/login", "c=otu&id=a", test::kForm)->status, 401);
    const auto reply =
        client.Post("/app/login", {{"X-Vexlor-Authorization", "t=" + userToken}}, "c=otu&id=a", test::kForm);
    ASSERT_TRUE(reply);
    const auto answer = service::parseJson(reply->body);
    EXPECT_TRUE(service::flagOf(answer, "result"));
    const std::string once = service::textOf(answer, "otu_token");
    // Redeeming the token in the store proves that it is a real one, which a look at the text
    // could not.
    EXPECT_TRUE(server.withStore(
        [&](service::Store& store) { return service::Accounts(store).redeemOneTimeToken(once).has_value(); }));
}

TEST_F(SignInPages, TheStandInsCanBeLeft) {
    // The page must hold a way back to the app: the /app/close address here, closeEditor in the
    // two editors below.
    EXPECT_THAT(client.Get("/app/scheduling?id=a")->body, HasSubstr("/app/close"));
    EXPECT_THAT(client.Get("/mobile/emberfold/?id=a")->body, HasSubstr("closeEditor"));
    EXPECT_THAT(client.Get("/minecraft/editor/abc?id=a")->body, HasSubstr("closeEditor"));
}

}
