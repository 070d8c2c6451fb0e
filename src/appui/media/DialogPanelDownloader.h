#pragma once

#include <cstdint>
#include <string>

#include "widgets/mixins/VexlorTrackedLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
}

class ProgressBarWithGlow;
class SystemButton;

namespace appui {

/// A panel that stands in for a page until optional content is downloaded: a preview and a heading, one button to
/// start, then a status picture, a percentage and a bar, and a result. Its button leads back to the host, which
/// removes the panel; the panel never removes itself.
class DialogPanelDownloader : public VexlorTrackedLayer {
public:
    /// What the button does when tapped; it is also the button's tag.
    enum State { kReady = 1, kTransferring = 2, kDone = 3, kCancelRequested = 4, kFinished = 5 };

    using Layer::init;
    bool init(bool update, engine::Size size);

    /// Only sets the size; `layout` places the parts.
    void setContentSize(engine::Size size) override { Layer::setContentSize(size); }
    void onExit() override;
    /// A host that takes touches before ordinary dialogs hands its priority on to the panel's button too.
    void setTouchPriority(int priority) override;

    void onAction(engine::MenuItem* item);
    void layout();
    void replaceStatusImage(std::string_view path);

    int getState() const;
    bool isUpdate() const { return m_bUpdate; }
    engine::MenuItem* getActionButton() const;
    engine::Label* getResultLabel() const { return m_pResultLabel; }
    engine::Label* getStatusLabel() const { return m_pStatusLabel; }
    /// Null when neither picture loads.
    engine::Sprite* getPreview() const { return m_pPreview; }

    /// The tag of the action that reads the progress.
    static constexpr int kProgressActionTag = 15;

protected:
    virtual std::string getHeaderTitle() const = 0;
    virtual std::string getPreviewImagePath() const = 0;
    virtual void cancelDownload() = 0;
    virtual void exitOnDownloadComplete() = 0;
    virtual void exitOnDownloadCanceled() = 0;
    virtual void startDownload() = 0;
    virtual void getDownloadProgress(std::uint64_t& total, std::uint64_t& received) = 0;

    void _onDownloadApproved();
    /// With the context of the finished request; any other kind of context is ignored.
    void _downloadReceived(engine::Object* context);
    void _updateDownloadStatus();

private:
    std::string _text(std::string_view downloadKey, std::string_view updateKey) const;
    void _setButton(std::string_view text, State state);
    void _prompt(std::string_view text);

    bool m_bUpdate = false;
    engine::Ref<engine::Sprite> m_pPreview;
    engine::Ref<engine::Label> m_pHeading;
    engine::Ref<engine::Node> m_pStatusImage;
    engine::Ref<engine::Label> m_pStatusLabel;
    engine::Ref<engine::Label> m_pResultLabel;
    engine::Ref<ProgressBarWithGlow> m_pProgressBar;
    engine::Ref<engine::Menu> m_pMenu;
    engine::Ref<SystemButton> m_pButton;
};

}
