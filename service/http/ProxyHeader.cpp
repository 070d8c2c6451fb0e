/*
 * Reads the PROXY header that may precede a connection's own bytes, as a line of text or in binary
 * form, and tells whether an address belongs to a configured set of networks. ProxyHeader::read
 * picks the form by its signature and hands over to the reader for it. No state is kept between
 * calls: after Incomplete, the caller passes all the bytes again from the first, with more added.
 * AddressSet compares addresses as raw bytes, so different spellings of one address are equal.
 */
#include "service/http/ProxyHeader.h"

#include <arpa/inet.h>

#include <array>
#include <charconv>
#include <stdexcept>

namespace service {
namespace {

using namespace std::string_view_literals;
using Outcome = ProxyHeader::Outcome;

constexpr std::string_view kVersion1 = "PROXY ";
constexpr std::size_t kMaxVersion1Bytes = 107;
// The sv suffix matters: the text holds a zero byte, at which a plain conversion from a C string
// would stop, leaving 4 of the 12 bytes.
constexpr std::string_view kVersion2 = "\r\n\r\n\0\r\nQUIT\n"sv;
// The 12 bytes of the signature, then one for the command, one for the family and two for the
// length.
constexpr std::size_t kVersion2Fixed = 16;
constexpr unsigned char kLocal = 0x20;
constexpr unsigned char kProxied = 0x21;
constexpr unsigned char kTcp4 = 0x11;
// The same value as kProxied, but read from another byte: the command is byte 12, the family byte
// 13.
constexpr unsigned char kTcp6 = 0x21;
constexpr std::size_t kIpv4Bytes = 4;
constexpr std::size_t kIpv6Bytes = 16;
constexpr int kBitsPerByte = 8;

/// The address in its usual text, or none when the bytes are not one of that family.
std::optional<std::string> addressText(int family, std::string_view text) {
    // Large enough for either family. The way through bytes and back gives one address one text,
    // whatever its spelling, such as upper-case hex digits or written-out zeros.
    std::array<unsigned char, kIpv6Bytes> bytes{};
    if (inet_pton(family, std::string(text).c_str(), bytes.data()) != 1) return std::nullopt;
    std::array<char, INET6_ADDRSTRLEN> printed{};
    return inet_ntop(family, bytes.data(), printed.data(), printed.size()) ? std::optional(std::string(printed.data()))
                                                                           : std::nullopt;
}

// Takes plain decimal from 0 to 65535 and nothing around it: "0" and "443" pass, while "", "+1",
// "080" and "65536" do not.
bool isPort(std::string_view text) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && port <= 0xFFFF &&
           (text == "0" || !text.starts_with('0'));
}

// Two spaces in a row give an empty word between them, so a line with doubled spaces fails the
// reader's checks on its parts. The words are views into the caller's bytes.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        found.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return found;
}

// Expects bytes to begin with the whole of kVersion1. As that holds no line end, end is at least 6
// and the subtraction below cannot wrap.
Outcome readVersion1(std::string_view bytes, ProxyHeader& into) {
    const std::size_t end = bytes.find("\r\n");
    // Without a line end, more bytes can help only while the longest line is not yet reached.
    if (end == std::string_view::npos) return bytes.size() < kMaxVersion1Bytes ? Outcome::Incomplete : Outcome::Invalid;
    if (end + 2 > kMaxVersion1Bytes) return Outcome::Invalid;
    const std::vector<std::string_view> parts = words(bytes.substr(kVersion1.size(), end - kVersion1.size()));
    // Counts the line end too: "PROXY UNKNOWN" ends at 13 and gives 15. This is set before the
    // checks below, so into has a meaning only with Outcome::Read.
    into.size = end + 2;
    // Whatever follows this word on the line is ignored, and the header is valid without a source.
    if (!parts.empty() && parts[0] == "UNKNOWN") {
        into.source.reset();
        return Outcome::Read;
    }
    if (parts.size() != 5 || (parts[0] != "TCP4" && parts[0] != "TCP6")) return Outcome::Invalid;
    const int family = parts[0] == "TCP4" ? AF_INET : AF_INET6;
    into.source = addressText(family, parts[1]);
    // The destination and both ports must be well formed, though only the source is kept.
    if (!into.source || !addressText(family, parts[2]) || !isPort(parts[3]) || !isPort(parts[4])) {
        return Outcome::Invalid;
    }
    return Outcome::Read;
}

