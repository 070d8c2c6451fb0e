// The network, and the faults of the app's own service.

#include <glib.h>

#include <filesystem>
#include <sstream>

#include "data/net/HttpRequest.h"
#include "data/net/ServerUtils.h"
#include "desktop/driver/Driver.h"
#include "service/Service.h"
#include "service/areas/community/ProjectRecords.h"
#include "service/support/Archive.h"
#include "util/files/Files.h"

namespace desktop {
namespace {

using service::Fault;

// Lets the driver cut the app's network, plant faults in the service that the app runs itself, and
// ask what reached it. The table at the end ties a usage line to a handler, which takes its words
// from call.args by position and leaves its results in call.reply. Handlers that need the service
// itself go through serviceOf, while a review runs a separate program on the same store. Whatever
// cannot be done is thrown as an AutomationError.
constexpr std::pair<std::string_view, Fault::Kind> kFaultKinds[] = {
    {"500", Fault::Kind::ServerError}, {"404", Fault::Kind::NotFound}, {"drop", Fault::Kind::Drop},
    {"cut", Fault::Kind::Cut},         {"stall", Fault::Kind::Stall},  {"garble", Fault::Kind::BrokenBody},
    {"full", Fault::Kind::DiskFull},
};

Network& networkOf(const Call& call) {
    return call.driver.getApp().getNetwork();
}

// Hands out a reference, so callers need no null check: without a service of the app's own it
// throws instead.
service::Service& serviceOf(const Call& call) {
    if (service::Service* own = networkOf(call).getOwnService()) return *own;
    throw AutomationError("the app runs no service of its own");
}

// Matches the whole name and its case, so "Drop" is refused although "drop" is known.
Fault::Kind faultKind(std::string_view name) {
    for (const auto& [known, kind] : kFaultKinds) {
        if (known == name) return kind;
    }
    throw AutomationError(fmt::format("\"{}\" is no kind of fault", name));
}

void addFault(Call& call) {
    // The kind is looked up before the service, so a misspelt kind is reported first. The word
    // "any" becomes an empty path.
    Fault fault{.kind = faultKind(call.args[0]), .path = call.args[1] == "any" ? "" : call.args[1]};
    // The words count by position, so BYTES can be given only after TIMES: "cut any always 100"
    // gives kAlways and then 100 bytes. A word left out keeps the default that Fault itself has.
    if (call.args.size() > 2) fault.times = call.args[2] == "always" ? Fault::kAlways : call.count(2);
    if (call.args.size() > 3) fault.afterBytes = static_cast<std::uint64_t>(call.count(3));
    serviceOf(call).faults().add(std::move(fault));
}

void mendService(Call& call) {
    // The faults go first, so they are gone even when the start below fails.
    serviceOf(call).faults().clear();
    try {
        // Called whether or not the service was stopped. Its runtime_error is turned into the
        // error that the other commands throw.
        networkOf(call).startOwnService();
    } catch (const std::runtime_error& error) {
        throw AutomationError(error.what());
    }
}

/// The archive of the content that a name of `service-raise` stands for, and the manifest in it that holds its "usn".
std::pair<std::string, std::string> raisedArchive(const std::string& name) {
    // The two fixed names must be tested before the course rule, which would accept them too,
    // since they hold neither a slash nor a dot.
    if (name == "medialib") return {"medialib/medialib.zip", "medialib/medialib.json"};
    if (name == "skelassets") return {"skel/skelassets.zip", "skel/skel.json"};
    // Refusing slashes and dots keeps the name a single path component. A course "abc" gives
    // "courses/abc.zip" and, inside it, "abc/course.json".
    if (name.find_first_of("/.") == std::string::npos) return {"courses/" + name + ".zip", name + "/course.json"};
    throw AutomationError(fmt::format("\"{}\" is neither medialib, skelassets nor a course", name));
}

/// The service offers the archive again, with a version one above the one that it offers now.
void raiseVersion(Call& call) {
    const service::Content& content = serviceOf(call).store().content;
    const auto [archiveName, manifestName] = raisedArchive(call.args[0]);
    // These checks come before any work on the archive, so a refused command writes nothing.
    if (content.getChangesFolder().empty()) throw AutomationError("the service takes no changes of its content");
    if (!content.has(archiveName)) throw AutomationError(fmt::format("the service has no {}", archiveName));

    service::Archive files = service::unzip(content.read(archiveName));
    const auto manifest = files.find(manifestName);
    util::JsonDocument document;
    // The order matters: the manifest is read only once it is found, and its type is asked only
    // once it has parsed.
    if (manifest == files.end() || document.Parse(manifest->second.c_str()).HasParseError() || !document.IsObject()) {
        throw AutomationError(fmt::format("{} has no manifest {}", archiveName, manifestName));
    }
    // A manifest with usn 7 is written back, and reported, with 8.
    const std::int64_t usn = util::JsonUtils::getInteger(document, "usn") + 1;
    util::JsonUtils::set(document, "usn", usn, document.GetAllocator());
    // Only this entry changes; the others are packed again as they were unpacked.
    manifest->second = util::JsonUtils::json2string(document);

    const std::filesystem::path changed = content.getChangesFolder() / archiveName;
    std::error_code error;
    // The archive's name has a folder in it, such as "courses/", which may not exist yet. The
    // error is not looked at here, since a failed write is reported below.
    std::filesystem::create_directories(changed.parent_path(), error);
    if (!runtime::Utils::write(changed.string(), service::zip(files))) {
        throw AutomationError(fmt::format("cannot write {}", changed.string()));
    }
    call.reply.set("usn", usn);
}

void describeTraffic(Call& call) {
    // Called only for its check: without a service of the app's own this throws rather than
    // reporting counts.
    serviceOf(call);
    const Network::Traffic traffic = networkOf(call).getTraffic(call.args[0]);
    util::JsonValue params(rapidjson::kObjectType);
    // The copies use the reply's allocator because params is moved into the reply below and must
    // live as long as it does.
    for (const auto& [name, value] : traffic.lastParams)
        util::JsonUtils::add(params, name, value, call.reply.getAllocator());
    call.reply.set("count", traffic.count);
    call.reply.set("params", std::move(params));
    call.reply.set("signedIn", traffic.lastSignedIn);
}

void awaitReplies(Call& call) {
    const JavaPart& platform = call.driver.getApp().getJavaPart();
    // Both must hold at the same check, so a sign-in under way keeps the wait going even while no
    // request is open.
    call.robot.waitUntil([&] { return !platform.isSigningIn() && data::HttpRequest::sharedHttpRequest()->isIdle(); },
                         "the replies");
}

void fetch(Call& call) {
    // Shared with the callback, which may outlive this function if the wait ends in an exception.
    // It starts as a failure, so success is true only if a reply said so.
    const auto response = std::make_shared<data::HttpResponsePacket>(data::HttpResponsePacket{.success = false});
    data::HttpRequest::sharedHttpRequest()->addGetTask(
        ServerUtils::getVexlorPath(call.args[0]), [response](const auto& arrived) {
            *response = arrived;
            response->request = {};  // its completion would hold the response for good
        });
    // Waits for all requests of the shared client, not just this one.
    awaitReplies(call);
    call.reply.set("success", response->success);
    call.reply.set("status", response->status);
    call.reply.set("body", response->body);
}

/// What `vexlor-service --data STORE review WORDS...` prints, the program beside this one, as whoever runs the service
/// reviews. It sees the store that the running service uses, as a reviewer does.
std::string runReview(const Call& call, const std::vector<std::string>& words) {
    const std::filesystem::path& store = networkOf(call).getOwnStoreDir();
    if (store.empty()) throw AutomationError("the app runs no service of its own");
    std::error_code unknown;
    // On Linux this link leads to the running executable, so the program beside it is found
    // whatever the working directory is.
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path() / "vexlor-service";
    // Must come before the command is run: after a failed read the path is the bare program name,
    // without a folder.
    if (unknown) throw AutomationError("the driver cannot tell where it lies: " + unknown.message());
    // Each word stays an argument of its own and no shell reads them, so spaces and quotes in a
    // project name need no escaping.
    std::vector<std::string> command{program.string(), "--data", store.string(), "review"};
    command.insert(command.end(), words.begin(), words.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of command, which must not change or go away until the
    // program has ended.
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);

    gchar* out = nullptr;
    gchar* err = nullptr;
    gint status = 0;
    GError* error = nullptr;
    // Blocks until the program ends, so the driver runs no frames meanwhile.
    const bool ran =
        g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &out, &err, &status, &error);
    // Both texts are copied before the buffers are freed, so the throw below leaks nothing.
    const std::string printed = out ? out : "";
    // A program that ran and failed explains itself on its error output; one that never started
    // leaves only GLib's message.
    const std::string complaint = err ? err : error ? error->message : "";
    g_free(out);
    g_free(err);
    if (error) g_error_free(error);
    // The status means something only if the program ran, so that is tested first. An exit code
    // other than zero counts as failure.
    if (!ran || !g_spawn_check_wait_status(status, nullptr)) {
        throw AutomationError(fmt::format("the review failed: {}", complaint));
    }
    return printed;
}

/// The id of the project that the waiting list names so, or the argument itself when it is an id.
std::string reviewedId(const Call& call, const std::string& project) {
    if (service::isProjectId(project)) return project;
    // Quoted and escaped, so that it compares with a name that the list prints in quotes.
    const std::string quoted = fmt::format("{:?}", project);
    std::istringstream lines(runReview(call, {}));
    for (std::string line; std::getline(lines, line);) {
        const auto gap = line.find("  ");
        // The id is what stands before the first two spaces: the line `p1  "Cat" by Ann` gives
        // "p1" for Cat. The quotes make the whole name match, so "Cat 2" is passed over. Of
        // several projects with one name, the first listed wins.
        if (gap != std::string::npos && line.find(" " + quoted + " by ", gap) != std::string::npos) {
            return line.substr(0, gap);
        }
    }
    throw AutomationError(fmt::format("no project named {} waits for review", quoted));
}

void review(Call& call) {
    std::vector<std::string> words(call.args.begin(), call.args.end());
    // Only the second word can be a project. When it is a name, the program runs twice: once for
    // the list and once for the action.
    if (words.size() > 1) words[1] = reviewedId(call, words[1]);
    call.reply.set("output", runReview(call, words));
}

// The words of a usage line stand in the order in which its handler indexes call.args, so the two
// must change together.
const Commands kCommands{
    {"offline", "takes the network away", [](Call& call) { networkOf(call).setOnline(false); }},
    {"online", "brings it back", [](Call& call) { networkOf(call).setOnline(true); }},
    {"service-fail KIND PATH [TIMES] [BYTES]",
     "the next TIMES (1, or always) requests to PATH (or any) fail: 500, 404 (as for what the service lacks), full (as "
     "on a full disk) or drop, unhandled; or garble, cut or stall, handled, the last two after BYTES of the reply",
     addFault},
    {"service-raise NAME",
     "usn: the service offers NAME (medialib, skelassets or a course's id) again, with a version one higher",
     raiseVersion},
    {"service-stop", "the service refuses connections, though the device is online",
     [](Call& call) { serviceOf(call).stop(); }},
    {"service-mend", "ends every fault, a stall or a stop too", mendService},
    {"requests PATH",
     "count: how many the service has had there; params: those of the last; signedIn: whether it carried a user's "
     "token",
     describeTraffic},
    {"await-replies", "runs frames until every request has been answered", awaitReplies},
    {"review [ACTION [PROJECT] [ARG...]]",
     "output: of the service's review, as its keeper runs it; PROJECT is an id or a name from the waiting list "
     "(needs --service-review)",
     review},
    {"fetch PATH", "success, status, body: of a GET that the app's client sends to the service", fetch},
};

}
}
