#pragma once

// Where the pictures and sounds of the loaded project lie. Their urls come from strangers.

#include <string>
#include <string_view>

namespace runtime::AssetPaths {

/// Where a file lies that was added since the project was last sent to the service.
std::string uncommitted(std::string_view url);

/// See `Costume::findAssetPath`.
std::string find(std::string_view url, bool searchAssetFolders);

}
