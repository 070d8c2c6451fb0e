#pragma once

#include <string>

#include "engine/ui/EditBox.h"
#include "widgets/screen/VexlorLayer.h"

namespace appui {

/// For developers: points the app at another service host, with basic credentials if need be, written as
/// "user:password:host". Changing it signs the user out and clears what the device keeps of the old service.
class SecretSettings : public VexlorLayer, public engine::EditBoxDelegate {
public:
    static constexpr int kHostFieldTag = 1;
    static constexpr const char* kHostKey = "settings.host";

    static SecretSettings* create() { return engine::create<SecretSettings>(); }
    bool init() override;

    std::string logId() const override { return "secretsettings"; }
    bool shouldShowDefaultContextMenu() const override { return false; }
    LeftButtonConfig getLeftButtonConfig() const override { return {"controls/button-home.png", MenuId::Home}; }

    void editBoxEditingDidEnd(engine::EditBox* editBox) override;

    /// The stored value as the box shows it: the password masked.
    static std::string maskedValue(const std::string& stored);
    /// What to store for the box's text: a password that is still the mask keeps the stored one.
    static std::string unmaskedValue(const std::string& text, const std::string& stored);

    engine::EditBox* getHostField() const { return m_pField; }

private:
    engine::EditBox* m_pField = nullptr;
    std::string m_sShown;
};

}
