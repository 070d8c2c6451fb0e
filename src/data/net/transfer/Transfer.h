#pragma once

// What passes between the HTTP client and its worker: plain data, never an engine object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/net/HttpContext.h"
#include "data/net/HttpTypes.h"

namespace data {

/// Everything about a request that the worker needs, as it stood when the request was queued.
struct Transfer {
    struct Download {
        std::string folder;  ///< ends in "/"
        bool ownsFolder = false;
        bool keepQueryInFileName = false;
        int retries = 0;
        bool unzip = false;
        bool deleteZip = false;
    };
    struct Upload {
        std::string projectId;
        std::string projectDir;
    };

    std::uint64_t id = 0;
    int priority = 0;
    HttpRequestType type = HttpRequestType::Get;
    std::string url;
    std::string body;
    std::vector<std::string> files;
    std::vector<std::string> headers;
    std::vector<std::string> credentials;  ///< header lines for `serviceHost` alone
    std::string serviceHost;
    std::string certsPath;
    HttpTimeouts timeouts;
    bool useCurl = true;
    bool connected = true;
    Download download;
    Upload upload;
    std::shared_ptr<TransferProgress> progress;
};

/// A folder that is deleted with this object.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string path) : m_sPath(std::move(path)) {}
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

private:
    std::string m_sPath;
};

struct TransferResult {
    std::uint64_t id = 0;
    bool success = true;
    int status = 0;
    int curlCode = 0;
    std::string url;  ///< the last one tried
    std::string body;
    std::string refusal;
    std::vector<std::string> files;
    std::string unpackedDir;
    std::unique_ptr<ScratchFolder> folder;
};

class CurlSession;

/// Carries a transfer out, with its retries and its work on files.
TransferResult perform(const Transfer& transfer, CurlSession& session);

}
