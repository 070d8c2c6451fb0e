#include "service/http/HttpConnection.h"

#include "service/http/HeaderText.h"
#include "service/http/Router.h"
#include "service/support/Files.h"
#include "service/support/Log.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/status.hpp>

#include <algorithm>
#include <cctype>
#include <limits>

namespace service {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using boost::system::error_code;
using Kind = Fault::Kind;

constexpr std::size_t kPieceBytes = 64 << 10;
// What a connection waits with for its next request: most heads fit, and a thousand idle ones cost little.
constexpr std::size_t kFirstReadBytes = 4 << 10;
constexpr std::size_t kHeadBytes = 16 << 10;
constexpr std::size_t kMaxTargetBytes = 8 << 10;
constexpr std::size_t kMaxPathBytes = 1024;
constexpr std::size_t kRequestsPerConnection = 100;
constexpr std::uint64_t kLeastBytesPerSecond = 32 << 10;
constexpr std::chrono::seconds kClosingTime{2};
constexpr std::uint64_t kMaxBytesDiscarded = 8 << 20;

/// Percent escapes decoded; a "+" stays, as in any path.
std::string decodedPath(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto hex = [&](std::size_t at) { return std::isxdigit(static_cast<unsigned char>(text[at])) != 0; };
        if (text[i] == '%' && i + 2 < text.size() && hex(i + 1) && hex(i + 2)) {
            decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

/// A header's value as it may go out: without the line breaks that would begin another.
std::string oneLine(std::string_view value) {
    std::string line(value);
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
    return line;
}

std::string addressOf(const net::ip::tcp::socket& socket) {
    error_code error;
    const net::ip::tcp::endpoint peer = socket.remote_endpoint(error);
    if (error) return {};
    const net::ip::address address = peer.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
    }
    return address.to_string();
}

Body garbled(const Body& body) {
    std::string bytes = body.whole();
    std::fill(bytes.begin() + std::ssize(bytes) / 2, bytes.end(), '#');
    return Body(std::move(bytes));
}

/// Whether the error only says that the other side has gone, or that the connection was cut.
bool isGone(const error_code& error) {
    const error_code ofRequests = http::error::end_of_stream;
    return error == http::error::end_of_stream || error.category() != ofRequests.category();
}

}

Served::Served(const Options& setUp, std::filesystem::path scratch, const Router& routes, Faults& switches,
               Observer watcher, const Certificate& certificate, net::thread_pool& handlers)
    : options(setUp),
      trustedProxies(setUp.trustedProxies),
      incoming(std::move(scratch)),
      router(routes),
      faults(switches),
      observer(std::move(watcher)),
      tls(net::ssl::context::tls_server),
      workers(handlers) {
    // TLS 1.2 and 1.3 only, and of 1.2 only the suites with forward secrecy and authenticated encryption.
    constexpr const char* kTls12Suites =
        "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
        "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
        "DHE-RSA-AES128-GCM-SHA256:DHE-RSA-AES256-GCM-SHA384";
    SSL_CTX* context = tls.native_handle();
    tls.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 | net::ssl::context::no_sslv3 |
                    net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1 | net::ssl::context::single_dh_use |
                    net::ssl::context::no_compression);
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_options(context, SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_RENEGOTIATION);
    // An idle connection gives its buffers back: a thousand of them cost little.
    SSL_CTX_set_mode(context, SSL_MODE_RELEASE_BUFFERS);
    if (SSL_CTX_set_cipher_list(context, kTls12Suites) != 1 ||
        SSL_CTX_use_certificate_chain_file(context, certificate.certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, certificate.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1) {
        throw std::runtime_error("cannot use the certificate " + certificate.certificateFile.string());
    }
}

bool Served::admit(const std::string& address) {
    const std::scoped_lock lock(mutex);
    std::size_t& count = perClient[address];
    if (count >= options.connectionsPerClient) return false;
    ++count;
    return true;
}

void Served::release(const std::string& address) {
    const std::scoped_lock lock(mutex);
    if (const auto count = perClient.find(address); count != perClient.end() && --count->second == 0) {
        perClient.erase(count);
    }
}

bool Served::add(const std::shared_ptr<HttpConnection>& connection) {
    const std::scoped_lock lock(mutex);
    if (refusing) return false;
    open.emplace(connection.get(), connection);
    return true;
}

void Served::remove(const HttpConnection* connection) {
    {
        const std::scoped_lock lock(mutex);
        open.erase(connection);
    }
    changed.notify_all();
}

void Served::forEach(const std::function<void(HttpConnection&)>& work) {
    std::vector<std::shared_ptr<HttpConnection>> all;
    {
        const std::scoped_lock lock(mutex);
        for (const auto& [key, connection] : open) {
            if (auto alive = connection.lock()) all.push_back(std::move(alive));
        }
    }
    for (const auto& connection : all) work(*connection);
}

HttpConnection::HttpConnection(net::ip::tcp::socket socket, Served& served)
    : m_served(served),
      m_stream(std::move(socket), served.tls),
      m_timer(m_stream.get_executor()),
      m_sPeer(addressOf(m_stream.next_layer())),
      m_buffer(kHeadBytes + kPieceBytes) {}

HttpConnection::~HttpConnection() {
    if (m_bAdmitted) m_served.release(m_sClient);
    m_served.remove(this);
}

void HttpConnection::start() {
    // On the connection's own strand, like all that follows.
    net::dispatch(m_stream.get_executor(), [self = shared_from_this()] {
        if (!self->m_served.add(self)) return self->_end();
        error_code ignored;
        self->m_stream.next_layer().set_option(net::ip::tcp::no_delay(true), ignored);
        self->_beginPhase(Phase::Opening);
        if (self->m_served.trustedProxies.contains(self->m_sPeer)) return self->_readProxyHeader();
        self->m_sClient = self->m_sPeer;
        self->_admit(0);
    });
}

void HttpConnection::cut() {
    net::post(m_stream.get_executor(), [self = shared_from_this()] { self->_end(); });
}

void HttpConnection::drain() {
    net::post(m_stream.get_executor(), [self = shared_from_this()] {
        // A request whose first bytes are on their way may still come, for a moment.
        self->m_bDraining = true;
        self->m_bFinal = true;
        if (self->m_bAwaiting && self->m_phase != Phase::Ended) {
            self->m_lastChance = Clock::now() + self->m_served.options.idleTime;
            self->_watch();
        }
    });
}

void HttpConnection::_readProxyHeader() {
    const auto room = net::buffer(m_proxyBytes.data() + m_iProxyBytes, m_proxyBytes.size() - m_iProxyBytes);
    m_stream.next_layer().async_read_some(room, [self = shared_from_this()](const error_code& error, std::size_t got) {
        if (error || self->m_phase == Phase::Ended) return self->_end();
        self->m_iProxyBytes += got;
        self->_moved(got);
        ProxyHeader header;
        switch (ProxyHeader::read({self->m_proxyBytes.data(), self->m_iProxyBytes}, header)) {
            case ProxyHeader::Outcome::Incomplete:
                return self->m_iProxyBytes < self->m_proxyBytes.size() ? self->_readProxyHeader() : self->_end();
            case ProxyHeader::Outcome::Invalid:
                logLine("{} sent no PROXY header that can be read, and its connection ends", self->m_sPeer);
                return self->_end();
            case ProxyHeader::Outcome::Read:
                self->m_sClient = header.source.value_or(self->m_sPeer);
                return self->_admit(header.size);
        }
    });
}

void HttpConnection::_admit(std::size_t proxyBytes) {
    if (!m_served.admit(m_sClient)) return _end();  // that address holds its share of the connections already
    m_bAdmitted = true;
    const auto rest = net::buffer(m_proxyBytes.data() + proxyBytes, m_iProxyBytes - proxyBytes);
    m_stream.async_handshake(net::ssl::stream_base::server, rest,
                             [self = shared_from_this()](const error_code& error, std::size_t) {
                                 if (error || self->m_phase == Phase::Ended) return self->_end();
                                 self->_awaitRequest(true);
                             });
}

void HttpConnection::_awaitRequest(bool first) {
    m_parser = std::make_unique<http::request_parser<http::buffer_body>>();
    m_parser->header_limit(kHeadBytes);
    // The limits are checked here, as the body arrives. Beast 1.74 compares a length with an empty limit as with 0,
    // so the largest limit stands for none.
    m_parser->body_limit(std::numeric_limits<std::uint64_t>::max());
    m_request.reset();
    m_form.reset();
    m_bHead = false;
    m_bAwaiting = true;
    m_bWaitOver = false;
    m_bBegunLetIn = false;
    if (first) {
        m_phase = Phase::Reading;  // the handshake belongs to the first request's time
    } else {
        _beginPhase(Phase::Idle);
    }
    if (m_buffer.size() == 0) m_buffer.shrink_to_fit();  // what a body took, an idle connection gives back
    if (m_buffer.size() > 0) {
        m_phase = Phase::Reading;
        m_bAwaiting = false;
        return _readHeader();
    }
    _readFirstBytes();
}

void HttpConnection::_readFirstBytes() {
    m_stream.async_read_some(m_buffer.prepare(kFirstReadBytes),
                             [self = shared_from_this()](const error_code& error, std::size_t got) {
                                 if (self->m_phase == Phase::Ended) return;
                                 if (got == 0) {
                                     if (error == net::error::operation_aborted && self->m_bWaitOver) {
                                         return self->_endUnread();
                                     }
                                     return self->_end();
                                 }
                                 self->m_buffer.commit(got);
                                 self->_moved(got);
                                 self->m_phase = Phase::Reading;  // its deadline counts from the reply before
                                 self->m_bAwaiting = false;
                                 self->m_bWaitOver = false;
                                 self->_readHeader();
                             });
}

/// The wait for the next request is over. Its read is called off rather than the connection cut, since bytes of a
/// request may have come already, and be on their way through the connection's own queue: those are still served.
void HttpConnection::_stopAwaiting() {
    m_bWaitOver = true;
    m_waitOverAt = Clock::now();
    error_code ignored;
    m_stream.next_layer().cancel(ignored);
    _watch();
}

/// Ends a connection on which no byte of a next request has come, without losing one that is on its way: the
/// service says that it sends no more, and throws away what still comes for a moment. A client that sent its
/// request as the wait ended then reads a clean end, not a reset in the middle of its body, and knows that its
/// request was not read, so that it may send it again on a new connection. Bytes of a record of TLS that has begun
/// to come, which a slow link brings piece by piece, are bytes of the request, though none of it can be read yet.
void HttpConnection::_endUnread() {
    error_code error;
    SSL* tls = m_stream.native_handle();
    const bool begun = m_stream.next_layer().available(error) > 0 || SSL_has_pending(tls) == 1 ||
                       BIO_ctrl_pending(SSL_get_rbio(tls)) > 0;
    if (begun) {  // came after all, before the service said a word; the request's own deadline holds from now on
        m_phase = Phase::Reading;
        m_bWaitOver = false;
        m_bBegunLetIn = true;
        m_lastChance = Clock::time_point::max();
        return _readFirstBytes();
    }
    _beginPhase(Phase::Closing);
    m_stream.next_layer().shutdown(net::ip::tcp::socket::shutdown_send, error);
    m_buffer.consume(m_buffer.size());
    _discard();
}

void HttpConnection::_readHeader() {
    http::async_read_header(m_stream, m_buffer, *m_parser,
                            [self = shared_from_this()](const error_code& error, std::size_t got) {
                                self->_moved(got);
                                self->_headerRead(error);
                            });
}

void HttpConnection::_headerRead(const error_code& error) {
    if (m_phase == Phase::Ended) return;
    m_requestStart = Clock::now();
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        return _refuse(Status::HeaderFieldsTooLarge, "The request's head is too large.");
    }
    if (error && isGone(error)) return _end();
    if (error) return _refuse(Status::BadRequest, "The request could not be read.");

