#pragma once

#include <string_view>

#include "engine/core/FileUtils.h"
#include "engine/render/Sprite.h"

namespace widgets {

/// For a picture that need not exist: null without it, and nothing is reported missing.
inline engine::Sprite* loadIfPresent(std::string_view file) {
    const bool present = !file.empty() && engine::FileUtils::sharedInstance()->isFileExist(file);
    return present ? engine::Sprite::create(file) : nullptr;
}

}
