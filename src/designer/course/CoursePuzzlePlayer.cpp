/*
 * Builds and runs the screen on which a learner solves one course puzzle: the stage fills the
 * window, and a sliding panel with actor strip, block palette and code canvas lies over it. init()
 * creates the nodes once; start() then empties the shared runtime, loads the module's project,
 * applies its configuration and either begins playing or leaves that to the start message. Panel
 * visibility, the execution view and the menu share m_bEditorShown, m_bReopenEditor and the
 * slider's visibility, so changes to the panel go through displayEditor(). Back, home and redo set
 * m_bLeaving, stop the puzzle and hand over to CourseNavigation. The view and speed selectors
 * write preferences when a tap calls them, and start() reads those back.
 */
#include "designer/course/CoursePuzzlePlayer.h"

#include <algorithm>
#include <cmath>

#include "data/courses/CourseChapter.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/HttpRequest.h"
#include "data/storage/Prefs.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/course/CourseNavigation.h"
#include "designer/course/HelpOverlay.h"
#include "designer/course/PuzzleConfigurator.h"
#include "designer/course/PuzzleScore.h"
#include "designer/dnd/DragLayer.h"
#include "designer/palette/ToolsPalette.h"
#include "designer/strip/PuzzleActorSelector.h"
#include "editor/blocks/RenderCode.h"
#include "editor/values/inline/InputBase.h"
#include "editor/values/inline/InputDropDown.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "platform/CppUtil.h"
#include "runtime/format/Serialize.h"
#include "runtime/format/SerializeContext.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/sound/SoundPolicy.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/ViewerLayer.h"
#include "util/JsonUtils.h"
#include "util/Time.h"
#include "util/files/Files.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/dialogs/DialogMask.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

constexpr std::string_view kDone = "vexlor.done";
constexpr std::string_view kShowNewInfo = "vexlor.shownewinfo";
constexpr std::string_view kDebugMenuKey = "settings.course_debug_menu";
constexpr std::string_view kCodingLanguageKey = "puzzle.codingLanguage";
constexpr std::string_view kTimescaleKey = "puzzle.timescale";
constexpr std::string_view kWhoosh = "sounds/whoosh.mp3";
constexpr float kStripBoxScale = 1.3333334f;
constexpr float kSlideSeconds = 0.25f;
const Color kBackdrop(96, 104, 116);

// The runtime is shared by the whole process, not owned by the player, and is dereferenced
// unchecked: it has to exist before a method here runs.
runtime::Runtime& project() {
    return *runtime::Runtime::sharedInstance();
}

// Null while the project has no stage, so callers test the result before they use it.
runtime::StageMessageBox* messageBox() {
    runtime::Stage* stage = project().getStage();
    return stage ? stage->getMessageBox() : nullptr;
}

// Width of the actor strip: a box of 100 points scaled by 4/3, plus 8 points of margin, about
// 141.3 points in all. init() gives the boxes the same scaled width, so the two must change
// together.
float stripWidth() {
    return dp(100) * kStripBoxScale + dp(8);
}

// Index 0 of the toggle is the plain picture and index 1 the selected one. The selector code
// relies on this order whenever it calls setSelectedIndex().
MenuItemToggle* makeSelector(std::string_view image) {
    const std::string name(image);
    auto* normal = ImageButton::create("ide/" + name + ".png");
    auto* selected = ImageButton::create("ide/" + name + "-selected.png");
    auto* toggle = MenuItemToggle::create({normal, selected});
    toggle->setAnchorPoint(Anchor::Center);
    return toggle;
}

/// Left to right from 10 points, 20 apart, their centres above the safe bottom margin of 15.
void placeRow(const std::vector<MenuItemToggle*>& toggles) {
    // x is the left edge of the next button, while positions are centres, hence the half sizes.
    // With buttons 40 points wide the centres come to 30 and 90: 10 + 20, then 10 + 40 + 20 + 20.
    float x = dp(10);
    for (MenuItemToggle* toggle : toggles) {
        const Size size = toggle->getContentSize();
        toggle->setPosition({x + size.width / 2, appui::VexlorLayer::_getSafeBottomMargin(dp(15)) + size.height / 2});
        x += size.width + dp(20);
    }
}

void playWhoosh() {
    if (!runtime::Runtime::isMute()) AudioEngine::sharedInstance()->playEffect(kWhoosh);
}

// Compares with the node's right edge, so an x that falls on the node itself also counts. Both
// values must be in the coordinates of the node's parent.
bool isLeftOf(const Node* node, float x) {
    return x < node->getBoundingBox().maxX();
}

}

CoursePuzzlePlayer::CoursePuzzlePlayer() = default;
CoursePuzzlePlayer::~CoursePuzzlePlayer() {
    // A player let go without stopping takes its policy with it. Straight from the stack: the hub may be going too.
    if (m_pSoundPolicy) data::SoundPolicyStack::remove(m_pSoundPolicy);
}

