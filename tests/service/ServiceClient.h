#pragma once

#include <gmock/gmock.h>
#include <httplib.h>

#include "tests/service/support/TestService.h"

namespace test {

inline constexpr const char* kForm = "application/x-www-form-urlencoded";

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
