/*
 * Builds the question from top to bottom, then fits the dialog around what it built. `init`
 * translates one of two tag vocabularies, places the message, title field and optional tutorial
 * box, and hands the running lower edge to `_addTags`, which ends by calling `_addButtons`.
 * `layout` comes after them because it measures the finished children, both buttons included. The
 * answers stay in the widgets: the getters read them when `submit` or `nosave` calls its target,
 * before the dialog is dismissed. Targets have to be set after `init`, which ends by clearing
 * them.
 */
#include "designer/dialogs/ProjectSaveDialog.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/CppUtil.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/controls/LabelledToggle.h"
#include "widgets/pictures/ClipToFitSprite.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kBodyWidth = 600;
constexpr float kBodyHeight = 250;
constexpr float kFontSize = 28;
constexpr float kMargin = 25;
constexpr engine::Color kChoiceText = engine::Color::grey(221);
constexpr float kCheckSpacing = 5;

constexpr std::array kMinecraftTags = {"TEXT_QVTAG_MCMOD1", "TEXT_QVTAG_MCMOD2", "TEXT_QVTAG_MCMOD3",
                                       "TEXT_QVTAG_MCMOD4", "TEXT_QVTAG_MCMOD5"};
constexpr std::array kProjectTags = {"TEXT_TAG_ART",   "TEXT_TAG_GAME",  "TEXT_TAG_STORY",
                                     "TEXT_TAG_VIDEO", "TEXT_TAG_LEARN", "TEXT_TAG_ROBOTICS"};

/// Puts the bottom-left corner of `node` where its top edge lies at `top`.
template <class T>
T* placeTop(T* node, float x, float top) {
    return place(node, Anchor::BottomLeft, {x, top - heightOf(node)});
}

bool isMinecraft(unsigned flags) {
    return (flags & ProjectSaveDialog::kMinecraftFlag) != 0;
}

}

bool ProjectSaveDialog::init(std::string_view title, unsigned flags, std::string_view screenshotPath, bool keepTutorial,
                             std::optional<bool> hasTutorial) {
    auto addVocabulary = [this](const auto& keys) {
        for (int i = 0; i < static_cast<int>(keys.size()); ++i) m_mTags.emplace(tr(keys[i]), i);
    };
    isMinecraft(flags) ? addVocabulary(kMinecraftTags) : addVocabulary(kProjectTags);
    // `value_or` evaluates its argument in any case, so the shared runtime has to exist even when
    // the caller passes `hasTutorial`.
    m_bHasTutorial = hasTutorial.value_or(runtime::Runtime::sharedInstance()->getTutorial() != nullptr);

    if (!Dialog::init(dpSize(kBodyWidth, kBodyHeight), {.padding = 10, .clip = true})) return false;
    setTag(tags::kStandardDialog);
    const float bodyTop = dp(kBodyHeight);

    m_pMessage = makeLabel(
        tr(isMinecraft(flags) ? "TEXT_QVCONFIRM_SAVE_MOD_TITLE" : "TEXT_CONFIRM_SAVE_INCOMPLETE_UNDO"), dp(kFontSize));
    shrinkToFit(m_pMessage, {dp(kBodyWidth + 160), 0});
    addChild(placeTop(m_pMessage, dp(10), bodyTop - dp(40)));

    const Size fieldSize = dpSize(430, 50);
    m_pTitleBox = EditBox::create(fieldSize, makeFrame("parentgate/input.png", fieldSize));
    m_pTitleBox->setFontColor(colors::kBlack);
    m_pTitleBox->setFont(fonts::kPlain, dp(kFontSize));
    m_pTitleBox->setTouchPriority(priority::kDialog);
    m_pTitleBox->setInputMode(InputMode::SingleLine);
    m_pTitleBox->setInputFlag(InputFlag::Sensitive);
    m_pTitleBox->setReturnType(ReturnType::Done);
    m_pTitleBox->setText(title);
    m_pTitleBox->setDelegate(this);
    addChild(placeTop(m_pTitleBox, dp(10), pointOf(m_pMessage, Anchor::Bottom).y - dp(20)));
    // The lower edge of what stands so far. It moves down when the tutorial box is built; without
    // one the heading closes up under the title field.
    float below = pointOf(m_pTitleBox, Anchor::Bottom).y;

    if (m_bHasTutorial) {
        m_pKeepTutorialBox = VexlorCheckbox::createWithTarget(weakCall(this, &ProjectSaveDialog::saveTutorial),
                                                              tr("TEXT_CONFIRM_SAVE_WITH_TUTORIAL"), dp(kFontSize),
                                                              kChoiceText, fonts::kBold, kCheckSpacing);
        m_pKeepTutorialBox->setChecked(keepTutorial);
        // This sets a position and no parent: `_addButtons` puts the box into the button menu,
        // which is why it has to exist before `_addTags` runs.
        placeTop(m_pKeepTutorialBox, dp(25), below - dp(10));
        below = pointOf(m_pKeepTutorialBox, Anchor::Bottom).y;
    }

    m_pHeading =
        makeLabel(tr("TEXT_PUBLISH_TAGS"), dp(kFontSize),
                  {.color = colors::kPaleBlueText, .width = dp(kBodyWidth - 50), .align = engine::TextAlignment::Left});
    addChild(placeTop(m_pHeading, dp(10), below - dp(10)));
    _addTags(pointOf(m_pHeading, Anchor::Bottom).y - dp(10));

    auto* screenshot = screenshotPath.empty() ? nullptr : ClipToFitSprite::create(screenshotPath);
    m_pScreenshot = screenshot ? static_cast<Node*>(screenshot) : makeSprite("blank.png");
    m_pScreenshot->setContentSize(dpSize(282, 175));
    addChild(placeTop(m_pScreenshot, dp(480), pointOf(m_pTitleBox, Anchor::Top).y));
    // A thin edge, so that an empty white stage still reads as a picture.
    Node* edge = makeBox(sizeOf(m_pScreenshot) + dpSize(4, 4), colors::kSlate);
    // The edge is 286 by 179 and shows 2 points on each side. It is measured from the picture, so
    // the picture's size has to be set first.
    addChild(place(edge, Anchor::Center, pointOf(m_pScreenshot, Anchor::Center)), depth::kBackground);

    layout();
    m_accept = {};
    m_cancel = {};
    showCentered();
    return true;
}

