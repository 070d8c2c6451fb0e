/*
 * Answers where the service is from one shared value: `load` parses the preference into it, and
 * the getters work on a copy taken under the mutex. While it is empty, before `load` or after an
 * unusable preference, the host comes from the settings and there are no credentials.
 */
#include "data/net/ServerUtils.h"

#include "data/net/Query.h"
#include "data/net/transfer/Urls.h"
#include "data/storage/Prefs.h"
#include "engine/core/Immortal.h"
#include "platform/Settings.h"
#include "util/text/Encodings.h"
#include "util/text/Text.h"

namespace {

/// The three parts of "settings.host".
struct Server {
    std::string user;
    std::string password;
    std::string host;
};

/// The Java part asks from threads of its own.
struct Configured {
    std::mutex mutex;
    std::optional<Server> server;
};

// Returned by value, so the lock ends here and a `load` on another thread cannot change what a
// caller is reading.
std::optional<Server> configuredServer() {
    auto& configured = engine::immortal<Configured>();
    const std::scoped_lock lock(configured.mutex);
    return configured.server;
}

}

void ServerUtils::load() {
    const std::vector<std::string> parts = runtime::Utils::split(data::Prefs::prefs()->getValue("settings.host"), ":");
    auto& configured = engine::immortal<Configured>();
    const std::scoped_lock lock(configured.mutex);
    // Exactly three parts count: "u:p:h" sets them all, while "h" alone clears the setting and
    // brings back the default host.
    configured.server = parts.size() == 3 ? std::optional(Server{parts[0], parts[1], parts[2]}) : std::nullopt;
}

std::string ServerUtils::getVexlorPath(std::string_view path) {
    return fmt::format("https://{}{}", getHost(), path);
}

std::string ServerUtils::getVexlorPath(std::string_view path, const data::Query& query) {
    return fmt::format("{}?{}", getVexlorPath(path), query.str());
}

std::string ServerUtils::getHost() {
    const auto server = configuredServer();
    return server ? server->host : platform::Settings::current().serviceHost;
}

bool ServerUtils::isServiceUrl(std::string_view url) {
    return data::isHttpsUrlOn(getHost(), url);
}

bool ServerUtils::requiresHttpAuth() {
    return configuredServer().has_value();
}

std::string ServerUtils::getHttpAuth() {
    const auto server = configuredServer();
    // Both halves come from one copy; calling `getHttpUser` and `getHttpPwd` in turn could
    // straddle a `load`.
    return server ? server->user + ':' + server->password : std::string();
}

std::string ServerUtils::getHttpAuthAsHeaderValue() {
    return runtime::Utils::base64_encode(getHttpAuth());
}

std::string ServerUtils::getHttpUser() {
    return configuredServer().value_or(Server()).user;
}

std::string ServerUtils::getHttpPwd() {
    return configuredServer().value_or(Server()).password;
}
