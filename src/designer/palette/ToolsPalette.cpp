/*
 * Turns a chosen category or a search text into a list of block views, places them and hands out
 * copies to drag. setCategory and search both empty the list, append views without placing them
 * and finish with layout, which measures everything from the panel's content size. The category,
 * the search text, the shown actor and the category mask decide what is listed, and
 * setCategory(nullptr) lists the current category again after a search or a change of actor. init
 * must run first, since the other methods use the nodes that it creates.
 */
#include "designer/palette/ToolsPalette.h"

#include <fmt/format.h>
#include <algorithm>

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DragObject.h"
#include "designer/palette/PaletteCategory.h"
#include "editor/EditorHost.h"
#include "editor/blocks/Categories.h"
#include "editor/blocks/Definitions.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/values/names/FunctionEditor.h"
#include "editor/values/names/VariableEditor.h"
#include "engine/actions/Actions.h"
#include "engine/core/WeakRef.h"
#include "engine/render/NineSlice.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Block.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/text/Text.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

using namespace engine;
using runtime::Block;
using Actor = runtime::Sprite;

namespace editor {

namespace {

constexpr Color kPaletteColor{61, 63, 68, 255};
// Equal to the panel's own colour, so that an unfocused search field shows only as the line along
// its lower edge.
constexpr Color kFieldColor{61, 63, 68, 255};
constexpr Color kFocusedFieldColor{51, 51, 63, 255};
// The alpha of 51 out of 255 lets a fifth of the line colour through over the fill drawn before
// it.
constexpr Color kFieldLineColor{179, 227, 250, 51};
constexpr Color kButtonTextColor{179, 227, 250, 255};
// The one scale of listed blocks. _fitBlocks divides the list's width by it to compare in unscaled
// block units, so views must not be given another scale while they are listed.
constexpr float kBlockScale = 0.7f;
constexpr int kSearchBoxPriority = -128;
constexpr const char* kCategoryBackground = "ide/cat-bg.png";
constexpr const char* kSearchIcon = "ide/small-search.png";
constexpr const char* kButtonImage = "controls/button-smdotted.png";

float columnWidth() {
    return dp(60);
}

// Vertical distance from the top of one block to the top of the next. layout uses it both to
// estimate the content height and to place the blocks, so the two agree. With a dp of 1, a block
// 100 high at scale 0.7 takes 5 + 70 + 12 = 87.
float blockStep(const RenderBlock* view) {
    return dp(5) + view->getScale() * static_cast<float>(view->getBlockTotalHeight()) + dp(12);
}

}

// Builds the node tree once: tabs at depth 10, the search field at 5 and the block list below
// both. It lists nothing and does not call layout, so the palette stays empty until a category is
// set.
bool ToolsPalette::init(int width) {
    if (!initWithColor(kPaletteColor)) return false;
    setAnchorPoint(Anchor::BottomLeft);
    m_iWidth = width;
    const Size window = windowSize();

    m_pCategoryLayer = LayerColor::create(kTransparent, {columnWidth(), window.height});
    addChild(m_pCategoryLayer, 10);
    m_pCategoryScroll = appui::ScrollViewWithMenuV2::create({columnWidth(), window.height}, true);
    m_pCategoryScroll->setBounceable(false);
    m_pCategoryScroll->setAnchorPoint(Anchor::BottomLeft);
    m_pCategoryScroll->setPosition({0, 0});
    m_pCategoryScroll->setContentOffset({0, 0});
    m_pCategoryLayer->addChild(m_pCategoryScroll);

    // Needs m_pCategoryScroll, which _refreshCategoryScrollView fills, but nothing of the search
    // field or the block list, which do not exist yet.
    setCategories(kDefaultCategories);

    const Size field{static_cast<float>(width) - columnWidth(), dp(45)};
    m_pSearchBackground = DrawNode::create();
    m_pSearchBackground->setContentSize(field);
    m_pSearchBackground->setAnchorPoint(Anchor::Center);
    addChild(m_pSearchBackground, 5);
    m_pSearchBox = EditBox::create(field, NineSlice::create("blank.png"));
    m_pSearchBox->setAnchorPoint(Anchor::BottomLeft);
    m_pSearchBox->setFont(fonts::kPlain, dp(20));
    m_pSearchBox->setFontColor(colors::kWhite);
    m_pSearchBox->setReturnType(ReturnType::Search);
    m_pSearchBox->setInputMode(InputMode::SingleLine);
    m_pSearchBox->setInputFlag(InputFlag::Sensitive);
    m_pSearchBox->setTouchPriority(kSearchBoxPriority);
    m_pSearchBox->setDelegate(this);
    m_pSearchBackground->addChild(m_pSearchBox);
    m_pSearchIcon = engine::Sprite::create(kSearchIcon);
    m_pSearchIcon->setPosition({field.width - m_pSearchIcon->getContentSize().width / 2 - dp(10), field.height / 2});
    m_pSearchBackground->addChild(m_pSearchIcon);
    // Must follow setContentSize on the background, because the drawing takes its corners from
    // that size.
    _drawSearchBackground(false, true);

    m_pBlocksScroll = ScrollView::create({static_cast<float>(width) - dp(10), window.height});
    m_pBlocksScroll->setDirection(ScrollDirection::Vertical);
    m_pBlocksScroll->setContentOffset({0, 0});
    m_pBlocksScroll->setAnchorPoint(Anchor::BottomLeft);
    m_pBlocksScroll->setPosition({dp(65), 0});
    addChild(m_pBlocksScroll);
    m_pButtonMenu = Menu::create();
    m_pButtonMenu->setPosition({0, 0});
    // The menu lives in the scroll container so that buttons move with the blocks; depth 1 keeps
    // them above the block views.
    m_pBlocksScroll->getContainer()->addChild(m_pButtonMenu, 1);
    return true;
}

// Tabs

void ToolsPalette::setCategories(uint32_t mask) {
    m_iCategories = mask;
    m_pCategoryItems.clear();
    m_iLibraryIndex = -1;
    const auto details = allCategoryDetails();
    for (size_t i = 0; i < details.size(); ++i) {
        const CategoryDetail& row = details[i];
        // One shared bit is enough. With the default mask 0x3007, a row with mask 0x1000 is kept
        // and a row with mask 0x8 is skipped.
        if (!(row.mask & mask)) continue;
        if (row.name == "ar" && !(VexlorI18N::isEnglish() && data::AppFeatureFlags::appSupportsAR())) continue;
        auto* face = PaletteCategory::create(kCategoryBackground, fmt::format("ide/cat-{}.png", row.name));
        auto* unselected = MenuItemSprite::create(face);
        auto* selected = MenuItemImage::create(fmt::format("ide/cat-{}-sel.png", row.name));
        if (!face || !unselected || !selected) continue;
        auto* toggle = MenuItemToggle::create({unselected, selected});
        // The first row of the table starts as the marked tab; setCategory moves the mark when it
        // lists a category.
        toggle->setSelectedIndex(i == 0 ? 1 : 0);
        toggle->setAnchorPoint(Anchor::Center);
        // The tag is the row's index in allCategoryDetails, not the tab's place in
        // m_pCategoryItems, which differs as soon as a row is skipped. categorySelected,
        // _selectTab and _showLibraryCategory all rely on this.
        toggle->setTag(static_cast<int>(i));
        toggle->setTarget(this, &ToolsPalette::categorySelected);
        if (row.name == "library") m_iLibraryIndex = static_cast<int>(i);
        m_pCategoryItems.emplace_back(toggle);
    }
    _refreshCategoryScrollView();
}

// Stacks the visible tabs downwards from 0, so y runs negative and -y ends as the total height.
// Two tabs of height 60 get their centres at -30 and -90, and the content becomes 120 high. Hidden
// tabs take no room, so this must run again whenever a tab's visibility changes.
void ToolsPalette::_refreshCategoryScrollView() {
    if (!m_pCategoryScroll) return;
    m_pCategoryScroll->startRefresh(false);
    float y = 0;
    for (const auto& tab : m_pCategoryItems) {
        if (!tab) break;
        if (!tab->isVisible()) continue;
        const Size size = tab->getContentSize();
        tab->setPosition({size.width / 2, y - size.height / 2});
        m_pCategoryScroll->addMenuChild(tab);
        y -= size.height;
    }
    m_pCategoryScroll->endAddingChildren({m_pCategoryScroll->getViewSize().width, -y});
    // The column scrolls only when the tabs are taller than its view.
    m_pCategoryScroll->setScrollingEnabled(m_pCategoryScroll->getViewSize().height < -y);
}

int ToolsPalette::_getNumVisibleCategories() const {
    return static_cast<int>(std::ranges::count_if(m_pCategoryItems, [](const auto& tab) { return tab->isVisible(); }));
}

// Shows the library tab while the runtime has at least one library or some actor has hardware, and
// hides it otherwise. Without such a tab m_iLibraryIndex is -1, which matches no tag, as tags
// start at 0. layout calls this, so each new listing brings the tab up to date.
void ToolsPalette::_showLibraryCategory() {
    const runtime::Runtime& runtime = *runtime::Runtime::sharedInstance();
    bool wanted = runtime.getLibraryCount() > 0;
    for (const Actor* actor : runtime.getSprites()) wanted = wanted || (actor && actor->hasHardware());
    for (const auto& tab : m_pCategoryItems) {
        if (tab->getTag() != m_iLibraryIndex || tab->isVisible() == wanted) continue;
        tab->setVisible(wanted);
        _refreshCategoryScrollView();
    }
}

// A null sender gives index -1, which lists nothing and leaves all tabs unmarked.
void ToolsPalette::categorySelected(MenuItem* sender) {
    const auto details = allCategoryDetails();
    const int index = sender ? sender->getTag() : -1;
    if (index >= 0 && index < static_cast<int>(details.size())) setCategory(details[index].name);
    _selectTab(index);
}

void ToolsPalette::_selectTab(int index) {
    // Sets every tab, not just the new one, so that at most one stays marked whatever state the
    // toggles were in.
    for (const auto& tab : m_pCategoryItems) tab->setSelectedIndex(tab->getTag() == index ? 1 : 0);
}

// Listing

void ToolsPalette::setCategory(const char* name) {
    // Until a category has been named once there is nothing to list again.
    if (!name && m_sCategory.empty()) return;
    removeAll();
    // Leaving search mode matters to deleteDefinition, which repeats the search for as long as
    // this text is not empty.
    m_sSearchText.clear();
    if (name) m_sCategory = name;
    // The search box doubles as the heading: it shows the category's title until editing begins
    // and empties it.
    m_pSearchBox->setText(getCategoryDetail(m_sCategory).getTitle());
    _listSource(m_sCategory);
    layout(false);
    const int index = getCategoryIndex(m_sCategory);
    // A category without a row in the table leaves the marks as they are.
    if (index >= 0) _selectTab(index);
}

// Picks the source of the blocks. "user", "custom" and "library" depend on what the project or the
// owner holds; any other name is looked up among the built-in rows. Views are only appended here,
// so the caller has to clear the list before and run layout after.
void ToolsPalette::_listSource(std::string_view category) {
    const PaletteOwner owner = _owner();
    if (category == "user") {
        addButton(VexlorI18N::get("TEXT_NEWVAR_BUTTON"), weakCall(this, &ToolsPalette::addVariable));
        addButton(VexlorI18N::get("TEXT_NEWFN_BUTTON"), weakCall(this, &ToolsPalette::addFunction));
        _append(userBlocks(owner, m_iCategories));
    } else if (category == "custom") {
        PaletteBlocks blocks;
        appendFunctionCalls(owner.getSprite(), blocks);
        appendDeviceRows(owner, m_iCategories, blocks);
        for (const auto& block : m_pCustomBlocks) {
            const runtime::StepInfo& step = block->getStepInfo();
            // Blocks meant for the stage alone are left out for an actor, and those meant for
            // actors alone are left out for the stage. They stay in m_pCustomBlocks, so they
            // appear again when the owner changes.
            if ((step.stageOnly && !owner.isStage) || (step.actorOnly && owner.isStage)) continue;
            blocks.push_back(block);
        }
        _append(blocks);
    } else if (category == "library") {
        _append(libraryBlocks(owner, m_pSprite != nullptr, m_iCategories));
    } else {
        _populateBlocksFrom(category);
    }
}

void ToolsPalette::_populateBlocksFrom(std::string_view category) {
    PaletteBlocks blocks;
    appendBuiltInRows(category, _owner(), m_iCategories, blocks);
    _append(blocks);
}

void ToolsPalette::_append(const PaletteBlocks& blocks) {
    for (const auto& block : blocks) addBlockNoLayout(block);
}

void ToolsPalette::showForSprite(Actor* sprite) {
    // Showing the same actor again keeps the list, its scroll position and a running search.
    if (sprite == m_pSprite.get()) return;
    m_pSprite = sprite;
    setCategory(nullptr);
}

void ToolsPalette::addCustom(Block* block) {
    if (block) m_pCustomBlocks.emplace_back(block);
}

void ToolsPalette::reset() {
    removeAll();
    // Must precede setCategory, which would otherwise list the old custom blocks again.
    removeAllCustom();
    setCategory("custom");
}

// Detaches each view from the scroll container before dropping the reference to it, so that no
// view stays on screen without an entry in m_pBlocks.
void ToolsPalette::removeAll() {
    for (const auto& view : m_pBlocks) view->removeFromParent();
    m_pBlocks.clear();
    m_pButtonMenu->removeAllChildren();
    m_pButtons.clear();
}

void ToolsPalette::installPalette(const std::vector<Block*>& blocks) {
    removeAll();
    removeAllCustom();
    // Makes "custom" the current category, with its heading and tab. That also lists function
    // calls and device rows, which the second removeAll takes out again so that only the given
    // blocks remain.
    setCategory("custom");
    removeAll();
    for (Block* block : blocks) {
        // A null entry ends the list here, whereas addBlocksBatch passes over it.
        if (!block) break;
        addBlockNoLayout(block);
    }
    layout(true);
}

// Returns a rendered view that is neither scaled nor attached to a parent; both are left to the
// caller. The top left anchor lets layout use y as the top edge of a block.
RenderBlock* ToolsPalette::_makeView(Block* block) const {
    RenderBlock* view =
        block->getBlockType() == runtime::BlockType::Block ? RenderBlock::create(block) : RenderLabel::create(block);
    view->render();
    view->setAnchorPoint(Anchor::TopLeft);
    return view;
}

// Sets the horizontal place and the scale only. The view has no proper height in the list until
// layout runs.
void ToolsPalette::addBlockNoLayout(Block* block) {
    if (!block) return;
    RenderBlock* view = _makeView(block);
    view->setPositionX(dp(5));
    view->setScale(kBlockScale);
    m_pBlocks.emplace_back(view);
    m_pBlocksScroll->getContainer()->addChild(view);
}

void ToolsPalette::addBlock(Block* block) {
    addBlockNoLayout(block);
    layout(false);
}

// Lays out once for the whole batch, where repeated calls of addBlock would lay out the growing
// list each time.
void ToolsPalette::addBlocksBatch(const std::vector<Block*>& blocks) {
    for (Block* block : blocks) addBlockNoLayout(block);
    layout(false);
}

void ToolsPalette::render() {
    // addBlockNoLayout appends to m_pBlocks, so the loop has to walk a separate list. Its
    // references also keep each old view, and through it the way to its block, alive after it
    // leaves its parent. Order and buttons are kept.
    std::vector<Ref<RenderBlock>> old = std::move(m_pBlocks);
    m_pBlocks.clear();
    for (const auto& view : old) {
        view->removeFromParent();
        addBlockNoLayout(view->getBlock());
    }
    layout(false);
}

RenderBlock* ToolsPalette::getBlock(unsigned index) const {
    if (index >= m_pBlocks.size()) return nullptr;
    const RenderBlock* listed = m_pBlocks[index];
    // The block is cloned so that the caller can change or move it without touching the listed
    // one. The view comes back at full scale, not at the list's scale.
    RenderBlock* view = _makeView(listed->getBlock()->clone(true));
    view->setPosition(listed->getBlockPosition());
    return view;
}

// Layout

float ToolsPalette::_firstTabHeight() const {
    return m_pCategoryItems.empty() ? dp(45) : m_pCategoryItems.front()->getContentSize().height;
}

bool ToolsPalette::isShowingCategories() const {
    return m_pCategoryLayer->isVisible();
}

// The order of steps counts: the view size comes first because _fitBlocks wraps to it, then the
// fitting because it changes block heights, then the content size from those heights, and the
// positions last because they are counted down from the content's top. Each call also scrolls the
// list back to its top.
void ToolsPalette::layout(bool puzzle) {
    const Size size = getContentSize();
    const float tabH = _firstTabHeight();
    const float pad = dp(5);
    float colW = 0;
    if (isShowingCategories()) {
        colW = columnWidth();
        const int fieldH = static_cast<int>(tabH - dp(1));
        const int half = fieldH / 2;
        m_pSearchBackground->setContentSize({size.width - colW, static_cast<float>(fieldH)});
        m_pSearchBackground->setPosition({colW + (size.width - colW) / 2, size.height - 2 - half});
        m_pSearchBackground->setVisible(true);
        m_pSearchBox->setContentSize({size.width - colW, m_pSearchBox->getContentSize().height});
        m_pSearchBox->setPositionY(half - m_pSearchBox->getContentSize().height / 2);
        m_pSearchIcon->setPosition(
            {m_pSearchBox->getContentSize().width - m_pSearchIcon->getContentSize().width / 2 - dp(10),
             static_cast<float>(half)});
    }
    // With the tabs hidden colW is 0, so the list moves to the left margin and takes the full
    // height of the panel.
    const float left = static_cast<int>(pad + colW);
    const float viewH = isShowingCategories() ? size.height - tabH : size.height;
    m_pBlocksScroll->setViewSize({size.width - left - pad, static_cast<float>(static_cast<int>(viewH))});
    m_pBlocksScroll->setPosition({left, 0});
    _showLibraryCategory();
    _fitBlocks();

    int estimate = static_cast<int>(dp(30) + (puzzle ? dp(50) : dp(10)));
    for (const auto& button : m_pButtons) estimate += static_cast<int>(pad + button->getContentSize().height);
    for (const auto& view : m_pBlocks) estimate += static_cast<int>(blockStep(view));
    const float shownH = m_pBlocksScroll->getViewSize().height;
    // A list that fills at most three quarters of the view gets exactly the view's height; a
    // longer one gets a quarter of the view as spare room at its end. With a view of 800, an
    // estimate of 500 gives 800 and an estimate of 700 gives 700 + 200 = 900.
    const float contentH = estimate <= 0.75f * shownH ? shownH : static_cast<float>(estimate) + 0.25f * shownH;
    // The few blocks that stay wider than the list even when drawn smaller let it scroll sideways too.
    const float contentW = std::max(m_pBlocksScroll->getViewSize().width, _widestBlock() + dp(10));
    m_pBlocksScroll->setDirection(contentW > m_pBlocksScroll->getViewSize().width ? ScrollDirection::Both
                                                                                  : ScrollDirection::Vertical);
    m_pBlocksScroll->setContentSize({contentW, static_cast<float>(static_cast<int>(contentH))});
    // Content is measured from its bottom, so the top shows at view height minus content height:
    // 800 - 900 = -100.
    m_pBlocksScroll->setContentOffset({0, shownH - m_pBlocksScroll->getContentSize().height});
    m_pBlocksScroll->setBounceable(shownH < m_pBlocksScroll->getContentSize().height);

    float y = static_cast<int>(m_pBlocksScroll->getContentSize().height - (puzzle ? dp(40) : dp(10)));
    for (const auto& button : m_pButtons) {
        const float h = button->getContentSize().height;
        // Buttons are anchored at their centre, hence the half height; blocks are anchored at the
        // top and take y as it is.
        button->setPositionY(y - h / 2);
        y -= dp(15) + h;
    }
    for (const auto& view : m_pBlocks) {
        view->setPositionY(y);
        y -= blockStep(view);
    }
}

// Needs the current view width of m_pBlocksScroll. It can change the height of any block, so
// positions computed before it no longer hold.
void ToolsPalette::_fitBlocks() {
    // Every block of the list is drawn at one size; one wider than the list breaks its label into lines that fit,
    // rather than being drawn smaller than the others or cut off at the list's edge.
    const float room = m_pBlocksScroll->getViewSize().width - dp(10);
    for (const auto& view : m_pBlocks) {
        RenderLabel* label = view->getLabel() ? view->getLabel() : dynamic_cast<RenderLabel*>(view.get());
        if (label && label->getWrapWidth() > 0) {
            // Starts again from the unwrapped label, so that a list that has become wider gets its
            // long lines back.
            label->setWrapWidth(0);
            view->render();
        }
        // What a block has beside its label, and a reporter inside its label, narrows it less than the label: a
        // few rounds find the width at which it fits.
        for (int round = 0; label && round < 4; ++round) {
            // Compared in unscaled units. With a room of 210 the limit is 210 / 0.7 = 300; a block
            // 360 wide has an excess of 60, and a label 200 wide is then wrapped at 140. If the
            // block still measures 320, the next round wraps at 120.
            const float excess = static_cast<float>(view->getBlockMaxWidth()) - room / kBlockScale;
            if (excess <= 0) break;
            const int wrap = label->getWrapWidth() > 0 ? label->getWrapWidth() : label->getBlockWidth();
            // Kept at 1 or more, because a wrap width of 0 stands for no wrapping.
            label->setWrapWidth(std::max(1, static_cast<int>(static_cast<float>(wrap) - std::ceil(excess))));
            view->render();
        }
        view->setScale(kBlockScale);
    }
}

void ToolsPalette::setPanelSize(Size size) {
    setContentSize(size);
    if (isShowingCategories()) {
        const float tabH = _firstTabHeight();
        m_pCategoryLayer->setContentSize({columnWidth(), static_cast<float>(static_cast<int>(size.height))});
        m_pCategoryScroll->setViewSize(m_pCategoryLayer->getContentSize());
        m_pCategoryScroll->setContentOffset(m_pCategoryScroll->minContainerOffset());
        m_pBlocksScroll->setViewSize({size.width - dp(70), size.height});
        m_pSearchBackground->setContentSize({size.width - columnWidth(), static_cast<float>(static_cast<int>(tabH))});
        // The background is a drawn shape that does not stretch with its node, so a new size needs
        // a new drawing.
        _drawSearchBackground(false, true);
        _showLibraryCategory();
    } else {
        m_pBlocksScroll->setViewSize({size.width - dp(10), size.height});
    }
    layout(false);
}

// The visibility of the tab layer is the only record of this state; isShowingCategories reads it,
// so it must be set before layout runs.
void ToolsPalette::showCategories(bool show) {
    m_pCategoryLayer->setVisible(show);
    m_pSearchBackground->setVisible(show);
    layout(false);
}

// Includes the left margin of 5 dp and ignores buttons, unlike getBlocksWidth, since layout uses
// it to decide whether blocks need sideways scrolling. It relies on _fitBlocks having run.
float ToolsPalette::_widestBlock() const {
    float widest = 0;
    for (const auto& view : m_pBlocks) {
        widest = std::max(widest, dp(5) + static_cast<float>(view->getBlockMaxWidth()) * view->getScale());
    }
    return widest;
}

float ToolsPalette::getBlocksWidth() const {
    float widest = 0;
    for (const auto& button : m_pButtons) widest = std::max(widest, button->getContentSize().width);
    for (const auto& view : m_pBlocks) {
        widest = std::max(widest, static_cast<float>(view->getBlockMaxWidth()) * view->getScale());
    }
    // Adds room for the margins: with a dp of 1, a widest block of 300 at scale 0.7 needs 210 + 20
    // = 230.
    return widest + dp(20);
}

void ToolsPalette::setCategoryColor(Color color, uint8_t opacity) {
    m_pCategoryLayer->setColor(color);
    m_pCategoryLayer->setOpacity(opacity);
}

void ToolsPalette::setEnabled(bool enabled) {
    // The calls below run only on a change of state.
    if (m_bEnabled == enabled) return;
    m_bEnabled = enabled;
    if (Menu* tabs = m_pCategoryScroll->getScrollMenu()) tabs->setEnabled(enabled);
    m_pSearchBox->setEnabled(enabled);
    m_pCategoryScroll->setTouchEnabled(enabled);
    m_pBlocksScroll->setTouchEnabled(enabled);
    setDraggableEnabled(enabled);
}

// Without clear the new shape is painted over the old one, which works because both fills are
// opaque. The line comes last so that the fill does not cover it.
void ToolsPalette::_drawSearchBackground(bool focused, bool clear) {
    if (clear) m_pSearchBackground->clear();
    const Size size = m_pSearchBackground->getContentSize();
    const Color fill = focused ? kFocusedFieldColor : kFieldColor;
    const Point corners[] = {{0, 0}, {0, size.height}, {size.width, size.height}, {size.width, 0}};
    m_pSearchBackground->drawPolygon(corners, fill, 1, fill);
    m_pSearchBackground->drawSegment({0, 0}, {size.width, 0}, 0.5f, kFieldLineColor);
}

// Search

void ToolsPalette::search(std::string_view text) {
    m_pSearchIcon->setVisible(true);
    std::string query(text);
    runtime::Utils::rtrim(query);
    runtime::Utils::ltrim(query);
    m_sSearchText = query;
    // An empty query leaves the list untouched; the callbacks that end editing bring the category
    // back through setCategory(nullptr).
    if (query.empty()) return;

    // Results can come from several categories, so no tab is marked while they are shown.
    // m_sCategory keeps its value for the return.
    for (const auto& tab : m_pCategoryItems) tab->setSelectedIndex(0);
    // Stored in lower case, which is also what getSearchText returns: " Move " becomes "move".
    m_sSearchText = runtime::Utils::toLower(query);
    removeAll();
    _append(searchBlocks(m_sSearchText, _owner(), m_iCategories));
    layout(false);
}

// A running search is repeated first, since it may list the deleted function whatever the category
// is. Otherwise only the two categories that depend on the owner's definitions are listed again.
void ToolsPalette::deleteDefinition() {
    if (!m_sSearchText.empty()) {
        search(std::string(m_sSearchText));
    } else if (m_sCategory == "custom" || m_sCategory == "user") {
        setCategory(m_sCategory);
    }
}

void ToolsPalette::editBoxEditingDidBegin(EditBox* box) {
    _drawSearchBackground(true, false);
    if (box != m_pSearchBox) return;
    // Removes the category title, which would otherwise be taken as the start of the search text.
    box->setText("");
    m_pSearchIcon->setVisible(false);
    m_sSearchText.clear();
}

void ToolsPalette::editBoxTextChanged(EditBox*, const std::string& text) {
    search(text);
}

void ToolsPalette::editBoxEditingDidEnd(EditBox* box) {
    _drawSearchBackground(false, true);
    search(box->getText());
    // Nothing was searched for, so the category, its title and its marked tab return. With text in
    // the box the results stay.
    if (box->getText().empty()) setCategory(nullptr);
}

void ToolsPalette::editBoxReturn(EditBox* box) {
    _drawSearchBackground(false, true);
    if (box->getText().empty()) setCategory(nullptr);
}

// Buttons

void ToolsPalette::addButton(std::string_view text, MenuItem::Handler handler) {
    auto* button = ImageButton::create(kButtonImage, kButtonImage);
    button->setCallback(std::move(handler));
    const Size size = button->getContentSize();
    auto* label = makeLabel(text, dp(20), {.color = kButtonTextColor, .font = fonts::kBold});
    label->setAnchorPoint(Anchor::Left);
    label->setPosition({dp(40), size.height / 2});
    // The label starts at 40 dp and may be 56 dp narrower than the button, which leaves 16 dp free
    // on the right: on a button of 200 it ends at 184.
    VexlorI18N::scaleTextWidth(label, {size.width - dp(56), size.height});
    shrinkToFit(label, {size.width - dp(56), size.height});
    button->addChild(label, 1);
    button->setAnchorPoint(Anchor::Center);
    // Only x lasts; layout sets the final y of every button.
    button->setPosition({dp(5) + size.width / 2, size.height / 2});
    m_pButtons.emplace_back(button);
    m_pButtonMenu->addChild(button);
    layout(false);
}

std::string ToolsPalette::_addVariable(std::string_view name, bool global) {
    const PaletteOwner owner = _owner();
    // The stage's background holds global variables and those made while the stage is shown. Only
    // this holder is checked for an equal name.
    Actor* holder = global || owner.isStage ? runtime::Runtime::sharedInstance()->getBackground() : owner.sprite;
    std::string answer;
    if (name.empty()) {
        answer = VexlorI18N::get("TEXT_TOOLS_PALETTE_BLANK_VARIABLE_NAME");
    } else if (!holder || holder->getVariables().contains(runtime::Name(name))) {
        answer = VexlorI18N::get("TEXT_TOOLS_PALETTE_VARIABLE_EXISTS");
    } else {
        holder->getVariables().set(runtime::Name(name), runtime::BlockValue::getNil());
        // Lists "user" anew so that the variable appears at once, which also ends a search.
        setCategory("user");
    }
    EditorHost::current().setDirty();
    return answer;
}

std::string ToolsPalette::_addFunction(std::string_view name, const std::vector<std::string>& parameters) {
    const FunctionDef function{std::string(name), parameters};
    Actor* owner = _owner().getSprite();
    // A non-empty answer is the reason for refusal, and nothing has been changed by then.
    std::string answer = checkFunction(function, owner);
    if (!answer.empty() || !owner) return answer;
    Ref<Block> definition(Block::create("registerFunction"));
    defineFunction(*definition, function);
    // The index equals the number of scripts, so the definition goes after the last one. The
    // canvas is told separately and may be absent; the actor has the script either way.
    owner->insertScriptAt(definition, static_cast<int>(owner->getScripts().size()));
    if (CodeCanvas* canvas = Studio::sharedInstance()->getEditor()) canvas->addScript(definition, true);
    setCategory("user");
    EditorHost::current().setDirty();
    return {};
}

namespace {

constexpr int kDialogDepth = 200;

void presentOnHub(Node* dialog) {
    if (dialog) Studio::sharedInstance()->addChild(dialog, kDialogDepth);
}

}

void ToolsPalette::addVariable(MenuItem*) {
    VariableEditor* dialog = VariableEditor::create("", false, true);
    if (!dialog) return;
    // The dialog can outlive the palette, so it holds a weak reference. If the palette is gone the
    // answer is an empty text, as on success, and no variable is made.
    dialog->setTarget([self = WeakRef<ToolsPalette>(this)](const VariableDef& variable) {
        return self ? self->_addVariable(variable.name, variable.global) : std::string();
    });
    presentOnHub(dialog);
}

void ToolsPalette::addFunction(MenuItem*) {
    FunctionEditor* dialog = FunctionEditor::create("", {}, true);
    if (!dialog) return;
    // Weak for the same reason as in addVariable.
    dialog->setTarget([self = WeakRef<ToolsPalette>(this)](const FunctionDef& function) {
        return self ? self->_addFunction(function.name, function.parameters) : std::string();
    });
    presentOnHub(dialog);
}

void ToolsPalette::removeVariable(Node*) {
    EditorHost::current().setDirty();
}

// Touches

RenderBlock* ToolsPalette::_hitBlock(int x, int y) const {
    if (!isVisible()) return nullptr;
    // Blocks scrolled out of the list's view are hidden, and are not taken either.
    if (!m_pBlocksScroll->getBoundingBox().contains({static_cast<float>(x), static_cast<float>(y)})) return nullptr;
    // Turns a point of the palette into one of the list's content, which moves as the list
    // scrolls.
    Point offset = m_pBlocksScroll->getContentOffset() + m_pBlocksScroll->getPosition();
    const Point touch{static_cast<float>(static_cast<int>(x - offset.x)),
                      static_cast<float>(static_cast<int>(y - offset.y))};
    for (const auto& view : m_pBlocks) {
        const Point origin = view->getPosition();
        // Hit shapes are measured at full size while the view is drawn scaled about its origin, so
        // the distance from the origin is scaled back. With the origin at 10, a touch at 45 and
        // scale 0.7, the point tested is 10 + 35 / 0.7 = 60.
        const Point local = origin + (touch - origin) / view->getScale();
        if (view->childContainingPoint(local, true, false)) return view;
    }
    return nullptr;
}

DragObject* ToolsPalette::getDragObject(int x, int y) {
    RenderBlock* hit = _hitBlock(x, y);
    if (!hit) return nullptr;
    // The listed block stays in place; a clone is what travels to the canvas.
    RenderBlock* copy = _makeView(hit->getBlock()->clone(true));
    Point offset = m_pBlocksScroll->getContentOffset() + m_pBlocksScroll->getPosition();
    // Adding the offset reverses the conversion in _hitBlock, so the copy starts exactly over the
    // listed block, at the same scale.
    copy->setPosition(hit->getBlockPosition() + offset);
    copy->setScale(hit->getScale());
    // The copy grows to the size at which the canvas shows blocks.
    const CodeCanvas* canvas = Studio::sharedInstance()->getEditor();
    copy->runAction(act::scaleTo(0.1f, canvas ? canvas->getZoomScale() : 1.0f));
    return DragObject::create(copy, DragObjectType::Block, this, true);
}

bool ToolsPalette::canDrop(DragObject* drag, int x, int y) {
    if (!drag || drag->getObjType() != DragObjectType::Block) return false;
    const Size size = getContentSize();
    // The right and top edges are excluded: in a panel 300 wide, x = 299 is inside and x = 300 is
    // not.
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return false;
    const auto* view = dynamic_cast<RenderBlock*>(drag->getObject());
    const Block* block = view ? view->getBlock() : nullptr;
    // Dropping here deletes, so a hat block that is locked in the interface is refused. An object
    // without a block view is accepted.
    return !(block && block->getStepInfo().hat && block->isUILocked());
}

// Discards what was dropped instead of adding it to the list, whose contents come from the
// category or the search alone.
bool ToolsPalette::drop(DragObject* drag, int, int) {
    if (drag) drag->discard(true);
    return true;
}

void ToolsPalette::dragCanceled(DragObject* drag, bool) {
    if (drag) drag->discard(true);
}

bool ToolsPalette::onTouchBegan(const Touch& touch) {
    m_pBlocksScroll->setTouchEnabled(true);
    m_pBlocksScroll->setTouchEnabled(false);
    m_pBlocksScroll->setTouchEnabled(true);
    // The list's answer is passed on, so it decides whether the palette follows this touch.
    return m_pBlocksScroll->onTouchBegan(touch);
}

void ToolsPalette::onTouchMoved(const Touch& touch) {
    m_pBlocksScroll->onTouchMoved(touch);
}

void ToolsPalette::onTouchEnded(const Touch& touch) {
    m_pBlocksScroll->onTouchEnded(touch);
}

void ToolsPalette::onTouchCancelled(const Touch* touch) {
    m_pBlocksScroll->onTouchCancelled(touch);
}

}