void ProjectSaveDialog::_addTags(float top) {
    const std::vector<std::string>* stored = nullptr;
    if (runtime::ProjectMetadata* metadata = runtime::Runtime::sharedInstance()->getProjectMetadata()) {
        stored = &metadata->m_vTags;
    }
    Menu::Items items;
    float rowTop = top;
    float lastBottom = top;
    int column = 0;
    for (const auto& [text, index] : m_mTags) {
        auto* box = VexlorCheckbox::createWithTarget({}, text, dp(kFontSize), kChoiceText, fonts::kBold, kCheckSpacing);
        // The stored tags are compared with the translated text, so a box starts ticked when one
        // of them equals its label exactly.
        box->setChecked(stored && std::find(stored->begin(), stored->end(), text) != stored->end());
        placeTop(box, dp(column == 0 ? 18 : 198), rowTop);
        lastBottom = pointOf(box, Anchor::Bottom).y;
        m_vTagBoxes.push_back(box);
        items.emplace_back(box);
        // The row moves down when its second column is filled. Six tags make three rows and leave
        // `column` at 0; five make three rows and leave it at 1, which the button row below
        // depends on.
        if (++column == 2) {
            column = 0;
            rowTop -= dp(10) + heightOf(box);
        }
    }
    addMenu(this, items, priority::kDialog)->setTag(kTagMenuTag);

    // The row of buttons keeps its distance from the last row of tags; a full last row adds one more step.
    float buttonsTop = lastBottom - dp(20);
    // Take a point as one unit, boxes 30 high and a last bottom of 100: the buttons start at 80
    // and the step is 40, so six tags bring them to 40 and five leave them at 80. On a phone with
    // a tutorial box 30 high the rise of 40 gives 80 and 120, and the limit, 100 - 20, holds both
    // at 80.
    const float step = m_vTagBoxes.empty() ? 0 : dp(10) + heightOf(m_vTagBoxes.back());
    if (column == 0 && !m_vTagBoxes.empty()) buttonsTop -= step;
    if (data::CppUtil::isPhone() && m_pKeepTutorialBox) {
        // Phones are short: the row comes up by the height of the tutorial box, but never onto the tags.
        const float rise = heightOf(m_pKeepTutorialBox) + dp(10);
        buttonsTop = std::min(lastBottom - dp(20), buttonsTop + rise);
    }
    _addButtons(buttonsTop);
}

void ProjectSaveDialog::_addButtons(float top) {
    m_pSaveButton = SystemButton::create(SystemButtonType::Primary, tr("TEXT_SAVE"), fonts::kBold, dp(kFontSize));
    m_pSaveButton->setTarget(this, &ProjectSaveDialog::submit);
    m_pNoSaveButton = SystemButton::create(SystemButtonType::Secondary, tr("TEXT_NOSAVE"), fonts::kBold, dp(kFontSize));
    m_pNoSaveButton->setTarget(this, &ProjectSaveDialog::nosave);
    for (SystemButton* button : {m_pSaveButton, m_pNoSaveButton}) {
        // Against the left for now: `layout` puts them on the right once it knows the width.
        place(button, Anchor::Center, {dp(10) + widthOf(button) / 2, top - heightOf(button) / 2});
        // Tab marks Save first; Enter with nothing marked saves.
        setFocusableIndex(button);
    }
    Menu::Items items{m_pSaveButton, m_pNoSaveButton};
    if (m_pKeepTutorialBox) items.emplace_back(m_pKeepTutorialBox);
    addMenu(this, items, priority::kDialog)->setTag(kButtonMenuTag);
}

