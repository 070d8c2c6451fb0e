/*
 * Turns the current tutorial step into labels, pictures and code blocks in a scroll view, and lets
 * those blocks be dragged out. show stores the steps, layout rebuilds the current one from
 * nothing, and _placeElements fills the scroll view while noting which context, actor and block
 * the editor should show. After a move between steps the window lays itself out first and then
 * tells the project editor, which reads those notes back. The blocks on display keep pointers into
 * the step lists, so the lists may not change while they are in use.
 */
#include "designer/tutorial/TutorialToolWindow.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <charconv>

#include "designer/ProjectEditor.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DragObject.h"
#include "designer/tutorial/TutorialToolWindowListener.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderLabel.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/tutorial/Tutorial.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/TouchInterceptor.h"

using data::TutorialElement;
using editor::RenderBlock;
using engine::Point;
using engine::Size;
using Kind = data::TutorialElement::Kind;

namespace {

constexpr engine::Color kGround{63, 63, 68, 17};
constexpr engine::Color kStepText{51, 51, 51};
constexpr engine::Color kText = engine::kBlack;
constexpr int kScrollPriority = -129;
constexpr int kButtonPriority = -130;
// The scale a block starts with; _placeElements lowers it for blocks too wide for the panel.
constexpr float kBlockScale = 0.7f;
// Stands for a step that does not care which view is open.
constexpr std::string_view kAnyContext = "*";

float textSize() {
    return dp(26) * 0.8f;
}

// An empty text becomes a space, so that a blank element still takes up a line.
engine::Label* textLabel(std::string_view text, float size, float width) {
    engine::Label* label =
        makeLabel(text.empty() ? " " : text, size,
                  {.color = kText, .font = fonts::kPlain, .width = width, .align = engine::TextAlignment::Left});
    label->setAnchorPoint(Anchor::TopLeft);
    return label;
}

/// The block that an element's "data-block" describes, rendered; null when it does not read.
RenderBlock* renderCode(const TutorialElement& element) {
    const std::string_view code = element.attribute("data-block");
    if (code.empty()) return nullptr;
    util::JsonDocument document;
    // The length is passed because a string_view need not end in a zero byte.
    document.Parse(code.data(), code.size());
    if (document.HasParseError() || !document.IsObject()) return nullptr;
    runtime::Block* block = runtime::Serialize::deserializeScriptStep(document);
    if (!block) return nullptr;
    RenderBlock* view = RenderBlock::createRendered(block);
    if (!view) return nullptr;
    view->setAnchorPoint(Anchor::TopLeft);
    return view;
}

// Accepts a whole number and nothing around it: "42" gives 42, while "42a", " 42", an empty text
// or a number too large for int give -1.
int blockId(std::string_view text) {
    int id = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() ? id : -1;
}

}

