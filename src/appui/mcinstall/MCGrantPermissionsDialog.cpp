/*
 * Builds the help dialog for folder access and turns the file manager's answers into a closed
 * dialog or an error line. The primary button starts the request, and one of the three
 * `onRequestPermissions` callbacks takes the answer. Success and continuing without access both
 * store a preference, dismiss the dialog and then tell the listener, in that order. A cancelled or
 * failed request leaves the dialog open for another try.
 */
#include "appui/mcinstall/MCGrantPermissionsDialog.h"

#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

constexpr engine::Color kErrorColor{242, 89, 84};
constexpr int kMenuPriority = -142;
constexpr float kNumberWidth = 40;

}

bool MCGrantPermissionsDialog::init(MCGrantPermissionFlow flow, MCGrantPermissionData data) {
    m_eFlow = flow;
    // The base must be set up first, since the body size read below comes from it.
    if (!Dialog::init(dpSize(944, 600),
                      {.title = tr("TEXT_GRANT_MC_HELP_TITLE"), .modal = true, .padding = 10, .clip = true})) {
        return false;
    }
    const engine::Size body = getBodySize();
    const float width = body.width, height = body.height;
    const bool phone = data::CppUtil::isPhone();

    engine::Sprite* picture =
        makeSprite(phone ? "controls/grant-mc-access-help-iphone.png" : "controls/grant-mc-access-help.png");
    addAt(this, picture, Anchor::TopLeft, {dp(48), height - dp(48)});
    // Heading and steps wrap at the width of the picture.
    const float column = widthOf(picture);

    const float textSize = dp(phone ? 22 : 28);
    const float headingGap = dp(phone ? 8 : 32);
    const float stepGap = dp(phone ? 0 : 24);
    const float errorSize = dp(phone ? 22 : 20);
    const float errorGap = dp(phone ? 8 : 24);
    const float left = dp(48) + width / 2;
    const LabelOptions text{.width = column, .align = engine::TextAlignment::Left};

    m_pHeading = makeLabel(
        tr(data == MCGrantPermissionData::World ? "TEXT_GRANT_MCWORLD_HELP_HEADING" : "TEXT_GRANT_MC_HELP_HEADING"),
        textSize, text);
    addAt(this, m_pHeading, Anchor::TopLeft, {left, height - dp(48)});
    // `y` is the top of the next row and moves downwards, as the origin is at the bottom.
    float y = height - dp(48) - (heightOf(m_pHeading) + headingGap);
    const std::string steps[] = {tr("TEXT_GRANT_MC_HELP_STEP1"),
                                 VexlorI18N::formatForDevice(tr("TEXT_GRANT_MC_HELP_STEP2")),
                                 tr("TEXT_GRANT_MC_HELP_STEP3")};
    int number = 1;
    for (const std::string& step : steps) {
        addAt(this,
              makeLabel(tr("TEXT_NUMERIC_LIST_ITEM_FORMAT", number++), textSize,
                        {.width = dp(kNumberWidth), .align = engine::TextAlignment::Left}),
              Anchor::TopLeft, {left, y});
        // The step's height alone moves `y`; its number stands on the same line, 40 points to the
        // left. At one pixel per point, a step 50 high moves the next one down by 50 on a phone
        // and by 74 elsewhere.
        engine::Label* label =
            addAt(this, makeLabel(step, textSize, text), Anchor::TopLeft, {left + dp(kNumberWidth), y});
        y -= heightOf(label) + stepGap;
    }

    engine::Menu* menu = addMenu(this, {}, kMenuPriority, 10);
    // A body 640 high at one pixel per point puts the buttons' centre at 120 - 32 = 88.
    const float rowY = height * 6 / 32 - dp(32);
    m_pPrimary =
        SystemButton::create(SystemButtonType::Primary, tr("TEXT_GRANT_MC_HELP_PRIMARY_ACTION"), fonts::kBold, dp(28));
    m_pPrimary->setScaleDips(20);
    m_pPrimary->setCallback(engine::weakCall(this, &MCGrantPermissionsDialog::_onGrant));
    menu->addChild(m_pPrimary);
    m_pPrimary->setPosition({width - dp(24) - widthOf(m_pPrimary) / 2, rowY});

    // The text is a filler until a failure sets the real one. The label hangs by its lower right
    // corner, so a longer message grows away from the button.
    m_pErrorLabel = makeLabel("Error", errorSize, {.color = kErrorColor, .align = engine::TextAlignment::Right});
    addAt(this, m_pErrorLabel.get(), Anchor::BottomRight, {width - dp(24), rowY + heightOf(m_pPrimary) / 2 + errorGap});
    m_pErrorLabel->setVisible(false);

    // In the `Required` flow `m_pSecondary` stays null.
    if (flow == MCGrantPermissionFlow::MayContinue) {
        m_pSecondary = SystemButton::create(SystemButtonType::Secondary, tr("TEXT_GRANT_MC_HELP_SECONDARY_ACTION"),
                                            fonts::kBold, dp(28));
        m_pSecondary->setScaleDips(20);
        m_pSecondary->setCallback(engine::weakCall(this, &MCGrantPermissionsDialog::_onContinue));
        menu->addChild(m_pSecondary);
        // Measured from the primary button, which must be in place by now. With that button's left
        // edge at 676 and a second button 160 wide, the centre is 676 - 24 - 80 = 572.
        m_pSecondary->setPosition({pointOf(m_pPrimary, Anchor::Left).x - dp(24) - widthOf(m_pSecondary) / 2, rowY});
    }

    // Made after the labels, because the callbacks use the error label without checking it.
    m_pFileManager = std::make_unique<MinecraftFileManager>();
    m_pFileManager->setListener(this);
    showFromPoint(windowSize().at(Anchor::Center));
    return true;
}

