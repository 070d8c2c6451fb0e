#pragma once

#include "appui/community/PublishDialog.h"
#include "engine/core/Ref.h"

namespace data {
class MyMCAddon;
}

namespace appui {

/// The publish dialog for one of the user's add-ons: its screenshot, and the community's rules.
class MCAddonPublishDialog : public PublishDialog {
public:
    static MCAddonPublishDialog* create(data::MyMCAddon* addon) { return engine::create<MCAddonPublishDialog>(addon); }
    using PublishDialog::init;
    bool init(data::MyMCAddon* addon);

    engine::Node* createScreenshotNode(std::string_view path) override;
    data::MyMCAddon* getMyMCAddon() const { return m_pAddon; }

private:
    engine::Ref<data::MyMCAddon> m_pAddon;
};

}
