#pragma once

#include <gmock/gmock.h>
#include <httplib.h>

#include <stdexcept>

#include "tests/service/support/TestService.h"

namespace test {

inline constexpr const char* kForm = "application/x-www-form-urlencoded";

/// What reading a reply that never came throws: the test fails with the request and the reason, and goes no further.
struct NoReply : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The reply to one request, or why none came. Reading a reply that did not come throws `NoReply`, where the client's
/// own result reads through a null pointer and ends the whole test program.
class Reply : public httplib::Result {
public:
    Reply(httplib::Result&& result, std::string request)
        : httplib::Result(std::move(result)), m_sRequest(std::move(request)) {}

    const httplib::Response& value() const { return replied(); }
    httplib::Response& value() { return const_cast<httplib::Response&>(replied()); }
    const httplib::Response& operator*() const { return replied(); }
    httplib::Response& operator*() { return value(); }
    const httplib::Response* operator->() const { return &replied(); }
    httplib::Response* operator->() { return &value(); }

private:
    const httplib::Response& replied() const {
        if (!*this) throw NoReply(fmt::format("no reply to {}: {}", m_sRequest, httplib::to_string(error())));
        return httplib::Result::value();
    }

    std::string m_sRequest;
};

/// An HTTPS client that trusts one certificate, and sends paths as they are given. It waits for a reply as long as a
/// busy machine may take: a password's hash runs on threads of low priority, and beside a whole suite of tests a
/// registration took more than the client's own five seconds.
class ServiceClient : public httplib::SSLClient {
    static constexpr std::chrono::minutes kPatience{2};

public:
    ServiceClient(int port, const std::filesystem::path& certificate) : SSLClient("127.0.0.1", port) {
        set_ca_cert_path(certificate.c_str());
        enable_server_certificate_verification(true);
        set_url_encode(false);
        set_connection_timeout(kPatience);
        set_read_timeout(kPatience);
        set_write_timeout(kPatience);
    }
    explicit ServiceClient(service::Service& target) : ServiceClient(target.port(), target.certificateFile()) {}

    Reply Get(const std::string& path) { return {SSLClient::Get(path), "GET " + path}; }
    Reply Get(const std::string& path, const httplib::Headers& headers) {
        return {SSLClient::Get(path, headers), "GET " + path};
    }
    Reply Post(const std::string& path, const std::string& body, const std::string& type) {
        return {SSLClient::Post(path, body, type), "POST " + path};
    }
    Reply Post(const std::string& path, const httplib::Headers& headers, const std::string& body,
               const std::string& type) {
        return {SSLClient::Post(path, headers, body, type), "POST " + path};
    }
    Reply Post(const std::string& path, const httplib::MultipartFormDataItems& form) {
        return {SSLClient::Post(path, form), "POST " + path};
    }
    Reply Post(const std::string& path, const httplib::Headers& headers, const httplib::MultipartFormDataItems& form) {
        return {SSLClient::Post(path, headers, form), "POST " + path};
    }
    Reply Delete(const std::string& path) { return {SSLClient::Delete(path), "DELETE " + path}; }
};

/// The status of a reply that carries the "error" object; 0 for any other outcome.
inline int errorStatusOf(const httplib::Result& result) {
    if (!result || !result->body.starts_with(R"({"result":false,"error":{"guid":)")) return 0;
    return result->status;
}

/// A new folder that goes when this does.
struct ScratchDir {
    ~ScratchDir() { std::filesystem::remove_all(path); }

    const std::filesystem::path path = std::filesystem::temp_directory_path() / fmt::format("vexlor-{}", getpid());
};

}
