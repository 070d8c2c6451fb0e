// The house ads.

#include "appui/ads/AdSelector.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"

namespace appui {

// Opens the house ads from the given state, asking for a save unless the ads are already current.
bool UIController::goAds(BackStackState* state) {
    return _show(VexlorScene<AdSelector>::create(state),
                 {.push = SceneId::Ads, .save = !isCurrentState(SceneId::Ads), .once = true});
}

}
