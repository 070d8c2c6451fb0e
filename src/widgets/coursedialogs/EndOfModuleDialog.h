#pragma once

#include <array>

#include "engine/actions/Action.h"
#include "widgets/coursedialogs/CourseProgressDialog.h"

class ImageButton;

namespace appui {

/// The end of a module: a title, up to three stars that fly in, a body of the kind's own, and the levels, redo and
/// forward buttons that its caller asks for. The caller records the module; this only shows the stars it is given.
class EndOfModuleDialog : public CourseProgressDialog, public ObjectWithClickAnalytics, public engine::TweenDelegate {
public:
    static constexpr int kTag = 65451;
    static constexpr engine::Color getBestTextColor() { return {255, 196, 77}; }

    using CourseProgressDialog::init;
    bool init(data::CourseProgressManager* progress);

    /// A button without a handler stays hidden.
    void setHomeClick(engine::MenuItem::Handler handler) { _setClick(m_pLevelsButton, std::move(handler)); }
    void setRedoClick(engine::MenuItem::Handler handler) { _setClick(m_pRedoButton, std::move(handler)); }
    void setNextClick(engine::MenuItem::Handler handler) { _setClick(m_pForwardButton, std::move(handler)); }

    /// The counting that goes with the points sound moves nothing.
    void updateTweenAction(float /*value*/, std::string_view /*key*/) override {}

    /// Slides in and fills that many stars, three at most.
    virtual void show(int stars);

    ImageButton* getLevelsButton() const { return m_pLevelsButton; }
    ImageButton* getRedoButton() const { return m_pRedoButton; }
    ImageButton* getForwardButton() const { return m_pForwardButton; }
    engine::Sprite* getFilledStar(int index) const { return m_filledStars[index]; }
    engine::Sprite* getEmptyStar(int index) const { return m_emptyStars[index]; }
    /// The scale of the stars and the room of the body: the UI multiplier, but no more than 2.
    static float g(double points);

protected:
    /// Lays the body out downwards from `top`.
    virtual void initBody(float top) = 0;
    void menuSelected(engine::MenuItem* /*sender*/) {}
    void playSound();
    void playPointsSound();

private:
    void _setClick(ImageButton* button, engine::MenuItem::Handler handler);

    std::array<engine::Ref<engine::Sprite>, 3> m_emptyStars;
    std::array<engine::Ref<engine::Sprite>, 3> m_filledStars;
    engine::Ref<ImageButton> m_pLevelsButton;
    engine::Ref<ImageButton> m_pRedoButton;
    engine::Ref<ImageButton> m_pForwardButton;
};

}
