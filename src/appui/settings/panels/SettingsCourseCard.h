#pragma once

#include "data/courses/CourseSummary.h"
#include "engine/scene/Node.h"
#include "widgets/menus/MenuInterfaces.h"

namespace appui {

class SettingsCourseCardListener {
public:
    virtual ~SettingsCourseCardListener() = default;

    /// `index` is the card's tag.
    virtual void onAnswerKeysSelected(int index) = 0;
};

/// One installed course in the course settings: its picture, its title, how many of its chapters are done, and a
/// button for the answer keys.
class SettingsCourseCard : public engine::Node, public ObjectWithMenu {
public:
    static constexpr int kMenuTag = 11;

    static SettingsCourseCard* create(engine::Size size, const data::CourseSummary& summary) {
        return engine::create<SettingsCourseCard>(size, summary);
    }
    using Node::init;
    bool init(engine::Size size, const data::CourseSummary& summary);

    void setListener(SettingsCourseCardListener* listener) { m_pListener = listener; }
    engine::Menu* getMenu() override { return getChild<engine::Menu>(kMenuTag); }

    /// "1 of 3 chapters done", for the course of `guid`.
    static std::string progressText(std::string_view guid);

private:
    void _answerKeysSelected();

    SettingsCourseCardListener* m_pListener = nullptr;
};

}