bool TutorialToolWindow::init() {
    if (!LayerColor::init()) return false;
    setColor({kGround.r, kGround.g, kGround.b});
    setOpacity(kGround.a);
    m_fPadding = dp(16);

    m_pInterceptor = TouchInterceptor::create();
    m_pInterceptor->setAnchorPoint({0, 0});
    m_pInterceptor->setTouchPriority(kScrollPriority);
    m_pInterceptor->setInterceptionEnabled(false);
    addChild(m_pInterceptor);

    m_pScroll = engine::ScrollView::create();
    m_pScroll->setAnchorPoint({0, 0});
    m_pScroll->setDirection(engine::ScrollDirection::Vertical);
    m_pScroll->setTouchPriority(kScrollPriority);
    m_pScroll->setDelegate(this);
    addChild(m_pScroll);

    // On the footer, above the buttons: a step longer than the panel says so until the reader gets to its end.
    engine::Sprite* arrow = makeSprite("controls/arrow-down-icon.png", kStepText);
    // The floor of 1 keeps a picture without height from dividing by zero.
    arrow->setScale(dp(26) / std::max(1.f, arrow->getContentSize().height));
    arrow->runAction(engine::act::forever(
        engine::act::sequence(engine::act::moveBy(0.4f, {0, -dp(3)}), engine::act::moveBy(0.4f, {0, dp(3)}))));
    // The arrow bobs inside a group, so _placeElements can position the group without disturbing
    // the running action.
    m_pMoreBelow = makeGroup();
    m_pMoreBelow->addChild(arrow);
    m_pMoreBelow->setVisible(false);
    addChild(m_pMoreBelow, 1);

    m_pBackButton = SystemButton::createWithIcon(SystemButtonType::OrangeTinyOutlined, "", tr("TEXT_TUTORIAL_BACK"),
                                                 fonts::kBold, dp(16), colors::kWhite);
    m_pBackButton->setAnchorPoint({0.5f, 0.5f});
    m_pBackButton->setCallback(weakCall(this, [this](engine::MenuItem*) { onBack(); }));

    // One unit square, so the scale that layout gives it is also its size.
    m_pFooter = makeBox({1, 1}, colors::kWhite);
    m_pFooter->setAnchorPoint({0, 0});
    m_pFooter->setOpacity(240);
    addChild(m_pFooter);

    m_pNextButton = SystemButton::createWithIcon(SystemButtonType::OrangeTinyFading, "", tr("TEXT_TUTORIAL_NEXT"),
                                                 fonts::kBold, dp(16), colors::kWhite);
    m_pNextButton->setAnchorPoint({0.5f, 0.5f});
    m_pNextButton->setCallback(weakCall(this, [this](engine::MenuItem*) { onNext(); }));
    m_pReplayButton =
        ImageButton::create("controls/replay-audio.png", weakCall(this, [this](engine::MenuItem*) { _replay(); }));
    m_pReplayButton->setAnchorPoint({0.5f, 0.5f});
    m_pReplayButton->setScale(0.7f);
    m_pReplayButton->setOpacity(192);
    m_pReplayButton->setVisible(false);
    m_pButtons = makeMenu({m_pBackButton, m_pNextButton, m_pReplayButton}, kButtonPriority);
    // At the origin, so that button positions are plain window coordinates in layout.
    m_pButtons->setPosition({0, 0});
    addChild(m_pButtons);

    m_pStepLabel = makeLabel(" ", dp(14), {.color = kStepText, .font = fonts::kPlain});
    m_pStepLabel->setAnchorPoint({0.5f, 0.5f});
    addChild(m_pStepLabel);
    return true;
}

TutorialToolWindow::~TutorialToolWindow() = default;

// Null when the hub's project editor is absent or of another class, so the callers test it before
// use.
editor::ProjectEditor* TutorialToolWindow::_editor() {
    return dynamic_cast<editor::ProjectEditor*>(editor::Studio::sharedInstance()->getProjectEditor());
}

// Only stores the steps; drawing waits for the next layout. The step index survives but is fitted
// to the new list: index 5 with three steps becomes 2, and with no steps 0.
void TutorialToolWindow::show(StepLists lists, data::Tutorial* tutorial) {
    // The blocks on display point into the old lists.
    m_vShown.clear();
    m_vRenderedBlocks.clear();
    if (m_pScroll) m_pScroll->getContainer()->removeAllChildrenWithCleanup(true);
    m_vSteps = std::move(lists);
    m_pTutorial = tutorial;
    m_iCurrentStep = std::clamp(m_iCurrentStep, 0, std::max(0, getNumSteps() - 1));
}

// Steps

void TutorialToolWindow::advanceStep() {
    advanceStepTo(m_iCurrentStep + 1);
}

void TutorialToolWindow::advanceStepTo(int index) {
    // A step saved by an older run may be out of range either way.
    m_iCurrentStep = std::clamp(index, 0, std::max(0, getNumSteps() - 1));
    // Layout must come before the callback: it sets the expected context, actor and block that the
    // editor reads while handling the change.
    layout();
    if (editor::ProjectEditor* editor = _editor()) editor->onTutorialStepChanged();
}

void TutorialToolWindow::onBack() {
    // On the first step the index stays 0, and the step is laid out again.
    m_iCurrentStep = std::max(m_iCurrentStep - 1, 0);
    layout();
    if (editor::ProjectEditor* editor = _editor()) editor->onTutorialStepChanged();
}

void TutorialToolWindow::onNext() {
    // With four steps, index 2 moves on and index 3 is done. A tutorial without steps is done at
    // once.
    if (getNumSteps() <= m_iCurrentStep + 1) {
        if (editor::ProjectEditor* editor = _editor()) editor->onTutorialDone();
        return;
    }
    advanceStep();
}