bool CoursePuzzlePlayer::init(data::CourseProgressManager* progress) {
    // Tested from left to right: without progress or a module the base class is not even
    // initialised, and m_pProgress and m_pModule can be used unchecked after a successful init().
    if (!progress || !progress->getCourseModule() || !Designer::init()) return false;
    const Size window = windowSize();
    m_pProgress = progress;
    m_pModule = progress->getCourseModule();
    m_pConfigurator = std::make_unique<PuzzleConfigurator>(*this);
    m_pWorldManager = data::MyMCWorldManager::create();
    // The manager calls back into this player until onExit() takes the listener off again.
    m_pWorldManager->setListener(this);

    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    // Created before the palette and the canvas, which register with it as draggables, but added
    // to the panel only after them.
    m_pDragLayer = DragLayer::create();
    m_pDragLayer->setTrackCanceledObjects(true);

    // Where the stage leaves the window bare, the canvas still reads as a column beside the palette's dark strip.
    addChild(LayerColor::create(kBackdrop, window), -1);

    // The viewer is a shared node that the player borrows. The depths stack the screen: backdrop
    // -1, stage 0, panel 1, corner buttons 2, menu 3 and the play button 5, which thus stays above
    // the panel.
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    viewer->setAnchorPoint({0, 0});
    viewer->setPosition({0, 0});
    viewer->addToParent(this, 0);

    m_pEditLayer = Layer::create();
    m_pEditLayer->setAnchorPoint({0, 0});
    m_pEditLayer->setPosition({0, 0});
    addChild(m_pEditLayer, 1);

    m_pPuzzleActors = PuzzleActorSelector::create();
    m_pPuzzleActors->setAnchorPoint({0, 0});
    m_pPuzzleActors->setPosition({0, 0});
    m_pPuzzleActors->setContentSize({stripWidth(), window.height});
    m_pPuzzleActors->setBoxSize({dp(100) * kStripBoxScale, dp(100)});
    m_pPuzzleActors->setColor(Color(0, 0, 0));
    m_pPuzzleActors->setOpacity(200);
    m_pEditLayer->addChild(m_pPuzzleActors);

    m_pTools = ToolsPalette::create(static_cast<int>(dp(225)));
    m_pTools->setAnchorPoint({0, 0});
    m_pTools->setPosition({dp(60), 0});
    m_pTools->showCategories(false);
    m_pTools->setColor(Color(0, 0, 0));
    m_pTools->setOpacity(data::CppUtil::isPhone() ? 230 : 180);
    m_pEditLayer->addChild(m_pTools);
    m_pDragLayer->addDraggable(m_pTools, -1);

    m_pCodeCanvas = CodeCanvas::create();
    m_pCodeCanvas->setAnchorPoint({0, 0});
    // 285 is the palette's left edge of 60 plus its width of 225. These are starting values;
    // layout() and setEditorSize() move both panels to fit what is visible.
    m_pCodeCanvas->setPosition({dp(285), 0});
    m_pCodeCanvas->setColor(Color(0, 0, 0));
    m_pCodeCanvas->setOpacity(100);
    m_pEditLayer->addChild(m_pCodeCanvas);
    m_pDragLayer->addDraggable(m_pCodeCanvas, -1);

    m_bEditorShown = true;
    m_bChromeVisible = true;

    m_pModuleLabel = makeLabel("", dp(20), {.font = "exo-bold.ttf"});
    m_pModuleLabel->setAnchorPoint(Anchor::TopLeft);
    m_pModuleLabel->setPosition({dp(10) + _getSafeMargin(0), window.height});
    m_pEditLayer->addChild(m_pModuleLabel);

    _buildSelectors();

    m_pNewInfoSprite = makeSprite("puzzles/button-newinfo.png");
    m_pNewInfoSprite->setAnchorPoint(Anchor::Center);
    m_pNewInfoItem = MenuItemSprite::create(m_pNewInfoSprite);
    m_pNewInfoItem->setAnchorPoint(Anchor::Center);
    m_pNewInfoItem->setTarget(this, &CoursePuzzlePlayer::showIntroHelp);
    m_pNewInfoItem->setVisible(false);
    m_pNewInfoMenu = makeMenu({m_pNewInfoItem.get()});
    // The menu is hidden and disabled as well as its item; showNewInfo() has to switch all three
    // on together.
    m_pNewInfoMenu->setVisible(false);
    m_pNewInfoMenu->setEnabled(false);
    addChild(m_pNewInfoMenu, 2);

    m_pDragLayer->setContentSize(window);
    m_pDragLayer->setAnchorPoint({0, 0});
    m_pDragLayer->setPosition({0, 0});
    // Depth 100 keeps a dragged block above the strip, the palette and the canvas, which are
    // children of the same layer.
    m_pEditLayer->addChild(m_pDragLayer, 100);
    m_bSliderDragging = false;

    m_pSlider = makeSprite("ide/code-slidepanel.png");
    m_pSlider->setAnchorPoint(Anchor::Left);
    // A provisional x: setEditorSize() at the end of init() moves the slider to the panel's right
    // edge.
    m_pSlider->setPosition({dp(1195), window.height / 2});
    m_pEditLayer->addChild(m_pSlider);

    auto* forward = ImageButton::create("ide/menu-forward.png");
    forward->setTarget(this, &CoursePuzzlePlayer::doneClick);
    forward->setAnchorPoint(Anchor::Center);
    const float w = forward->getContentSize().width;
    // The centre shared by the forward button and the main menu button. Where the safe margin adds
    // nothing it lies 50 points from the right edge: a button 60 wide gets a margin of 20, plus
    // half its width. Wider safe areas push it further in.
    const Point corner{window.width - (_getSafeMargin(dp(50) - w / 2)) - w / 2, window.height - dp(50)};
    forward->setPosition(corner);
    m_pDoneMenu = makeMenu({forward});
    // Starts hidden because it occupies the same corner as the main menu button.
    m_pDoneMenu->setVisible(false);
    addChild(m_pDoneMenu, 2);

    auto* mainMenu = ImageButton::create("ide/menu-main.png");
    mainMenu->setTarget(this, &CoursePuzzlePlayer::menuClick);
    mainMenu->setAnchorPoint(Anchor::Center);
    mainMenu->setPosition(corner);
    m_pMainMenuButton = makeMenu({mainMenu}, kMenuTouchPriority);
    // Must exist before _buildMenu(), which lines its columns up under this button.
    addChild(m_pMainMenuButton, 2);

    _buildMenu();

    // Sounds follow the learner's choice for the course puzzles while the player is up.
    auto* policy = data::PuzzlePlayerSoundPolicy::create(data::PuzzlePlayerSoundPolicy::kCoursePuzzlesKey);
    // The policy goes on the Studio's stack and is remembered in m_pSoundPolicy, since the
    // destructor needs that pointer to take exactly this one off again.
    Studio::sharedInstance()->pushSoundPolicy(policy);
    m_pSoundPolicy = policy;
    // Index 1 is the sound-on picture, following the order in which _buildMenu() passes the two
    // items.
    m_pSoundToggle->setSelectedIndex(policy->allowSounds() ? 1 : 0);
    data::CourseChapter* chapter = m_pProgress->getCourseChapter();
    // A chapter that needs sound locks the switch. Both pictures are dimmed, so it looks disabled
    // whichever of them is showing.
    if (chapter && chapter->requiresSound()) {
        m_pSoundToggle->setEnabled(false);
        m_pSoundOnItem->setOpacity(128);
        m_pSoundOffItem->setOpacity(128);
    }
    if (!m_pModule->hasHelp()) {
        m_pHintButton->setEnabled(false);
        m_pHintButton->setOpacity(128);
    }

    m_pPlayItem = ImageButton::create("ide/play.png");
    m_pStopItem = ImageButton::create("ide/stop.png");
    m_pPlayToggle = MenuItemToggle::create({m_pPlayItem, m_pStopItem});
    m_pPlayToggle->setTarget(this, &CoursePuzzlePlayer::playSelected);
    m_pPlayToggle->setAnchorPoint(Anchor::Center);
    const Size play = m_pPlayToggle->getContentSize();
    m_pPlayToggle->setPosition({window.width - (_getSafeMargin(dp(55) - play.width / 2)) - play.width / 2,
                                _getSafeBottomMargin(dp(55) - play.height / 2) + play.height / 2});
    m_pPlayMenu = makeMenu({m_pPlayToggle.get()});
    addChild(m_pPlayMenu, 5);

    // Leaves as much room to the left of the play button's centre as to its right. In a window
    // 1280 wide with the button at 1225 the panel gets 1280 - 2 * 55 = 1170, and the button stands
    // midway between 1170 and 1280. This is also the upper limit when the slider is dragged.
    m_fEditorWidth = window.width - 2 * (window.width - m_pPlayToggle->getPosition().x);
    // Comes last among the layout steps because it reads the strip, the palette, the canvas, the
    // slider and the module label, all of which must exist.
    setEditorSize({m_fEditorWidth, window.height});

    m_bReopenEditor = false;
    m_pModuleLabel->setString(std::to_string(m_pModule->getIndex()));
    m_pDefaultPalette.clear();
    m_pActorPalettes.clear();
    return true;
}

