#pragma once

// Beast's texts are the standard library's; Asio's interfaces are those of today. Before any of their headers.
#define BOOST_BEAST_USE_STD_STRING_VIEW
#define BOOST_ASIO_NO_DEPRECATED

#include "service/http/FormReader.h"
#include "service/http/Listener.h"
#include "service/http/ProxyHeader.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/parser.hpp>

#include <array>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

namespace service {

class HttpConnection;

/// What the connections of one listener share: the limits, the TLS setup, the handlers' threads, and which
/// connections are open from where.
struct Served {
    Served(const Options& options, std::filesystem::path incoming, const Router& router, Faults& faults,
           Observer observer, const Certificate& certificate, boost::asio::thread_pool& workers);

    /// Counts a connection of a child's address; false when that address holds too many already.
    bool admit(const std::string& address);
    void release(const std::string& address);
    /// Adds a new connection; false while the listener drains or ends, which takes no more.
    bool add(const std::shared_ptr<HttpConnection>& connection);
    void remove(const HttpConnection* connection);
    /// Hands every open connection to the work.
    void forEach(const std::function<void(HttpConnection&)>& work);

    const Options options;
    const AddressSet trustedProxies;
    const std::filesystem::path incoming;
    const Router& router;
    Faults& faults;
    const Observer observer;
    boost::asio::ssl::context tls;
    boost::asio::thread_pool& workers;

    std::mutex mutex;
    std::condition_variable changed;  // a connection has gone
    std::map<std::string, std::size_t> perClient;
    std::map<const HttpConnection*, std::weak_ptr<HttpConnection>> open;
    bool refusing = false;  // the listener drains or ends
};

/// One client's connection, from the PROXY header that a trusted proxy sends and the TLS handshake to its last reply.
/// Each phase has its deadline: a request must arrive, and its reply leave, within the grace time of the options and
/// the time that their bytes take at the least rate; the next request must begin within the idle time of the reply
/// before, or the connection ends cleanly, so that a request that meets that end on its way is not lost to a reset.
/// The work of the handler in between has none. What the connection holds in memory is bounded: a request's head, a
/// piece of its body, and of a form only the fields that are not files, within the body's limit.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, Served& served);
    ~HttpConnection();

    void start();
    /// Ends the connection at once. From any thread.
    void cut();
    /// Ends it now if it is between requests, else after the reply to the one under way. From any thread.
    void drain();

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Opening, Idle, Reading, Working, Writing, Closing, Ended };

    void _readProxyHeader();
    void _admit(std::size_t proxyBytes);
    void _awaitRequest(bool first);
    void _readFirstBytes();
    void _stopAwaiting();
    void _endUnread();
    void _readHeader();
    void _headerRead(const boost::system::error_code& error);
    std::optional<std::pair<Status, std::string>> _refusalOf(bool& readsBody, std::size_t& limit) const;
    void _continue();
    void _readBody();
    void _bodyRead();
    void _work();
    void _send(Reply reply, std::optional<Faults::Strike> strike);
    void _writeBody();
    void _replied();
    void _refuse(Status status, std::string_view message);
    void _close();
    void _discard();
    void _end();
    void _beginPhase(Phase phase);
    void _moved(std::size_t bytes);
    void _watch();
    Clock::time_point _deadline() const;
    void _logAccess() const;

    Served& m_served;
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> m_stream;
    boost::asio::steady_timer m_timer;
    std::string m_sPeer;    // the connection's own address
    std::string m_sClient;  // the child's: the peer's, or the one that a trusted proxy names
    bool m_bAdmitted = false;
    Phase m_phase = Phase::Opening;
    Clock::time_point m_phaseStart = Clock::now();
    std::uint64_t m_iMoved = 0;
    std::array<char, ProxyHeader::kMaxBytes> m_proxyBytes{};
    std::size_t m_iProxyBytes = 0;

    boost::beast::flat_buffer m_buffer;
    std::unique_ptr<boost::beast::http::request_parser<boost::beast::http::buffer_body>> m_parser;
    std::vector<char> m_vPiece;  // of the body, while it is read
    std::unique_ptr<Request> m_request;
    std::unique_ptr<FormReader> m_form;
    std::size_t m_iRequests = 0;
    std::uint64_t m_iDiscarded = 0;
    bool m_bKeepAlive = true;
    bool m_bFinal = false;       // no request follows on this connection
    bool m_bDraining = false;    // the listener drains
    bool m_bAwaiting = true;     // no byte of the next request has come
    bool m_bWaitOver = false;    // for that byte: its read is called off
    bool m_bBegunLetIn = false;  // the wait ended on a record that had begun to come
    Clock::time_point m_waitOverAt;
    Clock::time_point m_lastChance = Clock::time_point::max();  // for that byte, while the listener drains

    Reply m_reply;
    std::optional<Faults::Strike> m_strike;
    bool m_bHead = false;
    std::uint64_t m_iOffset = 0;
    std::uint64_t m_iBreakAt = 0;
    std::string m_sOut;

    Clock::time_point m_requestStart;
    std::string m_sMethod;
    std::string m_sPath;
};

}
