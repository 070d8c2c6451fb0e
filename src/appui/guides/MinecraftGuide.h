#pragma once

// How to run a Minecraft project: open a world, open the game's command line, and connect the world to the project.
// With the connect command of a deploy it opens on a page that shows it, ready to copy.

#include <string>
#include <string_view>

#include "appui/guides/DialogWithPagination.h"

namespace appui {

class MinecraftGuide : public DialogWithPagination {
public:
    /// `command` empty opens on the run steps; `done` makes the deploy page's finish button say done.
    static MinecraftGuide* create(int startPage, std::string_view command, bool done) {
        return engine::create<MinecraftGuide>(startPage, command, done);
    }
    using DialogWithPagination::init;
    bool init(int startPage, std::string_view command, bool done);
};

}
