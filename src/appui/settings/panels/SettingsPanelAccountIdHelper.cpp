/*
 * Adds a row of two labels to the scroll view: the given text, and the user name read from the
 * stored user item.
 */
#include "appui/settings/panels/SettingsPanelAccountIdHelper.h"

#include "data/account/UserItem.h"
#include "engine/core/Ref.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;

namespace appui {

float SettingsPanelAccountIdHelper::createAndAddControls(ScrollViewWithMenuV2* scrollView, std::string_view label,
                                                         float labelX, float valueX, float y) {
    constexpr float kSize = 24;
    scrollView->addStaticChild(place(makeLabel(label, dp(kSize)), Anchor::TopLeft, {labelX, y}));

    const Ref<data::UserItem> user = data::UserItem::create(true);
    const std::string& name = user->getUsername();
    // A translated text takes the place of an empty name, so the row always has a visible value
    // and a height.
    Label* value = makeLabel(name.empty() ? tr("TEXT_SETTINGS_UNAME_UNK") : name, dp(kSize));
    scrollView->addStaticChild(place(value, Anchor::TopLeft, {valueX, y}));
    return heightOf(value);
}

}
