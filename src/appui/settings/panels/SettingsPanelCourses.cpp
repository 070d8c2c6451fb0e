/*
 * Fills a scrolling tab with one card per installed course, followed by a bulk download button
 * when the router has a downloader. The guids read while building the tab are the list that later
 * selections index into. Choosing answer keys stores the index, then either opens the page at once
 * or first requests a one-time token. Both outcomes of that request end in the same opening step.
 */
#include "appui/settings/panels/SettingsPanelCourses.h"

#include <cmath>

#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/courses/Course.h"
#include "data/net/BrowserUrlUtils.h"
#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace appui {

float SettingsPanelCourses::initScrollViewControls(ScrollViewWithMenuV2* scrollView) {
    const float g = dp(10);
    scrollView->setCheckNonMenuChildren(true);
    scrollView->setIgnoreOutsideTouches(true);

    m_vGuids = data::Course::getSortedInstalledCourseGuidsForApp();
    float y = 0;
    for (size_t i = 0; i < m_vGuids.size(); ++i) {
        auto* card = SettingsCourseCard::create(getContentSize(), data::Course::getCourseSummary(m_vGuids[i]));
        // The tag is the card's position in m_vGuids, the kind of index that onAnswerKeysSelected
        // expects.
        card->setTag(static_cast<int>(i));
        card->setListener(this);
        scrollView->addStaticChild(place(card, Anchor::BottomLeft, {0, y - heightOf(card)}));
        // y is the top edge of the next item and falls from 0: a card 100.5 high with a gap of 10
        // moves it to -110.
        y -= std::floor(heightOf(card)) + g;
    }
    y -= 2 * g;

    // In every language, so that the tab is never blank: the download offers the courses of the language.
    if (UIController::sharedInstance()->hasBulkDownloader()) {
        auto* button =
            SystemButton::create(SystemButtonType::Accent, tr("TEXT_BULKDLD_DOWNLOAD_BUTTON"), fonts::kBold, dp(28));
        button->setCallback(weakCall(this, &SettingsPanelCourses::_bulkDownloadSelected));
        place(button, Anchor::Center, {g + widthOf(button) / 2, y - heightOf(button) / 2});
        scrollView->addMenuChild(button);
        y -= heightOf(button) + g;
    }
    return y;
}

void SettingsPanelCourses::_bulkDownloadSelected() {
    UIController::sharedInstance()->goBulkDownloader();
}

void SettingsPanelCourses::onAnswerKeysSelected(int index) {
    // Stored before the token request because the token callbacks bring no index: _openAnswerKeys
    // reads whatever is stored when the reply comes.
    m_iAnswerKeysIndex = index;
    if (index < 0 || index >= static_cast<int>(m_vGuids.size())) return;
    if (data::AppFeatureFlags::appShouldEnableSchoolOnlyCapability()) return _fetchOneTimeToken();
    _openAnswerKeys({});
}

void SettingsPanelCourses::_onOneTimeTokenReceivedSuccess(const std::string& token) {
    _openAnswerKeys(token);
}

// Without a token the page still opens, with an empty one in its place.
void SettingsPanelCourses::_onOneTimeTokenReceivedError() {
    _openAnswerKeys({});
}

void SettingsPanelCourses::_openAnswerKeys(std::string_view token) const {
    if (m_iAnswerKeysIndex < 0 || m_iAnswerKeysIndex >= static_cast<int>(m_vGuids.size())) return;
    util::BrowserUrlUtils::openContentUrl(util::BrowserContentType::CourseAnswerKeys,
                                          m_vGuids[static_cast<size_t>(m_iAnswerKeysIndex)], token);
}

}
