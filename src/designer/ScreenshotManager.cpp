#include "designer/ScreenshotManager.h"

#include "designer/LevelThumbnailCreator.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/ViewerLayer.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace editor {

ScreenshotManager::ScreenshotManager(std::string_view dir) : m_sDir(dir) {
    if (!runtime::Utils::isValidDirPath(m_sDir)) engine::log("Invalid project path");
}

void ScreenshotManager::ensureScreenshotWhenSavingProject() {
    if (hasLevelsScreenshotPreview()) {
        _deleteCached(_getScreenshotName());
        runtime::Utils::renameFile(getLevelsScreenshotPreviewPath(), getScreenshotPath());
        // The first level keeps a picture of its own beside the other levels'.
        const std::string levelZero = m_sDir + "level/0/";
        runtime::Utils::makeDirs(levelZero);
        if (hasScreenshotPreview())
            runtime::Utils::renameFile(getScreenshotPreviewPath(), levelZero + "screenshot.png");
    } else if (hasScreenshotPreview()) {
        _deleteCached(_getScreenshotName());
        runtime::Utils::renameFile(getScreenshotPreviewPath(), getScreenshotPath());
    }
    if (!hasScreenshot()) _saveScreenshot(_getScreenshotName());
}

void ScreenshotManager::updateScreenshotPreview() {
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
    deleteScreenshotPreview();
    const std::string blank = engine::FileUtils::sharedInstance()->fullPathForFilename(kBlankPicture);
    if (!blank.empty()) runtime::Utils::copyFile(blank, getScreenshotPreviewPath());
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
    if (!runtime::ViewerLayer::sharedInstance()->saveScreenshot(m_sDir + std::string(name), kDefaultScreenshotSize))
        return false;
    _deleteCached(name);
    return true;
}

void ScreenshotManager::_deleteCached(std::string_view name) const {
    // A card that showed the old picture must not keep showing it from the cache.
    engine::TextureCache::sharedInstance()->removeTextureForKey(m_sDir + std::string(name));
}

}
