/*
 * Builds and plays the end of a module: title, star row, a body supplied by the subclass, and
 * three buttons. init() works downwards from the title, passes the height left under the stars to
 * initBody(), and creates the buttons hidden. _setClick() reveals a button once it has a handler.
 * show() slides the dialog in and schedules the stars and sounds on one timeline, which starts at
 * 1.2 seconds, after the one-second slide. The sound methods check for mute when they play, not
 * when they are scheduled.
 */
#include "widgets/coursedialogs/EndOfModuleDialog.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "runtime/scheduler/Runtime.h"
#include "util/RenderConstants.h"
#include "widgets/buttons/ImageButton.h"

using namespace engine;

namespace appui {

namespace {

constexpr std::string_view kStarSound = "sounds/star.mp3";
constexpr std::string_view kPointsSound = "sounds/points.mp3";
constexpr int kStarOffsets[3][2] = {{-102, 30}, {0, 0}, {102, 30}};  // the middle star sits higher
constexpr float kStarDelays[3] = {1.2f, 1.6f, 2.0f};
constexpr float kHiddenScale = 0.0001f;

}

float EndOfModuleDialog::g(double points) {
    // A multiplier of 3 counts as 2 here, so g(40) is 80 on such a screen and 40 at a multiplier
    // of 1.
    return static_cast<float>(points * std::min(editor::RenderConstants::getMultiplier(), 2));
}

bool EndOfModuleDialog::init(data::CourseProgressManager* progress) {
    if (!CourseProgressDialog::init(progress)) return false;
    setTag(kTag);
    Node* content = getContent();
    const Size size = content->getContentSize();

    Label* title = makeLabel(tr("TEXT_COURSE_COMPLETED_GREAT"), dp(60), {.font = fonts::kTitle, .width = size.width});
    const float titleTop = size.height - g(40);
    addAt(content, title, Anchor::Top, {size.width / 2, titleTop});

    const float rowTop = titleTop - heightOf(title) - g(16);
    float starHeight = 0;
    for (int i = 0; i < 3; ++i) {
        Sprite* empty = makeSprite("course/star-large-empty.png");
        // The row is laid out at the capped multiplier, so the stars are drawn at it too: else they overlap on phones.
        empty->setScale(g(1) / dp(1));
        starHeight = heightOf(empty);
        // The vertical offset is subtracted, so 30 lowers the outer stars. At a multiplier of 1
        // and a width of 600 the centres stand at x 198, 300 and 402.
        const Point centre{size.width / 2 + static_cast<float>(static_cast<int>(g(kStarOffsets[i][0]))),
                           rowTop - starHeight / 2 - static_cast<float>(static_cast<int>(g(kStarOffsets[i][1])))};
        m_emptyStars[i] = addAt(content, empty, Anchor::Center, centre);
        Sprite* filled = makeSprite("course/star-large-fill.png");
        filled->setScale(kHiddenScale);
        filled->setVisible(false);
        // The filled star is a child of the empty one and inherits its scale, so growing to 1
        // makes it match the star beneath.
        m_filledStars[i] = addAt(empty, filled, Anchor::Center, empty->getContentSize().center());
    }
    // The outer stars hang g(30) below the middle one, so of the g(60) taken off here g(30)
    // remains as a gap. The call reaches the subclass because init() runs after construction.
    initBody(rowTop - starHeight - g(40) - g(20));

    auto button = [this](std::string_view picture, Point anchor, Point position) {
        ImageButton* made = ImageButton::create(picture, picture);
        made->setTarget(this, &EndOfModuleDialog::menuSelected);
        made->setVisible(false);
        place(made, anchor, position);
        addMenuItem(made);
        return made;
    };
    const float bottom = g(36);
    m_pLevelsButton = button("course/button-levels.png", Anchor::BottomLeft, {g(36), bottom});
    m_pRedoButton = button("course/button-redo.png", Anchor::Bottom, {size.width / 2, bottom});
    m_pForwardButton = button("course/button-forward.png", Anchor::BottomRight, {size.width - g(36), bottom});
    return true;
}

void EndOfModuleDialog::_setClick(ImageButton* button, MenuItem::Handler handler) {
    if (handler) {
        button->setCallback(std::move(handler));
        button->setVisible(true);
    } else {
        // An empty handler also undoes an earlier one: the button goes back to the target that
        // does nothing, and hides.
        button->setTarget(this, &EndOfModuleDialog::menuSelected);
        button->setVisible(false);
    }
}

void EndOfModuleDialog::show(int stars) {
    showTopDown();
    AudioEngine::sharedInstance()->preloadEffect(kStarSound);
    // Keeps the index within the three stars and their delays: 5 counts as 3, and -1 as none.
    const int filled = std::clamp(stars, 0, 3);
    for (int i = 0; i < filled; ++i) {
        Sprite* star = m_filledStars[i];
        // Visible from the start, but too small to see until its delay has passed and it grows.
        star->setVisible(true);
        star->runAction(
            act::sequence(act::delay(kStarDelays[i]),
                          act::spawn(act::sequence(act::delay(0.5f), act::call(this, &EndOfModuleDialog::playSound)),
                                     act::elasticInOut(act::spawn(act::scaleTo(1, 1), act::rotateBy(1, 360)), 1.0f))));
    }
    runAction(act::sequence(act::delay(1.2f), act::call(this, &EndOfModuleDialog::playPointsSound),
                            act::tween(1.5f, "", 0, 100)));
}

void EndOfModuleDialog::playSound() {
    if (!runtime::Runtime::isMute()) AudioEngine::sharedInstance()->playEffect(kStarSound);
}

void EndOfModuleDialog::playPointsSound() {
    if (!runtime::Runtime::isMute()) AudioEngine::sharedInstance()->playEffect(kPointsSound);
}

}