    const auto& head = m_parser->get();
    m_sMethod = std::string(head.method_string());
    const std::string_view target = head.target();
    const std::size_t mark = target.find('?');
    m_sPath = decodedPath(target.substr(0, mark));
    m_bKeepAlive = m_parser->keep_alive();
    m_bHead = head.method() == http::verb::head;

    bool readsBody = false;
    std::size_t limit = 0;
    if (const auto refusal = _refusalOf(readsBody, limit)) return _refuse(refusal->first, refusal->second);

    Request request;
    request.method = head.method() == http::verb::post ? Method::Post : Method::Get;
    request.path = m_sPath;
    request.client = m_sClient;
    if (mark != std::string_view::npos) request.query = target.substr(mark + 1);
    request.addParams(request.query);
    for (const auto& field : head) {
        request.headers.try_emplace(lowerCase(field.name_string()), std::string(field.value()));
    }
    m_request = std::make_unique<Request>(std::move(request));
    if (!readsBody) return _work();
    m_form = std::make_unique<FormReader>(*m_request, limit, m_served.options.maxBodyBytes, m_served.incoming);
    _continue();
}

/// Why the request is refused before its body, if it is: what the service does not take, and every framing that
/// two readers might read as different requests.
std::optional<std::pair<Status, std::string>> HttpConnection::_refusalOf(bool& readsBody, std::size_t& limit) const {
    const auto& head = m_parser->get();
    const http::verb method = head.method();
    if (head.target().size() > kMaxTargetBytes || m_sPath.size() > kMaxPathBytes) {
        return {{Status::UriTooLong, "The address is too long."}};
    }
    if (method != http::verb::get && method != http::verb::head && method != http::verb::post) {
        return {{Status::MethodNotAllowed, "Only GET and POST are served."}};
    }
    const auto lengths = head.count(http::field::content_length);
    const auto encodings = head.count(http::field::transfer_encoding);
    if (lengths > 1 || (lengths == 1 && head[http::field::content_length].find(',') != std::string_view::npos)) {
        return {{Status::BadRequest, "The request gives its length more than once."}};
    }
    if (encodings > 1 || (encodings == 1 && (!m_parser->chunked() ||
                                             lowerCase(trimmed(head[http::field::transfer_encoding])) != "chunked"))) {
        return {{Status::BadRequest, "The request's transfer coding is not taken."}};
    }
    const std::uint64_t length = m_parser->content_length().value_or(0);
    readsBody = m_parser->chunked() || length > 0;
    if (readsBody && method != http::verb::post) return {{Status::BadRequest, "A GET has no body."}};
    if (const auto coding = lowerCase(trimmed(head[http::field::content_encoding]));
        !coding.empty() && coding != "identity") {
        return {{Status::UnsupportedMediaType, "The body must not be compressed."}};
    }
    const bool isForm = MultipartReader::boundaryOf(head[http::field::content_type]).has_value();
    limit = isForm ? m_served.options.maxUploadBytes : m_served.options.maxBodyBytes;
    if (length > limit) return {{Status::PayloadTooLarge, "The request is too large."}};
    return std::nullopt;
}

