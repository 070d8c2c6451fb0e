#include "service/http/Listener.h"

#include "service/http/Router.h"
#include "service/support/Files.h"

#include <fmt/format.h>
#include <httplib.h>

namespace service {
namespace {

using Kind = Fault::Kind;
using HandlerResponse = httplib::Server::HandlerResponse;

constexpr std::uint64_t kChunkBytes = 64 << 10;
constexpr std::size_t kMaxPathBytes = 1024;
constexpr std::size_t kMaxFormParts = 64;
constexpr std::chrono::seconds kSilenceLimit{30};
constexpr std::uint64_t kLeastBytesPerSecond = 32 << 10;
constexpr int kConnectionBacklog = 128;
constexpr std::size_t kRequestsPerConnection = 100;
constexpr time_t kIdleSeconds = 1;
constexpr const char* kAnyPath = R"([\s\S]*)";

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Request headOf(const httplib::Request& from) {
    Request request;
    request.method = from.method == "POST" ? Method::Post : Method::Get;
    request.path = from.path;
    request.client = from.remote_addr;
    if (const auto mark = from.target.find('?'); mark != std::string::npos)
        request.query = from.target.substr(mark + 1);
    request.addParams(request.query);
    for (const auto& [name, value] : from.headers) request.headers.try_emplace(lowerCase(name), value);
    return request;
}

/// Counts a body as it arrives, since one that is chunked or compressed does not declare its size. What stays in memory
/// has a limit of its own, which may be smaller: a form's files go to disk, its other fields do not.
///
/// An upload that finds no room on the disk is read to its end all the same, and kept nowhere: the client hears why
/// only once it has sent the whole body. Nothing is thrown through the library, which reads the body.
class Allowance {
public:
    explicit Allowance(std::size_t bytes) : Allowance(bytes, bytes) {}
    Allowance(std::size_t bytes, std::size_t inMemory) : m_iLeft(bytes), m_iLeftInMemory(inMemory) {}

    bool take(const char* data, std::size_t size, std::string& into) {
        if (!_count(size)) return false;
        m_bExceeded = size > m_iLeftInMemory;
        if (m_bExceeded) return false;
        m_iLeftInMemory -= size;
        if (!m_pNoRoom) into.append(data, size);
        return true;
    }

    bool take(const char* data, std::size_t size, Upload& into) {
        if (!_count(size)) return false;
        if (m_pNoRoom) return true;
        keepingRoom([&] { std::const_pointer_cast<TemporaryFile>(into.file)->append({data, size}); });
        into.size += size;
        return true;
    }

    /// Runs the work, which writes to the disk, unless there was no room before; remembers if there is none now.
    void keepingRoom(const std::function<void()>& work) {
        if (m_pNoRoom) return;
        try {
            work();
        } catch (const std::exception& error) {
            if (!isDiskFull(error)) throw;
            m_pNoRoom = std::current_exception();
        }
    }

    void check(bool wasRead) const {
        if (m_bExceeded) throw ApiError(Status::PayloadTooLarge, "The request is too large.");
        if (!wasRead) throw ApiError(Status::BadRequest, "The request did not arrive whole.");
        if (m_pNoRoom) std::rethrow_exception(m_pNoRoom);
    }

private:
    bool _count(std::size_t size) {
        Connections::moved(size);
        m_bExceeded = size > m_iLeft;
        if (m_bExceeded) return false;
        m_iLeft -= size;
        return true;
    }

