#pragma once

#include "appui/shell/RouteTypes.h"
#include "widgets/screen/SceneId.h"

namespace appui {

class UIController;

/// Shows a screen again from its entry of the back stack. False when it cannot, and the way back leads further down.
using Rebuild = bool (*)(UIController& router, Visit visit);

/// Null for the screens that going back skips, such as the editor.
Rebuild findRebuild(SceneId id);

}