MCGrantPermissionsDialog::~MCGrantPermissionsDialog() {
    // The manager holds a plain pointer to this dialog, so it is cleared before the members go.
    // The manager is null when `init` stopped early.
    if (m_pFileManager) m_pFileManager->setListener(nullptr);
}

void MCGrantPermissionsDialog::_onGrant(engine::MenuItem*) {
    m_pFileManager->requestPermissions();
}

void MCGrantPermissionsDialog::_onContinue(engine::MenuItem*) {
    // `exchange` answers the old flag, false on the first tap, so a second tap neither dismisses
    // nor tells the listener again.
    if (std::exchange(m_bContinued, true)) return;
    // Dismissing may drop the last other reference, and `m_pListener` is still read afterwards.
    const engine::Ref<MCGrantPermissionsDialog> self = this;
    data::Prefs::prefs()->setOkToAskForMCPermisions(false);
    dismiss(nullptr);
    if (m_pListener) m_pListener->onMCGrantPermissionsDialogContinueWithoutAccess();
}

void MCGrantPermissionsDialog::onRequestPermissionsSuccess() {
    const engine::Ref<MCGrantPermissionsDialog> self = this;
    m_pErrorLabel->setVisible(false);
    // Stored before the listener is told, so that it already finds the new value.
    data::Prefs::prefs()->setOkToAskForMCPermisions(true);
    dismiss(nullptr);
    if (m_pListener) m_pListener->onMCGrantPermissionsDialogGrantSuccess();
}

void MCGrantPermissionsDialog::onRequestPermissionsCancelled() {
    // An error from an earlier try no longer applies.
    m_pErrorLabel->setVisible(false);
}

void MCGrantPermissionsDialog::onRequestPermissionsFailed(MinecraftFileManagerErrorCode code) {
    m_pErrorLabel->setVisible(true);
    // Only the wrong folder has its own message; other codes share the general one.
    m_pErrorLabel->setString(tr(code == MinecraftFileManagerErrorCode::WrongFolder
                                    ? "TEXT_GRANT_MC_HELP_WRONG_FOLDER_ERROR"
                                    : "TEXT_GRANT_MC_HELP_GENERIC_ERROR"));
}

}
