#pragma once

#include <string_view>

/// Plays the sounds of the interface, unless the current sound policy mutes them.
class VexlorSoundManager {
public:
    static void playEffect(std::string_view path);
    static void playClick() { playEffect("sounds/button-click.mp3"); }
};