/// Tells a client that waits for it to send the body.
void HttpConnection::_continue() {
    if (lowerCase(trimmed(m_parser->get()[http::field::expect])) != "100-continue") return _readBody();
    m_sOut = "HTTP/1.1 100 Continue\r\n\r\n";
    net::async_write(m_stream, net::buffer(m_sOut), [self = shared_from_this()](const error_code& error, std::size_t) {
        if (error || self->m_phase == Phase::Ended) return self->_end();
        self->_readBody();
    });
}

void HttpConnection::_readBody() {
    m_vPiece.resize(kPieceBytes);
    auto& body = m_parser->get().body();
    body.data = m_vPiece.data();
    body.size = m_vPiece.size();
    body.more = true;
    http::async_read(m_stream, m_buffer, *m_parser, [self = shared_from_this()](error_code error, std::size_t got) {
        if (self->m_phase == Phase::Ended) return;
        self->_moved(got);
        if (error == http::error::need_buffer) error = {};
        const std::size_t filled = self->m_vPiece.size() - self->m_parser->get().body().size;
        const bool taken = filled == 0 || self->m_form->take({self->m_vPiece.data(), filled});
        if (error && isGone(error)) return self->_end();
        if (!taken || error) return self->_bodyRead();
        if (!self->m_parser->is_done()) return self->_readBody();
        self->_bodyRead();
    });
}

