#pragma once

#include <vector>

#include "appui/settings/language/LanguageSelectorDialog.h"
#include "appui/settings/panels/SettingsPanelBase.h"

class LanguageSelectorButton;
class VexlorCheckbox;
class VexlorRadioButton;

namespace appui {

/// One of the editions that the app can run as.
struct AppModeDescription {
    int index;
    int tag;
    const char* text;
};

/// The account tab: the app's edition, the account, permission to publish, the language, and the legal pages.
/// Each section shows only where its feature is offered.
class SettingsPanelAccount : public SettingsPanelBase, public LanguageSelectorDialogListener {
public:
    static constexpr int kHomeModeTag = 1330;
    static constexpr int kSchoolModeTag = 1331;

    static SettingsPanelAccount* create(engine::Size size) { return engine::create<SettingsPanelAccount>(size); }
    static std::vector<AppModeDescription> getAppModes();
    using SettingsPanelBase::init;
    bool init(engine::Size size);

    float initScrollViewControls(ScrollViewWithMenuV2* scrollView) override;
    void onLanguageSelected(LanguageDescription language) override;

    void _onModeSelected(engine::MenuItem* sender);
    void _manageAccountSelected();
    void onAllowPublishingChanged();
    void onOverrideDeviceLanguage();
    void onChooseLanguage();
    void termsSelected();
    void privacyPolicySelected();
    void additionalTermsSelected();
    void _licenseSelected();

    LanguageSelectorButton* getLanguageButton() const { return m_pLanguageButton; }
    VexlorCheckbox* getOverrideCheckbox() const { return m_pOverride; }
    VexlorCheckbox* getPublishingCheckbox() const { return m_pPublishing; }

protected:
    void _onOneTimeTokenReceivedSuccess(const std::string& token) override;
    void _onOneTimeTokenReceivedError() override;

private:
    /// Rebuilds the screen, which shows this tab again scrolled as it is now.
    void _refreshKeepingPlace();
    float _addModes(float y);
    float _addAccount(float y);
    float _addPublishing(float y);
    float _addLanguage(float y);
    float _addLinks(float y);
    void _addModeRadioButton(const AppModeDescription& mode, float top);
    /// Switches the language when the stored choice changed what is in effect.
    void _refreshLanguage();

    engine::Ref<VexlorCheckbox> m_pPublishing;
    engine::Ref<VexlorCheckbox> m_pOverride;
    engine::Ref<LanguageSelectorButton> m_pLanguageButton;
    std::vector<engine::Ref<VexlorRadioButton>> m_vModes;
};

}
