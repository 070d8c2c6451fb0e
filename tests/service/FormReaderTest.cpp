/*
 * Feeds multipart bodies to a FormReader without a server, cut into pieces of a chosen size, and
 * checks either the request it fills or the status it refuses with. Both tests go through one
 * helper, which turns a thrown ApiError into a value to compare. Uploads land in a scratch folder,
 * which has to exist beforehand and outlive the reading of their bytes.
 */
#include "service/http/ApiError.h"
#include "service/http/FormReader.h"
#include "tests/service/ServiceClient.h"

namespace service {
namespace {

/// A form of a field and a file whose bytes look like the start of a delimiter, as the app sends one.
std::string form(std::string_view file) {
    return fmt::format(
        "preamble\r\n--xyz\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nfirst\r\n"
        "--xyz\r\nContent-Disposition: form-data; name=\"files[]\"; filename=\"p;\\\"q.zip\"\r\n"
        "Content-Type: application/zip\r\n\r\n{}\r\n--xyz--\r\nepilogue",
        file);
}

struct Read {
    Request request;
    std::optional<Status> refusal;
};

// Uses one limit for both of the reader's limits. The reader is gone when this returns, so uploads
// must be readable without it.
Read read(const std::string& body, std::size_t piece, const std::filesystem::path& folder, std::size_t limit = 1 << 20,
          std::string type = "multipart/form-data; boundary=\"xyz\"") {
    Read result;
    result.request.headers["content-type"] = std::move(type);
    FormReader reader(result.request, limit, limit, folder);
    bool taking = true;
    // Once take returns false nothing more is fed, and finish is told so.
    for (std::size_t at = 0; taking && at < body.size(); at += piece) {
        taking = reader.take(std::string_view(body).substr(at, piece));
    }
    // Only finish is inside the try: a refusal has to surface there, as an error thrown by the
    // constructor or by take would escape and fail the test.
    try {
        reader.finish(taking);
    } catch (const ApiError& error) {
        result.refusal = error.status();
    }
    return result;
}

TEST(FormReader, ReadsAFormInPiecesOfAnySize) {
    const test::ScratchDir dir;
    std::filesystem::create_directories(dir.path);
    const std::string file = "PK\r\n--xy\r\n--x\r\n-\r\r\n--xy";  // each the start of a delimiter, and no more
    const std::string body = form(file);
    // Runs from single bytes up to the whole body at once, so each delimiter and header is split
    // at every possible place.
    for (std::size_t piece = 1; piece <= body.size(); ++piece) {
        const Read got = read(body, piece, dir.path);
        ASSERT_FALSE(got.refusal) << piece;
        EXPECT_EQ(got.request.text("a"), "first") << piece;
        ASSERT_EQ(got.request.uploads.size(), 1u) << piece;
        EXPECT_EQ(got.request.upload().fileName, "p;\"q.zip");
        EXPECT_EQ(got.request.upload().bytes(), file) << piece;
    }
}

TEST(FormReader, RefusesWhatIsCutOffDamagedOrTooLarge) {
    const test::ScratchDir dir;
    std::filesystem::create_directories(dir.path);
    const std::string body = form(std::string(1000, 'z'));
    // The first case ends four bytes into the closing delimiter, at "--xy", so the file's end is
    // never confirmed.
    const std::pair<std::string, std::optional<Status>> cases[] = {
        {body.substr(0, body.find("--xyz--") + 4), Status::BadRequest},               // no closing delimiter
        {"--xyz\r\nContent-Disposition: form-data; name=\"a\"", Status::BadRequest},  // headers without end
        {"--xyz\r\nno colon here\r\n\r\nx\r\n--xyz--", Status::BadRequest},
        {"--xyzJUNK", Status::BadRequest},
        {"--xyz\r\nX: " + std::string(9000, 'h') + "\r\n\r\nx\r\n--xyz--", Status::BadRequest},
        {body, std::nullopt},
    };
    for (const auto& [sent, refusal] : cases) {
        EXPECT_EQ(read(sent, 7, dir.path).refusal, refusal) << sent.substr(0, 60);
    }
    // The file alone has 1000 bytes, over the limit of 900.
    EXPECT_EQ(read(body, 100, dir.path, 900).refusal, Status::PayloadTooLarge);
    EXPECT_EQ(read("x", 1, dir.path, 10, "multipart/form-data").refusal, Status::BadRequest) << "no boundary";

    std::string many;
    // These 65 parts come to less than 4 KB, far below the default limit of 1 MiB, so it is their
    // number that is refused, and as a bad request rather than as too large.
    for (int i = 0; i < 65; ++i)
        many += fmt::format("--xyz\r\nContent-Disposition: form-data; name=\"f{}\"\r\n\r\nv\r\n", i);
    EXPECT_EQ(read(many + "--xyz--", 64, dir.path).refusal, Status::BadRequest) << "more parts than a form has";
}

}
}
