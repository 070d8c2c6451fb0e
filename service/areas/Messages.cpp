// In-app messages. Everybody gets the same: those of "messages/messages.json" in the content, newest first.

#include "service/Area.h"
#include "service/support/Json.h"

namespace service {
namespace {

constexpr std::string_view kMessagesFile = "messages/messages.json";
constexpr std::int64_t kDefaultLimit = 5;

Reply getMessages(const Request& request, Store& store) {
    // Without the file, an empty object is parsed in its place, so that read is not called for a
    // file that the content lacks.
    const JsonDocument document =
        parseJson(store.content.has(kMessagesFile) ? store.content.read(kMessagesFile) : "{}");
    std::int64_t room = request.integer("limit", kDefaultLimit);
    Json list = Json::array();
    // Nothing sorts here: the messages go out in the order of the file, which must therefore hold
    // the newest first.
    for (const JsonValue& message : arrayOf(document, "messages")) {
        // The room is tested before it is lowered: a limit of 2 lets two messages through and
        // stops at the third, and zero or less gives an empty list.
        if (room-- <= 0) break;
        list.push(message);
    }
    return Reply::ok({{"list", list}});
}

Reply getPicture(const Request& request, Store& store) {
    return Reply::file(store.content.path("messages/pictures/" + request.tail));
}

}

Area messagesArea() {
    return {
        .name = "messages",
        .routes = {{Method::Post, "/app/getmessages", getMessages}, {Method::Get, "/app/messages/*", getPicture}},
    };
}

}
