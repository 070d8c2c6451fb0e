#pragma once

// What the media chooser and its pages tell those around them.

#include <string>

namespace engine {
class Dictionary;
}

namespace editor {

/// A sound that the user picked: a media-library path, or the bare name of a file in the project's "commit/".
struct SoundAssetDef {
    std::string name;
    std::string file;
};

class MediaChooserListener {
public:
    virtual ~MediaChooserListener() = default;
    /// Chosen media travel through the chooser's target; these two are there for implementers that want them.
    virtual void onMediaChooserSoundSelected(const SoundAssetDef& /*sound*/) {}
    virtual void onMediaChooserAssetSelected(engine::Dictionary* /*asset*/) {}
    /// The user chose to draw.
    virtual void onMediaChooserPaintSelected() = 0;
};

class ThemePanelListener {
public:
    virtual ~ThemePanelListener() = default;
    virtual void onThemePanelPaintSelected() = 0;
};

class ProjectSelectorDialogListener {
public:
    virtual ~ProjectSelectorDialogListener() = default;
    virtual void onProjectSelectorDialogProjectSelected(std::string projectId, std::string projectDir) = 0;
};

}