void HttpConnection::_bodyRead() {
    m_vPiece = {};
    const bool whole = m_parser->is_done();
    try {
        m_form->finish(whole);
    } catch (const ApiError& error) {
        return _refuse(error.status(), error.what());  // the rest of the body, unread, would read as a request
    } catch (const std::exception& error) {
        if (!isDiskFull(error)) return _refuse(Status::InternalError, "Please try again later.");
        return _send(m_served.router.diskFull(error), std::nullopt);  // an upload that found no room on its way in
    }
    _work();
}

void HttpConnection::_work() {
    _beginPhase(Phase::Working);
    net::post(m_served.workers, [self = shared_from_this(), request = std::move(*m_request)]() mutable {
        Served& served = self->m_served;
        std::optional<Faults::Strike> strike = served.faults.strike(request);
        if (served.observer) served.observer(request);
        const auto strikes = [&](Kind kind) { return strike && strike->fault.kind == kind; };
        Reply reply;
        try {
            if (strikes(Kind::Drop)) {
                reply = Reply::ok();  // not handled: its head goes out, and the connection is cut before its body
            } else if (strikes(Kind::ServerError)) {
                reply = Reply::error(Status::InternalError, "The service was told to fail.");
            } else if (strikes(Kind::NotFound)) {
                reply = Reply::error(Status::NotFound, "There is no such thing.");
            } else if (strikes(Kind::DiskFull)) {
                reply = served.router.diskFull(DiskFull("the service was told so"));
            } else {
                reply = served.router.answer(std::move(request));
            }
        } catch (...) {
            reply = Reply::error(Status::InternalError, "Please try again later.");
        }
        if (strikes(Kind::BrokenBody)) reply.body = garbled(reply.body);
        if (strikes(Kind::Drop)) strike->fault.afterBytes = 0;
        if (!strikes(Kind::Cut) && !strikes(Kind::Stall) && !strikes(Kind::Drop)) strike.reset();
        net::post(self->m_stream.get_executor(), [self, reply = std::move(reply), strike]() mutable {
            if (self->m_phase != Phase::Ended) self->_send(std::move(reply), strike);
        });
    });
}

