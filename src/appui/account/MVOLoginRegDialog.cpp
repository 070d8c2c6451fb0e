/*
 * Runs a dialog that shows one of five account pages at a time and reports which login step the
 * user chose. init stores the origin and names, fills the shared page table from them, and shows
 * the panel for the initial state. A panel hands its action number to onPanelActionSelected, which
 * either switches to another page or remembers the matching login context and closes the dialog.
 * Only when closing is complete does the listener get the context together with the origin.
 */
#include "appui/account/MVOLoginRegDialog.h"

#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace vxlrapp::appui {

// Shared by all dialogs of this class and filled anew by each init, since the subtitles depend on
// the origin. _makePanel reads it whenever a page is shown, so it must be filled before the first
// panel is made.
std::vector<MVOLoginRegDialogPanelConfig> g_MVOLoginRegDialogPages;

namespace {

// These numbers link three places: the page table gives them to the buttons, panels report them
// back, and tag2LoginContext turns them into texts. kToParentPage and kToChildPage only switch
// pages and have no text.
enum Action {
    kRegisterStudent = 1,
    kSignInStudent = 2,
    kRegisterParent = 3,
    kSignInParent = 4,
    kSignInSchool = 5,
    kResendEmail = 6,
    kNotificationRegister = 7,
    kNotificationResendEmail = 8,
    kToParentPage = 9,
    kToChildPage = 10,
    kResendParentEmail = 11,
    kNotificationResendParentEmail = 12,
};

// Positions in g_MVOLoginRegDialogPages, so a page moved there needs its number changed here.
enum Page { kChildPage = 0, kSchoolPage = 1, kVerifyPage = 2, kParentPage = 3, kVerifyParentPage = 4 };

constexpr std::string_view kLockedChapter = "lockedchapter";
constexpr std::string_view kFromActivities = "TEXT_MVO_LOGINREG_CREATE_ACCOUNT_FROM_ACTIVITIES_TITLE";
constexpr float kCloseInset = 12;

}

// The notification actions sit on no page of this dialog, yet their contexts are listed, so
// supportsLoginCtx accepts them.
const std::map<int, std::string_view> MVOLoginRegDialog::tag2LoginContext = {
    {kRegisterStudent, "registerhomestudent"},       {kSignInStudent, "signinhomestudent"},
    {kRegisterParent, "registerhomeparent"},         {kSignInParent, "signinhomeparent"},
    {kSignInSchool, "signinschoolstudent"},          {kResendEmail, "resendemail"},
    {kNotificationRegister, "notificationregister"}, {kNotificationResendEmail, "notificationresendemail"},
    {kResendParentEmail, "resendparentemail"},       {kNotificationResendParentEmail, "notificationresendparentemail"},
};

// Searches by value, since the map is keyed by action; the page-switching actions can therefore
// never match.
bool MVOLoginRegDialog::supportsLoginCtx(std::string_view context) {
    return std::ranges::any_of(tag2LoginContext, [&](const auto& entry) { return entry.second == context; });
}

int MVOLoginRegDialog::_initialState2PageIndex(MVOLoginRegInitialState state) {
    // Indexed by the number of the state, not of the page: state 3 opens kVerifyParentPage, which
    // is page 4. No state opens kParentPage; the link on the child page leads there.
    constexpr int kPages[] = {kChildPage, kSchoolPage, kVerifyPage, kVerifyParentPage};
    const auto index = static_cast<size_t>(state);
    // A state outside the table opens the child page. A negative one turns into a huge index
    // through the cast and ends there too.
    return index < std::size(kPages) ? kPages[index] : kChildPage;
}