// Needs m_pTools and m_pCodeCanvas: the language selectors become children of the palette and the
// speed selectors of the canvas, so each row moves and hides with its panel.
void CoursePuzzlePlayer::_buildSelectors() {
    m_pBlockViewToggle = makeSelector("codeview-vexlor");
    m_pBlockViewToggle->setTarget(this, &CoursePuzzlePlayer::blockViewSelected);
    m_pJavascriptToggle = makeSelector("codeview-javascript");
    m_pJavascriptToggle->setTarget(this, &CoursePuzzlePlayer::javascriptViewSelected);
    m_pPythonToggle = makeSelector("codeview-python");
    m_pPythonToggle->setTarget(this, &CoursePuzzlePlayer::pythonViewSelected);
    placeRow({m_pBlockViewToggle, m_pJavascriptToggle, m_pPythonToggle});
    // The code type is static in RenderCode and can be left over from an earlier puzzle, so the
    // lit button is read from it: 0 blocks, 1 JavaScript, 2 Python. With another type none of the
    // three lights up.
    const int codeType = static_cast<int>(RenderCode::getCodeType());
    m_pBlockViewToggle->setSelectedIndex(codeType == 0 ? 1 : 0);
    m_pJavascriptToggle->setSelectedIndex(codeType == 1 ? 1 : 0);
    m_pPythonToggle->setSelectedIndex(codeType == 2 ? 1 : 0);
    m_pCodingLanguageMenu = makeMenu({m_pBlockViewToggle.get(), m_pJavascriptToggle.get(), m_pPythonToggle.get()});
    m_pTools->addChild(m_pCodingLanguageMenu, 1000);

    m_pNormalToggle = makeSelector("timescale-normal");
    m_pNormalToggle->setTarget(this, &CoursePuzzlePlayer::timescaleNormalSelected);
    m_pFasterToggle = makeSelector("timescale-faster");
    m_pFasterToggle->setTarget(this, &CoursePuzzlePlayer::timescaleFasterSelected);
    m_pFastestToggle = makeSelector("timescale-fastest");
    m_pFastestToggle->setTarget(this, &CoursePuzzlePlayer::timescaleFastestSelected);
    placeRow({m_pNormalToggle, m_pFasterToggle, m_pFastestToggle});
    m_pNormalToggle->setSelectedIndex(1);
    m_pSpeedMenu = makeMenu({m_pNormalToggle.get(), m_pFasterToggle.get(), m_pFastestToggle.get()});
    const Rect last = m_pFastestToggle->getBoundingBox();
    // The width reaches 20 points past the last button. layout() subtracts it from the canvas
    // width to align the row to the right.
    m_pSpeedMenu->setContentSize({last.maxX() + dp(20), dp(60)});
    m_pCodeCanvas->addChild(m_pSpeedMenu, 1000);
}

// Builds the layer once and leaves it hidden; menuClick() and hideMenu() only show, scale and hide
// it. m_pMainMenuButton must already be in place.
void CoursePuzzlePlayer::_buildMenu() {
    m_pMenuLayer = Layer::create();
    m_pMenuLayer->setAnchorPoint({0, 0});
    m_pMenuLayer->setPosition({0, 0});
    // Fully transparent: it is there for its handler, which closes the menu when the learner taps
    // beside the buttons.
    auto* mask = DialogMask::create();
    mask->setColor(Color(0, 0, 0));
    mask->setOpacity(0);
    mask->setHandler(weakCall(this, &CoursePuzzlePlayer::menuBackgroundClick));
    m_pMenuLayer->addChild(mask);

    m_pSoundOffItem = ImageButton::create("ide/menu-soundoff.png");
    m_pSoundOnItem = ImageButton::create("ide/menu-soundon.png");
    m_pSoundToggle = MenuItemToggle::create({m_pSoundOffItem, m_pSoundOnItem});
    m_pSoundToggle->setTarget(this, &CoursePuzzlePlayer::soundSelected);
    auto* hint = ImageButton::create("ide/menu-hint.png");
    hint->setTarget(this, &CoursePuzzlePlayer::helpSelected);
    m_pHintButton = hint;

    auto* back = ImageButton::create("ide/menu-directory.png");
    back->setTarget(this, &CoursePuzzlePlayer::backSelected);
    auto* home = ImageButton::create("ide/menu-home.png");
    home->setTarget(this, &CoursePuzzlePlayer::homeSelected);
    auto* redo = ImageButton::create("ide/menu-redo.png");
    redo->setTarget(this, &CoursePuzzlePlayer::restartSelected);
    Menu::Items column{back, home, redo, m_pSoundToggle.get(), hint};
    // The preference is read once here, so changing it shows the extra button from the next player
    // on.
    if (data::Prefs::prefs()->getBoolValue(kDebugMenuKey, false)) {
        auto* debug = ImageButton::create("course/module-icon-diy.png");
        debug->setTarget(this, &CoursePuzzlePlayer::debugSelected);
        column.push_back(debug);
    }
    // The cast is unchecked and relies on the main menu holding its button as first child.
    const MenuItem* mainMenu = static_cast<MenuItem*>(m_pMainMenuButton->getChildren().front().get());
    float x = mainMenu->getPosition().x;
    // Upper edge of the first button in a column. With a main button 60 high centred at 700 this
    // is 700 - 60 - 5 = 635, and a first button of the same height is centred at 605.
    const float top = mainMenu->getPosition().y - mainMenu->getContentSize().height - dp(5);
    // On a short window the buttons that would hang below the bottom edge start a further column to the left.
    const float bottom = _getSafeBottomMargin(dp(5));
    float y = top;
    float previous = 0;
    for (MenuItem* item : column) {
        item->setAnchorPoint(Anchor::Center);
        const Size size = item->getContentSize();
        // The value tested is the lower edge the button would get. After a first button of 60
        // centred at 605, y is 600, so the next would end at 600 - 30 - 60 = 510. A previous of 0
        // marks an empty column, which takes its first button even when the window is too short
        // for it.
        if (previous > 0 && y - previous / 2 - size.height < bottom) {
            x -= size.width + dp(5);
            y = top;
            previous = 0;
        }
        // Moves from centre to centre by half of each height; the 5 points subtracted after
        // placing make the gap.
        y -= previous / 2 + size.height / 2;
        item->setPosition({x, y});
        previous = size.height;
        y -= dp(5);
    }
    m_pMenuButtons = makeMenu(column, kMenuTouchPriority);
    m_pMenuLayer->addChild(m_pMenuButtons);
    m_pMenuLayer->setVisible(false);
    addChild(m_pMenuLayer, 3);
}

