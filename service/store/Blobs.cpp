#include "service/store/Blobs.h"

#include "service/support/Files.h"
#include "service/support/Secrets.h"

#include <stdexcept>

namespace service {
namespace {

constexpr std::size_t kIdBytes = 16;
/// The first digits of an id name a subfolder, which keeps the folders small.
constexpr std::size_t kSubfolderDigits = 2;

}

std::string Blobs::put(std::string_view bytes) {
    std::string id = randomHex(kIdBytes);
    writeFile(m_vAdded.emplace_back(path(id)), bytes);
    return id;
}

std::string Blobs::read(std::string_view id) const {
    return readFile(path(id));
}

void Blobs::remove(std::string_view id) {
    m_vRemoved.push_back(path(id));
}

std::filesystem::path Blobs::path(std::string_view id) const {
    if (id.size() != 2 * kIdBytes || id.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
        throw std::invalid_argument("not the id of a blob");
    }
    return m_folder / id.substr(0, kSubfolderDigits) / id;
}

void Blobs::_finishTransaction(bool committed) {
    std::error_code ignored;  // a file left behind costs only space
    for (const auto& file : committed ? m_vRemoved : m_vAdded) std::filesystem::remove(file, ignored);
    m_vAdded.clear();
    m_vRemoved.clear();
}

}
