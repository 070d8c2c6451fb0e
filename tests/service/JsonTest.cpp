/*
 * Feeds JSON text through the streaming scanner and compares the events, refusals and byte limit
 * with what is expected, holding parseJson to the same refusals. A recorder joins the events into
 * one string, and a helper turns a thrown ApiError into its status.
 */
#include "service/http/ApiError.h"
#include "service/support/Json.h"
#include "tests/service/ServiceClient.h"

#include <cstdlib>
#include <limits>

namespace service {
namespace {

/// Writes down what it hears.
class Recorder : public JsonScanner {
public:
    void key(std::string_view name) override { heard += "k:" + std::string(name) + ' '; }
    void scalar(std::optional<std::string_view> text) override {
        heard += text ? "s:" + std::string(*text) + ' ' : ". ";
    }
    void begin(bool isObject) override { heard += isObject ? "{ " : "[ "; }
    void end() override { heard += "} "; }

    std::string heard;
};

/// Gives the text a byte at a time, as the smallest pieces that an archive may hand out.
void scan(std::string_view text, JsonScanner& scanner, std::size_t maxBytes = 1 << 20) {
    scanJson(
        [&](char* into, std::size_t) {
            // Zero bytes tells the scanner that the text has ended. The view is this function's
            // own copy, so shortening it leaves the caller's text whole.
            if (text.empty()) return std::size_t{0};
            *into = text.front();
            text.remove_prefix(1);
            return std::size_t{1};
        },
        scanner, maxBytes);
}

Status refusalOf(std::string_view text, std::size_t maxBytes = 1 << 20) {
    Recorder ignored;
    try {
        scan(text, ignored, maxBytes);
    } catch (const ApiError& error) {
        return error.status();
    }
    return Status::Ok;
}

TEST(Json, ScanningHearsEverythingAndRefusesWhatParsingRefuses) {
    Recorder recorder;
    scan(R"({"a":[1,"x\"y",{"b":null}],"c":true})", recorder);
    // Only strings arrive with their text, already unescaped. The 1, null and true are each a dot,
    // and an array closes with the same } as an object.
    EXPECT_EQ(recorder.heard, R"({ k:a [ . s:x"y { k:b . } } k:c . } )");

    // The text is 7 bytes long, so a limit equal to the length still passes.
    EXPECT_EQ(refusalOf(R"({"a":1})", 6), Status::PayloadTooLarge);
    EXPECT_EQ(refusalOf(R"({"a":1})", 7), Status::Ok);
    // In turn: a text cut short, a second value after the first, a byte that UTF-8 never contains,
    // and arrays nested 4100 deep, where 3900 still pass.
    for (const std::string& broken : {std::string(R"({"a":)"), std::string("{} {}"), std::string("\"\xff\""),
                                      std::string(4100, '[') + std::string(4100, ']')}) {
        EXPECT_EQ(refusalOf(broken), Status::BadRequest) << broken.substr(0, 10);
        EXPECT_THROW(parseJson(broken), ApiError) << broken.substr(0, 10);
    }
    EXPECT_EQ(refusalOf(std::string(3900, '[') + std::string(3900, ']')), Status::Ok);
}

// The address checker ends the process at an allocation that it cannot make, so its build has no such test.
#if !defined(__SANITIZE_ADDRESS__)
TEST(Json, AnAllocationThatFindsNoMemoryThrowsRatherThanAnsweringNothing) {
    JsonAllocator allocator;
    constexpr std::size_t kImpossible = std::numeric_limits<std::size_t>::max() / 2;
    EXPECT_THROW(allocator.Malloc(kImpossible), std::bad_alloc);
    void* kept = allocator.Malloc(16);
    EXPECT_THROW(allocator.Realloc(kept, 16, kImpossible), std::bad_alloc);
    JsonAllocator::Free(kept);  // still the caller's
    EXPECT_EQ(allocator.Malloc(0), nullptr);
}
#endif

}
}