// The panel

void CoursePuzzlePlayer::layout() {
    // x is the running left edge: each visible panel is placed at it and then moves it right by
    // its own width, so a hidden strip or palette gives its room to the canvas.
    float x = std::floor(_getSafeMargin(0));
    if (m_pPuzzleActors->isVisible()) {
        m_pPuzzleActors->setPositionX(x);
        x = std::floor(x + m_pPuzzleActors->getBoundingBox().size.width);
    } else {
        // Parks the hidden strip just outside the panel's left edge.
        m_pPuzzleActors->setPositionX(-m_pPuzzleActors->getBoundingBox().size.width);
    }
    if (m_pTools->isVisible()) {
        m_pTools->setPositionX(x);
        // The palette fits its widest blocks within bounds: blocks of 90 points still get 150, and
        // blocks of 300 are held to 225.
        const float width = std::clamp(m_pTools->getBlocksWidth(), dp(150), dp(225));
        m_pTools->setPanelSize({width, m_pTools->getContentSize().height});
        m_pTools->layout(true);
        x = std::floor(x + m_pTools->getBoundingBox().size.width);
    }
    // Half a unit to the left of the palette's edge, so the two panels overlap slightly;
    // setEditorSize() uses the same offset.
    if (m_pCodeCanvas->isVisible()) m_pCodeCanvas->setPositionX(x - 0.5f);
    const Size edit = m_pEditLayer->getContentSize();
    m_pCodeCanvas->setPanelSize({edit.width - x, edit.height});
    // Reads the canvas width, so it has to follow the canvas's setPanelSize().
    m_pSpeedMenu->setPosition({m_pCodeCanvas->getContentSize().width - m_pSpeedMenu->getContentSize().width, 0});
}

// Resizes the panel for a drag of the slider or a reset. It also puts the layer back to x 0, the
// open position, whatever slide came before.
void CoursePuzzlePlayer::setEditorSize(Size size) {
    const Size cut{std::floor(size.width), std::floor(size.height)};
    m_pEditLayer->setContentSize(cut);
    m_pPuzzleActors->setPanelSize({stripWidth(), size.height}, dp(8) + m_pModuleLabel->getBoundingBox().size.height);
    if (m_pTools->getBlocksWidth() < dp(225)) {
        m_pTools->setPanelSize({m_pTools->getBlocksWidth(), m_pTools->getContentSize().height});
        m_pTools->layout(true);
    }
    float offset = m_pTools->getBoundingBox().size.width;
    if (m_pPuzzleActors->isVisible()) offset += stripWidth();
    m_pCodeCanvas->setPanelSize({cut.width - offset, cut.height});
    m_pCodeCanvas->setPositionX(offset - 0.5f);
    // The panel hangs from the top of the window: a height of 600 in a window of 720 puts its
    // origin at y 120.
    m_pEditLayer->setPosition({0, windowSize().height - size.height});
    // The slider is anchored at its left edge and overlaps the panel by two units. onTouchMoved()
    // compares the finger with this edge.
    m_pSlider->setPosition({cut.width - 2, windowSize().height / 2});
}

Size CoursePuzzlePlayer::getEditorSize() const {
    return m_pEditLayer->getContentSize();
}

// Brings back everything that is put away while running code is shown, ending with layout()
// because the visibility set here decides how the width is shared out.
void CoursePuzzlePlayer::_leaveExecutionView() {
    m_pCodeCanvas->setViewOnly(false);
    m_pTools->setVisible(true);
    // The strip comes back only if the configuration allows it and there is an actor to choose.
    m_pPuzzleActors->setVisible(m_bActorsAllowed && !m_vEditableActors.empty());
    m_pSlider->setVisible(true);
    m_pCodeCanvas->setOpacity(100);
    m_pMainMenuButton->setVisible(true);
    m_pCodingLanguageMenu->setVisible(true);
    m_pSpeedMenu->setVisible(true);
    m_pCodeCanvas->scriptInView(false);
    layout();
}

// Single place for sliding the panel in or out. The stage takes input exactly while the panel is
// away, and the stage's message box is shown and hidden the opposite way to the panel.
void CoursePuzzlePlayer::displayEditor(bool show, bool animated) {
    project().enableInteractions(!show);
    m_pModuleLabel->setVisible(show);
    m_pNewInfoMenu->setVisible(show);
    // A hidden slider is read as the sign of the execution view, so every call to open or close
    // the panel ends that view first.
    if (!m_pSlider->isVisible()) _leaveExecutionView();
    m_pEditLayer->stopAllActions();
    const float y = m_pEditLayer->getPosition().y;
    if (show) {
        // The flag alone would not do: it is true from the start of an opening slide, and that
        // slide has just been stopped. With x still below 0 the code goes on and runs the slide
        // again.
        if (m_bEditorShown && m_pEditLayer->getPosition().x >= 0) return;
        const Point open{0, y};
        if (animated) {
            m_pEditLayer->runAction(act::moveTo(kSlideSeconds, open));
        } else {
            m_pEditLayer->setPosition(open);
        }
        if (runtime::StageMessageBox* box = messageBox()) box->showMessage(false, true);
        m_bEditorShown = true;
    } else {
        if (!m_bEditorShown && m_pEditLayer->getPosition().x < 0) return;
        // A strip of 20 points stays on the screen, for the finger to pull it back.
        const Point closed{_getSafeMargin(0) - m_pEditLayer->getContentSize().width + 20, y};
        if (animated) {
            m_pEditLayer->runAction(act::moveTo(kSlideSeconds, closed));
        } else {
            m_pEditLayer->setPosition(closed);
        }
        if (runtime::StageMessageBox* box = messageBox()) box->showMessage(true, true);
        m_bEditorShown = false;
    }
    _followPanelWithHand(show);
}

