#pragma once

#include <string>
#include <string_view>

namespace data {
class Query;
}

/// Where the service is: its host and optional basic credentials, from the preference "settings.host"
/// ("user:password:host"), else the default host of the settings. Safe on any thread.
class ServerUtils {
public:
    /// Reads the preference again.
    static void load();

    /// "https://", the host and `path`, which begins with "/".
    static std::string getVexlorPath(std::string_view path);
    /// The same, followed by "?" and the query.
    static std::string getVexlorPath(std::string_view path, const data::Query& query);
    static std::string getHost();
    /// Whether `url` is an HTTPS address on the service's host and port: the only place where credentials may go.
    static bool isServiceUrl(std::string_view url);

    static bool requiresHttpAuth();
    /// "user:password"; empty without credentials.
    static std::string getHttpAuth();
    /// What follows "Authorization: Basic ".
    static std::string getHttpAuthAsHeaderValue();
    static std::string getHttpUser();
    static std::string getHttpPwd();
};
