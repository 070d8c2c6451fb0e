/*
 * Fills the end-of-module dialog with rows for blocks, hints and time, and writes the results into
 * them. initBody() builds the rows with placeholder text during the base's init, so the labels
 * exist before show() writes to them. show() sets texts and colours, has the base slide in and
 * fill the stars, logs the same label texts, and last starts the celebration. isCelebrating()
 * reads that state back from a tagged action on the blocks label, so there is no flag to keep in
 * step.
 */
#include "widgets/coursedialogs/EndOfCoursePuzzleModuleDialog.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kFontSize = 24;
constexpr float kHiddenScale = 0.001f;
constexpr int kPulseTag = 3;

}

void EndOfCoursePuzzleModuleDialog::initBody(float top) {
    float y = top;
    m_pBlocksLabel = _addRow("TEXT_COURSE_COMPLETED_BLOCKS", kBlocksRow, 0.5f, y);
    m_pHintsLabel = _addRow("TEXT_COURSE_COMPLETED_HINTS", kHintsRow, 0.75f, y);
    m_pTimeLabel = _addRow("TEXT_COURSE_COMPLETED_TIME", -1, 1.0f, y);

    // The best-solution label joins the blocks row and not the content, so it moves and scales
    // with that row.
    Node* blocksRow = m_pBlocksLabel->getParent();
    m_pBestSolutionLabel = makeLabel(tr("TEXT_BEST_SOLUTION"), g(kFontSize), {.color = getBestTextColor()});
    addAt(blocksRow, m_pBestSolutionLabel.get(), Anchor::Center, {g(300), g(kFontSize) / 2});
    m_pBestSolutionLabel->setScale(0.01f);
    m_pBestSolutionLabel->setVisible(false);
}

Label* EndOfCoursePuzzleModuleDialog::_addRow(std::string_view key, int tag, float delay, float& top) {
    Node* content = getContent();
    const float rowWidth = content->getContentSize().width - g(108);
    // Two equal columns with a gap between them: at a multiplier of 1 and a content 608 wide, the
    // row is 500, a column 234, and the value starts at 266.
    const float column = (rowWidth - g(32)) / 2;
    const Color secondary = getSecondaryTextColor();
    Label* name =
        makeLabel(tr(key), g(kFontSize), {.color = secondary, .width = column, .align = TextAlignment::Right});
    Label* value = makeLabel(tr("TEXT_PLACEHOLDER"), g(kFontSize),
                             {.color = secondary, .width = column, .align = TextAlignment::Left});
    Node* row = makeGroup({rowWidth, heightOf(name)});
    addAt(row, name, Anchor::BottomLeft, {0, 0});
    addAt(row, value, Anchor::BottomLeft, {column + g(32), 0});
    if (tag > 0) row->setTag(tag);
    addAt(content, row, Anchor::Top, {content->getContentSize().width / 2, top});
    row->setScale(kHiddenScale);
    row->setVisible(false);
    row->runAction(act::sequence(act::delay(delay), act::show(), act::backOut(act::scaleTo(0.75f, 1))));
    // The caller's y moves down by reference, so the next row lands below this one: a name 30 high
    // takes 38 at a multiplier of 1.
    top -= heightOf(name) + g(8);
    return value;
}

void EndOfCoursePuzzleModuleDialog::show(int stars, int blocksUsed, int bestBlocks, int hintsUsed, int seconds) {
    const Color secondary = getSecondaryTextColor();
    if (bestBlocks < 1) {
        m_pBlocksLabel->setString(tr("TEXT_BLOCKS_USED_DEFAULT_FORMAT", blocksUsed));
    } else if (bestBlocks < blocksUsed) {
        m_pBlocksLabel->setString(tr("TEXT_BLOCKS_USED_COUNT", blocksUsed, bestBlocks));
        m_pBlocksLabel->setColor(secondary);
    } else {
        m_pBlocksLabel->setString(tr("TEXT_BLOCKS_USED_COUNT_BEST", blocksUsed));
        m_pBlocksLabel->setColor(getBestTextColor());
    }
    m_pHintsLabel->setString(tr("TEXT_HINTS_USED_FORMAT", hintsUsed));
    m_pHintsLabel->setColor(hintsUsed != 0 ? secondary : getBestTextColor());
    // 125 seconds give 2 and 5. Minutes run on past 59, so 3725 seconds give 62 and 5.
    m_pTimeLabel->setString(tr("TEXT_TIME_USED_FORMAT", seconds / 60, seconds % 60));

    AudioEngine::sharedInstance()->preloadEffect("sounds/star.mp3");
    // The class name turns off virtual dispatch. A plain show(stars) would reach the override,
    // which calls this method again without end.
    EndOfModuleDialog::show(stars);

    AnalyticsArgs args{{"course_name", data::Course::getCourseSummary(m_pProgress->getCourse()->getGuid()).title},
                       {"blocks", m_pBlocksLabel->getString()},
                       {"num_stars", std::to_string(stars)},
                       {"hints", m_pHintsLabel->getString()},
                       {"duration", m_pTimeLabel->getString()}};
    if (const data::CourseModule* module = m_pProgress->getCourseModule()) args["puzzle_name"] = module->getName();
    if (const data::CourseChapter* chapter = m_pProgress->getCourseChapter()) args["chapter_name"] = chapter->getName();
    logAnalyticsClick("endofmoduledialog", args);

    // With a best of 5, using 5 blocks celebrates and using 6 does not. With a best of 0 and 4
    // blocks used, it takes three stars.
    if (bestBlocks >= blocksUsed || (bestBlocks == 0 && stars > 2)) {
        m_pBlocksLabel->runAction(
            act::tagged(kPulseTag, act::forever(act::sequence(act::scaleTo(0.5f, 1.1f), act::scaleTo(0.5f, 1)))));
        // The two fades last 0.25 and 1.75 seconds, the same 2 seconds as the growth, so the label
        // has faded out just as it reaches double size.
        m_pBestSolutionLabel->runAction(act::sequence(
            act::delay(1),
            act::spawn(act::scaleTo(2, 2), act::sequence(act::show(), act::fadeIn(0.25f), act::fadeOut(1.75f)))));
    }
}

bool EndOfCoursePuzzleModuleDialog::isCelebrating() const {
    return m_pBlocksLabel->getActionByTag(kPulseTag) != nullptr;
}

}
