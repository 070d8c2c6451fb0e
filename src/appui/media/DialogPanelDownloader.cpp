#include "appui/media/DialogPanelDownloader.h"

#include <algorithm>
#include <cmath>

#include "data/net/HttpContexts.h"
#include "data/net/HttpRequest.h"
#include "designer/Designer.h"
#include "designer/Studio.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/CppUtil.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/dialogs/Prompts.h"
#include "widgets/indicators/ProgressBarWithGlow.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

constexpr std::string_view kFallbackPreview = "common/media-dld-medialib.png";
constexpr int kCurlWriteError = 23;
constexpr float kPollSeconds = 0.5f;

bool onPhone() {
    return data::CppUtil::isPhone();
}

}

bool DialogPanelDownloader::init(bool update, Size size) {
    if (!Layer::init()) return false;
    m_bUpdate = update;
    setContentSize(size);
    setKeypadEnabled(true);

    const float width = size.width;
    m_pPreview = Sprite::create(getPreviewImagePath());
    if (!m_pPreview) m_pPreview = Sprite::create(kFallbackPreview);
    if (m_pPreview) {
        m_pPreview->setScale(dp(1) / 2);
        addChild(m_pPreview.get());
    }

    m_pHeading = Label::create(getHeaderTitle(), fonts::kBold, dp(onPhone() ? 30 : 44), {width * 0.8f, 0});
    addChild(m_pHeading.get());

    Sprite* cloud = Sprite::create("controls/cloud-blue-large.png");
    if (!cloud) cloud = Sprite::create();
    if (Sprite* arrow = Sprite::create("controls/icon-download.png")) {
        cloud->addChild(place(arrow, Anchor::Center, sizeOf(cloud).center()));
    }
    cloud->setAnchorPoint({0.5f, 0.5f});
    cloud->setVisible(false);
    m_pStatusImage = cloud;
    addChild(cloud);

    const float labelSize = dp(onPhone() ? 22 : 30);
    m_pStatusLabel =
        Label::create(tr("TEXT_PLACEHOLDER"), fonts::kBold, labelSize, {width * 0.8f, 0}, TextAlignment::Left);
    m_pStatusLabel->setVisible(false);
    addChild(m_pStatusLabel.get());
    m_pResultLabel = Label::create(tr("TEXT_PLACEHOLDER"), fonts::kBold, labelSize, {width, 0});
    m_pResultLabel->setVisible(false);
    addChild(m_pResultLabel.get());

    m_pProgressBar = ProgressBarWithGlow::create(100, true);
    m_pProgressBar->setContentSize({width * 0.8f, dp(12)});
    m_pProgressBar->setAnchorPoint({0.5f, 0.5f});
    m_pProgressBar->setVisible(false);
    addChild(m_pProgressBar.get());

    m_pButton = SystemButton::create(SystemButtonType::Primary,
                                     _text("TEXT_DIALOG_PANEL_DWNLDR_DOWNLOAD", "TEXT_DIALOG_PANEL_DWNLDR_UPDATE"),
                                     fonts::kBold, dp(28));
    m_pButton->setTag(kReady);
    m_pButton->setCallback(weakCall(this, &DialogPanelDownloader::onAction));
    m_pMenu = makeMenu({m_pButton.get()}, priority::kDialog);
    m_pMenu->setPosition({});
    addChild(m_pMenu.get());

    layout();
    return true;
}

void DialogPanelDownloader::onExit() {
    Layer::onExit();
    data::HttpRequest::sharedHttpRequest()->cancelPendingRequests(true);
}

int DialogPanelDownloader::getState() const {
    return m_pButton->getTag();
}

void DialogPanelDownloader::setTouchPriority(int priority) {
    VexlorTrackedLayer::setTouchPriority(priority);
    if (m_pMenu) m_pMenu->setTouchPriority(priority);
}

MenuItem* DialogPanelDownloader::getActionButton() const {
    return m_pButton;
}

std::string DialogPanelDownloader::_text(std::string_view downloadKey, std::string_view updateKey) const {
    return tr(m_bUpdate ? updateKey : downloadKey);
}

void DialogPanelDownloader::_setButton(std::string_view text, State state) {
    m_pButton->setText(text);
    m_pButton->setTag(state);
}

