#pragma once

#include <string_view>

#include "widgets/layout/Layout.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

namespace appui {

/// The row that names the signed-in user, shared by the account and support panels.
class SettingsPanelAccountIdHelper {
public:
    /// Adds the label at `labelX` and the user name at `valueX`, both hanging from `y`; answers the row's height.
    static float createAndAddControls(ScrollViewWithMenuV2* scrollView, std::string_view label, float labelX,
                                      float valueX, float y);
};

}
