#pragma once

#include "widgets/screen/VexlorLayer.h"

namespace appui {

/// The base of the screens that fetch content for offline use.
class Downloader : public VexlorLayer {};

}