void HttpConnection::_send(Reply reply, std::optional<Faults::Strike> strike) {
    _beginPhase(Phase::Writing);
    m_reply = std::move(reply);
    m_strike = strike;
    m_iOffset = 0;
    m_iBreakAt = strike ? std::min(strike->fault.afterBytes, m_reply.body.size()) : m_reply.body.size();
    if (m_bDraining || !m_bKeepAlive || m_iRequests + 1 >= kRequestsPerConnection) m_bFinal = true;

    const int status = static_cast<int>(m_reply.status);
    std::string head = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n", status,
                                   std::string_view(http::obsolete_reason(static_cast<http::status>(status))),
                                   oneLine(m_reply.contentType), m_reply.body.size());
    for (const auto& [name, value] : m_reply.headers) head += fmt::format("{}: {}\r\n", oneLine(name), oneLine(value));
    head += "X-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\n";
    if (m_bFinal) {
        head += "Connection: close\r\n";
    } else if (m_parser && m_parser->get().version() == 10) {
        head += "Connection: keep-alive\r\n";
    }
    m_sOut = head + "\r\n";
    net::async_write(m_stream, net::buffer(m_sOut),
                     [self = shared_from_this()](const error_code& error, std::size_t sent) {
                         if (error || self->m_phase == Phase::Ended) return self->_end();
                         self->_moved(sent);
                         self->_writeBody();
                     });
}

void HttpConnection::_writeBody() {
    const std::uint64_t size = m_reply.body.size();
    if (m_bHead || m_iOffset >= size) return _replied();
    if (m_strike && m_iOffset >= m_iBreakAt) {
        if (m_strike->fault.kind != Kind::Stall) return _end();
        // The service itself holds the reply up, until the faults are cleared.
        _beginPhase(Phase::Working);
        net::post(m_served.workers, [self = shared_from_this()] {
            self->m_served.faults.waitUntilCleared(*self->m_strike);
            net::post(self->m_stream.get_executor(), [self] {
                if (self->m_phase == Phase::Ended) return;
                self->m_strike.reset();
                self->_beginPhase(Phase::Writing);
                self->_writeBody();
            });
        });
        return;
    }
    const std::uint64_t end = m_strike ? m_iBreakAt : size;
    m_sOut = m_reply.body.read(m_iOffset, std::min<std::uint64_t>(kPieceBytes, end - m_iOffset));
    if (m_sOut.empty()) return _end();  // the file failed
    net::async_write(m_stream, net::buffer(m_sOut),
                     [self = shared_from_this()](const error_code& error, std::size_t sent) {
                         if (error || self->m_phase == Phase::Ended) return self->_end();
                         self->_moved(sent);
                         self->m_iOffset += sent;
                         self->_writeBody();
                     });
}