void TutorialToolWindow::_play() {
    if (editor::ProjectEditor* editor = _editor()) editor->onTutorialPlay();
}

void TutorialToolWindow::_replay() {
    replay();
}

void TutorialToolWindow::setEnabled(bool enabled) {
    // The editor calls this on each of its own layouts, so unchanged values are passed over.
    if (enabled != m_bEnabled) {
        m_bEnabled = enabled;
        m_pScroll->setTouchEnabled(enabled);
        setDraggableEnabled(enabled);
        // Back needs both an enabled panel and an earlier step; layout applies the same rule after
        // a move.
        m_pBackButton->setEnabled(enabled && m_iCurrentStep > 0);
        m_pNextButton->setEnabled(enabled);
    }
    // Outside the test above, so it runs on each disabling call, even if the window was disabled
    // already.
    if (!enabled) onProjectEditorDIYFocusLost();
}

void TutorialToolWindow::setTouchInterceptionEnabled(bool enabled) {
    m_pInterceptor->setInterceptionEnabled(enabled);
}

// Layout

void TutorialToolWindow::layout() {
    // The old blocks and the pointers to them go before anything is rebuilt, so a hit test cannot
    // find a view of the former step.
    m_vRenderedBlocks.clear();
    m_vShown.clear();
    setOpacity(0);
    const Size size = getContentSize();
    const float W = size.width;
    const float H = size.height;
    const float p = m_fPadding;
    const int count = getNumSteps();

    // Steps count from 0 in the code and from 1 for the reader.
    m_pStepLabel->setString(tr("TEXT_TUTORIAL_STEP", m_iCurrentStep + 1, count));
    const float labelHeight = heightOf(m_pStepLabel);
    m_pStepLabel->setPosition({W / 2, p + labelHeight / 2});

    // Also true when there are no steps, so the button then reads as done.
    const bool last = m_iCurrentStep + 1 >= count;
    // The text is set before the button is positioned, since its width depends on the text.
    m_pNextButton->setText(tr(last ? "TEXT_TUTORIAL_DONE" : "TEXT_TUTORIAL_NEXT"));
    m_pNextButton->setEnabled(m_bEnabled);
    const float backHeight = heightOf(m_pBackButton);
    // Built from the bottom up: padding, step label, half a padding, then half a button to reach
    // the centre line. The two buttons stand one padding apart around the middle.
    const float buttonsY = p + labelHeight + p / 2 + backHeight / 2;
    m_pBackButton->setPosition({W / 2 - p / 2 - widthOf(m_pBackButton) / 2, buttonsY});
    m_pNextButton->setPosition({W / 2 + p / 2 + widthOf(m_pNextButton) / 2, buttonsY});
    m_pBackButton->setEnabled(m_bEnabled && m_iCurrentStep > 0);
    // Greyed on the first step, where there is no way back.
    m_pBackButton->setOpacity(m_iCurrentStep > 0 ? 255 : 110);

    // The step's voice-over plays at once; the replay button plays it again.
    const data::TutorialStep* step = m_pTutorial ? m_pTutorial->getTutorialStep(m_iCurrentStep) : nullptr;
    if (step && !step->getAudioFile().empty()) {
        setAccessibilityAudio(runtime::Costume::findAssetPath(step->getAudioFile(), false));
        setIsAccessibilityElement(true);
        // The qualified call runs the accessibility base's part alone, since the window itself has
        // not entered anything. It comes after the new audio is set, and not at all while the
        // panel is disabled.
        if (m_bEnabled) VexlorUIAccessibility::onEnter();
        m_pReplayButton->setVisible(true);
        m_pReplayButton->setPosition(
            {W - widthOf(m_pReplayButton) / 2 - dp(5), H - heightOf(m_pReplayButton) / 2 - dp(5)});
    } else {
        // Cleared so that the voice-over of the step before does not linger on a silent one.
        setAccessibilityAudio("");
        setIsAccessibilityElement(false);
        m_pReplayButton->setVisible(false);
    }

    // With a padding of 16, a label 14 high and a button 40 high this is 40 + 32 + 14 + 8 = 94.
    // Counting dp(1) as 1, the footer's top is then at 102, where the scroll view begins.
    const float footerHeight = backHeight + 2 * p + labelHeight + p / 2;
    m_pFooter->setScaleX(std::max(0.f, W - dp(8)));
    m_pFooter->setScaleY(footerHeight);
    m_pFooter->setPosition({dp(4), dp(8)});
    m_fFooterTop = dp(8) + footerHeight;

    // Back to "anything goes" before the step is read, or a step that names no actor or block
    // would inherit those of the step before.
    m_sExpectedContext = kAnyContext;
    m_sExpectedActor.clear();
    m_sExpectedStage.clear();
    // "-1" makes the editor's lookup find no block.
    m_sBlockId = m_sEndBlockId = "-1";
    m_pScroll->getContainer()->removeAllChildrenWithCleanup(true);
    m_pMoreBelow->setVisible(false);
    if (count == 0) return;
    // Pictures belong to the step lists and are used again on each layout. Emptying the container
    // detaches their holders, not the pictures themselves, so they are freed here for a new
    // parent.
    for (const data::TutorialElements& list : m_vSteps) {
        for (const TutorialElement& element : list) {
            if (element.image) element.image->removeFromParent();
        }
    }
    _placeElements(W - 2 * p);
}

