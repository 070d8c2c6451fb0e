#include "appui/community/FeatureUserDialog.h"

#include "data/net/AsyncRPC.h"
#include "util/text/Patterns.h"
#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace appui {

namespace {

// In points.
constexpr Size kBody{600, 400};
constexpr float kPadding = 10;
constexpr float kMargin = 25;
constexpr float kWrap = 600 - 2 * kMargin;
constexpr float kFieldHeight = 48;
constexpr float kButtonDips = 20;
constexpr Color kErrorColour{255, 0, 0};

float fieldWidth() {
    return dp(500 + 20 * editor::RenderConstants::getMultiplier());
}

}

bool FeatureUserDialog::init(bool mod) {
    if (!Dialog::init(dpSize(kBody.width + 2 * kPadding, kBody.height + 2 * kPadding),
                      {.padding = kPadding, .clip = true}))
        return false;
    setBodySize(dpSize(kBody.width, kBody.height));
    setTag(tags::kStandardDialog);

    m_pTitle = makeLabel(tr(mod ? "TEXT_QVMCMOD_FEATURE_USER_TITLE" : "TEXT_FEATURE_USER_TITLE"), dp(28),
                         {.width = dp(kWrap)});
    addChild(m_pTitle);
    m_pDescription = makeLabel(tr("TEXT_FEATURE_USER_DESCRIPTION"), dp(28 * 0.8F), {.width = dp(kWrap)});
    addChild(m_pDescription);
    m_pError = makeLabel(tr("TEXT_FEATURE_USER_EMAIL_ERROR_MSG"), dp(28 * 0.8F),
                         {.color = kErrorColour, .width = fieldWidth(), .align = TextAlignment::Left});
    m_pError->setVisible(false);
    addChild(m_pError);

    const Size fieldSize{fieldWidth(), dp(kFieldHeight)};
    m_pEmail = EditBox::create(fieldSize, makeFrame("controls/input.png", fieldSize));
    m_pEmail->setTouchPriority(priority::kDialog);
    m_pEmail->setFont(fonts::kPlain, dp(20));
    m_pEmail->setFontColor(colors::kWhite);
    m_pEmail->setPlaceHolder(tr("TEXT_FEATURE_USER_EMAIL_PLACEHOLDER"));
    m_pEmail->setInputMode(InputMode::SingleLine);
    m_pEmail->setInputFlag(InputFlag::Sensitive);
    m_pEmail->setReturnType(ReturnType::Done);
    m_pEmail->setDelegate(this);
    addChild(m_pEmail);

    m_pSend =
        SystemButton::create(SystemButtonType::PrimaryFading, tr("TEXT_FEATURE_USER_SEND_EMAIL"), fonts::kBold, dp(28));
    m_pSend->setTarget(this, &FeatureUserDialog::submit);
    m_pSend->setEnabled(false);
    m_pNotInterested =
        SystemButton::create(SystemButtonType::Secondary, tr("TEXT_FEATURE_USER_NOT_INTERESTED"), fonts::kBold, dp(28));
    m_pNotInterested->setTarget(this, &FeatureUserDialog::cancel);
    m_pSend->setScaleDips(kButtonDips);
    m_pNotInterested->setScaleDips(kButtonDips);
    Menu* menu = makeMenu({m_pSend.get(), m_pNotInterested.get()}, priority::kDialog);
    menu->setTag(kButtonMenuTag);
    addChild(menu, 1);

    layout();
    showCentered();
    return true;
}

void FeatureUserDialog::layout() {
    const Size body = getBodySize();
    const float height = body.height;
    const float title = heightOf(m_pTitle);
    const float description = heightOf(m_pDescription);
    const float field = heightOf(m_pEmail);
    const float x = body.width / 2;
    place(m_pTitle.get(), Anchor::Bottom, {x, height - dp(50) - title / 2});
    place(m_pDescription.get(), Anchor::Bottom, {x, height - dp(100) - title - description / 2});
    place(m_pError.get(), Anchor::Bottom, {x, height - dp(100) - title - description});
    place(m_pEmail.get(), Anchor::Bottom, {x, height - dp(125) - title - description - field / 2});

    const float y = heightOf(m_pSend) / 2 + dp(kMargin);
    place(m_pNotInterested.get(), Anchor::Right, {body.width - dp(kMargin), y});
    place(m_pSend.get(), Anchor::Right, {body.width - dp(kMargin) - widthOf(m_pNotInterested) - dp(kMargin), y});
}

void FeatureUserDialog::editBoxTextChanged(EditBox*, const std::string& text) {
    if (m_bConfirmed) return;
    m_pSend->setEnabled(!text.empty());
    m_pError->setVisible(false);
}

std::string FeatureUserDialog::getEmail() const {
    return m_pEmail->getText();
}

bool FeatureUserDialog::isValidEmail() const {
    return util::matchesEmail(getEmail());
}

void FeatureUserDialog::submit(Node*) {
    if (m_pRequest) return;  // one address at a time
    if (!isValidEmail()) {
        m_pError->setString(tr("TEXT_FEATURE_USER_EMAIL_ERROR_MSG"));
        m_pError->setVisible(true);
        return;
    }
    enableSpinner();
    m_pRequest = data::AsyncRPC::create();
    m_pRequest->setTarget(weakCall(this, &FeatureUserDialog::_registerEmailReceived));
    m_pRequest->registerEmail(getEmail());
}

void FeatureUserDialog::_registerEmailReceived(const std::optional<std::string>& reply) {
    disableSpinner();
    m_pRequest.reset();
    if (!reply) {
        // The address did not arrive: the user can try again rather than be thanked for nothing.
        m_pError->setString(tr("TEXT_SERVER_ERROR"));
        m_pError->setVisible(true);
        return;
    }
    switchToConfirmationView();
}

void FeatureUserDialog::switchToConfirmationView() {
    m_bConfirmed = true;
    m_pTitle->setString(tr("TEXT_FEATURE_USER_CONFIRMATION_TITLE"));
    m_pDescription->setString(tr("TEXT_FEATURE_USER_CONFIRMATION_DESCRIPTION"));
    m_pSend->setText(tr("TEXT_FEATURE_USER_OK"));
    m_pSend->setScaleDips(0);
    m_pSend->setEnabled(true);
    m_pSend->setTarget(this, &FeatureUserDialog::ok);
    m_pError->setVisible(false);
    m_pEmail->setVisible(false);
    m_pNotInterested->setVisible(false);
    layout();
    layoutConfirmationView();
}

void FeatureUserDialog::layoutConfirmationView() {
    const Size body = getBodySize();
    place(m_pSend.get(), Anchor::Center,
          {body.width - widthOf(m_pSend) / 2 - dp(kMargin), heightOf(m_pSend) / 2 + dp(kMargin)});
}

void FeatureUserDialog::cancel(Node* sender) {
    dismiss(sender);
}

void FeatureUserDialog::ok(Node* sender) {
    dismiss(sender);
}

void FeatureUserDialog::enableSpinner() {
    if (getChildByTag(kSpinnerTag)) return;
    auto* spinner = makeSprite("controls/spinner.png");
    addChild(pin(spinner, getBodySize(), Anchor::Center), 4, kSpinnerTag);
    spin(spinner);
}

void FeatureUserDialog::disableSpinner() {
    if (Node* spinner = getChildByTag(kSpinnerTag)) removeChild(spinner, true);
}

void FeatureUserDialog::onExit() {
    Dialog::onExit();
    // A reply that comes after the dialog has gone does nothing.
    if (m_pRequest) m_pRequest->setTarget({});
}

}
