#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/support/Files.h"

namespace service {

enum class Method { Get, Post };

/// One part of a multipart form that carries a file. Its bytes wait on disk until the request ends.
struct Upload {
    std::string field;
    std::string fileName;  ///< as the caller gave it: never a path to use
    std::shared_ptr<const TemporaryFile> file;
    std::uint64_t size = 0;

    const std::filesystem::path& path() const { return file->path(); }
    std::string bytes() const;
};

/// A request that has arrived whole. Parameters read alike from the URL, a form body and a multipart form.
struct Request {
    using Texts = std::map<std::string, std::string, std::less<>>;

    Method method = Method::Get;
    std::string path;
    std::string query;   ///< the URL behind "?", still encoded
    std::string body;    ///< empty for a multipart form
    std::string tail;    ///< what the "*" of the route stood for
    std::string client;  ///< set by the HTTP layer; read it through `clientAddress`
    Texts headers;       ///< by lower-case name
    Texts params;        ///< decoded; the first of a name counts
    std::vector<Upload> uploads;

    /// Adds the parameters of a query or form body, which may begin with "?".
    void addParams(std::string_view form);

    bool has(std::string_view name) const { return params.contains(name); }
    std::string text(std::string_view name, std::string_view fallback = {}) const;
    /// A bad request when it is missing or empty.
    std::string required(std::string_view name) const;
    /// The fallback when it is missing or empty; a bad request when it is not a whole number.
    std::int64_t integer(std::string_view name, std::int64_t fallback = 0) const;
    bool flag(std::string_view name) const { return text(name) == "true"; }
    /// The file sent in that field; a bad request without one.
    const Upload& upload(std::string_view field = "files[]") const;
    std::string header(std::string_view lowerCaseName) const;

    /// The address of the device that sent the request, for limits per child: the connection's own, or, when the
    /// connection comes from a proxy that the options trust, the address that the proxy names for it.
    const std::string& clientAddress() const { return client; }

    /// The installation that calls, from the client query; a bad request without one.
    std::string installId() const { return required("id"); }
    /// The user token of the authorization header; empty when signed out.
    std::string token() const;
};

/// Percent-encodes a value for a link or a redirect.
std::string encodeParam(std::string_view value);

}
