#include "data/net/HttpPackets.h"

namespace data {

HttpHeaderPairs HttpRequestPacket::getHeadersAsPairs() const {
    HttpHeaderPairs pairs;
    for (const std::string& line : options.headers) {
        // A line that ends at its colon, like "Accept-Encoding:", switches that header off.
        const size_t colon = std::min(line.find(':'), line.size());
        pairs.emplace_back(line.substr(0, colon),
                           line.substr(std::min(line.find_first_not_of(' ', colon + 1), line.size())));
    }
    return pairs;
}

}