// Works in two passes. The first makes the nodes and adds up their heights; the second positions
// them from the top down. Coordinates grow upwards, so the top is not known until the content
// height is. C is the width between the side paddings.
void TutorialToolWindow::_placeElements(float C) {
    const float W = getContentSize().width;
    const float H = getContentSize().height;
    const float p = m_fPadding;
    const float halfLine = heightOf(makeLabel(" ", textSize(), {.font = fonts::kPlain})) / 2;

    // How the second pass treats an item. Padding and GroupEnd have no node; Panel and Block work
    // together, and only GroupEnd moves past the panel.
    enum class Place { Ordinary, Button, Padding, Locked, Panel, Block, GroupEnd };
    struct Item {
        engine::Node* node;
        Place place;
        float height;
    };
    std::vector<Item> items;
    // Must grow by what the second pass takes off y, or the content comes out too short for the
    // step.
    float estimate = 0;
    bool numbered = false;
    int number = 0;
    bool inGroup = false;
    // The panel that the next block of a group joins; null when that block has to start one.
    engine::NineSlice* panel = nullptr;
    bool codeSeen = false;
    engine::Node* container = m_pScroll->getContainer();
    const auto add = [&](engine::Node* node, Place place, float height) {
        container->addChild(node);
        items.push_back({node, place, height});
    };

    for (const TutorialElement& element : m_vSteps[m_iCurrentStep]) {
        switch (element.kind) {
            case Kind::Image: {
                if (!element.image) break;
                engine::Sprite* picture = element.image;
                float scale = 1;
                const float width = picture->getContentSize().width;
                // Only shrinks: with C at 300, a picture 600 wide gets the scale 0.5, and one 200
                // wide keeps its size.
                if (width * scale > C) scale = C / width;
                picture->setScale(scale);
                // The picture hangs from the holder's top, so the extra dp(32) is air below it.
                const float holderHeight = picture->getContentSize().height * scale + dp(32);
                engine::Node* holder = makeGroup({C, holderHeight});
                holder->addChild(picture);
                picture->setAnchorPoint({0.5f, 1});
                picture->setPosition({C / 2, holderHeight});
                add(holder, Place::Ordinary, holderHeight);
                estimate += holderHeight;
                break;
            }
            case Kind::OrderedList:
                numbered = true;
                // Each ordered list starts again from 1.
                number = 0;
                break;
            case Kind::UnorderedList: numbered = false; break;
            case Kind::BlockGroupStart:
                inGroup = true;
                panel = nullptr;
                break;
            case Kind::BlockGroupEnd:
                // A group that showed no panel has nothing to close.
                if (inGroup && panel) items.push_back({nullptr, Place::GroupEnd, 0});
                inGroup = false;
                panel = nullptr;
                break;
            case Kind::StepStart: {
                const std::string_view context = element.attribute("data-context");
                m_sExpectedContext = context.empty() ? kAnyContext : context;
                m_sExpectedActor = element.attribute("data-actor");
                m_sExpectedStage = element.attribute("data-stage");
                break;
            }
            case Kind::CodeOrActor: {
                // The first code element speaks for the step; later ones leave its ids alone. An
                // actor or stage already named by the step's start takes precedence over the one
                // given here.
                if (!codeSeen) {
                    codeSeen = true;
                    if (m_sExpectedActor.empty()) m_sExpectedActor = element.attribute("data-actor");
                    m_sBlockId = element.attribute("data-blockid");
                    m_sEndBlockId = element.attribute("data-endblockid");
                    if (m_sExpectedStage.empty()) m_sExpectedStage = element.attribute("data-stage");
                }
                RenderBlock* view = renderCode(element);
                // The ids above are already taken, so the editor still goes to the block even if
                // its picture cannot be made.
                if (!view) break;
                float scale = kBlockScale;
                const auto blockWidth = static_cast<float>(view->getBlockMaxWidth());
                // The block has to fit inside the panel's own padding. With C at 300 and a padding
                // of 16 there is room for 268: a block 500 wide would take 350 at 0.7, so its
                // scale drops to 0.536.
                if (blockWidth * scale > C - 2 * p && blockWidth > 0) scale = (C - 2 * p) / blockWidth;
                view->setScale(scale);
                const float blockHeight = static_cast<float>(view->getBlockTotalHeight()) * scale;
                const bool locked = element.attribute("data-locked") == "true";
                m_vRenderedBlocks.emplace_back(view);
                // The pointer leads into m_vSteps, which is why show empties this list before it
                // replaces the steps.
                m_vShown.push_back({view, &element, blockHeight, locked});
                // A locked block stands on the bare page, without a panel, as it cannot be
                // dragged.
                if (locked) {
                    add(view, Place::Locked, blockHeight);
                    estimate += p + blockHeight;
                } else if (inGroup && panel) {
                    // The panel grows with its blocks. With a padding of 16 and blocks 40 and 60
                    // high it goes from 72 to 148; the estimate grows by 88 + 76 = 164, the panel
                    // and one padding.
                    panel->setPreferredSize({C, panel->getContentSize().height + blockHeight + p});
                    add(view, Place::Block, blockHeight);
                    estimate += p + blockHeight;
                } else {
                    panel = makeFrame("controls/button-black-21.png", {C, 2 * p + blockHeight},
                                      engine::Rect{dp(10), dp(11), 1, 1});
                    panel->setAnchorPoint(Anchor::TopLeft);
                    // Blocks are siblings of the panel, not children, so it needs the lower order
                    // to lie behind them.
                    container->addChild(panel, -1);
                    items.push_back({panel, Place::Panel, 0});
                    add(view, Place::Block, blockHeight);
                    estimate += 3 * p + blockHeight;
                    // Outside a group each block has a panel to itself, which is closed at once.
                    if (!inGroup) {
                        items.push_back({nullptr, Place::GroupEnd, 0});
                        panel = nullptr;
                    }
                }
                break;
            }
            case Kind::Padding:
                items.push_back({nullptr, Place::Padding, halfLine});
                estimate += halfLine;
                break;
            case Kind::Heading:
            case Kind::Subheading: {
                auto* label = textLabel(element.text, element.kind == Kind::Heading ? dp(26) * 1.2f : dp(26), C);
                add(label, Place::Ordinary, heightOf(label));
                estimate += heightOf(label);
                break;
            }
            case Kind::ListItem: {
                const std::string text = numbered ? tr("TEXT_TUTORIAL_LIST_ITEM_NUMBER_FORMAT", ++number, element.text)
                                                  : tr("TEXT_TUTORIAL_LIST_ITEM_BULLET_FORMAT", "\u2022", element.text);
                // The x set here is an indent; the second pass adds the side padding to it. The
                // narrower width leaves the same margin on the right.
                auto* label = textLabel(text, textSize(), C - dp(16));
                label->setPositionX(dp(8));
                add(label, Place::Ordinary, heightOf(label));
                estimate += heightOf(label);
                break;
            }
            case Kind::PlayLink: {
                auto* button = SystemButton::create(SystemButtonType::Primary, element.text, fonts::kBold, dp(24));
                button->setCallback(weakCall(this, [this](engine::MenuItem*) { _play(); }));
                button->setAnchorPoint({0.5f, 0.5f});
                // The menu lies at the container's origin, so the button is placed in the container's units.
                engine::Menu* menu = makeMenu({button}, kButtonPriority);
                menu->setPosition({0, 0});
                container->addChild(menu);
                // Listed without the helper, because the button's parent is the menu, not the
                // container.
                items.push_back({button, Place::Button, heightOf(button)});
                estimate += heightOf(button) + p / 2;
                break;
            }
            case Kind::Text: {
                auto* label = textLabel(element.text, textSize(), C);
                add(label, Place::Ordinary, heightOf(label));
                estimate += heightOf(label);
                break;
            }
        }
    }

    // The step scrolls above the footer, so that nothing of it hides behind the buttons.
    const float viewHeight = std::max(0.f, H - p - m_fFooterTop);
    // At least as high as the view, so that a short step still starts at the top. With a padding
    // of 16, dp(60) as 60 and an estimate of 300 it comes to 16 + 60 + 32 + 300 = 408, which
    // includes spare room at the foot.
    const float contentHeight = std::max(viewHeight, p + dp(60) + 2 * p + estimate);
    container->setContentSize({W, contentHeight});
    m_pScroll->setViewSize({W, viewHeight});
    m_pScroll->setContentSize({W, contentHeight});
    m_pInterceptor->setContentSize({W, H - 2 * p});
    m_pScroll->setPosition({0, m_fFooterTop});

    // Top down, from the top of the content.
    float y = contentHeight - p;
    engine::NineSlice* open = nullptr;
    float previousBottom = 0;
    bool firstInPanel = false;
    float lowest = y;
    for (const Item& item : items) {
        switch (item.place) {
            case Place::Ordinary: {
                item.node->setIgnoreAnchorPointForPosition(false);
                const float x = item.node->getPositionX();
                // Labels keep their own indent; picture holders start at the padding.
                if (dynamic_cast<engine::Label*>(item.node)) {
                    item.node->setPosition({x + p, y});
                } else {
                    item.node->setAnchorPoint(Anchor::TopLeft);
                    item.node->setPosition({p, y});
                }
                y -= item.height;
                break;
            }
            case Place::Button:
                // A little air above, for the button grows when pressed.
                item.node->setPosition({p + C / 2, y - p / 2 - item.height / 2});
                y -= item.height + p / 2;
                break;
            case Place::Padding: y -= item.height; break;
            case Place::Locked:
                item.node->setPosition({p, y - p / 2});
                y -= item.height + p;
                break;
            case Place::Panel: {
                // y stays put until GroupEnd, as the blocks are placed against the panel. The
                // first pass has already grown the panel to its full height, so the arrow can be
                // placed from it.
                open = static_cast<engine::NineSlice*>(item.node);
                open->setPosition({p, y - p / 2});
                auto* arrow = makeSprite("ide/tutorial-arrow-pointing-to-right.png");
                arrow->setAnchorPoint({1, 1});
                arrow->setPosition({widthOf(open), heightOf(open) - p / 2});
                open->addChild(arrow);
                firstInPanel = true;
                break;
            }
            case Place::Block:
                // The first block lies half a padding plus a whole one below y, later ones a
                // padding below the last. With y = 500, a padding of 16 and blocks 40 and 60 high,
                // the panel's top is 492, the blocks start at 476 and 420, and the second ends at
                // 360, which is 16 above the panel's foot at 344.
                if (firstInPanel || !open) {
                    item.node->setPosition({2 * p, y - 3 * p / 2});
                    firstInPanel = false;
                } else {
                    item.node->setPosition({2 * p, previousBottom - p});
                }
                previousBottom = item.node->getPositionY() - item.height;
                break;
            case Place::GroupEnd:
                if (open) y -= heightOf(open) + p;
                open = nullptr;
                break;
        }
        // While a panel is open y still lies at its top, so the block's lower edge is what counts.
        lowest = std::min(lowest, item.place == Place::Block ? previousBottom : y);
    }
    // Kept apart from the content height, whose spare room at the foot would make the arrow point
    // at nothing.
    m_fContentBottom = lowest;
    m_pMoreBelow->setPosition({W / 2, m_fFooterTop - dp(10)});
    // Starts each step at its top, without animation. The arrow is refreshed afterwards because it
    // depends on this offset.
    m_pScroll->setContentOffset(m_pScroll->minContainerOffset(), false);
    _refreshMoreBelow();
}

