#pragma once

#include "service/http/ApiError.h"
#include "service/support/Json.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace service {

class Page;

/// The bytes of a reply, in memory or in a file, handed out piece by piece.
class Body {
public:
    Body() = default;
    explicit Body(std::string bytes);
    /// Opens the file at once, so that it can still be sent after a later request has removed it.
    static Body ofFile(const std::filesystem::path& path);
    /// Bytes that are made as they are read: `read` gives up to `count` of them from `offset` on.
    static Body ofReader(std::uint64_t size,
                         std::function<std::string(std::uint64_t offset, std::uint64_t count)> read);

    std::uint64_t size() const { return m_iSize; }
    /// Up to `count` bytes from `offset` on; fewer at the end, or when the file fails.
    std::string read(std::uint64_t offset, std::uint64_t count) const;
    std::string whole() const { return read(0, m_iSize); }
    /// Leaves out that many bytes at the start.
    void skip(std::uint64_t count);

private:
    std::function<std::string(std::uint64_t offset, std::uint64_t count)> m_read;
    std::uint64_t m_iStart = 0;
    std::uint64_t m_iSize = 0;
};

/// What a handler answers. Every successful GET can be resumed with "app__range"; handlers need not care.
struct Reply {
    static constexpr const char* kZip = "application/zip";

    /// {"result":true} and these members.
    static Reply ok(std::initializer_list<Json::Member> members = {});
    static Reply json(const Json& document);
    /// {"result":false,"error":{...}} with a failing status. Unlike a thrown `ApiError`, it keeps the changes made.
    static Reply error(Status status, std::string_view message);
    /// The same object with status 200: the only form whose title and message the app shows to the user.
    /// The disk takes no more: nothing that the request brought was kept, and trying again will not help until there
    /// is room. The app tells its user so in their language, by the "guid" of the error.
    static Reply diskFull();
    static Reply refusal(int guid, std::string_view title, std::string_view message);
    static Reply page(const Page& page, Status status = Status::Ok);
    static Reply redirect(std::string url);
    static Reply bytes(std::string bytes, std::string contentType);
    /// Without a content type, the file's extension decides.
    static Reply file(const std::filesystem::path& path, std::string contentType = {});

    Status status = Status::Ok;
    std::string contentType = "text/plain";
    Body body{};
    std::vector<std::pair<std::string, std::string>> headers{};
};

}