void DialogPanelDownloader::_prompt(std::string_view text) {
    // Above the host, which may take touches before prompts do.
    const PromptOptions options{.touchPriority = std::min(priority::kPrompt, getTouchPriority() - 1)};
    if (editor::Studio::isOnDisplay()) {
        if (editor::Designer* editor = editor::Studio::sharedInstance()->getProjectEditor()) {
            editor->_okPrompt(text, options);
            return;
        }
    }
    showOkPrompt(text, options);
}

void DialogPanelDownloader::onAction(MenuItem* item) {
    switch (item ? item->getTag() : 0) {
        case kReady:
            if (!data::CppUtil::isConnected()) {
                _prompt(
                    _text("TEXT_DIALOG_PANEL_DWNLDR_OFFLINE_ERROR", "TEXT_DIALOG_PANEL_DWNLDR_UPDATE_OFFLINE_ERROR"));
            } else if (!data::CppUtil::hasSufficientDiskSpace()) {
                _prompt(tr("TEXT_DIALOG_PANEL_DWNLDR_LOW_DISK_SPACE_ERROR"));
            } else {
                _onDownloadApproved();
            }
            break;
        case kTransferring:
            cancelDownload();
            _setButton(_text("TEXT_DIALOG_PANEL_DWNLDR_GO_BACK", "TEXT_DIALOG_PANEL_DWNLDR_UPDATE_GO_BACK"),
                       kCancelRequested);
            break;
        case kDone: exitOnDownloadComplete(); break;
        case kCancelRequested:
        case kFinished: exitOnDownloadCanceled(); break;
        default: break;
    }
}

void DialogPanelDownloader::_onDownloadApproved() {
    startDownload();
    m_pHeading->setVisible(true);
    if (m_pPreview) m_pPreview->setVisible(false);
    m_pStatusImage->setVisible(true);
    m_pStatusLabel->setVisible(true);
    m_pProgressBar->setVisible(true);
    _setButton(_text("TEXT_DIALOG_PANEL_DWNLDR_CANCEL", "TEXT_DIALOG_PANEL_DWNLDR_UPDATE_CANCEL"), kTransferring);
    runAction(act::tagged(kProgressActionTag,
                          act::forever(act::sequence(act::call(this, &DialogPanelDownloader::_updateDownloadStatus),
                                                     act::delay(kPollSeconds)))));
    layout();
}

void DialogPanelDownloader::_updateDownloadStatus() {
    std::uint64_t total = 0;
    std::uint64_t received = 0;
    getDownloadProgress(total, received);
    // Nothing is known of the size before the first bytes arrive: show 0 until then.
    int percent = 0;
    if (total > 0) {
        const float share = static_cast<float>(received) / static_cast<float>(total) * 100.0f;
        percent = std::clamp(static_cast<int>(std::trunc(share)), 0, 100);
    }
    m_pProgressBar->setCurrent(percent);
    m_pStatusLabel->setString(
        tr(m_bUpdate ? "TEXT_DIALOG_PANEL_DWNLDR_UPDATE_PROGRESS_FORMAT" : "TEXT_DIALOG_PANEL_DWNLDR_PROGRESS_FORMAT",
           percent));
}

