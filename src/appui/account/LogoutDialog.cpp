/*
 * Shows how many projects are unsaved and turns the user's choice into callbacks. init takes the
 * count, makes the labels, pictures and buttons, and calls layout, which measures them, sets the
 * height and places them. The buttons lead to syncProjects and deleteProjects; each tells its own
 * target and then goes through dismiss, which tells the dismiss target too before it closes the
 * dialog. onExit drops whatever targets are left.
 */
#include "appui/account/LogoutDialog.h"

#include <cmath>

#include "data/projects/ProjectItem.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Menu.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

constexpr Size kBody{800, 300};  // points
constexpr float kInnerMargin = 10;
constexpr float kMargin = 25;
constexpr float kTextPoints = 28;
constexpr float kInstructionsScale = 0.8f;
constexpr float kInstructionsWidth = 480;
constexpr float kImageGap = 40;
constexpr float kSectionGap = 64;
constexpr float kInstructionsGap = 16;
constexpr float kPressedGrowth = 16;
constexpr float kTurnSeconds = 4;
constexpr Color kInstructionsColour{187, 187, 187};

// A target that was not set, or was already dropped, is passed over, so an owner sets just those
// it needs.
void tell(const LogoutDialog::Target& target, Object* argument) {
    if (target) target(argument);
}

}

bool LogoutDialog::init(std::string_view /*title*/, data::ProjectItem* /*project*/) {
    if (!Dialog::init(dpSize(kBody.width + 2 * kInnerMargin, kBody.height + 2 * kInnerMargin),
                      {.padding = dp(kInnerMargin), .clip = true}))
        return false;
    // Only the width lasts; layout works out the height from the contents.
    setBodySize(dpSize(kBody.width, kBody.height));
    setTag(tags::kStandardDialog);
    const float width = getBodySize().width;

    // Counted once: the label and getCount keep this number even if projects are uploaded while
    // the dialog is open.
    m_iCount = static_cast<int>(data::ProjectItem::getAuthorizedPushableProjectIdsStatic().size());
    m_pCountLabel = makeLabel(formatNumUnsavedProjects(m_iCount), dp(kTextPoints), {.width = width - 2 * dp(kMargin)});
    addChild(m_pCountLabel);

    m_pLeftImage = makeSprite("controls/logout-dialog-left.png");
    m_pCenterImage = makeSprite("controls/logout-dialog-center.png");
    m_pRightImage = makeSprite("controls/logout-dialog-right.png");
    for (Node* image : {m_pLeftImage.get(), m_pCenterImage.get(), m_pRightImage.get()}) addChild(image);
    m_pCenterImage->runAction(act::forever(act::rotateBy(kTurnSeconds, 360)));

    m_pInstructionsLabel = makeLabel(tr("TEXT_LOGOUT_INSTRUCTIONS"), dp(kTextPoints) * kInstructionsScale,
                                     {.color = kInstructionsColour, .width = dp(kInstructionsWidth)});
    addChild(m_pInstructionsLabel);

    auto* sync = SystemButton::create(SystemButtonType::Primary, tr("TEXT_LOGOUT_SAVE_PROJECTS_AND_SIGN_OUT"),
                                      fonts::kBold, dp(kTextPoints));
    sync->setScaleDips(kPressedGrowth);
    sync->setTarget(this, &LogoutDialog::syncProjects);
    auto* discard = SystemButton::create(SystemButtonType::Secondary, tr("TEXT_LOGOUT_DELETE_UNSAVED_PROJECTS"),
                                         fonts::kBold, dp(kTextPoints));
    discard->setScaleDips(kPressedGrowth);
    discard->setTarget(this, &LogoutDialog::deleteProjects);
    m_pSyncButton = sync;
    m_pDeleteButton = discard;
    Menu* menu = makeMenu({sync, discard}, priority::kDialog);
    menu->setTag(kButtonMenuTag);
    addChild(menu, 1);

    // Comes after all parts exist, since it measures them, and before the dialog is shown, so that
    // it appears at its final size.
    layout();
    showCentered();
    return true;
}

