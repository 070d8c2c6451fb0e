#pragma once

// Where resources are looked for and how large the design is. Inline, so that tests of lower levels can set the engine
// up exactly as the app does.

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "util/RenderConstants.h"

namespace entry {

inline constexpr float kDesignHeight = 1536;

struct DisplaySetup {
    /// Ends in a slash.
    std::string supportFolder;
    bool isPhone = false;
    bool isMinecraftEdition = false;

    /// The first hit wins, so unpacked and downloaded activities come before the packaged ones.
    std::vector<std::string> getSearchPaths() const {
        const std::string edition = isMinecraftEdition ? "mcapp/" : "vxlrapp/";
        std::vector<std::string> paths{supportFolder + "activities", "activities"};
        if (isPhone) paths.insert(paths.end(), {edition + "xxhd", "xxhd"});
        paths.insert(paths.end(), {edition + "hd", edition, edition + "common", "hd", "common"});
        for (const char* folder : {"", "installed", "medialibassets", "skelassets"})
            paths.push_back(supportFolder + folder);
        return paths;
    }

    void applyTo(engine::GLView& view) const {
        using editor::RenderConstants;
        engine::Director::sharedInstance()->setOpenGLView(&view);
        RenderConstants::setMultiplier(isPhone ? RenderConstants::kPhoneMultiplier
                                               : RenderConstants::kTabletMultiplier);
        engine::FileUtils::sharedInstance()->setSearchPaths(getSearchPaths());

        const engine::Size frame = view.getFrameSize();
        view.setDesignResolutionSize({frame.width * kDesignHeight / frame.height, kDesignHeight},
                                     engine::ResolutionPolicy::ShowAll);
    }
};

}