// Changes nothing without an overlay, in another phase than the drag, or when the hand already has
// the wanted visibility, so repeated calls do not set the drag up anew.
void CoursePuzzlePlayer::_followPanelWithHand(bool shown) {
    // The hand drags blocks from the palette to the canvas: while they are slid away it has nothing to show.
    auto* overlay = dynamic_cast<appui::HelpOverlay*>(getChildByTag(kHelpOverlayTag));
    if (!overlay || overlay->getPhase() != appui::HelpOverlay::kDrag || overlay->isVisible() == shown) return;
    overlay->setVisible(shown);
    if (shown) overlay->setupDragBlock();
}

// Slider gestures

bool CoursePuzzlePlayer::onTouchBegan(const Touch& touch) {
    if (!m_pEditLayer->isVisible() || !m_pSlider->isVisible()) return false;
    // Converts the touch into the panel's coordinates, in which the slider's box is given. The
    // test against the window's quarter below uses the raw position instead.
    const Point location = touch.getLocation() - m_pEditLayer->getPosition();
    const Rect grip = m_pSlider->getBoundingBox();
    const float width = grip.size.width;
    const float middle = m_pSlider->getPosition().y;
    // The sensitive area is as wide as the slider but only twice that width in height, centred on
    // it: a slider 40 wide reacts within 40 above and below its middle.
    const bool onGrip = location.x >= grip.minX() && location.x <= grip.maxX() && location.y >= middle - width &&
                        location.y <= middle + width;
    if (onGrip) {
        // In the left quarter of the window, below 320 of 1280, the slider belongs to a closed or
        // very narrow panel, so a touch opens the panel instead of starting a drag.
        if (touch.getLocation().x < windowSize().width / 4) {
            displayEditor(true, true);
        } else {
            m_bSliderDragging = true;
            m_tDragStart = touch.getLocation();
            m_tDragStartTime = std::chrono::duration<double>(Clock::now()).count();
        }
        return true;
    }
    // To the right of the slider a touch is claimed too and opens a closed panel. Touches on the
    // panel itself are refused, which leaves them to the panel's own controls.
    if (location.x > grip.maxX()) {
        if (!m_bEditorShown) displayEditor(true, true);
        return true;
    }
    return false;
}

void CoursePuzzlePlayer::onTouchMoved(const Touch& touch) {
    if (!m_bSliderDragging) return;
    const Point location = touch.getLocation() - getPosition();
    // Holds once the finger is left of the slider's left edge. With the panel's edge at 800 that
    // edge is 798: a finger at 790 closes the panel and ends the drag, one at 805 widens the panel
    // to 805.
    if (isLeftOf(m_pSlider, location.x - m_pEditLayer->getPosition().x) &&
        location.x < m_pSlider->getBoundingBox().minX() + m_pEditLayer->getPosition().x) {
        displayEditor(false, true);
        m_bSliderDragging = false;
        return;
    }
    // Widths from m_fEditorWidth up are ignored, so the panel does not slide under the play
    // button.
    if (location.x < m_fEditorWidth) setEditorSize({location.x, m_pEditLayer->getContentSize().height});
}

// Decides whether a finished drag was really a tap or a flick. Drags of 0.3 seconds or more keep
// the width that onTouchMoved() gave the panel.
void CoursePuzzlePlayer::onTouchEnded(const Touch& touch) {
    if (!m_bSliderDragging) return;
    m_bSliderDragging = false;
    Designer::onTouchEnded(touch);
    const double seconds = std::chrono::duration<double>(Clock::now()).count() - m_tDragStartTime;
    if (m_pCodeCanvas->isViewOnly() || seconds >= 0.3) return;
    // Positive when the finger moved left. A small shift under 20 points toggles the panel, more
    // than 60 to the left closes it and more than 60 to the right opens it; from 20 to 60 nothing
    // further happens. From 800 to 700 at one pixel per point d is 100, and the panel closes.
    const float d = m_tDragStart.x - touch.getLocation().x;
    if ((d > -dp(20) && d < 0) || (d > 0 && d < dp(20))) {
        displayEditor(!m_bEditorShown, true);
    } else if (d > dp(60)) {
        displayEditor(false, true);
    } else if (d < -dp(60)) {
        displayEditor(true, true);
    }
}

// Chrome

void CoursePuzzlePlayer::showChrome(bool show) {
    m_bChromeVisible = show;
    m_pEditLayer->setVisible(show);
    // May pass through _leaveExecutionView(), which shows the buttons again, so their visibility
    // is set after this call.
    displayEditor(show, true);
    m_pMainMenuButton->setVisible(show);
    m_pCodingLanguageMenu->setVisible(show);
    m_pSpeedMenu->setVisible(show);
    m_pMenuLayer->setVisible(false);
    // menuClick() may have hidden the toggle itself. It is made visible here and the menu around
    // it decides whether it is seen.
    m_pPlayToggle->setVisible(true);
    m_pPlayMenu->setVisible(show);
}

// Hiding the decorations also hides the slider, so touches on the panel's edge are refused and the
// next displayEditor() treats the state as the execution view and restores it.
void CoursePuzzlePlayer::showDecorations(bool show) {
    m_pSlider->setVisible(show);
    m_pMainMenuButton->setVisible(show);
    m_pCodingLanguageMenu->setVisible(show);
    m_pSpeedMenu->setVisible(show);
    m_pModuleLabel->setVisible(show);
    m_pNewInfoMenu->setVisible(show);
    m_pCodeCanvas->setOpacity(show ? 100 : 0);
}

void CoursePuzzlePlayer::showNewInfo(bool show) {
    if (show) {
        // Undoes what an earlier round left behind: hiding fades the button out, and the pulse can
        // stop at any scale.
        m_pNewInfoItem->setOpacity(255);
        m_pNewInfoItem->setScale(1);
        const auto& buttons = m_pMainMenuButton->getChildren();
        // Lines up under the main menu button, or 50 points from the right edge if that menu is
        // empty.
        const float x = buttons.empty() ? windowSize().width - dp(50) : buttons.front()->getPosition().x;
        m_pNewInfoItem->setPosition({x, windowSize().height - dp(125)});
        m_pNewInfoItem->setVisible(true);
        // Stops an old fade or pulse before a new pulse starts; otherwise two endless actions
        // would scale the same button.
        m_pNewInfoItem->stopAllActions();
        m_pNewInfoMenu->setVisible(true);
        m_pNewInfoMenu->setEnabled(true);
        m_pNewInfoItem->runAction(act::forever(act::sequence(act::scaleTo(1, 1.1f), act::scaleTo(1, 0.9f))));
        return;
    }
    m_pNewInfoMenu->setVisible(false);
    m_pNewInfoMenu->setEnabled(false);
    m_pNewInfoItem->stopAllActions();
    m_pNewInfoItem->setVisible(false);
    m_pNewInfoItem->runAction(act::sequence(act::fadeOut(2), act::hide()));
}