void HttpConnection::_replied() {
    _logAccess();
    ++m_iRequests;
    m_reply = {};
    m_sOut = {};
    if (m_bFinal) return _close();
    _awaitRequest(false);
}

/// Answers a request that is not read to its end, and ends the connection: what is left of it would read as the
/// next request.
void HttpConnection::_refuse(Status status, std::string_view message) {
    m_bFinal = true;
    if (m_sMethod.empty()) m_sMethod = "-";
    _send(Reply::error(status, message), std::nullopt);
}

/// Ends the connection after its last reply. After a request that was not read to its end, the service says that
/// it sends no more, and reads and throws away what still comes for a moment: a client still sending the rest would
/// otherwise lose the reply to the reset that closing a socket with unread bytes sends.
void HttpConnection::_close() {
    _beginPhase(Phase::Closing);
    if (!m_parser || m_parser->is_done()) {
        return m_stream.async_shutdown([self = shared_from_this()](const error_code&) { self->_end(); });
    }
    error_code ignored;
    m_stream.next_layer().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    m_buffer.consume(m_buffer.size());
    _discard();
}

void HttpConnection::_discard() {
    m_stream.next_layer().async_read_some(m_buffer.prepare(kPieceBytes),
                                          [self = shared_from_this()](const error_code& error, std::size_t got) {
                                              if (self->m_phase == Phase::Ended) return;
                                              self->m_iDiscarded += got;
                                              if (error || self->m_iDiscarded > kMaxBytesDiscarded) {
                                                  return self->_end();
                                              }
                                              self->_discard();
                                          });
}

void HttpConnection::_end() {
    if (m_phase == Phase::Ended) return;
    m_phase = Phase::Ended;
    m_timer.cancel();
    error_code ignored;
    m_stream.next_layer().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    m_stream.next_layer().close(ignored);
}

void HttpConnection::_beginPhase(Phase phase) {
    if (m_phase == Phase::Ended) return;
    m_phase = phase;
    m_phaseStart = Clock::now();
    m_iMoved = 0;
    _watch();
}

void HttpConnection::_moved(std::size_t bytes) {
    m_iMoved += bytes;
}

HttpConnection::Clock::time_point HttpConnection::_deadline() const {
    if (m_bAwaiting && m_bWaitOver) return m_waitOverAt + kClosingTime;
    if (m_bAwaiting && m_lastChance < Clock::time_point::max()) return m_lastChance;
    switch (m_phase) {
        case Phase::Idle: return m_phaseStart + m_served.options.idleTime;
        case Phase::Closing: return m_phaseStart + kClosingTime;
        case Phase::Working:
        case Phase::Ended: return Clock::time_point::max();
        default:
            return m_phaseStart + m_served.options.requestGraceTime +
                   std::chrono::milliseconds(m_iMoved * 1000 / kLeastBytesPerSecond);
    }
}

void HttpConnection::_watch() {
    const Clock::time_point deadline = _deadline();
    if (deadline == Clock::time_point::max()) {
        m_timer.cancel();
        return;
    }
    m_timer.expires_at(deadline);
    m_timer.async_wait([self = shared_from_this()](const error_code& error) {
        if (error || self->m_phase == Phase::Ended) return;
        if (Clock::now() < self->_deadline()) return self->_watch();  // bytes have moved since, and earned more time
        const bool betweenRequests = self->m_phase == Phase::Idle || self->m_phase == Phase::Reading;
        // A record let in once as begun, which then never came whole, ends with the request's deadline.
        if (self->m_bAwaiting && !self->m_bWaitOver && !self->m_bBegunLetIn && betweenRequests)
            return self->_stopAwaiting();
        self->_end();
    });
}

void HttpConnection::_logAccess() const {
    if (!m_served.options.logsRequests) return;
    // The path alone: a query may hold a token.
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_requestStart).count();
    logLine("{} {} {:?} {} {} B {} ms", m_sClient, m_sMethod, m_sPath, static_cast<int>(m_reply.status),
            m_reply.body.size(), took);
}

}
