/*
 * Lays out guide tiles in rows of three and reacts to a tap on one of them. The list is built per
 * language and kept in a member, and each tile carries its list position as its tag, so the order
 * of the list links a tap to its guide. A tap either starts the tour scene or opens a page in the
 * browser.
 */
#include "appui/settings/panels/SettingsPanelGuides.h"

#include "widgets/buttons/SpriteButton.h"
#include "widgets/pictures/ScaledSprite.h"

using namespace engine;
using util::BrowserContentType;

namespace appui {

namespace {

constexpr float kTileGap = 24;
constexpr float kTitleGap = 12;
constexpr float kRowGap = 64;

}

// In English the tour comes first and there are four guides, which fill one row and start a
// second. In other languages the three that remain fill exactly one row.
std::vector<GuideConfiguration> SettingsPanelGuides::guides() {
    std::vector<GuideConfiguration> list;
    if (VexlorI18N::isEnglish()) {
        list.push_back(
            {"settings/guide-app-onboarding.png", "TEXT_SETTINGS_LABEL_WHAT_IS_VEXLOR_TOUR", BrowserContentType::None});
    }
    list.push_back(
        {"settings/guide-teacher.png", "TEXT_SETTINGS_LABEL_TEACHER_GUIDE", BrowserContentType::TeacherGuide});
    list.push_back({"settings/book-everyone-can-code1.png", "TEXT_SETTINGS_LABEL_CURRICULUM_5_7",
                    BrowserContentType::Curriculum5To7});
    list.push_back({"settings/book-everyone-can-code2.png", "TEXT_SETTINGS_LABEL_CURRICULUM_8_11",
                    BrowserContentType::Curriculum8To11});
    return list;
}

float SettingsPanelGuides::initScrollViewControls(ScrollViewWithMenuV2* /*scrollView*/) {
    m_vGuides = guides();
    // Three tiles and the two gaps of kTileGap between them fill the width, hence 48: a width of
    // 1248 with dp(1) equal to 1 gives tiles of 400.
    const float side = (getContentSize().width - dp(48)) / kColumns;
    float x = 0;
    float top = 0;
    int inRow = 0;
    for (size_t i = 0; i < m_vGuides.size(); ++i) {
        // The first guide's picture is the same in every language.
        const std::string image = i == 0 ? m_vGuides[i].image : VexlorI18N::getResourceFile(m_vGuides[i].image);
        if (MenuItem* tile = _createSmallSpriteButton(image, tr(m_vGuides[i].title), side)) {
            tile->setTag(static_cast<int>(i));
            _addButton(tile, x, top);
            x += side + dp(kTileGap);
        }
        // A guide without a tile still counts towards its row.
        if (++inRow == kColumns && i + 1 < m_vGuides.size()) {
            inRow = 0;
            x = 0;
            top -= side + dp(kRowGap);
        }
    }
    return top - side - dp(kRowGap);
}

MenuItem* SettingsPanelGuides::_createSmallSpriteButton(const std::string& image, const std::string& title,
                                                        float side) {
    ScaledSprite* picture = ScaledSprite::create(image);
    if (!picture) return nullptr;
    const Size size{side, side};
    Node* look = makeFrame("ide/9-slice-light-purple.png", size);
    picture->setContentSize(size);
    addAt(look, picture, Anchor::Top, {side / 2, side});
    // The caption hangs below the frame, outside its size; kRowGap has to leave room for it.
    Label* caption = makeLabel(title, dp(18), {.width = side});
    addAt(look, caption, Anchor::Top, {side / 2, -dp(kTitleGap)});
    return SpriteButton::create(look, weakCall(this, &SettingsPanelGuides::guideSelected));
}

// The tag is checked against the list first, so a sender without a valid position leaves m_iChosen
// as it was.
void SettingsPanelGuides::guideSelected(MenuItem* sender) {
    if (!sender || sender->getTag() < 0 || sender->getTag() >= static_cast<int>(m_vGuides.size())) return;
    m_iChosen = sender->getTag();
    const BrowserContentType type = m_vGuides[static_cast<size_t>(m_iChosen)].type;
    if (type == BrowserContentType::None) return switchSeedNextScene();
    util::BrowserUrlUtils::openContentUrl(type);
    if (auto* button = dynamic_cast<SpriteButton*>(sender)) button->immediateUnselect();
}

}
