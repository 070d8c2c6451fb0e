#pragma once

// The PROXY protocol, versions 1 and 2: what a load balancer sends before a connection's own bytes to say whose
// connection it passes on.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace service {

struct ProxyHeader {
    enum class Outcome {
        Incomplete,  ///< more bytes are needed
        Read,
        Invalid,  ///< not a header, or a damaged one: the connection ends
    };

    /// The longest header that is taken, with the extensions of version 2.
    static constexpr std::size_t kMaxBytes = 16 + 1024;

    /// Reads a header from the start of the bytes.
    static Outcome read(std::string_view bytes, ProxyHeader& into);

    /// The address of the connection that the proxy passes on; none when the proxy speaks for itself, as in its
    /// health checks, or does not know it.
    std::optional<std::string> source;
    std::size_t size = 0;  ///< how many of the bytes the header took
};

/// Addresses and networks ("10.0.0.7", "fd00::/8"), as the options name the proxies that are trusted.
class AddressSet {
public:
    /// Throws `std::invalid_argument` for an entry that is neither.
    explicit AddressSet(const std::vector<std::string>& entries = {});

    bool empty() const { return m_vNetworks.empty(); }
    bool contains(std::string_view address) const;

private:
    struct Network {
        std::string bytes;  // 4 or 16
        int prefix;
    };
    std::vector<Network> m_vNetworks;
};

}
