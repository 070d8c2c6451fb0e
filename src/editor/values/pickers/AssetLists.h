#pragma once

// The things that some sockets name: Minecraft blocks, items and entities, and the pictures of the board's 5 by 5 LEDs.

#include <span>
#include <string_view>

namespace editor {

struct AssetInfo {
    /// What the socket receives; the name of the picture too.
    std::string_view key;
    std::string_view title;
    int id = -1;
};

enum class AssetType { McBlocks = 0, McItems = 1, McEntities = 2, BitImages = 3 };

extern const AssetInfo g_mcAssetBlocks[];
extern const AssetInfo g_mcAssetItems[];
extern const AssetInfo g_mcAssetEntities[];
extern const AssetInfo g_bitImages[];

/// Empty for a type outside the four.
std::span<const AssetInfo> getAssets(int type);

}
