#pragma once

// Buttons that the media chooser's pages and the download panels share.

#include "engine/ui/MenuItem.h"

namespace editor {

/// The header's back button of the media pages: a left caret and "TEXT_MEDIA_BACK" beside it.
engine::MenuItem* makeMediaBackButton(engine::MenuItem::Handler handler);

}
