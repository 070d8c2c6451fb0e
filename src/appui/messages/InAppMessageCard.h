#pragma once

#include "data/messages/InAppMessage.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"
#include "widgets/menus/MenuInterfaces.h"

namespace appui {

class InAppMessageCardListener {
public:
    virtual ~InAppMessageCardListener() = default;
    virtual void onInAppMessageActionInvoked(data::InAppMessage* message) = 0;
};

/// One message: its picture behind a column of text on the left, and a button when the message leads somewhere.
/// A teacher's message also says who sent it and when.
class InAppMessageCard : public engine::Node, public ObjectWithAltMenu {
public:
    static InAppMessageCard* create(engine::Size size, data::InAppMessage* message) {
        return engine::create<InAppMessageCard>(size, message);
    }
    using Node::init;
    bool init(engine::Size size, data::InAppMessage* message);

    void setListener(InAppMessageCardListener* listener) { m_pListener = listener; }
    engine::Menu* getAltMenu() override { return m_pMenu; }
    data::InAppMessage* getMessage() const { return m_pMessage; }
    void onButtonClicked(engine::MenuItem* sender);

    /// The message's title as a teacher's message shows it, and whether it counts as long.
    static std::string teacherTitle(std::string_view title);
    static bool isLongTitle(std::string_view title);
    /// How much of a teacher's body shows; `missing` counts the parts that the card lacks.
    static std::string teacherBody(std::string_view body, bool longTitle, int missing, bool* small);

private:
    void _addBackground(engine::Size size);
    void _layOutNotification(engine::Size size, float top);
    void _layOutTeacherMessage(engine::Size size, float top);
    /// Null without an action.
    engine::Node* _addButton(engine::Size size);

    engine::Ref<data::InAppMessage> m_pMessage;
    InAppMessageCardListener* m_pListener = nullptr;
    engine::Ref<engine::Menu> m_pMenu;
};

}
