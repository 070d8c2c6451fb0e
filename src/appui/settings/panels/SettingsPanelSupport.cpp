/*
 * Stacks three rows with a separator after each: the account id controls, the sign-in state, and a
 * compact line that sums up the installation and the user. Each step hands the next one a lower y,
 * and the last value is returned as the bottom of the content.
 */
#include "appui/settings/panels/SettingsPanelSupport.h"

#include <algorithm>

#include "appui/settings/panels/SettingsPanelAccountIdHelper.h"
#include "data/account/UserItem.h"
#include "data/net/ClientVersionInfo.h"

using namespace engine;

namespace appui {

namespace {

// Signed out gives an empty string, while a signed-in user with any role other than the three
// gives "u".
std::string roleLetter(const data::UserItem& user) {
    if (!user.isSignedIn()) return {};
    const std::string& role = user.getRole();
    if (role == "parent") return "p";
    if (role == "student") return "s";
    if (role == "teacher") return "t";
    return "u";
}

}

// The last two parts are sign-in and role: a signed-in teacher ends in "-1-t", a signed-out user
// in "-0-" with nothing after the dash.
std::string SettingsPanelSupport::diagnosticLine() {
    const Ref<data::UserItem> user = data::UserItem::create(true);
    return data::ClientVersionInfo::getVersionInfoForSupportPanel() + "-" + (user->isSignedIn() ? "1" : "0") + "-" +
           roleLetter(*user);
}

float SettingsPanelSupport::initScrollViewControls(ScrollViewWithMenuV2* scrollView) {
    const float column = dp(kColumn);
    float y = 0;
    y -=
        SettingsPanelAccountIdHelper::createAndAddControls(scrollView, tr("TEXT_SETTINGS_SP_SUPPORT_ID"), 0, column, y);
    y = _addSeparator(y);

    const Ref<data::UserItem> user = data::UserItem::create(true);
    Label* header = _addLabel(tr("TEXT_SETTINGS_SP_SIGNED_IN"), dp(kHeaderSize), 0, y);
    Label* value =
        _addLabel(tr(user->isSignedIn() ? "TEXT_SETTINGS_SP_SIGNED_IN_YES" : "TEXT_SETTINGS_SP_SIGNED_IN_NO"),
                  dp(kHeaderSize), column, y);
    // The taller of the two labels sets the row height, so a wrapped or larger text cannot run
    // into the separator.
    y = _addSeparator(y - std::max(heightOf(header), heightOf(value)));

    header = _addLabel(tr("TEXT_SETTINGS_SP_DEV"), dp(kHeaderSize), 0, y);
    Label* line = _addLabel(diagnosticLine(), dp(16), column, y,
                            {.width = getContentSize().width - column, .align = TextAlignment::Left});
    return _addSeparator(y - std::max(heightOf(header), heightOf(line)));
}

}
