#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace test {

/// A TLS connection of its own from one loopback address, on which a test sends whatever bytes it likes, as slowly
/// as it likes.
class RawClient {
public:
    struct Setup {
        std::string from = "127.0.0.1";
        /// Sent before the handshake, as a proxy sends its PROXY header.
        std::string beforeTls{};
        /// The newest version of TLS to offer, and the suites of TLS 1.2; those of the library when 0 and empty.
        int maxVersion = 0;
        std::string suites{};
    };

    RawClient(int port, Setup setup);
    RawClient(int port, const char* from) : RawClient(port, Setup{.from = from}) {}
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool isConnected() const { return m_bConnected; }
    /// Whether the service reset the connection, rather than ending it: what it had not read yet is lost unread.
    bool wasReset() const { return m_bReset; }
    /// One byte more; false once the service has cut the connection.
    bool drip(char byte) { return send({&byte, 1}); }
    bool send(std::string_view bytes);
    /// Sends the bytes in their records of TLS, the first `first` bytes of those and, once `between` returns, the
    /// rest, as a slow link brings a record: the service has part of it, and none of it can be read yet.
    bool sendSplit(std::string_view bytes, std::size_t first, const std::function<void()>& between);
    /// Reads one reply with its body; empty when the connection ends before one.
    std::string reply();
    /// Sends the whole request and reads the reply.
    std::string exchange(std::string_view request) { return send(request) ? reply() : std::string(); }
    /// Whether the service ends the connection within that time, reading nothing more from it.
    bool endsWithin(std::chrono::milliseconds patience);

private:
    void _noteReset();

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> m_pContext;
    std::unique_ptr<SSL, decltype(&SSL_free)> m_pSsl{nullptr, SSL_free};
    int m_iSocket = -1;
    bool m_bConnected = false;
    bool m_bReset = false;
    std::string m_sPending;  // read past the last reply
};

/// The status of a reply as `RawClient` reads it; 0 for none.
int statusOf(std::string_view reply);
/// This process's resident memory, in MB.
std::int64_t residentMegabytes();
/// A multipart form with one file, as the app sends an upload.
std::string uploadRequest(std::string_view path, std::string_view file, std::string_view host = "x");

}