void TutorialToolWindow::_refreshMoreBelow() {
    if (!m_pScroll || !m_pMoreBelow) return;
    // The container's point y lies at y + offset in the view, whose foot is 0.
    m_pMoreBelow->setVisible(!m_vSteps.empty() && m_fContentBottom + m_pScroll->getContentOffset().y < -1);
}

// Expected states

editor::EditorState TutorialToolWindow::getExpectedEditorState() const {
    // Without steps nothing is expected, so whatever the child does fits.
    if (m_vSteps.empty()) return {"*", "*", "*"};
    std::string actor = "*";
    // Read from the elements again, with "*" where no actor is named, whereas the member is then
    // empty. The actor of the step's start wins; failing that, the first code element that names
    // one.
    for (const TutorialElement& element : m_vSteps[m_iCurrentStep]) {
        if (element.kind == Kind::StepStart) {
            const std::string_view named = element.attribute("data-actor");
            actor = named.empty() ? "*" : named;
        } else if (element.kind == Kind::CodeOrActor && actor == "*" && !element.attribute("data-actor").empty()) {
            actor = element.attribute("data-actor");
        }
    }
    return {m_sExpectedContext, actor, "*"};
}

editor::EditorState TutorialToolWindow::getEditorStateForNextStep() const {
    // After the last step there is nothing to move on to. The editor calls its views "code" and
    // "stage", so this word equals neither.
    if (m_vSteps.empty() || m_iCurrentStep + 1 >= getNumSteps()) return {"invalid", "invalid", "invalid"};
    std::string mode = "*";
    std::string actor = "*";
    // The next step has not been laid out, so its context comes from its elements; the members
    // still describe the current one.
    for (const TutorialElement& element : m_vSteps[m_iCurrentStep + 1]) {
        if (element.kind == Kind::StepStart) {
            const std::string_view context = element.attribute("data-context");
            const std::string_view named = element.attribute("data-actor");
            mode = context.empty() ? "*" : context;
            actor = named.empty() ? "*" : named;
        } else if (element.kind == Kind::CodeOrActor && actor == "*" && !element.attribute("data-actor").empty()) {
            actor = element.attribute("data-actor");
        }
    }
    return {mode, actor, "*"};
}

