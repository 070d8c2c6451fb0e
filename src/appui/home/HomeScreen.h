#pragma once

#include "appui/courses/ActivityScrollView.h"
#include "appui/messages/InAppMessageDialog.h"
#include "appui/shell/RouteTypes.h"
#include "data/messages/InAppMessageManager.h"
#include "widgets/screen/VexlorLayer.h"

namespace data {
class Course;
class CourseHttpContext;
class ZDKSchedulingStatusManager;
}
namespace engine {
class MenuItemToggle;
}

class SystemButton;

namespace appui {

/// The hub that the app returns to: the big buttons to the user's projects, the workshop and the community, in front of
/// a project that plays behind them. An empty back stack stands for it, and making it empties the stack.
class HomeScreen : public VexlorLayer,
                   public data::InAppMessageManagerListener,
                   public InAppMessageDialogListener,
                   public ActivityScrollViewListener {
public:
    /// Also the id of the settings entry of the main menu.
    static constexpr int kInfoButtonId = 1050;
    /// The school edition's logo, below which the class and the child's name show.
    static constexpr int kSchoolLogoTag = 1111;

    /// Where the course strip goes above the row of hub buttons. Lengths in design units.
    struct StripLayout {
        float offset = 0;       ///< from the clouds' lower edge up to the strip
        float gap = 0;          ///< from the buttons' top up to the clouds' lower edge
        float height = 0;       ///< 0 leaves the cards their own height
        float cloudScaleY = 1;  ///< the clouds shrink with the strip
    };
    /// A short screen first narrows the offset and the gap, and only then the strip. `cardHeight` is that of the
    /// strip's cards, `multiplier` the UI multiplier.
    static StripLayout layOutStrip(float windowHeight, float bottom, float hubHeight, float cardHeight,
                                   float multiplier);

    static HomeScreen* create(BackStackState* state) { return engine::create<HomeScreen>(state); }
    ~HomeScreen() override;
    using VexlorLayer::init;
    bool init(BackStackState* state);

    std::string logId() const override { return "home"; }
    std::string getMainMenuImage() const override { return "controls/btn-menu-homescreen.png"; }
    bool shouldShowDefaultContextMenu() const override { return false; }
    LeftButtonConfig getLeftButtonConfig() const override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    void keyMenuClicked() override {}
    bool onMenuItemSelected(int id) override;
    void onMessagesReceived() override;
    void onInAppMessageActionInvoked(data::InAppMessage* message) override;
    void onPageViewed(int page) override;
    void onInAppMessageDialogDismissed() override;
    void onSaveInstanceState(BackStackState& state) override;
    /// Null while closed.
    InAppMessageDialog* getMessagesDialog() const { return m_pMessagesDialog; }
    /// A tap on a tile of the course strip.
    void onCourseSelected(const data::CourseSummary& summary) override;
    ActivityScrollView* getCourseStrip() const { return m_pStrip; }

    // The hub's actions. The three that leave work once, until the screen is left or stays after all.

    void myProjectsClicked();
    void workshopClicked();
    void communityClicked();
    void messagesButtonClicked();
    void appSwitcherClicked();
    void goZDKClassScheduling();

    /// Whether a tap that leaves the screen has been taken, and the screen is waiting to be replaced.
    bool isNavigating() const { return m_bNavigating; }

private:
    /// `headerRoom` is what a header below the toolbar takes from the course strip.
    void _addHubButtons(float headerRoom);
    void _addCourseStrip(float y, float cardHeight);
    void _addToolbarItems();
    void _addSignIn();
    /// False when a tap has already been taken. Otherwise takes this one.
    bool _beginNavigation();
    /// For a route that answered false: the screen stays, and its buttons work again.
    void _navigationEnded(bool left);
    bool _shouldShowMessages();
    void _showMessageOnEnter();
    void _listenForMessages();
    /// The messages' dialog at `page`, or at the first page that the manager picks.
    void _openMessages(int page = -1);
    /// The school edition's welcome, or the messages.
    void _selectAndShowPopup();
    void _onSwitchApp();
    /// The school edition waits for the service's list of courses and classes before it says anything.
    void _onCourseListReceived(data::CourseHttpContext* context);
    /// The current class and the child's name, below the school logo.
    void _initClassroomInfo();

    engine::Sprite* m_pClouds = nullptr;
    engine::Ref<ActivityScrollView> m_pStrip;
    engine::MenuItemToggle* m_pMessagesButton = nullptr;
    engine::MenuItemToggle* m_pAppSwitcher = nullptr;
    engine::Ref<data::ZDKSchedulingStatusManager> m_pSchedulingStatus;
    engine::Ref<data::Course> m_pCourseLoader;
    engine::Ref<InAppMessageDialog> m_pMessagesDialog;
    AppSwitch m_appSwitch = AppSwitch::None;
    int m_iMessagePageToReopen = -1;
    bool m_bNavigating = false;
    bool m_bListening = false;
};

}