// Displays nothing itself: it raises the event and leaves the answer to the project.
void CoursePuzzlePlayer::showIntroHelp(MenuItem*) {
    project().broadcastEvent(kShowNewInfo);
}

void CoursePuzzlePlayer::setDebugText(std::string_view text) {
    m_pModuleLabel->setString(text);
}

// True shows the play picture, index 0, and false the stop picture. It changes the look and does
// not start or stop the puzzle.
void CoursePuzzlePlayer::setPlayActive(bool play) {
    m_pPlayToggle->setSelectedIndex(play ? 0 : 1);
}

void CoursePuzzlePlayer::_showRunStopButtonFromContextMenu(bool visible) {
    m_pPlayToggle->setVisible(visible);
}

void CoursePuzzlePlayer::showMessageArea() {
    displayEditor(false, true);
    if (runtime::StageMessageBox* box = messageBox()) box->showMessage(true, true);
}

// Keeps a band at the bottom 20 points clear of the play button without moving its centre. For a
// band from 100 to 1200 and a limit of 1150, d is 50: the band becomes 150 to 1150, still centred
// at 650. A band that already ends before the limit is unchanged.
void CoursePuzzlePlayer::_adjustBottomControlRect(Rect& band) const {
    const float limit = m_pPlayToggle->getPosition().x - m_pPlayToggle->getBoundingBox().size.width / 2 - dp(20);
    const float d = band.maxX() - limit;
    if (d > 0) {
        band.origin.x += d;
        band.size.width -= 2 * d;
    }
}

// The actor on display

void CoursePuzzlePlayer::editSprite(runtime::Sprite* actor) {
    // Without an actor the last palette stays, while the canvas is still told that there is
    // nothing to edit.
    if (m_pTools && actor) _installPalette(_getPaletteForActor(actor->getLabel()));
    if (m_pCodeCanvas) m_pCodeCanvas->editSprite(actor);
}

runtime::Sprite* CoursePuzzlePlayer::getEditingSprite() {
    return m_pCodeCanvas ? m_pCodeCanvas->getEditingSprite() : nullptr;
}

// Falls back to the default palette for an actor with none of its own. The result refers to a
// member, so it must not be kept across a change to the palettes.
const std::vector<Ref<runtime::Block>>& CoursePuzzlePlayer::_getPaletteForActor(std::string_view name) const {
    const auto found = m_pActorPalettes.find(std::string(name));
    return found != m_pActorPalettes.end() ? found->second : m_pDefaultPalette;
}

void CoursePuzzlePlayer::_installPalette(const std::vector<Ref<runtime::Block>>& blocks) {
    std::vector<runtime::Block*> plain;
    plain.reserve(blocks.size());
    for (const auto& block : blocks) plain.push_back(block.get());
    m_pTools->installPalette(plain);
    // The new blocks may need another palette width, which also moves the canvas.
    layout();
}

// Configuring and starting

void CoursePuzzlePlayer::reset() {
    m_iStartTime = runtime::Utils::nowInSeconds();
    m_iStars = 3;
    m_iHintsUsed = 0;
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    // The viewer is shared, so the player claims it again here as its child instead of relying on
    // what init() did.
    viewer->addToParent(this, 0);
    viewer->reset();
    viewer->setPosition({0, 0});
    viewer->setPanelSize(windowSize());
    viewer->allowEdit(false);
    project().enableInteractions(true);
    if (runtime::Sprite* background = project().getBackground()) background->getBubble().shape = "top message box";
    setEditorSize({m_fEditorWidth, windowSize().height});
    setVisible(true);
    m_pPuzzleActors->setVisible(true);
    m_pTools->setVisible(true);
    m_pEditLayer->setVisible(true);
    m_pCodeCanvas->setVisible(true);
    m_pCodeCanvas->setOnlyMarked(false);
    m_pCodeCanvas->setNoScrolling(false);
    m_pCodeCanvas->setShowExecution(false);
    m_pCodeCanvas->setShowExecutionDelay(-1);
    m_iExecutionDelay = -1;
    m_pCodeCanvas->setViewOnly(false);
    // Matches the layer's position, which setEditorSize() above has just put at x 0.
    m_bEditorShown = true;
    m_bChromeVisible = true;
    InputDropDown::resetOverrides();
    m_pDoneMenu->setVisible(false);
    m_pMainMenuButton->setVisible(true);
    m_pMenuLayer->setVisible(false);
    m_pPlayToggle->setVisible(true);
    if (runtime::StageMessageBox* box = messageBox()) {
        box->setMessage("");
        box->showMessage(false, true);
    }
    m_pModuleLabel->setVisible(true);
    m_pPlayToggle->setSelectedIndex(0);
    m_pPlayMenu->setVisible(true);
    m_pNewInfoItem->stopAllActions();
    m_pNewInfoMenu->setVisible(false);
    m_pNewInfoMenu->setEnabled(false);
    // An animated hideMenu() leaves the buttons shrunk to 0.01.
    for (const auto& button : m_pMenuButtons->getChildren()) button->setScale(1);
    m_bReopenEditor = false;
}

void CoursePuzzlePlayer::configure(const util::JsonValue& document) {
    m_pConfigurator->configure(document);
}

