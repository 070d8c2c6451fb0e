#pragma once

#include "appui/community/details/ProjectDetailsBase.h"

class IconLabel;
class SystemButton;

namespace data {
class SampleHttpContext;
}
namespace engine {
class Menu;
class MenuItem;
}

namespace appui {

/// One community project over its own screenshot: like, remix, report and play down the right side, more of the
/// publisher's projects in the toolbar, and at the bottom either the remix count with a link to the remix history
/// or, for a remix, who and what it was remixed from.
class QVProjectDetails : public ProjectDetailsBase {
public:
    static constexpr int kSideBackdropTag = 11;

    /// Null when `init` fails.
    static QVProjectDetails* create(data::ProjectItem* project) { return engine::create<QVProjectDetails>(project); }
    ~QVProjectDetails() override;
    using ProjectDetailsBase::init;
    bool init(data::ProjectItem* project);

    std::string logId() const override { return "qvprojectdetails"; }

    void layout() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void onSaveInstanceState(BackStackState& state) override;
    bool onMenuItemSelected(int id) override;
    bool shouldShowDefaultContextMenu() const override { return false; }
    void onLike() override;

    void refreshLikeUI();
    void onRemixHistoryClicked();
    void originalUserSelected();
    void originalProjectSelected();
    /// The download of the source project; null when it failed.
    void originalProjectReceived(data::SampleHttpContext* context);

    // For tests.
    engine::MenuItem* getLikeItem() const { return m_pLikeItem; }
    engine::MenuItem* getRemixItem() const { return m_pRemixItem; }
    engine::MenuItem* getReportItem() const { return m_pReportItem; }
    IconLabel* getLikeLabel() const { return m_pLikeLabel; }
    SystemButton* getMoreFromUserButton() const { return m_pMoreFromUser; }
    engine::Node* getCreditLine() const { return m_pCredit; }
    engine::Node* getOriginalBadge() const { return m_pBadge; }
    /// The gaps of the side column: below its first item, and between items.
    std::pair<float, float> getColumnGaps() const { return m_gaps; }

protected:
    /// Whether the toolbar leads to more of the publisher's projects.
    virtual bool _offersMoreFromUser() const;
    /// Shows the project that this one was remixed from, once it is on the device.
    virtual void _playOriginal(data::ProjectItem* original);
    /// What the user is told when the source cannot be shown.
    virtual std::string _invalidOriginalMessage() const;
    /// Where the original-project badge of a project that is no remix stands, above the remix link if there is one.
    virtual float _originalBadgeBottom(float badgeHeight) const;

private:
    void _addCaption();
    void _addActions();
    void _addMoreFromUser();
    void _addCreditLine();
    void _addSideBackdrop();
    void _onShowProjectsForUser();
    /// The source id, when it can name a folder of its own; else the user is told and nothing happens.
    bool _hasSafeOriginalId();

    engine::Ref<engine::Menu> m_pMenu;
    engine::Ref<engine::MenuItem> m_pLikeItem;
    engine::Ref<IconLabel> m_pLikeLabel;
    engine::Ref<engine::MenuItem> m_pReportItem;
    engine::Ref<IconLabel> m_pReportLabel;
    engine::Ref<engine::MenuItem> m_pRemixItem;
    engine::Ref<IconLabel> m_pRemixLabel;
    engine::Ref<engine::MenuItem> m_pPlayButton;
    engine::Ref<SystemButton> m_pMoreFromUser;
    engine::Node* m_pCredit = nullptr;
    engine::Node* m_pBadge = nullptr;
    float m_backdropHeight = 0;
    std::pair<float, float> m_gaps;
};

}