// Code in the window

RenderBlock* TutorialToolWindow::_hitBlock(int x, int y, const TutorialElement** element) const {
    // Turns a point of the window into one of the container, which is shifted by both the scroll
    // offset and the scroll view's place.
    const Point offset = m_pScroll->getContentOffset() + m_pScroll->getPosition();
    const Point touch{static_cast<float>(x) - offset.x, static_cast<float>(y) - offset.y};
    for (const Shown& shown : m_vShown) {
        const Point origin = shown.view->getPosition();
        // Undoes the view's scale around its position. For a view at (32, 400) with scale 0.5, a
        // touch at (82, 380) is tested as (132, 360).
        const Point local = origin + (touch - origin) / shown.view->getScale();
        if (shown.view->childContainingPoint(local, true, false)) {
            *element = shown.element;
            return shown.view;
        }
    }
    return nullptr;
}

// The actor or stage is chosen before scrolling, because the editor searches only the scripts of
// the sprite it is editing. If the element names both, the stage comes last and stays.
void TutorialToolWindow::_navigateTo(const TutorialElement& element) {
    editor::ProjectEditor* editor = _editor();
    if (!editor) return;
    runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
    const std::string_view id = element.attribute("data-blockid");
    const int webId = id.empty() ? -1 : blockId(id);
    // A negative id would match any block without one.
    runtime::Block* block = webId >= 0 ? runtime->findBlock(webId) : nullptr;
    const std::string_view actor = element.attribute("data-actor");
    if (!actor.empty()) {
        if (runtime::Sprite* named = runtime->getSpriteByName(actor)) editor->editSprite(named);
    }
    if (!element.attribute("data-stage").empty()) editor->selectBackground();
    if (block) {
        editor->scrollToScript(block);
        const std::string_view end = element.attribute("data-endblockid");
        // Without an end id the block's own id is used, so the range is that one block.
        editor->blink(block, end.empty() ? block->getWebId() : blockId(end));
    }
}