// Only 1 has a text of its own; 0 goes through the format like larger counts.
std::string LogoutDialog::formatNumUnsavedProjects(int count) {
    if (count == 1) return tr("TEXT_LOGOUT_1_UNSAVED_PROJECT");
    return tr("TEXT_LOGOUT_N_UNSAVED_PROJECTS_FORMAT", count);
}

void LogoutDialog::layout() {
    // The heights below are meant at full size, so a scale left by an earlier call is undone
    // first.
    for (Node* image : {m_pLeftImage.get(), m_pCenterImage.get(), m_pRightImage.get()}) image->setScale(1);
    const float buttons = std::max(heightOf(m_pSyncButton), heightOf(m_pDeleteButton));
    const float texts = dp(kMargin) + heightOf(m_pCountLabel) + heightOf(m_pInstructionsLabel) + buttons + dp(kMargin);
    const float images = std::max({heightOf(m_pLeftImage), heightOf(m_pCenterImage), heightOf(m_pRightImage)});
    const float gaps = 2 * dp(kSectionGap) + dp(kInstructionsGap);
    // A request only: the height granted is read back on the next line.
    setBodySize({getBodySize().width, texts + gaps + images});
    const Size body = getBodySize();

    // A low screen keeps the dialog smaller than it asked for: the gaps and the pictures give way, the texts do not.
    const float scale = std::clamp((body.height - texts) / (gaps + images), 0.f, 1.f);
    for (Node* image : {m_pLeftImage.get(), m_pCenterImage.get(), m_pRightImage.get()}) image->setScale(scale);
    // If 300 remain for gaps and pictures that want 400, the scale is 0.75 and a gap of 64 becomes
    // 48.
    const float sectionGap = dp(kSectionGap) * scale;
    const float x = body.width / 2;

    // y counts upwards from the bottom, so the column is placed from the top by subtracting.
    float y = body.height - dp(kMargin);
    place(m_pCountLabel.get(), Anchor::Top, {x, y});
    y -= heightOf(m_pCountLabel) + sectionGap;
    const float imagesY = y - images * scale / 2;
    const float imageGap = dp(kImageGap);
    // The widths are taken after scaling, but the gaps between the pictures keep their full size.
    const float rowWidth = widthOf(m_pLeftImage) + widthOf(m_pCenterImage) + widthOf(m_pRightImage) + 2 * imageGap;
    float left = x - rowWidth / 2;
    for (Node* image : {m_pLeftImage.get(), m_pCenterImage.get(), m_pRightImage.get()}) {
        place(image, Anchor::Center, {left + widthOf(image) / 2, imagesY});
        left += widthOf(image) + imageGap;
    }
    y -= images * scale + dp(kInstructionsGap) * scale;
    place(m_pInstructionsLabel.get(), Anchor::Top, {x, y});

    const float gap = std::floor(dp(kMargin));
    const float buttonsWidth = widthOf(m_pDeleteButton) + gap + widthOf(m_pSyncButton);
    // The buttons are placed from the bottom edge; what is left between them and the instructions
    // forms the second section gap.
    const float buttonsY = dp(kMargin) + buttons / 2;
    place(m_pDeleteButton.get(), Anchor::Left, {x - buttonsWidth / 2, buttonsY});
    place(m_pSyncButton.get(), Anchor::Right, {x + buttonsWidth / 2, buttonsY});
}

void LogoutDialog::syncProjects(Node* sender) {
    // Told before closing, because onExit clears the target.
    tell(m_syncTarget, this);
    dismiss(sender);
}

void LogoutDialog::deleteProjects(Node* sender) {
    tell(m_deleteTarget, nullptr);
    dismiss(sender);
}

void LogoutDialog::dismiss(Node* sender) {
    // The target is emptied before it is called, so a second dismiss, even one made from inside
    // the target, tells nobody.
    tell(std::exchange(m_dismissTarget, {}), nullptr);
    Dialog::dismiss(sender);
}

void LogoutDialog::onExit() {
    Dialog::onExit();
    // Lets go of whatever the callbacks hold. A dialog that is shown again needs its targets set
    // anew.
    m_syncTarget = {};
    m_deleteTarget = {};
    m_dismissTarget = {};
}

}