    std::size_t m_iLeft;
    std::size_t m_iLeftInMemory;
    bool m_bExceeded = false;
    std::exception_ptr m_pNoRoom;
};

void readPlainBody(const httplib::ContentReader& reader, Allowance allowance, Request& request) {
    allowance.check(
        reader([&](const char* data, std::size_t size) { return allowance.take(data, size, request.body); }));
    if (request.header("content-type").starts_with("application/x-www-form-urlencoded"))
        request.addParams(request.body);
}

/// Files go to disk as they arrive; the other fields stay in memory.
void readMultipartBody(const httplib::ContentReader& reader, Allowance allowance, const std::filesystem::path& folder,
                       Request& request) {
    struct Part {
        Upload upload;
        std::string text;
    };
    std::vector<Part> parts;
    allowance.check(reader(
        [&](const httplib::MultipartFormData& part) {
            if (parts.size() == kMaxFormParts) return false;
            Part& added = parts.emplace_back(Part{{part.name, part.filename}, {}});
            if (!part.filename.empty()) {
                allowance.keepingRoom([&] { added.upload.file = std::make_shared<TemporaryFile>(folder); });
            }
            return true;
        },
        [&](const char* data, std::size_t size) {
            if (parts.empty()) return false;
            Part& part = parts.back();
            return part.upload.file ? allowance.take(data, size, part.upload) : allowance.take(data, size, part.text);
        }));
    for (Part& part : parts) {
        if (part.upload.file) {
            request.uploads.push_back(std::move(part.upload));
        } else {
            request.params.try_emplace(part.upload.field, std::move(part.text));
        }
    }
}

/// Without either header there is no body, and reading one would wait for the caller to hang up.
bool announcesBody(const httplib::Request& from) {
    return from.has_header("Content-Length") || from.has_header("Transfer-Encoding");
}

Body garbled(const Body& body) {
    std::string bytes = body.whole();
    std::fill(bytes.begin() + std::ssize(bytes) / 2, bytes.end(), '#');
    return Body(std::move(bytes));
}

void sendError(Status status, std::string_view message, httplib::Response& to) {
    const Reply reply = Reply::error(status, message);
    to.status = static_cast<int>(status);
    to.set_content(reply.body.whole(), reply.contentType);
}

/// For a reply to a request that was not read to its end: what is left of it would read as the next request.
void sendFinalError(Status status, std::string_view message, httplib::Response& to) {
    Connections::endAfterReply();
    to.set_header("Connection", "close");
    sendError(status, message, to);
}

/// Hands the library's connections to the workers.
class Queue : public httplib::TaskQueue {
public:
    explicit Queue(Connections& connections) : m_connections(connections) {}
    void enqueue(std::function<void()> work) override { m_connections.enqueue(std::move(work)); }
    void shutdown() override { m_connections.shutdown(); }

private:
    Connections& m_connections;
};

std::size_t workersFor() {
    return std::max<std::size_t>(64, 8 * std::thread::hardware_concurrency());
}

}

Listener::Listener(Options options, std::filesystem::path scratch, const Certificate& certificate, const Router& router,
                   Faults& faults, Observer observer)
    : m_options(std::move(options)),
      m_router(router),
      m_faults(faults),
      m_observer(std::move(observer)),
      m_incoming(std::move(scratch)),
      m_pConnections(std::make_unique<Connections>(Connections::Limits{
          .workers = workersFor(),
          .connectionsPerClient = m_options.connectionsPerClient,
          .graceTime = m_options.requestGraceTime,
          .leastBytesPerSecond = kLeastBytesPerSecond,
      })),
      m_pServer(
          std::make_unique<httplib::SSLServer>(certificate.certificateFile.c_str(), certificate.keyFile.c_str())) {
    if (!m_pServer->is_valid()) {
        throw std::runtime_error("cannot use the certificate " + certificate.certificateFile.string());
    }
    m_pConnections->watch(m_pServer->ssl_context());
    m_pServer->new_task_queue = [this] { return new Queue(*m_pConnections); };
    m_pServer->set_tcp_nodelay(true).set_read_timeout(kSilenceLimit).set_write_timeout(kSilenceLimit);
    // A connection carries many requests, which saves a handshake for each. An idle one holds its worker only
    // for a moment, and the deadline of the next request begins when the reply has left.
    m_pServer->set_keep_alive_max_count(kRequestsPerConnection).set_keep_alive_timeout(kIdleSeconds);
    m_pServer->set_logger([](const httplib::Request&, const httplib::Response&) { Connections::replied(); });
    m_pServer->set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});
    _addHandlers();
    _bind();
    m_thread = std::thread([this] {
        m_pServer->listen_after_bind();
        m_bEnded = true;
    });
    while (!m_pServer->is_running() && !m_bEnded) std::this_thread::yield();  // until then a stop would be missed
}

Listener::~Listener() {
    m_pServer->stop();
    m_faults.clear();
    m_thread.join();
}