// Loads the module into the shared runtime and returns false when the configuration or project
// cannot be read or the project cannot be deserialized. The runtime and the screen have been
// emptied by then, so after a failure the earlier project is gone too.
bool CoursePuzzlePlayer::start() {
    const std::string assets = m_pModule->getAssetDir();
    const std::string configuration = m_pModule->getPuzzleConfFile();
    const std::string projectFile = m_pModule->getProjectFile();
    // Whatever an earlier project left must not run here, least of all scripts that could complete this module.
    project().stopScripts();
    project().reset(true);
    reset();

    util::JsonDocument document;
    if (configuration.empty() || !util::JsonUtils::read(document, configuration)) return false;
    const std::optional<std::string> text = runtime::Utils::read(projectFile, true);
    if (!text) return false;

    project().init(m_pModule->getChapterDir());
    // Held before the project is deserialized, so the module's own files can already be found
    // through the search path while it loads.
    m_assetSearchPath.hold(assets);
    runtime::SerializeContext context;
    context.m_sLibraryDir = m_pModule->getLibDir();
    context.m_bHasCharacterSkins = m_pProgress->getCourse() && m_pProgress->getCourse()->hasCharacterSkins();
    if (!runtime::Serialize::deserialize(*text, context)) return false;

    // Comes after deserializing, so the configuration meets the loaded project and the fresh state
    // from reset().
    configure(document);
    displayEditor(false, false);

    if (m_pModule->getType() == data::CourseModule::kPuzzle) {
        data::Prefs* prefs = data::Prefs::prefs();
        // A null sender tells the selectors not to write the preference. Only a stored Swift view
        // is taken up again; with any other value the puzzle opens in blocks.
        if (prefs->getValue(kCodingLanguageKey, "vexlor") == "swift") {
            swiftViewSelected(nullptr);
        } else {
            blockViewSelected(nullptr);
        }
        // The stored speed is applied only while the speed selectors are on screen; an unknown
        // value counts as normal.
        if (m_pSpeedMenu->isVisible() && m_pSpeedMenu->getParent()) {
            const std::string speed = prefs->getValue(kTimescaleKey, "normal");
            if (speed == "fastest") {
                timescaleFastestSelected(nullptr);
            } else if (speed == "faster") {
                timescaleFasterSelected(nullptr);
            } else {
                timescaleNormalSelected(nullptr);
            }
        }
    }
    // Without instructions there is no message to wait for, so the puzzle starts at once, with the
    // toggle first set to its play picture.
    if (m_sInstructions.empty()) {
        project().stopRuntimeSound();
        m_pPlayToggle->setSelectedIndex(0);
        _startPlaying();
    }
    return true;
}

// The screen

void CoursePuzzlePlayer::onEnter() {
    Designer::onEnter();
    data::CppUtil::setLockOrientation(12);
}

void CoursePuzzlePlayer::onEnterTransitionDidFinish() {
    Designer::onEnterTransitionDidFinish();
    m_pProgress->moduleStarted();
    // Runs shortly after the transition and is held weakly, so a player that is gone by then is
    // not called.
    scheduleOnce("start-message", weakCall(this, [this](float) { onShowStartMessage(); }), 0.05f);
}

void CoursePuzzlePlayer::onExit() {
    Designer::onExit();
    data::HttpRequest::sharedHttpRequest()->cancelPendingRequests(true);
    // The listener goes first, so cancelling the requests cannot call back into a player that is
    // leaving.
    m_pWorldManager->setListener(nullptr);
    m_pWorldManager->cancelAllPendingRequests(true);
}

// The menu

void CoursePuzzlePlayer::menuClick(MenuItem*) {
    if (m_pCodeCanvas->isViewOnly()) return;
    if (m_pMenuLayer->isVisible()) {
        hideMenu(nullptr, true);
        if (m_bReopenEditor) displayEditor(true, true);
        return;
    }
    // Remembered before displayEditor() below clears the flag; closing the menu uses it to bring
    // the panel back only if it was open.
    m_bReopenEditor = m_bEditorShown;
    displayEditor(false, true);
    playWhoosh();
    m_pMenuLayer->setVisible(true);
    int i = 0;
    for (const auto& button : m_pMenuButtons->getChildren()) {
        button->setScale(0.01f);
        button->stopAllActions();
        // The buttons pop up one after another: the third waits 0.1 seconds and reaches full size
        // at 0.2.
        button->runAction(act::sequence(act::delay(i++ * 0.05f), act::scaleTo(0.1f, 1.0f)));
    }
    m_pPlayToggle->setVisible(false);
}

// Hides the menu and brings back the play button, but leaves the panel alone: callers that return
// to editing look at m_bReopenEditor themselves.
void CoursePuzzlePlayer::hideMenu(Node*, bool animated) {
    if (animated) {
        playWhoosh();
        const auto& buttons = m_pMenuButtons->getChildren();
        const int n = static_cast<int>(buttons.size());
        for (int i = 0; i < n; ++i) {
            buttons[i]->stopAllActions();
            // Shrinks in reverse order, the last button first.
            buttons[i]->runAction(act::sequence(act::delay((n - 1 - i) * 0.05f), act::scaleTo(0.1f, 0.01f)));
        }
        // The layer must outlast its buttons. With five of them the last to shrink ends at 4 *
        // 0.05 + 0.1 = 0.3 seconds, and the layer hides at 0.5.
        m_pMenuLayer->runAction(act::sequence(act::delay(n * 0.1f), act::hide()));
    } else {
        m_pMenuLayer->setVisible(false);
    }
    m_pPlayToggle->setVisible(true);
}

void CoursePuzzlePlayer::menuBackgroundClick(Node*) {
    if (!m_pMenuLayer->isVisible()) return;
    hideMenu(nullptr, true);
    if (m_bReopenEditor) displayEditor(true, true);
}

namespace {

/// What each menu button does first.
void closeMenuAtOnce(CoursePuzzlePlayer& player) {
    // No animation and no sound, because most of these buttons leave the screen or change it
    // straight away. The panel is not reopened either.
    player.hideMenu(nullptr, false);
}

}

void CoursePuzzlePlayer::backSelected(MenuItem*) {
    closeMenuAtOnce(*this);
    _confirmBack();
}

void CoursePuzzlePlayer::homeSelected(MenuItem*) {
    closeMenuAtOnce(*this);
    _confirmHome();
}

void CoursePuzzlePlayer::restartSelected(MenuItem*) {
    closeMenuAtOnce(*this);
    _confirmRedo();
}

void CoursePuzzlePlayer::soundSelected(MenuItem*) {
    closeMenuAtOnce(*this);
    data::SoundPolicy* policy = Studio::sharedInstance()->getCurrentSoundPolicy();
    if (!policy) return;
    // The choice is read from the picture the toggle now shows, and goes to the policy currently
    // in force in the Studio.
    policy->changePolicy(m_pSoundToggle->getSelectedItem() == m_pSoundOnItem.get());
}

void CoursePuzzlePlayer::helpSelected(MenuItem*) {
    closeMenuAtOnce(*this);
    // Nothing is broadcast or counted in the execution view, so m_iHintsUsed rises only for hints
    // that were really requested.
    if (m_pCodeCanvas->isViewOnly()) return;
    project().broadcastEvent("vexlor.hint");
    ++m_iHintsUsed;
}

