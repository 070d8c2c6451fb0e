#pragma once

#include <utility>

#include "widgets/screen/VexlorSceneBase.h"

namespace appui {

/// The scene of one kind of screen. Its only child is what `Screen::create` makes of the arguments.
template <class Screen>
class VexlorScene : public VexlorSceneBase {
public:
    /// Null when the screen cannot be made.
    template <class... Args>
    static VexlorScene* create(Args&&... args) {
        Screen* screen = Screen::create(std::forward<Args>(args)...);
        if (!screen) return nullptr;

        auto* scene = engine::create<VexlorScene>();
        scene->addChild(screen, depth::kContent, tags::kScreenLayer);
        return scene;
    }
};

}