// Has a side effect: touching a block leads the editor to its place in the project. That happens
// for locked blocks too, though they then refuse the drag.
bool TutorialToolWindow::canDrag(int x, int y) {
    if (!viewVisible()) return false;
    const TutorialElement* element = nullptr;
    if (!_hitBlock(x, y, &element) || !element) return false;
    _navigateTo(*element);
    return element->attribute("data-locked") != "true";
}

editor::DragObject* TutorialToolWindow::getDragObject(int x, int y) {
    const TutorialElement* element = nullptr;
    RenderBlock* hit = _hitBlock(x, y, &element);
    if (!hit || !hit->getBlock()) return nullptr;
    // A clone is dragged, so the tutorial's block stays in the panel and can be used again.
    RenderBlock* copy = RenderBlock::createRendered(hit->getBlock()->clone(true));
    if (!copy) return nullptr;
    copy->setAnchorPoint(Anchor::TopLeft);
    const Point offset = m_pScroll->getContentOffset() + m_pScroll->getPosition();
    // The reverse of the shift in _hitBlock: from the container back to the window, a touch to the
    // left of the original.
    copy->setPosition(hit->getPosition() + offset - Point{dp(4), 0});
    copy->setScale(hit->getScale());
    const editor::CodeCanvas* canvas = editor::Studio::sharedInstance()->getEditor();
    // Grows or shrinks from the panel's scale to the canvas's zoom, or to full size when there is
    // no canvas.
    copy->runAction(engine::act::scaleTo(0.1f, canvas ? canvas->getZoomScale() : 1.0f));
    return editor::DragObject::create(copy, editor::DragObjectType::Block, this, true);
}

