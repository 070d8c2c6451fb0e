/*
 * Makes the replies that handlers give and the bodies they carry. A body is a reader function with
 * a window, a start and a size, laid over it, so text in memory, an open file and bytes made on
 * demand are all read through the same clipping. The JSON answers, failures included, end in one
 * function that serialises a document; failing statuses are set afterwards, because the shared
 * builder leaves the default.
 */
#include "service/http/Reply.h"

#include "service/support/Page.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace service {
namespace {

constexpr const char* kJson = "application/json";
constexpr const char* kHtml = "text/html; charset=utf-8";

constexpr std::pair<std::string_view, const char*> kTypesByExtension[] = {
    {".css", "text/css"},       {".gif", "image/gif"}, {".html", kHtml},       {".jpg", "image/jpeg"},
    {".js", "text/javascript"}, {".json", kJson},      {".mp3", "audio/mpeg"}, {".png", "image/png"},
    {".svg", "image/svg+xml"},  {".zip", Reply::kZip},
};

const char* contentTypeOf(const std::filesystem::path& path) {
    // The extension includes its dot and is only the last one, so "a.b.zip" is found as ".zip".
    for (const auto& [extension, type] : kTypesByExtension) {
        if (path.extension() == extension) return type;
    }
    return "application/octet-stream";
}

}

Body::Body(std::string bytes) : m_iSize(bytes.size()) {
    // The size was taken in the initialiser, before this move empties the string. Copies of the
    // body share the one string.
    m_read = [shared = std::make_shared<const std::string>(std::move(bytes))](
                 std::uint64_t offset, std::uint64_t count) { return shared->substr(offset, count); };
}

Body Body::ofFile(const std::filesystem::path& path) {
    // Opened at the end, so that `tellg` gives the size. Copies of the body share this stream and
    // its position, hence the seek before each read.
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary | std::ios::ate);
    if (!*file) throw std::runtime_error("cannot open " + path.string());
    Body body;
    body.m_iSize = static_cast<std::uint64_t>(file->tellg());
    body.m_read = [file](std::uint64_t offset, std::uint64_t count) {
        std::string bytes(count, '\0');
        file->seekg(static_cast<std::streamoff>(offset)).read(bytes.data(), static_cast<std::streamsize>(count));
        // After a short read the rest of the buffer is still zeros, which must not be sent.
        bytes.resize(static_cast<std::size_t>(file->gcount()));
        return bytes;
    };
    return body;
}

Body Body::ofReader(std::uint64_t size, std::function<std::string(std::uint64_t offset, std::uint64_t count)> read) {
    Body body;
    body.m_iSize = size;
    body.m_read = std::move(read);
    return body;
}

std::string Body::read(std::uint64_t offset, std::uint64_t count) const {
    // Offsets count from the start of the window. Ten bytes with four skipped leave start 4 and
    // size 6: `read(5, 100)` asks the reader for one byte at 9, and `read(6, 1)` is empty. A
    // default body has size 0, so its unset reader is not called.
    return offset < m_iSize ? m_read(m_iStart + offset, std::min(count, m_iSize - offset)) : std::string();
}

void Body::skip(std::uint64_t count) {
    // Clipped first, because the unsigned size would otherwise wrap round.
    count = std::min(count, m_iSize);
    m_iStart += count;
    m_iSize -= count;
}

Reply Reply::ok(std::initializer_list<Json::Member> members) {
    Json document = Json::object({{"result", true}});
    for (const auto& [name, value] : members) document.add(name, value);
    return json(document);
}

Reply Reply::json(const Json& document) {
    return bytes(document.text(), kJson);
}

Reply Reply::error(Status status, std::string_view message) {
    const std::string_view title = status < Status::InternalError ? "That did not work" : "Something went wrong";
    Reply reply = refusal(static_cast<int>(status), title, message);
    reply.status = status;
    return reply;
}

Reply Reply::diskFull() {
    Reply reply = refusal(static_cast<int>(Status::InsufficientStorage), "The disk is full",
                          "The computer of the service has no room left. Keep your work on your device for now.");
    reply.status = Status::InsufficientStorage;
    return reply;
}

Reply Reply::refusal(int guid, std::string_view title, std::string_view message) {
    const Json error = Json::object({{"guid", guid}, {"title", title}, {"message", message}});
    return json(Json::object({{"result", false}, {"error", error}}));
}

Reply Reply::page(const Page& page, Status status) {
    return {.status = status, .contentType = kHtml, .body = Body(page.html())};
}

Reply Reply::redirect(std::string url) {
    return {.status = Status::Found, .headers = {{"Location", std::move(url)}}};
}

Reply Reply::bytes(std::string bytes, std::string contentType) {
    return {.contentType = std::move(contentType), .body = Body(std::move(bytes))};
}

Reply Reply::file(const std::filesystem::path& path, std::string contentType) {
    // A file that cannot be opened throws here, while the reply is built, not when its bytes are
    // sent.
    return {.contentType = contentType.empty() ? contentTypeOf(path) : contentType, .body = Body::ofFile(path)};
}

}
