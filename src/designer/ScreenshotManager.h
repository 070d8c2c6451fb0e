#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace editor {

/// The pictures of the stage in one project or level folder: the saved "screenshot.png", the working preview taken
/// while the child edits, and the composed picture of all levels, which only a save turns into the screenshot.
/// A short-lived value: make one for a folder, call what you need, drop it.
class ScreenshotManager {
public:
    /// `dir` ends with a slash.
    explicit ScreenshotManager(std::string_view dir);

    /// Promotes the previews; takes a picture of the stage when there is still no screenshot.
    void ensureScreenshotWhenSavingProject();
    /// Throws the previews away, the composed one too, so that no later save promotes them.
    void ensureScreenshotWhenNotSavingProject() {
        deleteScreenshotPreview();
        deleteLevelsScreenshotPreview();
    }
    void updateScreenshotPreview();
    void deleteScreenshotPreview();
    /// Deletes the composed picture of all levels, which a save would otherwise promote.
    void deleteLevelsScreenshotPreview();
    /// A new level's preview is the blank picture.
    void updateBlankScreenshotPreview();
    /// Composes the picture of all levels from this folder's preview and those of `levelDirs`, in level order.
    void updateLevelsScreenshotPreview(const std::vector<std::string>& levelDirs);
    void saveScreenshot() { _saveScreenshot(_getScreenshotName()); }
    /// Whether the stage shows a costume whose picture cannot be read, which no new picture of it may show.
    static bool stageShowsMissingPicture();

    bool hasScreenshot() const { return _hasScreenshot(_getScreenshotName()); }
    bool hasScreenshotPreview() const { return _hasScreenshot(_getScreenshotPreviewName()); }
    bool hasLevelsScreenshotPreview() const { return _hasScreenshot(_getLevelsScreenshotPreviewName()); }
    std::string getScreenshotPath() const { return m_sDir + _getScreenshotName(); }
    std::string getScreenshotPreviewPath() const { return m_sDir + _getScreenshotPreviewName(); }
    std::string getLevelsScreenshotPreviewPath() const { return m_sDir + _getLevelsScreenshotPreviewName(); }

    /// Of the composed picture of all levels, in pixels.
    static constexpr engine::Size kDefaultScreenshotSize{560, 400};
    static constexpr std::string_view kBlankPicture = "blank-project-screenshot-280x210.png";

private:
    static std::string _getScreenshotName() { return "screenshot.png"; }
    static std::string _getScreenshotPreviewName() { return "screenshot_preview.png"; }
    static std::string _getLevelsScreenshotPreviewName() { return "lvls_screenshot_preview.png"; }

    bool _hasScreenshot(std::string_view name) const;
    /// Whether the folder is the project's own: none of its pictures is written through a link.
    bool _ownsFolder() const;
    /// False when there is no stage or the file cannot be written.
    bool _saveScreenshot(std::string_view name) const;
    void _deleteCached(std::string_view name) const;

    std::string m_sDir;
};

}
