/*
 * Builds one course row with its picture, title, chapter progress and a button for the answer
 * keys. init works from left to right: the picture decides where the texts start, and the texts
 * are then centred as a block. The progress is read once while the card is built, so a card
 * already on screen does not follow later changes. A tap on the button reaches the listener with
 * the card's tag.
 */
#include "appui/settings/panels/SettingsCourseCard.h"

#include <cmath>

#include "data/courses/Course.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Separator.h"

using namespace engine;

namespace appui {

namespace {

constexpr Color kTextColor = Color::grey(238);
constexpr Color kLineColor{190, 188, 189};
constexpr float kImageHeight = 80;
constexpr float kMargin = 20;
constexpr float kTitleSize = 25;

}

std::string SettingsCourseCard::progressText(std::string_view guid) {
    data::CourseChapterProgress progress = data::Course::dbQueryCourseChapterProgress(guid);
    // A course downloaded in bulk has no rows until it is first read: reading it makes them.
    if (progress.chapters == 0 && data::Course::isDownloaded(guid)) {
        // If the course cannot be created, the counts stay at zero and the text is still made from
        // them.
        if (data::Course* course = data::Course::create(guid)) {
            course->getChapters();
            progress = data::Course::dbQueryCourseChapterProgress(guid);
        }
    }
    return tr("TEXT_SETTINGS_LABEL_NUM_CHAPTERS_COMPLETED", progress.completed, progress.chapters);
}

bool SettingsCourseCard::init(Size size, const data::CourseSummary& summary) {
    if (!Node::init()) return false;
    const float w = size.width;
    // The height comes from the picture and its margins, not from size.height: 80 + 2 * 20 = 120
    // at one unit per dp.
    const float h = std::floor(dp(kImageHeight) + 2 * dp(kMargin));
    setContentSize({w, h});

    float textLeft = dp(kMargin);
    Sprite* image = makeSprite(summary.downloadImage);
    // Without a usable picture the texts start at the margin. The height check also keeps the
    // scale below from dividing by zero.
    if (image->getTexture() && image->getContentSize().height > 0) {
        // Pictures of different sizes end up equally tall: at one unit per dp, one 200 high is
        // scaled by 0.4 to 80.
        image->setScale(dp(kImageHeight) / image->getContentSize().height);
        addAt(this, image, Anchor::BottomLeft, {0, dp(kMargin)});
        // Measured after scaling. The picture starts at x 0, so the margin already in textLeft
        // becomes the gap between picture and text.
        textLeft += widthOf(image);
    }

    Label* title = makeLabel(tr(summary.title), dp(kTitleSize), {.color = kTextColor});
    Label* progress = makeLabel(progressText(summary.guid), 0.6f * dp(kTitleSize), {.color = kTextColor});
    const float gap = std::floor(dp(4));
    // The top edge of the text block. With h at 120, a title 30 high, a gap of 4 and progress 18
    // high, t is 86: the title's bottom is at 56, the progress text's at 34, and 34 is left above
    // and below.
    const float t = (h + heightOf(title) + gap + heightOf(progress)) / 2;
    addAt(this, title, Anchor::BottomLeft, {textLeft, t - heightOf(title)});
    addAt(this, progress, Anchor::BottomLeft, {textLeft, t - heightOf(title) - gap - heightOf(progress)});

    addAt(this, Separator::create(w, kLineColor, false), Anchor::BottomLeft, {0, 0});

    auto* button =
        SystemButton::create(SystemButtonType::Accent, tr("TEXT_SETTINGS_BUTTON_ANSWER_KEYS"), fonts::kBold, dp(28));
    button->setCallback(weakCall(this, &SettingsCourseCard::_answerKeysSelected));
    place(button, Anchor::Center, {w - widthOf(button) / 2 - dp(10), h / 2});
    Menu* menu = addMenu(this, {button}, priority::kMenu, depth::kDropdown);
    menu->setTag(kMenuTag);
    return true;
}

void SettingsCourseCard::_answerKeysSelected() {
    // The tag is what tells the listener which card was tapped. init does not set it, so whoever
    // creates the card must.
    if (m_pListener) m_pListener->onAnswerKeysSelected(getTag());
}

}
