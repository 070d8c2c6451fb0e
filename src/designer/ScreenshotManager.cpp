#include "designer/ScreenshotManager.h"

#include <algorithm>
#include <span>
#include <vector>

#include "designer/LevelThumbnailCreator.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/ViewerLayer.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace editor {
namespace {

/// The middle of `picture`, at most `size`.
engine::Ref<engine::Image> cutToMiddle(const engine::Image& picture, engine::Size size) {
    constexpr size_t kPixel = engine::Image::kBytesPerPixel;
    const int width = std::min(picture.getWidth(), static_cast<int>(size.width));
    const int height = std::min(picture.getHeight(), static_cast<int>(size.height));
    const int left = (picture.getWidth() - width) / 2;
    const int top = (picture.getHeight() - height) / 2;
    const std::span<const uint8_t> from = picture.getPixels();
    const size_t row = width * kPixel;
    std::vector<uint8_t> pixels(row * height);
    for (int y = 0; y < height; ++y) {
        const size_t start = (static_cast<size_t>(top + y) * picture.getWidth() + left) * kPixel;
        std::copy_n(from.begin() + start, row, pixels.begin() + row * y);
    }
    return engine::Image::fromPixels(width, height, std::move(pixels), picture.getAlphaMode());
}

}

ScreenshotManager::ScreenshotManager(std::string_view dir) : m_sDir(dir) {
    if (!runtime::Utils::isValidDirPath(m_sDir)) engine::log("Invalid project path");
}

void ScreenshotManager::ensureScreenshotWhenSavingProject() {
    if (!_ownsFolder()) return;
    if (hasLevelsScreenshotPreview()) {
        _deleteCached(_getScreenshotName());
        runtime::Utils::renameFile(getLevelsScreenshotPreviewPath(), getScreenshotPath());
        // The first level keeps a picture of its own beside the other levels'.
        const std::string levelZero = m_sDir + "level/0/";
        runtime::Utils::makeDirs(levelZero);
        if (hasScreenshotPreview() && !runtime::Utils::isLink(m_sDir + "level") && !runtime::Utils::isLink(levelZero))
            runtime::Utils::renameFile(getScreenshotPreviewPath(), levelZero + "screenshot.png");
    } else if (hasScreenshotPreview()) {
        _deleteCached(_getScreenshotName());
        runtime::Utils::renameFile(getScreenshotPreviewPath(), getScreenshotPath());
    }
    if (!hasScreenshot()) _saveScreenshot(_getScreenshotName());
}

void ScreenshotManager::updateScreenshotPreview() {
    if (!_ownsFolder()) return;
    deleteScreenshotPreview();
    _saveScreenshot(_getScreenshotPreviewName());
}

void ScreenshotManager::deleteScreenshotPreview() {
    if (!hasScreenshotPreview()) return;
    runtime::Utils::removeFile(getScreenshotPreviewPath());
    _deleteCached(_getScreenshotPreviewName());
}

void ScreenshotManager::deleteLevelsScreenshotPreview() {
    if (!hasLevelsScreenshotPreview()) return;
    runtime::Utils::removeFile(getLevelsScreenshotPreviewPath());
    _deleteCached(_getLevelsScreenshotPreviewName());
}

void ScreenshotManager::updateLevelsScreenshotPreview(const std::vector<std::string>& levelDirs) {
    if (!_ownsFolder()) return;
    deleteLevelsScreenshotPreview();
    // This folder's preview comes first, or the first level's own saved picture when that level has not been shown
    // since the project opened: in "level/0/" once a picture of all levels has taken this folder's place, and in this
    // folder before. A level without a preview shows its saved picture, or, with none, the picture of a new level, as
    // its card does.
    const std::string blank = engine::FileUtils::sharedInstance()->fullPathForFilename(kBlankPicture);
    const std::string levelZero = m_sDir + "level/0/" + _getScreenshotName();
    std::vector<std::string> images{hasScreenshotPreview()                  ? getScreenshotPreviewPath()
                                    : runtime::Utils::fileExists(levelZero) ? levelZero
                                    : hasScreenshot()                       ? getScreenshotPath()
                                                                            : blank};
    for (const std::string& dir : levelDirs) {
        const ScreenshotManager level(dir);
        images.push_back(level.hasScreenshotPreview() ? level.getScreenshotPreviewPath()
                         : level.hasScreenshot()      ? level.getScreenshotPath()
                                                      : blank);
    }
    LevelThumbnailCreator::createLevelThumbnail(images, getLevelsScreenshotPreviewPath(), kDefaultScreenshotSize);
}

void ScreenshotManager::updateBlankScreenshotPreview() {
    if (!_ownsFolder()) return;
    deleteScreenshotPreview();
    const std::string blank = engine::FileUtils::sharedInstance()->fullPathForFilename(kBlankPicture);
    if (!blank.empty()) runtime::Utils::copyFile(blank, getScreenshotPreviewPath());
}

bool ScreenshotManager::_ownsFolder() const {
    return !runtime::Utils::isLink(m_sDir);
}

bool ScreenshotManager::_hasScreenshot(std::string_view name) const {
    return runtime::Utils::fileExists(m_sDir + std::string(name));
}

bool ScreenshotManager::stageShowsMissingPicture() {
    const runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
    const auto shows = [](const runtime::Sprite* actor) {
        const runtime::Costume* costume = actor ? actor->getCostume(actor->getCurrentCostume()) : nullptr;
        return costume && costume->isPictureMissing();
    };
    if (shows(runtime->getBackground())) return true;
    for (int index = 0; index < runtime->getSpriteCount(); ++index) {
        if (shows(runtime->getSprite(index))) return true;
    }
    return false;
}

bool ScreenshotManager::_saveScreenshot(std::string_view name) const {
    // A picture that cannot be read would spoil the project's picture: the last good one stays.
    if (stageShowsMissingPicture()) return false;
    const std::string path = m_sDir + std::string(name);
    if (!runtime::ViewerLayer::sharedInstance()->saveScreenshot(path, kDefaultScreenshotSize)) return false;
    // The stage covers the size and may stand out of it (a 4:3 stage comes at 560 x 420): every picture of a
    // project is cut to the one size, evenly at the edges that stand out.
    const engine::Ref<engine::Image> shot = engine::Image::load(path);
    if (shot && shot->getSize() != kDefaultScreenshotSize) {
        const engine::Ref<engine::Image> cut = cutToMiddle(*shot, kDefaultScreenshotSize);
        if (!cut || !cut->saveToFile(path, false)) return false;
    }
    _deleteCached(name);
    return true;
}

void ScreenshotManager::_deleteCached(std::string_view name) const {
    // A card that showed the old picture must not keep showing it from the cache.
    engine::TextureCache::sharedInstance()->removeTextureForKey(m_sDir + std::string(name));
}

}