Outcome readVersion2(std::string_view bytes, ProxyHeader& into) {
    if (bytes.size() < kVersion2Fixed) return Outcome::Incomplete;
    const auto command = static_cast<unsigned char>(bytes[12]);
    const auto family = static_cast<unsigned char>(bytes[13]);
    // The high byte comes first: 0x01 and 0x02 make 258. The casts keep a byte above 0x7F from
    // turning negative where char is signed.
    const std::size_t length = static_cast<std::size_t>(static_cast<unsigned char>(bytes[14])) << kBitsPerByte |
                               static_cast<unsigned char>(bytes[15]);
    // Refused as soon as the fixed part is there: HttpConnection collects the header in a buffer
    // of kMaxBytes, so a longer one could never become complete.
    if ((command != kLocal && command != kProxied) || kVersion2Fixed + length > ProxyHeader::kMaxBytes) {
        return Outcome::Invalid;
    }
    if (bytes.size() < kVersion2Fixed + length) return Outcome::Incomplete;
    into.size = kVersion2Fixed + length;
    // Cleared first, so that the outcomes without an address, a local command or another family,
    // leave no source from before.
    into.source.reset();
    if (command == kLocal) return Outcome::Read;
    const std::string_view addresses = bytes.substr(kVersion2Fixed, length);
    const auto text = [&](int addressFamily, std::size_t size) -> Outcome {
        // Two addresses and two ports of two bytes each: 12 bytes for IPv4, 36 for IPv6. Anything
        // beyond them is not looked at, but it counts in size. The source comes first, so
        // inet_ntop reads from the start.
        if (addresses.size() < 2 * size + 4) return Outcome::Invalid;
        std::array<char, INET6_ADDRSTRLEN> printed{};
        if (!inet_ntop(addressFamily, addresses.data(), printed.data(), printed.size())) return Outcome::Invalid;
        into.source = printed.data();
        return Outcome::Read;
    };
    if (family == kTcp4) return text(AF_INET, kIpv4Bytes);
    if (family == kTcp6) return text(AF_INET6, kIpv6Bytes);
    return Outcome::Read;  // another kind of connection, whose address means nothing here
}

}

// Only as many bytes as have come are compared, so "PRO" is Incomplete while "GET" is Invalid at
// once. The signatures differ in their first byte, so both match only when bytes is empty, which
// is Incomplete too.
Outcome ProxyHeader::read(std::string_view bytes, ProxyHeader& into) {
    const auto begins = [&](std::string_view signature) {
        const std::size_t compared = std::min(bytes.size(), signature.size());
        return bytes.substr(0, compared) == signature.substr(0, compared);
    };
    if (begins(kVersion1)) return bytes.size() < kVersion1.size() ? Outcome::Incomplete : readVersion1(bytes, into);
    if (begins(kVersion2)) return bytes.size() < kVersion2.size() ? Outcome::Incomplete : readVersion2(bytes, into);
    return Outcome::Invalid;
}

// Takes single addresses and networks with a prefix length. One bad entry throws, so no set comes
// about with entries left out.
AddressSet::AddressSet(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        const std::size_t slash = entry.find('/');
        const std::string address = entry.substr(0, slash);
        // Room for the longer family; an IPv4 entry is cut to 4 bytes, and that length later tells
        // the families apart.
        Network network{std::string(kIpv6Bytes, '\0'), 0};
        if (inet_pton(AF_INET, address.c_str(), network.bytes.data()) == 1) {
            network.bytes.resize(kIpv4Bytes);
        } else if (inet_pton(AF_INET6, address.c_str(), network.bytes.data()) != 1) {
            throw std::invalid_argument("not an address or a network: " + entry);
        }
        const int bits = static_cast<int>(network.bytes.size()) * kBitsPerByte;
        // Without a slash the whole address must match: 32 bits for IPv4, 128 for IPv6.
        network.prefix = bits;
        if (slash != std::string::npos) {
            const std::string_view digits = std::string_view(entry).substr(slash + 1);
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), network.prefix);
            // from_chars accepts a minus sign for an int, hence the check below zero. "/" alone,
            // "/8x" and, for IPv4, "/33" are refused.
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || network.prefix < 0 ||
                network.prefix > bits) {
                throw std::invalid_argument("not an address or a network: " + entry);
            }
        }
        m_vNetworks.push_back(std::move(network));
    }
}

// Text that is no address is in no network, and an empty set contains nothing.
bool AddressSet::contains(std::string_view address) const {
    std::string bytes(kIpv6Bytes, '\0');
    if (inet_pton(AF_INET, std::string(address).c_str(), bytes.data()) == 1) {
        bytes.resize(kIpv4Bytes);
    } else if (inet_pton(AF_INET6, std::string(address).c_str(), bytes.data()) != 1) {
        return false;
    }
    for (const Network& network : m_vNetworks) {
        if (network.bytes.size() != bytes.size()) continue;
        // A prefix of 20 gives 2 whole bytes and 4 bits, with the mask 0xF0 for the third byte. A
        // prefix of 0 compares nothing and matches every address of its family.
        const int whole = network.prefix / kBitsPerByte;
        const int rest = network.prefix % kBitsPerByte;
        if (network.bytes.compare(0, whole, bytes, 0, whole) != 0) continue;
        const auto mask = static_cast<unsigned char>(0xFF << (kBitsPerByte - rest));
        // With no bits left over, the whole bytes have decided. The byte at whole is then not
        // read; for a full-length prefix it would lie past the last one.
        if (rest == 0 ||
            ((static_cast<unsigned char>(network.bytes[whole]) ^ static_cast<unsigned char>(bytes[whole])) & mask) ==
                0) {
            return true;
        }
    }
    return false;
}

}
