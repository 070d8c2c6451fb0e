#pragma once

#include "appui/tours/IntroPage.h"
#include "engine/core/Callback.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/MenuItem.h"

namespace appui {

/// The tour's last question: the home or the school edition. The choice is stored before the tour hears of it.
class IntroPage7 : public IntroPage {
public:
    using Chosen = engine::Callback<engine::MenuItem*>;

    static IntroPage7* create(engine::Size size, engine::Node* target, Chosen chosen) {
        return engine::create<IntroPage7>(size, target, std::move(chosen));
    }
    using IntroPage::init;
    bool init(engine::Size size, engine::Node* target, Chosen chosen);

    std::string getImageFile() const override { return {}; }
    std::string getTitle() const override { return {}; }

    void _onHomeAppSelected(engine::MenuItem* sender);
    void _onSchoolAppSelected(engine::MenuItem* sender);

private:
    void _chose(std::string_view appId, engine::MenuItem* sender);

    engine::WeakRef<engine::Node> m_pTarget;
    Chosen m_chosen;
};

/// The tour's closing page. Its two buttons carry menu ids that the screen turns into the home screen.
class IntroPage5A : public IntroPage {
public:
    static IntroPage5A* create(engine::Size size, engine::Node* owner) {
        return engine::create<IntroPage5A>(size, owner);
    }
    using IntroPage::init;
    bool init(engine::Size size, engine::Node* owner);

    std::string getImageFile() const override { return {}; }
    std::string getTitle() const override { return {}; }
};

}