// Sends the done event by hand, without the puzzle being solved. Unlike the other buttons it does
// not close the menu.
void CoursePuzzlePlayer::debugSelected(MenuItem*) {
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, kDone);
}

// Asks nothing in spite of its name: keyBackClicked() puts the question beforehand, and the menu
// button goes without one. The flag is set before stop() so that a back key pressed from then on
// opens no new question.
void CoursePuzzlePlayer::_confirmBack() {
    m_bLeaving = true;
    stop();
    CourseNavigation::current().goBack();
}

void CoursePuzzlePlayer::_confirmHome() {
    m_bLeaving = true;
    stop();
    CourseNavigation::current().goHome();
}

void CoursePuzzlePlayer::_confirmRedo() {
    m_bLeaving = true;
    stop();
    CourseNavigation::current().restartCurrentModule(m_pProgress);
}

// The selectors

void CoursePuzzlePlayer::_selectView(int codeType, MenuItemToggle* own, std::string_view preference, bool store) {
    // _buildSelectors() makes no Swift button, so own can be null. Setting the index even when the
    // type stays the same keeps a second tap on the lit button from switching it off.
    if (own) own->setSelectedIndex(1);
    if (static_cast<int>(RenderCode::getCodeType()) != codeType) {
        RenderCode::setCodeType(static_cast<CodeType>(codeType));
        for (MenuItemToggle* other :
             {m_pBlockViewToggle.get(), m_pJavascriptToggle.get(), m_pPythonToggle.get(), m_pSwiftToggle.get()}) {
            if (other && other != own) other->setSelectedIndex(0);
        }
        // The palette is laid out again because the same blocks take up different room in another
        // language.
        m_pTools->render();
        m_pTools->layout(true);
        m_pCodeCanvas->render();
    }
    if (store) data::Prefs::prefs()->setValue(kCodingLanguageKey, preference);
}

void CoursePuzzlePlayer::blockViewSelected(MenuItem* sender) {
    _selectView(0, m_pBlockViewToggle, "vexlor", sender != nullptr);
}

void CoursePuzzlePlayer::javascriptViewSelected(MenuItem* sender) {
    _selectView(1, m_pJavascriptToggle, "javascript", sender != nullptr);
}

void CoursePuzzlePlayer::pythonViewSelected(MenuItem* sender) {
    _selectView(2, m_pPythonToggle, "python", sender != nullptr);
}

void CoursePuzzlePlayer::swiftViewSelected(MenuItem* sender) {
    _selectView(3, m_pSwiftToggle, "swift", sender != nullptr);
}

// The index must be 0, 1 or 2, as it goes into both tables unchecked. The three toggles act as
// radio buttons: all are set on every call, so tapping the lit one leaves it lit.
void CoursePuzzlePlayer::_selectSpeed(int index, bool store) {
    struct Speed {
        double scale;
        bool fastest;
        std::string_view preference;
    };
    // The scale falls as the speed rises: 0.5 for faster and 0.25 for fastest, which also switches
    // to turbo.
    static constexpr Speed kSpeeds[] = {{1.0, false, "normal"}, {0.5, false, "faster"}, {0.25, true, "fastest"}};
    const MenuItemToggle* toggles[] = {m_pNormalToggle, m_pFasterToggle, m_pFastestToggle};
    for (int i = 0; i < 3; ++i) const_cast<MenuItemToggle*>(toggles[i])->setSelectedIndex(i == index ? 1 : 0);
    const Speed& speed = kSpeeds[index];
    project().setTimeScale(speed.scale);
    // The fastest speed shows execution without delay; the other two go back to m_iExecutionDelay,
    // which is -1 after reset().
    m_pCodeCanvas->setShowExecutionDelay(speed.fastest ? 0 : m_iExecutionDelay);
    project().setRunMode(speed.fastest ? runtime::RunMode::Turbo : runtime::RunMode::Normal);
    // The puzzle begins again, so a run is not partly at the old speed and partly at the new one.
    _restartPuzzle();
    if (store) data::Prefs::prefs()->setValue(kTimescaleKey, speed.preference);
}

void CoursePuzzlePlayer::timescaleNormalSelected(MenuItem* sender) {
    _selectSpeed(0, sender != nullptr);
}

void CoursePuzzlePlayer::timescaleFasterSelected(MenuItem* sender) {
    _selectSpeed(1, sender != nullptr);
}

void CoursePuzzlePlayer::timescaleFastestSelected(MenuItem* sender) {
    _selectSpeed(2, sender != nullptr);
}

// The back key

void CoursePuzzlePlayer::keyBackClicked() {
    // Back closes a standard dialog first, on the scene or beside the player, as its close button does: the start
    // message then still starts the puzzle and stops its sound.
    for (Node* host : {static_cast<Node*>(Director::sharedInstance()->getRunningScene()), getParent()}) {
        Node* dialog = host ? host->getChildByTag(kStandardDialogTag) : nullptr;
        if (!dialog) continue;
        if (auto* prompt = dynamic_cast<appui::InfoDialog*>(dialog)) {
            // A prompt that is already closing is not dismissed twice, but it still uses up the
            // key press, so no question about leaving appears on top of it.
            if (!prompt->isClosing()) prompt->dismiss();
        } else {
            dialog->removeFromParent();
        }
        return;
    }
    if (Node* dialog = Studio::sharedInstance()->getChildByTag(kRuntimeDialogTag)) {
        dialog->removeFromParent();
        if (runtime::StageMessageBox* box = messageBox()) box->reset();
        return;
    }
    if (closeStageQuestion()) return;
    // Leaving has already begun, so there is nothing more to ask.
    if (m_bLeaving) return;
    m_pMenuLayer->setVisible(false);
    m_pPlayToggle->setVisible(true);
    auto* dialog = appui::InfoDialog::create({.touchPriority = kDialogTouchPriority, .legacyLayout = true});
    dialog->setAcceptTarget(weakCall(this, [this](appui::InfoDialog*) { _confirmBack(); }));
    // Added under the standard dialog tag, so a second press of back finds it in the loop above
    // and dismisses it, and the learner stays.
    if (Node* scene = Director::sharedInstance()->getRunningScene()) scene->addChild(dialog, 200, kStandardDialogTag);
    dialog->showConfirm(tr("TEXT_CONFIRM_LEAVEPUZZLE"), tr("TEXT_CONFIRM_YES"), tr("TEXT_CONFIRM_NO"));
}

}
