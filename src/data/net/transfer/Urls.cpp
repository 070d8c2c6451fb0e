/*
 * Compares URLs by scheme, host and port, as libcurl's parser splits them, rather than by their
 * text. `originOf` parses, `partOf` normalizes each part, and the two public functions compare the
 * results.
 */
#include "data/net/transfer/Urls.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace data {
namespace {

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;

    bool operator==(const Origin&) const = default;
};

std::string partOf(CURLU* url, CURLUPart part) {
    char* found = nullptr;
    if (curl_url_get(url, part, &found, CURLU_DEFAULT_PORT) != CURLUE_OK) return {};
    std::string text(found);
    curl_free(found);
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<Origin> originOf(const std::string& text) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    // Guessing the scheme lets "localhost:8080" parse; libcurl does not guess HTTPS.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK) return {};
    return Origin{partOf(url.get(), CURLUPART_SCHEME), partOf(url.get(), CURLUPART_HOST),
                  partOf(url.get(), CURLUPART_PORT)};
}

}

bool isHttpsUrlOn(std::string_view host, std::string_view url) {
    const std::optional<Origin> wanted = originOf("https://" + std::string(host));
    // Without the first test, two texts that both fail to parse would count as equal.
    return wanted && wanted == originOf(std::string(url));
}

bool isLoopbackUrl(std::string_view url) {
    const std::optional<Origin> origin = originOf(std::string(url));
    return origin && (origin->host == "localhost" || origin->host == "127.0.0.1" || origin->host == "[::1]");
}

}
