#pragma once

#include <string>
#include <string_view>

namespace editor {

/// Adds to the open project an actor drawn from a 64 x 64 Minecraft skin: a costume of its front and one of its
/// back, for classic or slim arms. Whether the skin could be read and the actor was added.
bool addMinecraftSkinActor(std::string_view name, const std::string& skinPath);

/// Whether the slim-arm area of the skin is empty.
bool isSlimArmSkin(const std::string& skinPath);

}