void DialogPanelDownloader::_downloadReceived(Object* context) {
    const auto* request = dynamic_cast<data::AssetDownloaderHttpContext*>(context);
    const bool waiting = getState() == kTransferring || getState() == kCancelRequested;
    if (!request && !waiting) return;
    stopActionByTag(kProgressActionTag);
    // The result takes the percentage's place.
    m_pStatusLabel->setVisible(false);
    m_pProgressBar->setVisible(false);
    m_pResultLabel->setVisible(true);
    if (!request) {
        // A result that is not a download's own would leave the panel waiting for ever: it counts as a failure.
        replaceStatusImage("controls/cloud-error-large.png");
        m_pResultLabel->setString(tr("TEXT_DIALOG_PANEL_DWNLDR_SERVER_ERROR"));
        _setButton(_text("TEXT_DIALOG_PANEL_DWNLDR_GO_BACK", "TEXT_DIALOG_PANEL_DWNLDR_UPDATE_GO_BACK"), kFinished);
    } else if (request->getRequestStatus() == data::kRequestOk) {
        replaceStatusImage("controls/cloud-success-large.png");
        m_pResultLabel->setString(tr("TEXT_DIALOG_PANEL_DWNLDR_COMPLETED"));
        _setButton(_text("TEXT_DIALOG_PANEL_DWNLDR_COMPLETED_CTA", "TEXT_DIALOG_PANEL_DWNLDR_UPDATE_COMPLETED_CTA"),
                   kDone);
    } else if (request->shouldCancel()) {
        replaceStatusImage("controls/cloud-error-large.png");
        m_pResultLabel->setString(tr("TEXT_DIALOG_PANEL_DWNLDR_CANCELLED"));
        _setButton(_text("TEXT_DIALOG_PANEL_DWNLDR_GO_BACK", "TEXT_DIALOG_PANEL_DWNLDR_UPDATE_GO_BACK"), kFinished);
    } else {
        replaceStatusImage("controls/cloud-error-large.png");
        m_pResultLabel->setString(tr(request->getCurlStatus() == kCurlWriteError
                                         ? "TEXT_DIALOG_PANEL_DWNLDR_LOW_DISK_SPACE_ERROR"
                                         : "TEXT_DIALOG_PANEL_DWNLDR_SERVER_ERROR"));
        _setButton(_text("TEXT_DIALOG_PANEL_DWNLDR_GO_BACK", "TEXT_DIALOG_PANEL_DWNLDR_UPDATE_GO_BACK"), kFinished);
    }
    layout();
}

void DialogPanelDownloader::replaceStatusImage(std::string_view path) {
    const Point position = m_pStatusImage->getPosition();
    const bool visible = m_pStatusImage->isVisible();
    Sprite* image = Sprite::create(path);
    if (!image) image = Sprite::create();
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition(position);
    image->setVisible(visible);
    removeChild(m_pStatusImage.get());
    m_pStatusImage = image;
    addChild(image);
    layout();
}

void DialogPanelDownloader::layout() {
    const Size size = getContentSize();
    const bool phone = onPhone();
    const float P = dp(phone ? 0 : 32);
    const float G = dp(phone ? 8 : 32);
    const float R = dp(phone ? 32 : 80);
    const float centreX = size.width / 2;

    const float headingHeight = heightOf(m_pHeading);
    m_pHeading->setAnchorPoint({0.5f, 0.5f});
    m_pHeading->setPosition({centreX, size.height - P - headingHeight / 2});
    const float headingBottom = size.height - P - headingHeight;

    m_pStatusImage->setScale(1);
    const float statusHeight = heightOf(m_pStatusImage);
    m_pStatusImage->setPosition({centreX, headingBottom - G - statusHeight / 2});

    const float buttonHeight = heightOf(m_pButton);
    m_pButton->setPosition({centreX, P + buttonHeight / 2});
    const float buttonTop = P + buttonHeight;

    const float barY = m_pButton->getPositionY() + dp(16) + buttonHeight / 2;
    m_pProgressBar->setPosition({centreX, barY});
    const float labelsBottom = barY + dp(16) + heightOf(m_pProgressBar) / 2;
    for (Label* label : {m_pStatusLabel.get(), m_pResultLabel.get()}) {
        label->setAnchorPoint({0.5f, 0});
        label->setPosition({centreX, labelsBottom});
    }

    if (m_pPreview) {
        m_pPreview->setScale(dp(1) / 2);
        m_pPreview->setPosition({centreX, size.height - P - dp(284)});
        if (phone && m_pHeading->isVisible()) {
            const float room = headingBottom - buttonTop - 2 * P;
            const float height = m_pPreview->getContentSize().height;
            if (room > 0 && height > 0) m_pPreview->setScale(room / height);
            m_pPreview->setPosition({centreX, (headingBottom + buttonTop) / 2});
        }
    }

    // The status picture fills what the heading and the result leave between them.
    const float resultTop = labelsBottom + heightOf(m_pResultLabel);
    const float room = (headingBottom + G) - (resultTop + R) - 2 * P;
    const float height = m_pStatusImage->getContentSize().height;
    if (room > 0 && height > 0) {
        m_pStatusImage->setScale(room / height);
        m_pStatusImage->setPosition({centreX, headingBottom - G - room / 2});
    }
}

}