bool MVOLoginRegDialog::init(MVOLoginRegInitialState state, const PermissionsUIConfig& config,
                             std::string_view origin) {
    m_sOrigin = origin;
    m_sSubjectName = config.subjectName;
    m_sOtherName = config.otherName;
    // Needs m_sOrigin, set above, and must precede _makePanel below, which finds no page in an
    // empty table.
    _initPages();
    // The base comes before the first panel, because the panel is made to the size of the content.
    if (!CourseDialogBase::init()) return false;
    setCurrentPanel(_makePanel(_initialState2PageIndex(state)), false);
    return true;
}

void MVOLoginRegDialog::_initPages() {
    const bool chapter = m_sOrigin == kLockedChapter;
    // Pages that use this show their own subtitle only when the user comes from a locked chapter;
    // any other origin gives them one common text. The two verify pages do not use it and keep
    // theirs in both cases.
    const auto subtitle = [&](std::string_view key) { return tr(chapter ? key : kFromActivities); };
    // Listed in the order of `Page`: child, school, verify, parent, verify parent. The school page
    // sets a secondary text as a label and gives it no action, and the verify pages offer just the
    // one button.
    g_MVOLoginRegDialogPages = {
        {.title = tr("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_TITLE"),
         .subtitle = subtitle("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_SUBTITLE_FMT"),
         .image = "loginreg/create-account-img.png",
         .cta = tr("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_CTA"),
         .ctaWide = true,
         .ctaAction = kRegisterStudent,
         .separatorLabel = tr("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_SEPERATOR_LABEL"),
         .secondaryCta = tr("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_SECONDARY_CTA"),
         .secondaryAction = kSignInStudent,
         .bottomLink = tr("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_BOTTOM_NAV_LINK"),
         .bottomLinkAction = kToParentPage},
        {.title = tr("TEXT_MVO_LOGINREG_SIGNIN_SCHOOL_CHILD_ACCOUNT_TITLE"),
         .subtitle = subtitle("TEXT_MVO_LOGINREG_SIGNIN_SCHOOL_CHILD_ACCOUNT_SUBTITLE_FMT"),
         .image = "loginreg/create-account-img.png",
         .cta = tr("TEXT_MVO_LOGINREG_SIGNIN_SCHOOL_CHILD_ACCOUNT_CTA"),
         .ctaAction = kSignInSchool,
         .separatorLabel = tr("TEXT_MVO_LOGINREG_SIGNIN_SCHOOL_CHILD_ACCOUNT_SEPERATOR_LABEL"),
         .secondaryCta = tr("TEXT_MVO_LOGINREG_SIGNIN_SCHOOL_CHILD_ACCOUNT_SECONDARY_CTA"),
         .secondaryIsLabel = true},
        {.title = tr("TEXT_MVO_LOGINREG_VERIFY_ACCOUNT_TITLE"),
         .subtitle = tr("TEXT_MVO_LOGINREG_VERIFY_ACCOUNT_SUBTITLE"),
         .image = "loginreg/verify-account-img.png",
         .cta = tr("TEXT_MVO_LOGINREG_VERIFY_ACCOUNT_CTA"),
         .ctaAction = kResendEmail},
        {.title = tr("TEXT_MVO_LOGINREG_CREATE_HOME_PARENT_ACCOUNT_TITLE"),
         .subtitle = subtitle("TEXT_MVO_LOGINREG_CREATE_HOME_PARENT_ACCOUNT_SUBTITLE_FMT"),
         .image = "loginreg/create-parent-account-img.png",
         .cta = tr("TEXT_MVO_LOGINREG_CREATE_HOME_PARENT_ACCOUNT_CTA"),
         .ctaWide = true,
         .ctaAction = kRegisterParent,
         .separatorLabel = tr("TEXT_MVO_LOGINREG_CREATE_HOME_PARENT_ACCOUNT_SEPERATOR_LABEL"),
         .secondaryCta = tr("TEXT_MVO_LOGINREG_CREATE_HOME_PARENT_ACCOUNT_SECONDARY_CTA"),
         .secondaryAction = kSignInParent,
         .bottomLink = tr("TEXT_MVO_LOGINREG_CREATE_HOME_PARENT_ACCOUNT_BOTTOM_NAV_LINK"),
         .bottomLinkAction = kToChildPage},
        {.title = tr("TEXT_MVO_LOGINREG_VERIFY_PARENT_ACCOUNT_TITLE"),
         .subtitle = tr("TEXT_MVO_LOGINREG_VERIFY_PARENT_ACCOUNT_SUBTITLE"),
         .image = "loginreg/verify-account-img.png",
         .cta = tr("TEXT_MVO_LOGINREG_VERIFY_PARENT_ACCOUNT_CTA"),
         .ctaAction = kResendParentEmail},
    };
}

