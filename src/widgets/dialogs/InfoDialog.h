#pragma once

#include <string>
#include <string_view>

#include "runtime/sound/VexlorUIAccessibility.h"
#include "widgets/dialogs/DialogAnimation.h"
#include "widgets/dialogs/InfoItem.h"
#include "widgets/focus/ContainsFocusable.h"
#include "widgets/layout/Layout.h"

class DialogMask;
class ScrollViewWithScrollbar;

namespace appui {

enum class BackgroundType { Standard = 0, ParentalGate = 1 };

/// The colours of the yes and the no button.
enum class ConfirmButtonType { OrangeBlue = 0, BlueBlue = 1, OrangeGray = 2 };

struct InfoDialogOptions {
    BackgroundType background = BackgroundType::Standard;
    ConfirmButtonType buttons = ConfirmButtonType::OrangeBlue;
    int touchPriority = priority::kPrompt;
    bool scrollbar = false;
    bool legacyLayout = true;  ///< tablets always have it
};

/// The general message dialog: rows of texts, pictures and buttons that scroll when they are too many.
/// For a plain OK or yes/no question see Prompts.h.
///
/// The first answer counts, and its target is called once the dialog has slid away. With nothing to show, the dialog
/// removes itself.
class InfoDialog : public engine::Layer,
                   public VexlorUIAccessibility,
                   public DialogAnimationListener,
                   public ContainsFocusable {
public:
    using Target = engine::Callback<InfoDialog*>;

    struct ButtonConfiguration {
        bool centered = true;  ///< or else at the right
        bool naturalWidths = true;
        bool yesOnLeft = true;  ///< such a pair is always centred
        bool bottomAnchored = true;
    };

    static InfoDialog* create(const InfoDialogOptions& options = {}) { return engine::create<InfoDialog>(options); }
    /// With the buttons of a prompt: grey and orange, at the right.
    static InfoDialog* createPrompt(int touchPriority = priority::kPrompt);
    using Node::init;
    bool init(const InfoDialogOptions& options);

    /// A plain text, or a JSON array of items.
    void show(std::string_view text);
    void show(const InfoItems& items, bool animate = true);
    /// Any part may be empty.
    void showPlain(std::string_view image, std::string_view text, std::string_view buttonText,
                   std::string_view link = {});
    void showConfirm(std::string_view text, std::string_view yes, std::string_view no);
    /// Appends an item for each line of `text`. A line that starts with a tab is indented.
    static InfoItems getLines(std::string_view text, InfoItems items = {});

    /// The yes button, or the single button.
    void setAcceptTarget(Target target) { m_acceptTarget = std::move(target); }
    /// The no button.
    void setCancelTarget(Target target) { m_cancelTarget = std::move(target); }
    /// The close button and the Back key.
    void setDismissTarget(Target target) { m_dismissTarget = std::move(target); }

    // These take effect at the next showing.
    void setPadding(float padding) { m_fPadding = padding; }
    void setYesNoButtonSpacing(float points) { m_fYesNoSpacing = points; }
    /// Makes the yes and no buttons grow by their spacing when pressed, so that they never touch.
    void setRelativeButtonScaling(bool relative) { m_bRelativeButtonScaling = relative; }
    void setButtonConfiguration(const ButtonConfiguration& buttons) { m_buttons = buttons; }
    void setLegacyLayout(bool legacy) { m_bLegacyLayout = legacy; }
    void setAppearType(AppearType type) { m_animation.setAppearType(type); }
    void setMaskAlpha(float alpha);

    void accept() { _close(&InfoDialog::m_acceptTarget); }
    void cancel() { _close(&InfoDialog::m_cancelTarget); }
    void dismiss() { _close(&InfoDialog::m_dismissTarget); }
    /// Accepts, and then opens `link` in the browser.
    void buttonPress(const std::string& link) { _close(&InfoDialog::m_acceptTarget, link); }
    /// Whether it has been answered and is on its way out.
    bool isClosing() const { return m_bClosing; }
    /// The target is told as the dialog starts to slide away, not once it has.
    void setAnswersAtOnce(bool atOnce) { m_bAnswersAtOnce = atOnce; }

    void doFocusableKeyBackClicked() override { dismiss(); }
    void onDialogOpenAnimationComplete() override;
    void onEnter() override { Layer::onEnter(); }
    void onExit() override;

private:
    void _showNothing();
    Node* _makeRow(const InfoItem& item, bool last);
    Node* _makeLinkRow(const InfoItem& item, const std::string& text, float gap);
    Node* _makeConfirmRow(const InfoItem::Confirm& confirm, float gap);
    Node* _makeButtonRow(const engine::Menu::Items& buttons, bool centered, float gap);

    /// These size the body and the scroll view for rows of `height`, and answer where the first row's top lies.
    float _fitLegacyBody(float height);
    float _fitBody(float height);
    void _setBodySize(engine::Size size);
    void _setScrollSizes(engine::Size view, engine::Size content);

    engine::Size _getPreferredSize() const;
    engine::Size _clamped(engine::Size size) const;
    float _getPaddingDip() const { return m_bLegacyLayout ? 10 : 32; }
    float _getAvailableContentWidth() const;
    int _getDialogTouchPriority() const;

    void _close(Target InfoDialog::*target, const std::string& link = {});

    DialogMask* m_pMask = nullptr;
    engine::NineSlice* m_pBody = nullptr;
    engine::MenuItem* m_pCloseButton = nullptr;
    ScrollViewWithScrollbar* m_pScrollView = nullptr;
    DialogAnimation m_animation;

    Target m_acceptTarget;
    Target m_cancelTarget;
    Target m_dismissTarget;

    ConfirmButtonType m_eButtonType = ConfirmButtonType::OrangeBlue;
    ButtonConfiguration m_buttons;
    engine::Size m_buttonRoom;  // beyond the rows, for buttons at their edge to grow into
    float m_fPadding = dp(50);
    float m_fYesNoSpacing = 10;
    bool m_bRelativeButtonScaling = false;
    bool m_bLegacyLayout = true;
    bool m_bClosing = false;
    bool m_bAnswersAtOnce = false;
};

}