void Listener::_addHandlers() {
    m_pServer->set_pre_routing_handler([](const httplib::Request& from, httplib::Response& to) {
        if (from.path.size() > kMaxPathBytes) {
            sendFinalError(Status::UriTooLong, "The address is too long.", to);
        } else if (from.method != "GET" && from.method != "HEAD" && from.method != "POST") {
            sendFinalError(Status::MethodNotAllowed, "Only GET and POST are served.", to);
        } else {
            return HandlerResponse::Unhandled;
        }
        return HandlerResponse::Handled;
    });
    m_pServer->Get(kAnyPath,
                   [this](const httplib::Request& from, httplib::Response& to) { _serve(from, nullptr, to); });
    m_pServer->Post(kAnyPath,
                    [this](const httplib::Request& from, httplib::Response& to, const httplib::ContentReader& reader) {
                        _serve(from, announcesBody(from) ? &reader : nullptr, to);
                    });
    // What the library refuses by itself gets the error object too.
    m_pServer->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& to) {
            if (to.has_header("Content-Type")) return HandlerResponse::Unhandled;
            sendFinalError(static_cast<Status>(to.status), "The request could not be read.", to);
            return HandlerResponse::Handled;
        }));
}

void Listener::_bind() {
    // The library's own options would let two services share a port, and its backlog of five is too short for a class.
    const auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
    m_pServer->set_socket_options([listening](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        *listening = socket;
    });
    const int wanted = m_options.port;
    if (wanted == 0) m_options.port = m_pServer->bind_to_any_port(m_options.host);
    if (wanted == 0 ? m_options.port < 0 : !m_pServer->bind_to_port(m_options.host, wanted)) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}", m_options.host, wanted));
    }
    ::listen(*listening, kConnectionBacklog);
}

void Listener::_serve(const httplib::Request& from, const httplib::ContentReader* reader, httplib::Response& to) {
    try {
        Connections::beginPhase();
        Request request = headOf(from);
        if (reader && from.is_multipart_form_data()) {
            readMultipartBody(*reader, Allowance(m_options.maxUploadBytes, m_options.maxBodyBytes), m_incoming,
                              request);
        } else if (reader) {
            readPlainBody(*reader, Allowance(m_options.maxBodyBytes), request);
        }
        _answer(std::move(request), to);
    } catch (const ApiError& error) {
        sendFinalError(error.status(), error.what(), to);  // the body, refused, was not read to its end
    } catch (const std::exception& error) {
        if (!isDiskFull(error)) throw;
        _send(m_router.diskFull(error), std::nullopt, to);  // an upload that found no room on its way in
    }
}

void Listener::_answer(Request request, httplib::Response& to) {
    const std::optional<Faults::Strike> strike = m_faults.strike(request);
    if (m_observer) m_observer(request);
    const auto strikes = [&](Kind kind) { return strike && strike->fault.kind == kind; };

    if (strikes(Kind::ServerError)) return sendError(Status::InternalError, "The service was told to fail.", to);
    if (strikes(Kind::NotFound)) return sendError(Status::NotFound, "There is no such thing.", to);
    if (strikes(Kind::DiskFull)) return _send(m_router.diskFull(DiskFull("the service was told so")), std::nullopt, to);
    Connections::pause();
    Reply reply = strikes(Kind::Drop) ? Reply::ok() : m_router.answer(std::move(request));
    Connections::beginPhase();
    if (strikes(Kind::BrokenBody)) reply.body = garbled(reply.body);
    _send(reply, strikes(Kind::BrokenBody) ? std::nullopt : strike, to);
}

void Listener::_send(const Reply& reply, const std::optional<Faults::Strike>& strike, httplib::Response& to) {
    to.status = static_cast<int>(reply.status);
    for (const auto& [name, value] : reply.headers) to.set_header(name, value);
    if (reply.body.size() == 0) return to.set_content("", reply.contentType);

    const bool dropped = strike && strike->fault.kind == Kind::Drop;
    const std::uint64_t breakAt = dropped ? 0 : strike ? strike->fault.afterBytes : reply.body.size();
    const auto provide = [this, body = reply.body, strike, breakAt](std::size_t offset, std::size_t wanted,
                                                                    httplib::DataSink& sink) {
        std::uint64_t count = std::min<std::uint64_t>(wanted, kChunkBytes);
        if (offset < breakAt) {
            count = std::min(count, breakAt - offset);
        } else if (strike && strike->fault.kind == Kind::Stall) {
            Connections::pause();  // the service itself holds the reply up
            m_faults.waitUntilCleared(*strike);
            Connections::beginPhase();
        } else {
            return false;
        }
        const std::string chunk = body.read(offset, count);
        Connections::moved(chunk.size());
        return !chunk.empty() && sink.write(chunk.data(), chunk.size());
    };
    to.set_content_provider(reply.body.size(), reply.contentType, provide);
}

}
