// Values that projects keep on the device by name, and web requests.
//
// The values live in the table userdata of "userdata.dat", one row a name, shared by every project and user of the
// device. Lists and objects are stored as JSON text and come back as lists and objects.

#include "runtime/blocks/NetworkBlocks.h"

#include "data/net/HttpRequest.h"
#include "data/storage/DbGuard.h"
#include "engine/core/Containers.h"
#include "runtime/blocks/Scopes.h"
#include "runtime/blocks/StepSupport.h"
#include "util/BlockValueJson.h"

namespace runtime {

namespace {

constexpr std::string_view kLessonIndex = "lesson-index";

void ensureTable(data::Db& db) {
    const auto found = db.exec("select count(type) from sqlite_master where type='table' and name='userdata'");
    if (found && (*found)["count(type)"].getInteger() >= 1) return;
    db.exec(
        "create table userdata (id integer primary key autoincrement,name varchar(64),value text,"
        "userid varchar(64),projectid varchar(64))");
}

/// The chapter that the course screens have noted for the running project; 0 outside a course.
BlockValue lessonIndex() {
    const engine::Dictionary* session = theRuntime().getSessionData();
    const engine::Object* entry = session ? session->objectForKey(kLessonIndex) : nullptr;
    if (const auto* value = dynamic_cast<const engine::Box<BlockValue>*>(entry)) return value->getValue();
    return engine::unbox<int>(entry, 0);
}

/// Text parsed as JSON, when it is a list or an object.
std::optional<BlockValue> asContainer(std::string_view text) {
    auto parsed = parseBlockValue(text);
    if (parsed && (parsed->isList() || parsed->isObject())) return parsed;
    return std::nullopt;
}

BlockValue storedValue(const BlockValue& name) {
    const data::DbGuard db;
    ensureTable(*db.getDb());
    const auto row = db->exec("select value from userdata where name=?", {name});
    const BlockValue stored = row ? (*row)["value"] : BlockValue();
    if (stored.isNil()) return stored;

    const std::string text = stored.getString();
    return asContainer(text).value_or(BlockValue(text));
}

}

Step blockNetworkSaveValue(Script&, const Args& args) {
    const BlockValue second = args.value(1);
    const BlockValue first = args.value(0);
    // Usually the value comes first. When the first socket reads "dragonType" or nothing, it is the name instead.
    const bool namesFirst = first.readsAs("dragonType") || first.readsAs("");
    const BlockValue& name = namesFirst ? first : second;
    BlockValue value = namesFirst ? second : first;
    if (value.isList() || value.isObject()) value = toJsonText(value);

    const data::DbGuard db;
    ensureTable(*db.getDb());
    const auto count = db->exec("select count(id) from userdata where name=?", {name});
    if (count && (*count)["count(id)"].getInteger() >= 1) {
        db->exec("update userdata set value=? where name=?", {value, name});
    } else {
        db->exec("insert into userdata(name,value)values(?,?)", {name, value});
    }
    return Step::Done;
}

Step blockNetworkLoadValue(Script& script, const Args& args) {
    BlockValue value;
    if (args.text(0) == kLessonIndex) {
        value = lessonIndex();
    } else {
        value = storedValue(args.value(0));
    }
    static_cast<void>(args.text(1));

    // Setting goes as the set block does, with the variable's own socket, so that it finds the same scope.
    assignVariable(script, variableOrListName(args, 1), value.toNative());
    return Step::Done;
}

Step blockNetworkAPI(Script& script, const Args& args) {
    Sprite& actor = actorOf(script);
    if (!script.isFirstCall()) return waitUntil(actor.isNetworkDone());

    actor.beginNetworkRequest();
    // Only this request waits no longer than 10 s; the app's other requests keep their own limits.
    data::HttpRequest& client = *data::HttpRequest::sharedHttpRequest();
    const data::HttpTimeouts usual = client.getTimeouts();
    client.setTimeouts(data::kShortCallTimeouts);
    client.addGetTask(args.joinedText(0, args.size()),
                      [weak = engine::WeakRef<Sprite>(&actor)](const data::HttpResponsePacket& response) {
                          if (const engine::Ref<Sprite> answered = weak.lock())
                              answered->networkAPICallback(response.body);
                      });
    client.setTimeouts(usual);
    return Step::Wait;
}

BlockValue valueNetworkParse(Script&, const Args& args) {
    return parseBlockValue(args.text(0)).value_or(BlockValue());
}

BlockValue valueNetworkResult(Script& script, const Args&) {
    const Sprite& actor = actorOf(script);
    if (!actor.isNetworkDone()) return {};
    const std::string& response = actor.getNetworkResponse();
    return asContainer(response).value_or(BlockValue(response));
}

}