void ProjectSaveDialog::layout() {
    const float a = dp(kMargin);
    const Node* tagMenu = getChildByTag(kTagMenuTag);
    const Node* buttonMenu = getChildByTag(kButtonMenuTag);

    // The box of all that shows: the items of the two menus stand in for the menus themselves.
    Rect bounds;
    bool first = true;
    auto take = [&](const Node* node) {
        const Rect box = node->getBoundingBox();
        bounds = first ? box : bounds.united(box);
        first = false;
    };
    for (const Node* child : getChildren()) {
        if (child == tagMenu || child == buttonMenu) {
            // Item boxes are in the menu's own space, which matches the dialog's while the menu
            // sits at the origin.
            for (const Node* item : child->getChildren()) take(item);
        } else {
            take(child);
        }
    }
    if (first) return;

    // One margin on each side: content from x = 10 to 764, the right edge of the picture's frame,
    // is 754 wide and gives a body of 804 points.
    const Size body{bounds.size.width + 2 * a, bounds.size.height + 2 * a};
    setBodySize(body);

    // Centred, less half a margin: the shift below brings it back by one.
    m_pMessage->setPositionX(std::floor(body.width / 2 - widthOf(m_pMessage) / 2 - a / 2));

    // Don't-save then save, against the right edge.
    const float start =
        static_cast<float>(static_cast<int>(body.width - (widthOf(m_pSaveButton) + a + widthOf(m_pNoSaveButton)) - a));
    // Button positions are centres, hence the half widths. With a body of 804, a margin of 25 and
    // two buttons 120 wide, `start` is 804 - 265 - 25 = 514: don't-save runs to 634 and save from
    // 659 to 779, one margin short of the edge. The casts cut to whole units.
    m_pNoSaveButton->setPositionX(start + widthOf(m_pNoSaveButton) / 2);
    m_pSaveButton->setPositionX(static_cast<float>(static_cast<int>(start + widthOf(m_pNoSaveButton) + a)) +
                                widthOf(m_pSaveButton) / 2);

    const float dx = a - bounds.minX();
    const float dy = body.height - bounds.maxY() - a;
    for (Node* child : getChildren()) {
        if (child == buttonMenu) {
            // Height alone changes here. The buttons already stand at their final x, and the
            // tutorial box was placed at 25, where the title field arrives after moving from 10 by
            // a `dx` of 15. The tag menu is moved as a whole in the other branch and carries its
            // boxes along.
            for (Node* item : child->getChildren()) item->setPositionY(item->getPositionY() + dy);
        } else {
            child->setPosition(child->getPosition() + Point{dx, dy});
        }
    }
}

std::string ProjectSaveDialog::getProjectTitle() const {
    return m_pTitleBox->getText();
}

std::vector<std::string> ProjectSaveDialog::getTags() const {
    std::vector<std::string> ticked;
    for (const VexlorCheckbox* box : m_vTagBoxes) {
        if (box->isSelected()) ticked.push_back(box->getLabel());
    }
    return ticked;
}

bool ProjectSaveDialog::shouldKeepTutorial() const {
    // A project without a tutorial has no box, and the answer is then false whatever
    // `keepTutorial` was.
    return m_bHasTutorial && m_pKeepTutorialBox && m_pKeepTutorialBox->isSelected();
}

void ProjectSaveDialog::submit(Node* sender) {
    // The target may release the dialog, and `dismiss` still needs it, so this reference holds it
    // until the end.
    const Ref self = this;
    if (m_accept && !m_bSubmitted) {
        // Set before the call, so that a second submit, even one from inside the target, goes
        // straight to `dismiss`.
        m_bSubmitted = true;
        m_accept(this);
    }
    dismiss(sender);
}

void ProjectSaveDialog::nosave(Node* sender) {
    const Ref self = this;
    if (m_cancel) m_cancel(this);
    dismiss(sender);
}

void ProjectSaveDialog::focus() {
    m_pTitleBox->beginEditing();
}

void ProjectSaveDialog::editBoxEditingDidBegin(EditBox* box) {
    box->setPosition(box->getPosition());
}

void ProjectSaveDialog::onExit() {
    Dialog::onExit();
    // Lets go of whatever the targets hold. A `submit` or `nosave` after this finds them empty and
    // just dismisses.
    m_accept = {};
    m_cancel = {};
}

}
