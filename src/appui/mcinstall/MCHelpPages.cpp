/*
 * Builds a help page in one pass: a title on top, a picture in the left half, and numbered steps
 * with a remark below them in the right half. init() asks virtual getters for the content, and
 * MCHelpPageOf answers them from the static texts() of the concrete page, which holds translation
 * keys and an image path. The rest of the code is those texts(), mostly written through a macro. A
 * further page thus needs its texts and no layout code.
 */
#include "appui/mcinstall/MCHelpPages.h"

#include "data/AppFeatureFlags.h"
#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

constexpr engine::Color kTitleColor{88, 133, 211};
constexpr engine::Color kTextColor{238, 238, 238};
constexpr float kBulletWidth = 40;

}

// Works downwards: y is the top edge of the next part and shrinks, since heights count from the
// bottom of the page. The getters are virtual and are called here rather than in a constructor, so
// they reach the concrete page.
bool QVMCHelpPage::init(engine::Size size) {
    if (!ProductPage::init(size)) return false;
    const float width = size.width, height = size.height;
    const bool phone = data::CppUtil::isPhone();
    const float titleSize = dp(phone ? 30 : 48);
    const float textSize = dp(phone ? 22 : 28);
    const float gap = dp(phone ? 0 : 8);
    const float pictureWidth = (phone ? 0.35f : 0.45f) * width;

    m_pTitle = makeLabel(getTitle(), titleSize, {.color = kTitleColor, .align = engine::TextAlignment::Left});
    addAt(this, m_pTitle, Anchor::TopLeft, {dp(24), height - gap});
    float y = height - gap - (dp(8) + heightOf(m_pTitle));

    if (const std::string image = getImageFile(); !image.empty()) {
        engine::Sprite* picture = makeSprite(image);
        // Scales to the wanted width and keeps the proportions: on a phone page 1000 wide, a
        // picture 700 wide gets 350 / 700 = 0.5. A picture without width is left unscaled, which
        // avoids a division by zero.
        if (picture->getContentSize().width > 0) picture->setScale(pictureWidth / picture->getContentSize().width);
        m_pPicture = addAt(this, picture, Anchor::Top, {width / 4, y});
    }

    // The right column starts at 52.5% of the width, 525 on a page 1000 wide. Step texts are as
    // wide as the column but start 40 dp further right, so their right margin is 48 - 40 = 8 dp.
    const float left = width * 0.1f * 0.25f + width / 2;
    const float column = width - left - dp(48);
    int number = 1;
    for (const std::string& step : getSteps()) {
        if (step.empty()) break;
        const LabelOptions options{.color = kTextColor, .width = column, .align = engine::TextAlignment::Left};
        addAt(this, makeLabel(tr("TEXT_PAIRING_STEP_BULLET_FORMAT", number++), textSize, options), Anchor::TopLeft,
              {left, y});
        auto* label = makeLabel(step, textSize, options);
        addAt(this, label, Anchor::TopLeft, {left + dp(kBulletWidth), y});
        m_vSteps.push_back(label);
        // A step that wraps pushes the next one down by its full height; the number beside it is
        // not measured.
        y -= gap + heightOf(label);
    }
    m_pMore =
        makeLabel(getMore(), textSize, {.color = kTextColor, .width = column, .align = engine::TextAlignment::Left});
    addAt(this, m_pMore, Anchor::TopLeft, {left, y - gap});
    return true;
}

void QVMCHelpPage::scrollViewDidScroll(float visible) {
    fade(m_vFadeList, visible);
}

MCHelpPageTexts QVMCAddonHelpPage1::texts() {
    // Only the steps differ when the app works with files; picture, title and remark are the same
    // in both cases.
    if (data::AppFeatureFlags::appUsesFilesForMCAddons()) {
        return {"common/mcaddon/install-addon-help1.png",
                "TEXT_QVMCADDON_INSTALL_HELP1_TITLE",
                {"TEXT_QVMCADDON_INSTALL_HELP1UF_STEP1", "TEXT_QVMCADDON_INSTALL_HELP1UF_STEP2",
                 "TEXT_QVMCADDON_INSTALL_HELP1UF_STEP3"},
                "TEXT_QVMCADDON_INSTALL_HELP1_MORE"};
    }
    return {"common/mcaddon/install-addon-help1.png",
            "TEXT_QVMCADDON_INSTALL_HELP1_TITLE",
            {"TEXT_QVMCADDON_INSTALL_HELP1_STEP1", "TEXT_QVMCADDON_INSTALL_HELP1_STEP2",
             "TEXT_QVMCADDON_INSTALL_HELP1_STEP3"},
            "TEXT_QVMCADDON_INSTALL_HELP1_MORE"};
}

// Joins the prefix and the endings as adjacent string literals, so Prefix must be a literal:
// "TEXT_QVMCSKIN_INSTALL_HELP3" gives "TEXT_QVMCSKIN_INSTALL_HELP3_STEP2". It fits pages with
// exactly three steps and a remark; others write texts() out.
#define VEXLOR_MC_HELP_TEXTS(Name, Image, Prefix)                                                             \
    MCHelpPageTexts Name::texts() {                                                                           \
        return {Image, Prefix "_TITLE", {Prefix "_STEP1", Prefix "_STEP2", Prefix "_STEP3"}, Prefix "_MORE"}; \
    }

VEXLOR_MC_HELP_TEXTS(QVMCAddonHelpPage2, "common/mcaddon/install-addon-help2.png", "TEXT_QVMCADDON_INSTALL_HELP2")
VEXLOR_MC_HELP_TEXTS(QVMCAddonHelpPage3, "common/mcaddon/install-addon-help3.png", "TEXT_QVMCADDON_INSTALL_HELP3")
VEXLOR_MC_HELP_TEXTS(QVMCAddonHelpPage4, "common/mcaddon/install-addon-help4.png", "TEXT_QVMCADDON_INSTALL_HELP4")
VEXLOR_MC_HELP_TEXTS(QVMCSkinHelpPage1, "common/mcaddon/install-skin-help1.png", "TEXT_QVMCSKIN_INSTALL_HELP1")
VEXLOR_MC_HELP_TEXTS(QVMCSkinHelpPage2, "common/mcaddon/install-skin-help2.png", "TEXT_QVMCSKIN_INSTALL_HELP2")
VEXLOR_MC_HELP_TEXTS(QVMCSkinHelpPage3, "common/mcaddon/install-skin-help3.png", "TEXT_QVMCSKIN_INSTALL_HELP3")
VEXLOR_MC_HELP_TEXTS(QVMCSkinHelpPage4, "common/mcaddon/install-skin-help4.png", "TEXT_QVMCSKIN_INSTALL_HELP4")
VEXLOR_MC_HELP_TEXTS(QVMCSkinHelpPage5, "common/mcaddon/install-skin-help5.png", "TEXT_QVMCSKIN_INSTALL_HELP5")

#undef VEXLOR_MC_HELP_TEXTS

MCHelpPageTexts QVMCWorldHelpPage1::texts() {
    // Borrows picture and title from the first add-on page. With an empty key for the remark,
    // getMore() returns an empty string and looks up no translation.
    return {"common/mcaddon/install-addon-help1.png",
            "TEXT_QVMCADDON_INSTALL_HELP1_TITLE",
            {"TEXT_QVMCWORLD_INSTALL_HELP1_STEP1", "TEXT_QVMCWORLD_INSTALL_HELP1_STEP2"},
            ""};
}

}