Node* MVOLoginRegDialog::getBackgroundSprite() {
    return makeSprite("parentgate/large-dlg-bg.png");
}

MenuItem* MVOLoginRegDialog::createAndPositionDismissButton() {
    auto* button = ImageButton::create("controls/flat-dialog-close.png");
    const Size frame = getContent()->getContentSize();
    // Measured to the button's centre, so half its width is added to the margin: at a width of 40
    // and a margin of 12, the centre lies 32 from the right edge. The same inset is used from the
    // top.
    const float inset = dp(kCloseInset) + widthOf(button) / 2;
    place(button, Anchor::Center, {frame.width - inset, frame.height - inset});
    return button;
}

MVOLoginRegDialogPanel* MVOLoginRegDialog::_makePanel(int pageIndex) {
    const auto index = static_cast<size_t>(pageIndex);
    // Gives null for a page that does not exist; a negative index becomes a huge one in the cast
    // and is caught as well.
    if (index >= g_MVOLoginRegDialogPages.size()) return nullptr;
    return MVOLoginRegDialogPanel::create(getContent()->getContentSize(), g_MVOLoginRegDialogPages[index],
                                          m_sSubjectName, m_sOtherName);
}

void MVOLoginRegDialog::setCurrentPanel(MVOLoginRegDialogPanel* panel, bool animated) {
    if (m_pCurrentPanel) {
        // Cut off first, so that the old panel cannot report another action while it animates out.
        m_pCurrentPanel->setListener(nullptr);
        if (animated) {
            m_pCurrentPanel->animateOut();
        } else {
            m_pCurrentPanel->removeFromParent();
        }
    }
    m_pCurrentPanel = panel;
    // Null is allowed and leaves the dialog without a panel.
    if (!panel) return;
    panel->setListener(this);
    if (animated) {
        panel->animateIn(getContent());
    } else {
        getContent()->addChild(panel, 1);
    }
}

void MVOLoginRegDialog::_switchPanel(int pageIndex) {
    // An unknown page changes nothing: the current panel stays and keeps its listener.
    if (MVOLoginRegDialogPanel* panel = _makePanel(pageIndex)) setCurrentPanel(panel, true);
}

void MVOLoginRegDialog::onPanelActionSelected(int action) {
    // Page switches are handled before the lookup, which would not find them and would close the
    // dialog.
    if (action == kToChildPage) return _switchPanel(kChildPage);
    if (action == kToParentPage) return _switchPanel(kParentPage);

    const auto found = tag2LoginContext.find(action);
    // With no listener, or with an action that has no context, the dialog just closes and reports
    // nothing.
    if (m_pListener && found != tag2LoginContext.end()) {
        // Kept in a member because _dismissComplete takes no arguments and runs only once the
        // dialog has closed.
        m_sLoginContext = found->second;
        dismissWithCallFunc(weakCall(this, &MVOLoginRegDialog::_dismissComplete));
    } else {
        dismissWithCallFunc();
    }
}

void MVOLoginRegDialog::_dismissComplete() {
    // Checked again, since the listener may have been removed while the dialog was closing.
    if (m_pListener) m_pListener->onLoginActionSelected(m_sLoginContext, m_sOrigin);
}

}
