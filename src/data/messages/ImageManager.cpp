/*
 * Stores downloaded pictures as files in one folder, each named by the MD5 of its reference, and
 * lists those names in memory, oldest first. Lookups go by that list, not by the disk. A miss
 * starts a download, whose bytes are written, listed and reported to the listener, and storing one
 * picture may push out older ones.
 */
#include "data/messages/ImageManager.h"

#include <Poco/MD5Engine.h>

#include "data/net/HttpRequest.h"
#include "data/net/ServerUtils.h"
#include "engine/core/Immortal.h"
#include "platform/CppUtil.h"
#include "util/Utils.h"

namespace data {

namespace Utils = runtime::Utils;

ImageManager* ImageManager::sharedInstance() {
    return &engine::immortal<ImageManager>();
}

ImageManager::ImageManager() {
    load();
}

void ImageManager::load() {
    m_sDir = CppUtil::getCacheDir() + "vxlr_cache/inappmessages/";
    m_vNames.clear();
    Utils::makeDirs(m_sDir);
    std::ranges::move(Utils::getFiles(m_sDir), back_inserter(m_vNames));
    // Puts the file written longest ago in front, where evict takes it.
    std::ranges::stable_sort(m_vNames, {},
                             [this](const std::string& name) { return Utils::getModifiedTime(m_sDir + name, -1); });
}

bool ImageManager::available(std::string_view reference) const {
    return std::ranges::count(m_vNames, _hashUrl(reference)) > 0;
}

std::optional<std::string> ImageManager::fetchImage(std::string_view reference) {
    if (available(reference)) return m_sDir + _hashUrl(reference);
    getImage(reference);
    return std::nullopt;
}

void ImageManager::getImage(std::string_view reference) {
    // Anything but a path would become part of the host's name.
    if (!reference.starts_with('/') || !CppUtil::isConnected()) return;
    // The name is hashed now, since the view may no longer be valid when the reply comes.
    HttpRequest::sharedHttpRequestV1(kUsualTimeouts.connect, kUsualTimeouts.total)
        ->addGetTask(ServerUtils::getVexlorPath(reference),
                     [this, name = _hashUrl(reference)](const HttpResponsePacket& response) {
                         if (response.success) _getImageReceived(name, response.body);
                     });
}

void ImageManager::evict() {
    if (m_vNames.empty()) return;
    const std::string name = std::move(m_vNames.front());
    m_vNames.pop_front();
    Utils::removeFile(m_sDir + name);
    _tellListener(name, false);
}

void ImageManager::clear() {
    while (!m_vNames.empty()) evict();
}

std::string ImageManager::_hashUrl(std::string_view reference) {
    Poco::MD5Engine md5;
    md5.update(reference.data(), reference.size());
    return Poco::DigestEngine::digestToHex(md5.digest());
}

// A failed write leaves the list as it was. With ten names listed, one is evicted and the new one
// makes ten again; a longer list from load shrinks here too.
void ImageManager::_getImageReceived(const std::string& name, std::string_view bytes) {
    if (!Utils::write(m_sDir + name, bytes)) return;
    // A picture requested twice before it arrives is stored twice under one name. Its old entry
    // must go first, or evict could delete the file just written.
    std::erase(m_vNames, name);
    while (m_vNames.size() >= kMaxEntries) evict();
    m_vNames.push_back(name);
    _tellListener(name, true);
}

void ImageManager::_tellListener(const std::string& name, bool added) {
    if (const auto listener = m_pListener.lock()) listener->onImageCacheChanged(name, added);
}

}
