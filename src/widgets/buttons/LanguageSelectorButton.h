#pragma once

#include "widgets/buttons/SystemButton.h"

/// The row of the settings that shows the current language and opens the choice. Its owner gives it a size.
class LanguageSelectorButton : public SystemButton {
public:
    static LanguageSelectorButton* create(std::string_view language) {
        return engine::create<LanguageSelectorButton>(language);
    }
    using SystemButton::init;
    bool init(std::string_view language);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void externallyUnselected() override;
    void updateColor();
};
