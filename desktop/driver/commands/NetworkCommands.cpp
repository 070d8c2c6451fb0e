// The network, and the faults of the app's own service.

#include "data/net/HttpRequest.h"
#include "data/net/ServerUtils.h"
#include "desktop/driver/Driver.h"
#include "service/Service.h"

namespace desktop {
namespace {

using service::Fault;

constexpr std::pair<std::string_view, Fault::Kind> kFaultKinds[] = {
    {"500", Fault::Kind::ServerError}, {"drop", Fault::Kind::Drop},         {"cut", Fault::Kind::Cut},
    {"stall", Fault::Kind::Stall},     {"garble", Fault::Kind::BrokenBody},
};

Network& networkOf(const Call& call) {
    return call.driver.getApp().getNetwork();
}

service::Service& serviceOf(const Call& call) {
    if (service::Service* own = networkOf(call).getOwnService()) return *own;
    throw AutomationError("the app runs no service of its own");
}

Fault::Kind faultKind(std::string_view name) {
    for (const auto& [known, kind] : kFaultKinds) {
        if (known == name) return kind;
    }
    throw AutomationError(fmt::format("\"{}\" is no kind of fault", name));
}

void addFault(Call& call) {
    Fault fault{.kind = faultKind(call.args[0]), .path = call.args[1] == "any" ? "" : call.args[1]};
    if (call.args.size() > 2) fault.times = call.args[2] == "always" ? Fault::kAlways : call.count(2);
    if (call.args.size() > 3) fault.afterBytes = static_cast<std::uint64_t>(call.count(3));
    serviceOf(call).faults().add(std::move(fault));
}

void mendService(Call& call) {
    serviceOf(call).faults().clear();
    try {
        networkOf(call).startOwnService();
    } catch (const std::runtime_error& error) {
        throw AutomationError(error.what());
    }
}

void describeTraffic(Call& call) {
    serviceOf(call);
    const Network::Traffic traffic = networkOf(call).getTraffic(call.args[0]);
    util::JsonValue params(rapidjson::kObjectType);
    for (const auto& [name, value] : traffic.lastParams)
        util::JsonUtils::add(params, name, value, call.reply.getAllocator());
    call.reply.set("count", traffic.count);
    call.reply.set("params", std::move(params));
}

void awaitReplies(Call& call) {
    call.robot.waitUntil([] { return data::HttpRequest::sharedHttpRequest()->isIdle(); }, "the replies");
}

void fetch(Call& call) {
    const auto response = std::make_shared<data::HttpResponsePacket>(data::HttpResponsePacket{.success = false});
    data::HttpRequest::sharedHttpRequest()->addGetTask(
        ServerUtils::getVexlorPath(call.args[0]), [response](const auto& arrived) {
            *response = arrived;
            response->request = {};  // its completion would hold the response for good
        });
    awaitReplies(call);
    call.reply.set("success", response->success);
    call.reply.set("status", response->status);
    call.reply.set("body", response->body);
}

const Commands kCommands{
    {"offline", "takes the network away", [](Call& call) { networkOf(call).setOnline(false); }},
    {"online", "brings it back", [](Call& call) { networkOf(call).setOnline(true); }},
    {"service-fail KIND PATH [TIMES] [BYTES]",
     "the next TIMES (1, or always) requests to PATH (or any) fail: 500 or drop, unhandled; or garble, cut or stall, "
     "handled, the last two after BYTES of the reply",
     addFault},
    {"service-stop", "the service refuses connections, though the device is online",
     [](Call& call) { serviceOf(call).stop(); }},
    {"service-mend", "ends every fault, a stall or a stop too", mendService},
    {"requests PATH", "count: how many the service has had there; params: those of the last", describeTraffic},
    {"await-replies", "runs frames until every request has been answered", awaitReplies},
    {"fetch PATH", "success, status, body: of a GET that the app's client sends to the service", fetch},
};

}
}