bool TutorialToolWindow::canDrop(editor::DragObject* drag, int x, int y) {
    if (!drag || drag->getObjType() != editor::DragObjectType::Block) return false;
    const Size size = getContentSize();
    // The left and lower edges belong to the panel; the right and upper ones do not.
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return false;
    const auto* view = dynamic_cast<RenderBlock*>(drag->getObject());
    const runtime::Block* block = view ? view->getBlock() : nullptr;
    // Dropping here deletes code from the canvas, so a locked hat block is refused.
    return !(block && block->getStepInfo().hat && block->isUILocked());
}

bool TutorialToolWindow::drop(editor::DragObject* drag, int, int) {
    // Holds the drag while the listener works with it, since it is still needed for the discard
    // afterwards.
    const engine::Ref<editor::DragObject> held(drag);
    if (m_pListener) m_pListener->onTutorialToolWindowCodeDropped(drag);
    if (drag) drag->discard(true);
    return true;
}

void TutorialToolWindow::dragCanceled(editor::DragObject* drag, bool) {
    // The drag carried a copy, so there is nothing to put back.
    if (drag) drag->discard(true);
}

bool TutorialToolWindow::viewVisible() {
    // The panel shows only while its dropdown is open, on the running screen.
    if (!isRunning()) return false;
    // A node's own flag says nothing about its parents, so the whole chain is checked; a closed
    // dropdown hides the window from further up.
    for (const engine::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// A hidden panel turns the touch down. Otherwise the scroll view's answer decides, and the moves,
// end or cancel that follow are handed on to it.
bool TutorialToolWindow::onTouchBegan(const engine::Touch& touch) {
    if (!viewVisible()) return false;
    m_pScroll->setTouchEnabled(true);
    m_pScroll->setTouchEnabled(false);
    m_pScroll->setTouchEnabled(true);
    return m_pScroll->onTouchBegan(touch);
}

void TutorialToolWindow::onTouchMoved(const engine::Touch& touch) {
    m_pScroll->onTouchMoved(touch);
}

void TutorialToolWindow::onTouchEnded(const engine::Touch& touch) {
    m_pScroll->onTouchEnded(touch);
}

void TutorialToolWindow::onTouchCancelled(const engine::Touch* touch) {
    m_pScroll->onTouchCancelled(touch);
}
