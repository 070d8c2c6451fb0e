#pragma once

#include <string>
#include <vector>

#include "appui/community/CommunityRule.h"
#include "engine/core/Callback.h"
#include "widgets/dialogs/Dialog.h"

class SystemButton;
class ScrollViewWithScrollbar;

namespace appui {

/// Asks before something goes to the community. Its publish page shows the item and a word on the rules, its rules
/// page the community's don'ts and dos. The first few times it leads through the rules: Publish then sits on the rules
/// page. It publishes nothing itself: its accept target does.
class PublishDialog : public Dialog {
public:
    using Rules = std::vector<CommunityRuleConfig>;
    using AcceptTarget = engine::Callback<PublishDialog*>;
    using CancelTarget = engine::Callback<>;

    static constexpr const char* kRulesViewsKey = "app.communityrulesviews";
    /// How many showings lead through the rules.
    static constexpr int kGuidedShowings = 5;
    static constexpr int kButtonMenuTag = 65482;

    /// `screenshot` may be empty.
    static PublishDialog* create(std::string_view title, std::string_view screenshot, const Rules& dos,
                                 const Rules& donts) {
        return engine::create<PublishDialog>(title, screenshot, dos, donts);
    }
    using Dialog::init;
    bool init(std::string_view title, std::string_view screenshot, const Rules& dos, const Rules& donts);

    void setAcceptTarget(AcceptTarget target) { m_accept = std::move(target); }
    void setCancelTarget(CancelTarget target) { m_cancel = std::move(target); }

    virtual float getScreenshotWidth() const;
    /// The node that shows the item's picture.
    virtual engine::Node* createScreenshotNode(std::string_view path);
    /// Calls the accept target with this dialog, then dismisses it.
    virtual void submit(engine::Node* sender);
    void _cancel(engine::Node* sender);

    void onExit() override;

    // For tests.
    bool leadsThroughRules() const { return m_bRulesFirst; }
    bool showsRules() const { return m_pRulesContainer->isVisible(); }
    const Rules& getDos() const { return m_vDos; }
    const Rules& getDonts() const { return m_vDonts; }
    SystemButton* getPublishButton() const { return m_pPublish; }
    SystemButton* getContinueButton() const { return m_pContinue; }
    SystemButton* getBackButton() const { return m_pBack; }
    SystemButton* getDoneButton() const { return m_pDone; }
    SystemButton* getRulesLink() const { return m_pRulesLink; }
    SystemButton* getDontPublishButton() const { return m_pDontPublish; }

private:
    void _showRules(engine::Node* sender);
    void _showPublish(engine::Node* sender);
    void _toggleControls(bool showRules);
    void _buildRules();
    void _layout();
    void _layOutRules();

    AcceptTarget m_accept;
    CancelTarget m_cancel;
    Rules m_vDos;
    Rules m_vDonts;
    bool m_bRulesFirst = false;

    engine::Label* m_pTitle = nullptr;
    engine::Label* m_pDescription = nullptr;
    engine::Node* m_pScreenshot = nullptr;
    SystemButton* m_pPublish = nullptr;
    SystemButton* m_pContinue = nullptr;
    SystemButton* m_pDontPublish = nullptr;
    SystemButton* m_pRulesLink = nullptr;
    SystemButton* m_pDone = nullptr;
    SystemButton* m_pBack = nullptr;
    engine::Node* m_pRulesContainer = nullptr;
    engine::Label* m_pRulesTitle = nullptr;
    ScrollViewWithScrollbar* m_pRulesScroll = nullptr;
    engine::Label* m_pDosTitle = nullptr;
    engine::Label* m_pDontsTitle = nullptr;
};

}
