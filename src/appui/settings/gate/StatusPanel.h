#pragma once

#include <string>
#include <string_view>

#include "appui/settings/gate/DialogPanel.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "widgets/layout/Layout.h"

class SystemButton;

namespace appui {

/// A panel that tells how something stands: a title, a message, the mascot or a fine print, and one button.
class StatusPanel : public DialogPanel {
public:
    static constexpr int kMascotFrames = 11;
    static constexpr int kMascotActionTag = 7301;

    static StatusPanel* create(engine::Size size) { return engine::create<StatusPanel>(size); }
    using DialogPanel::init;
    bool init(engine::Size size);

    /// An empty message or caption hides it; an empty image keeps the mascot as it is.
    void configure(std::string_view title, std::string_view message, std::string_view image, std::string_view caption);
    /// The same, with the fine print in the mascot's place.
    void configureWithFinePrint(std::string_view title, std::string_view message, std::string_view finePrint,
                                std::string_view caption);
    void setMascotImage(std::string_view image);
    /// Loops through the mascot's frames until another picture is set.
    void startMascotAnimation();

    /// "parentgate/mascot-N.png", N from 1.
    static std::string mascotFrame(int number);

    engine::Label* getTitleLabel() const { return m_pTitle; }
    engine::Label* getMessageLabel() const { return m_pMessage; }
    engine::Sprite* getMascot() const { return m_pMascot; }
    engine::Label* getFinePrintLabel() const { return m_pFinePrint; }
    SystemButton* getActionButton() const { return m_pButton; }

protected:
    void _layout();

private:
    void _stopMascot();

    engine::Label* m_pTitle = nullptr;
    engine::Label* m_pMessage = nullptr;
    engine::Sprite* m_pMascot = nullptr;
    engine::Label* m_pFinePrint = nullptr;
    SystemButton* m_pButton = nullptr;
    engine::Menu* m_pMenu = nullptr;
};

}
