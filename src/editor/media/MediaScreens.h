#pragma once

// The download panels and the project selector belong to the screens above this level; the media chooser and the
// character builder reach them through this.

#include <string>

#include "engine/core/Geometry.h"

class Dialog;

namespace engine {
class Dictionary;
class Node;
}

namespace editor {

class MediaChooser;
class ProjectSelectorDialogListener;

/// What the character builder offers the panel that covers its body while its assets are missing or outdated.
class SkelAssetsDownloaderHost {
public:
    virtual ~SkelAssetsDownloaderHost() = default;

    /// The builder's dialog: the panel sets its title and back button on it, and a cancel without a way back closes it.
    virtual Dialog* getDownloaderDialog() = 0;
    /// Opens the editor of the character that was pending when the download began.
    virtual void showEditor(const std::string& type, engine::Dictionary* character, bool back) = 0;
    virtual void showPresets() = 0;
    virtual void goBackFromDownloader() = 0;
};

/// Makes the download panels and the project selector. The screens install theirs; this base makes none.
class MediaScreens {
public:
    virtual ~MediaScreens() = default;

    /// Does not take ownership. Null removes it.
    static void install(MediaScreens* panels) { s_pInstalled = panels; }
    static MediaScreens& current() {
        static MediaScreens none;
        return s_pInstalled ? *s_pInstalled : none;
    }

    /// `update` when a downloaded library exists but is outdated. Autoreleased, or null.
    virtual engine::Node* createMediaLibraryDownloader(MediaChooser* /*host*/, bool /*update*/, engine::Size /*size*/) {
        return nullptr;
    }
    /// Without `back` the host gets no back button, and a cancel closes the builder.
    virtual engine::Node* createSkelAssetsDownloader(SkelAssetsDownloaderHost* /*host*/, bool /*update*/,
                                                     engine::Size /*size*/, const std::string& /*type*/,
                                                     engine::Dictionary* /*character*/, bool /*back*/ = true) {
        return nullptr;
    }

    /// The list of the user's published projects, already opening; the listener hears the one that is touched.
    /// Autoreleased, or null.
    virtual engine::Node* createProjectSelector(ProjectSelectorDialogListener* /*listener*/) { return nullptr; }

private:
    static inline MediaScreens* s_pInstalled = nullptr;
};

}
