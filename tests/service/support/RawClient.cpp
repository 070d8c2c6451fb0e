/*
 * Speaks HTTP over TLS on a bare socket, so that tests control what an ordinary client hides: the
 * source address, the protocol version, bytes ahead of the handshake and where a record is cut.
 * The constructor makes the whole connection or stops at the first step that fails, and the other
 * calls then give up at once by looking at m_bConnected. Failed sends and reads pass through one
 * check of errno that remembers a reset. Free functions beside it build an upload, read a reply's
 * status and measure the process's memory.
 */
#include "tests/service/support/RawClient.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>

namespace test {

RawClient::RawClient(int port, Setup setup) : m_pContext(SSL_CTX_new(TLS_client_method()), SSL_CTX_free) {
    std::signal(SIGPIPE, SIG_IGN);  // a write to a connection that the service has cut fails, and ends no test
    if (setup.maxVersion != 0) SSL_CTX_set_max_proto_version(m_pContext.get(), setup.maxVersion);
    // Governs the suites up to TLS 1.2; those of TLS 1.3 are set by another call and stay as they
    // are.
    if (!setup.suites.empty()) SSL_CTX_set_cipher_list(m_pContext.get(), setup.suites.c_str());
    m_iSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, setup.from.c_str(), &address.sin_addr);
    // The port is still 0 here, so the system picks a free one. The same struct is then filled
    // again with the service's address.
    if (bind(m_iSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (connect(m_iSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    if (!setup.beforeTls.empty() && ::send(m_iSocket, setup.beforeTls.data(), setup.beforeTls.size(), MSG_NOSIGNAL) !=
                                        std::ssize(setup.beforeTls)) {
        return;
    }
    m_pSsl.reset(SSL_new(m_pContext.get()));
    SSL_set_fd(m_pSsl.get(), m_iSocket);
    m_bConnected = SSL_connect(m_pSsl.get()) == 1;
}

RawClient::~RawClient() {
    // Freed while the socket is still open. SSL_set_fd leaves closing the socket to its owner,
    // hence the close that follows.
    m_pSsl.reset();
    close(m_iSocket);
}

bool RawClient::send(std::string_view bytes) {
    if (!m_bConnected || bytes.empty()) return false;
    // Cleared so that _noteReset judges this write and not an older error.
    errno = 0;
    if (SSL_write(m_pSsl.get(), bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size())) {
        return true;
    }
    _noteReset();
    return false;
}

// Here first counts bytes of the encrypted records, not of the text. With 100 bytes of records and
// first at 5, 5 are sent, between runs, and 95 follow. With first at 200 all go at once and
// between still runs.
bool RawClient::sendSplit(std::string_view bytes, std::size_t first, const std::function<void()>& between) {
    if (!m_bConnected || bytes.empty()) return false;
    // The records are made into memory rather than the socket, and then sent by hand.
    BIO* socketEnd = SSL_get_wbio(m_pSsl.get());
    // Replacing the write end drops the connection's reference to the socket's BIO, so one more is
    // taken here and given back when it is put in place again.
    BIO_up_ref(socketEnd);
    SSL_set0_wbio(m_pSsl.get(), BIO_new(BIO_s_mem()));
    const bool sealed =
        SSL_write(m_pSsl.get(), bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    char* data = nullptr;
    const long size = BIO_get_mem_data(SSL_get_wbio(m_pSsl.get()), &data);
    // Copied, because the memory BIO and the bytes that data points to go away on the next line.
    const std::string records(data, static_cast<std::size_t>(std::max(size, 0L)));
    SSL_set0_wbio(m_pSsl.get(), socketEnd);
    const auto sendRaw = [&](std::string_view part) {
        // A send may take only part of the bytes, so it goes on with the rest.
        while (!part.empty()) {
            errno = 0;
            const ssize_t sent = ::send(m_iSocket, part.data(), part.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                _noteReset();
                return false;
            }
            part.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    };
    const std::string_view all(records);
    if (!sealed || !sendRaw(all.substr(0, std::min(first, all.size())))) return false;
    between();
    return first >= all.size() || sendRaw(all.substr(first));
}

void RawClient::_noteReset() {
    if (errno == ECONNRESET || errno == EPIPE) m_bReset = true;
}

// Bytes beyond one reply stay in m_sPending for the next call. A header that ends at 40 with a
// length of 10 makes a reply of 40 + 4 + 10 = 54 bytes. An empty result means that the connection
// ended or failed first.
std::string RawClient::reply() {
    std::array<char, 16384> buffer{};
    for (;;) {
        if (const auto end = m_sPending.find("\r\n\r\n"); end != std::string::npos) {
            std::size_t size = 0;
            // A match behind the end of the header belongs to a body and is ignored; without a
            // length the reply ends with its header. The name and its blank take 16 characters.
            if (const auto length = m_sPending.find("Content-Length: "); length != std::string::npos && length < end) {
                std::from_chars(m_sPending.data() + length + 16, m_sPending.data() + end, size);
            }
            if (m_sPending.size() >= end + 4 + size) {
                std::string whole = m_sPending.substr(0, end + 4 + size);
                m_sPending.erase(0, whole.size());
                return whole;
            }
        }
        errno = 0;
        const int got = m_bConnected ? SSL_read(m_pSsl.get(), buffer.data(), static_cast<int>(buffer.size())) : 0;
        if (got <= 0) {
            _noteReset();
            return {};
        }
        m_sPending.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

bool RawClient::endsWithin(std::chrono::milliseconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    std::array<char, 4096> buffer{};
    while (m_bConnected && std::chrono::steady_clock::now() < giveUp) {
        pollfd readable{.fd = m_iSocket, .events = POLLIN};
        // Bytes already decrypted are invisible to poll, so they are asked for first. Waiting 50
        // ms at a time lets the loop look at the clock again.
        if (SSL_pending(m_pSsl.get()) == 0 && poll(&readable, 1, 50) == 0) continue;
        // What arrives is thrown away, so a reply still on its way is lost to reply().
        if (SSL_read(m_pSsl.get(), buffer.data(), static_cast<int>(buffer.size())) <= 0) return true;
    }
    return !m_bConnected;
}

int statusOf(std::string_view reply) {
    int status = 0;
    // The three digits stand at 9 to 11, as in "HTTP/1.1 404 Not Found". Anything else, such as an
    // empty reply, gives 0.
    if (reply.starts_with("HTTP/1.1 ") && reply.size() > 12)
        std::from_chars(reply.data() + 9, reply.data() + 12, status);
    return status;
}

std::int64_t residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    statm >> pages >> resident;
    // The second number counts resident pages: 25600 pages of 4096 bytes give 100. Fractions are
    // dropped.
    return resident * sysconf(_SC_PAGESIZE) / (1 << 20);
}

std::string uploadRequest(std::string_view path, std::string_view file, std::string_view host) {
    // Built first, since the header has to name its size in bytes. The file goes in as it is, so
    // it must not contain the boundary line.
    const std::string body = fmt::format(
        "--b0undary\r\nContent-Disposition: form-data; name=\"files[]\"; filename=\"p.zip\"\r\n"
        "Content-Type: application/zip\r\n\r\n{}\r\n--b0undary\r\nContent-Disposition: form-data; "
        "name=\"submit\"\r\n\r\n"
        "Upload\r\n--b0undary--\r\n",
        file);
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: {}\r\nContent-Type: multipart/form-data; boundary=b0undary\r\n"
        "Content-Length: {}\r\n\r\n{}",
        path, host, body.size(), body);
}

}
