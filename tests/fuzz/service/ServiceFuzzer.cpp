// Sends the service a stranger's request, against a data folder of its own with two accounts in it. The input is a
// request as it goes over the wire: "METHOD TARGET", header lines, an empty line and the body; "$TOKEN" stands for
// the signed-in token of a student and "$TEACHER" for a teacher's. A form body adds its parameters, and a multipart
// body arrives as the file of "files[]". Nothing may crash, hang or leak, no handler may fail with anything but its
// own refusal, and nothing is written outside the data folder.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "service/Service.h"
#include "service/areas/accounts/Accounts.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/fuzz/support/Fuzzing.h"

namespace {

using namespace service;

constexpr size_t kMaxBodyBytes = 4 << 20;

struct Setup {
    Setup() : service(Options{.dataDir = dataDir, .contentDir = builtContentDir()}) {
        service.store().transaction([&] {
            Accounts accounts(service.store());
            const auto signIn = [&](User user) {
                const std::optional<User> added = accounts.add(std::move(user), "open sesame");
                fuzz::require(added.has_value(), "cannot add an account");
                return textOf(parseJson(accounts.signIn(*added).text()), "token");
            };
            student = signIn({.username = "ann"});
            teacher = signIn({.username = "tom", .role = std::string(User::kTeacher)});
        });
    }

    test::TempFolder folder;
    std::string dataDir = folder.path("data");
    Service service;
    std::string student;
    std::string teacher;
};

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string withTokens(std::string text, const Setup& setup) {
    for (const auto& [mark, token] : {std::pair{"$TOKEN", &setup.student}, {"$TEACHER", &setup.teacher}}) {
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + token->size()))
            text.replace(at, std::string_view(mark).size(), *token);
    }
    return text;
}

std::string_view nextLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

/// The request as the listener hands it over, with an upload on disk in the data folder.
Request requestOf(std::string_view text, const std::string& dataDir) {
    Request request;
    const std::string_view first = nextLine(text);
    const size_t space = first.find(' ');
    request.method = first.substr(0, space) == "POST" ? Method::Post : Method::Get;
    const std::string_view target = space == std::string_view::npos ? std::string_view() : first.substr(space + 1);
    const size_t mark = target.find('?');
    request.path = target.substr(0, mark);
    if (mark != std::string_view::npos) request.query = target.substr(mark + 1);
    request.addParams(request.query);
    for (std::string_view line = nextLine(text); !line.empty(); line = nextLine(text)) {
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = line.substr(colon + 1);
        while (value.starts_with(' ')) value.remove_prefix(1);
        request.headers.try_emplace(lowerCase(std::string(line.substr(0, colon))), value);
    }
    if (text.size() > kMaxBodyBytes) return request;
    if (request.header("content-type").starts_with("multipart/form-data")) {
        const auto file = std::make_shared<TemporaryFile>(std::filesystem::path(dataDir) / "scratch");
        file->append(text);
        request.uploads.push_back({"files[]", "project.zip", file, text.size()});
    } else {
        request.body = text;
        if (request.header("content-type").starts_with("application/x-www-form-urlencoded"))
            request.addParams(request.body);
    }
    return request;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup& setup = *new Setup();
    const std::set<std::string> before = fuzz::filesBelow(setup.folder.path());

    const Reply reply = setup.service.answer(
        requestOf(withTokens(std::string(reinterpret_cast<const char*>(data), size), setup), setup.dataDir));
    fuzz::require(reply.status != Status::InternalError, "a handler failed: " + reply.body.whole());
    static_cast<void>(reply.body.whole());

    fuzz::requireNothingWrittenOutside(setup.folder.path(), before, {setup.dataDir + "/"});
    return 0;
}
