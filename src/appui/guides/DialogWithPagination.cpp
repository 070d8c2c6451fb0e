/*
 * Builds a dialog whose pages lie side by side in a horizontal scroll view, and keeps the dots and
 * the back button in step with the page in view. init makes the scroll view and the dots first,
 * then each page from its description, and last sets the start page. The current page is not
 * stored: getCurrentPage works it out from the scroll offset, and swipes and buttons alike end in
 * _updateChrome. Pages are laid out from the top down with y growing upwards, so the layout
 * methods take a `top` and subtract what they place. The board list can be refilled at any time
 * through updateList.
 */
#include "appui/guides/DialogWithPagination.h"

#include <algorithm>

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "engine/actions/Actions.h"
#include "engine/core/Containers.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "platform/CppUtil.h"
#include "util/Dp.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/layout/Style.h"
#include "widgets/scroll/Pagination.h"
#include "widgets/scroll/VexlorScrollView.h"

namespace appui {

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

constexpr engine::Color kTextColor{238, 238, 238};
constexpr engine::Color kTitleColor{88, 133, 211};
constexpr engine::Color kCopiedColor{119, 119, 119};

// The numbers fall from the pages to the controls on them, then to the list and its buttons, so
// whatever lies on top has the lower number. Keep that order when adding a control.
constexpr int kPagesPriority = -140;
constexpr int kBackPriority = -141;
constexpr int kButtonsPriority = -142;
constexpr int kListPriority = -148;
constexpr int kListButtonsPriority = -149;
constexpr int kDeployPageIndex = 3;  // the page whose steps are set smaller, as its texts run long
constexpr float kCopyTextSize = 40;
constexpr float kCopyTextSmallest = 28;
constexpr float kCopyBoxPadding = 16;
constexpr float kCopyButtonGap = 16;

}

/// The sizes of the two layouts, in points.
struct DialogWithPagination::Metrics {
    // Both lists in of() fill these fields by position, so a field added or moved here must be
    // added or moved there too. The values are not yet passed through dp().
    float titleSize, titleLeft, titleTop, margin, textSize, stepGap, pictureScale;

    // The tour text factor stretches the step text and its gap in the large layout only; compact
    // sizes are fixed.
    static Metrics of(bool compact) {
        const float tour = VexlorI18N::tourTextScaleFactor();
        if (compact) return {30, 16, 0, 16, 22, 0, 0.8f};
        return {48, 24, 8, 48, 28 * tour, 8 * tour, 1.0f};
    }
};

bool DialogWithPagination::init(std::string_view title, std::string_view helpText,
                                const std::vector<DialogPageDescription>& pages, int startPage, bool largeLayout) {
    if (!Dialog::init(dpSize(984, 555), {.title = std::string(title), .modal = true, .padding = 10, .clip = true})) {
        return false;
    }
    setBodySize(dpSize(984, 555));
    // The compact layout needs the feature flag, and a caller that asks for the large layout
    // overrides it.
    m_bCompact = data::AppFeatureFlags::appSupportsResponsiveLayout() && !largeLayout;
    setIsAccessibilityElement(true);
    setTag(tags::kStandardDialog);
    m_sHelpText = helpText;
    m_iPageCount = static_cast<int>(pages.size());

    const Size body = getBodySize();
    const float width = body.width, height = body.height;
    m_pPages = VexlorScrollView::create(body);
    m_pPages->setDirection(engine::ScrollDirection::Horizontal);
    m_pPages->setPagingEnabled(true);
    m_pPages->setPageSize(body);
    m_pPages->setTouchPriority(kPagesPriority);
    m_pPages->setAnchorPoint(Anchor::BottomLeft);
    m_pPages->setPosition({0, 0});
    // The width counts at least one page, so a guide without pages still gets a content area as
    // wide as the body.
    m_pPages->setContentSize({width * static_cast<float>(std::max(m_iPageCount, 1)), height});
    addChild(m_pPages.get());

    // The dots must exist before the pages are built, because _addDeployButtons hides them.
    m_pDots = Pagination::create("controls/page-current.png", "controls/page-next.png");
    m_pDots->setTotalPages(m_iPageCount);
    m_pDots->setAnchorPoint(Anchor::Bottom);
    addChild(m_pDots.get(), 5);

    const Metrics metrics = Metrics::of(m_bCompact);
    for (int index = 0; index < m_iPageCount; ++index) {
        Node* page = _buildPage(pages[static_cast<size_t>(index)], index, metrics);
        page->setAnchorPoint(Anchor::Center);
        // Pages are placed by their centre: with a body 1000 wide, page 2 is centred at 2500 and
        // covers 2000 to 3000.
        page->setPosition({width * static_cast<float>(index) + width / 2, height / 2});
        m_pPages->getContainer()->addChild(page);
    }

    // From here on scroll events can arrive. They use the dots and the deploy flag, which are
    // ready by now; the back menu is made further down, and _updateChrome allows for its being
    // null.
    m_pPages->setDelegate(this);
    m_pDots->setPosition({width / 2, dp(m_bCompact ? 8 : 10)});
    m_pDots->setCurrentPage(startPage);
    // The offset is negative because the content moves left: page 2 of a body 1000 wide needs
    // -2000. startPage is not clamped, so it must be a valid page index.
    m_pPages->setContentOffset({-width * static_cast<float>(startPage), 0});

    // The flag was set while the pages were built, so this check has to follow the loop above.
    if (m_bHasDeployPage) {
        auto* back = SystemButton::create(SystemButtonType::LinkTight, tr("TEXT_MCPE_HELP_BACK_TO_DEPLOY"),
                                          fonts::kBold, dp(28));
        back->setCallback(engine::weakCall(this, &DialogWithPagination::onPageBackToDeploymentSelected));
        back->setScaleDips(20);
        m_pBackMenu = makeMenu({back}, kBackPriority);
        back->setPosition({dp(8) + widthOf(back) / 2, 0.1875f * height - dp(32)});
        m_pBackMenu->setVisible(false);
        addChild(m_pBackMenu.get(), 10);
    }
    // This reads the page back from the offset, so it must come after the offset is set. It also
    // brings back the dots that a deploy page hid, if the guide opens on a later page.
    _updateChrome(getCurrentPage());
    showCentered();
    return true;
}

// Builds one page as a node the size of the body. `top` is the y below which there is still room,
// and each part placed moves it down.
Node* DialogWithPagination::_buildPage(const DialogPageDescription& page, int index, const Metrics& metrics) {
    const Size body = getBodySize();
    const float width = body.width, height = body.height;
    Node* node = makeGroup(body);
    auto* title =
        makeLabel(page.title, dp(metrics.titleSize), {.color = kTitleColor, .align = engine::TextAlignment::Left});
    // The title stays on one line: a long one shrinks until it leaves the same margin on the right
    // as on the left.
    shrinkToFit(title, {width - dp(2 * metrics.titleLeft), heightOf(title)});
    addAt(node, title, Anchor::TopLeft, {dp(metrics.titleLeft), height - dp(metrics.titleTop)});
    float top = height - dp(metrics.titleTop) - heightOf(title) - dp(8);
    const float margin = dp(metrics.margin);

    if (page.sideBySide) {
        // Step texts start dp(40) right of `left`, after their number, so this wrap ends them
        // dp(8) short of the right edge. The values for a page with a picture, below, come to the
        // same edge.
        float left = margin, wrap = width - margin - dp(48);
        if (!page.image.empty()) {
            auto* picture = makeSprite(page.image);
            // Clear of the back button and the dots at the bottom.
            scaleToFit(picture, {0.45f * width * metrics.pictureScale, top - dp(64)});
            // Centred on the left half and at most 0.45 of the width, the picture ends by 0.475 of
            // it, clear of the text that starts past the middle.
            addAt(node, picture, Anchor::Top, {width / 4, top});
            left = width / 2 + margin;
            wrap = width / 2 - margin - dp(48);
        }
        top = _addSteps(node, page, index, left, top, wrap, metrics);
        if (!page.more.empty()) {
            auto* more = makeLabel(page.more, dp(metrics.textSize),
                                   {.color = kTextColor, .width = wrap, .align = engine::TextAlignment::Left});
            addAt(node, more, Anchor::TopLeft, {left, top - dp(8)});
        }
    } else {
        if (!page.image.empty()) {
            auto* picture = makeSprite(page.image);
            // Unlike the side-by-side picture, this one is not fitted to the room left, so a tall
            // image pushes the steps down by its height.
            picture->setScale(metrics.pictureScale);
            addAt(node, picture, Anchor::Top, {width / 2, top});
            top -= heightOf(picture) + dp(8);
        }
        // The dp(40) is the number column, so wrapped step text ends exactly one margin from the
        // right edge.
        const float wrap = width - 2 * margin - dp(40);
        top = _addSteps(node, page, index, margin, top, wrap, metrics);
        if (!page.more.empty()) {
            auto* more =
                makeLabel(page.more, dp(metrics.textSize),
                          {.color = kTextColor, .width = width - 2 * margin, .align = engine::TextAlignment::Left});
            addAt(node, more, Anchor::TopLeft, {margin, top});
            top -= heightOf(more);
        }
        // `extra` is drawn in this stacked layout only; a side-by-side page ignores it.
        if (page.extra == DialogPageDescription::kListPairing) {
            _addList(node, margin, top - dp(8));
        } else if (!page.extra.empty()) {
            _addCopyBox(node, page.extra, margin, top - dp(8));
        }
    }
    if (page.hasButtons) _addDeployButtons(node, page);
    return node;
}

// Places the numbered steps from `top` down and returns the y below the last one, its gap
// included. Without steps, `top` comes back unchanged.
float DialogWithPagination::_addSteps(Node* page, const DialogPageDescription& description, int index, float left,
                                      float top, float width, const Metrics& metrics) {
    const float tour = VexlorI18N::tourTextScaleFactor();
    // The page is picked by its position, counted from 0, so inserting a page before it moves the
    // smaller text to another page.
    const bool smaller = description.sideBySide && index == kDeployPageIndex && !m_bCompact;
    const float size = dp(smaller ? 24 * tour : metrics.textSize);
    const float gap = dp(smaller ? 4 * tour : metrics.stepGap);
    for (size_t step = 0; step < description.steps.size(); ++step) {
        auto* number = makeLabel(tr("TEXT_PAIRING_STEP_BULLET_FORMAT", static_cast<int>(step + 1)), size,
                                 {.color = kTextColor, .align = engine::TextAlignment::Left});
        auto* text = makeLabel(description.steps[step], size,
                               {.color = kTextColor, .width = width, .align = engine::TextAlignment::Left});
        addAt(page, number, Anchor::TopLeft, {left, top});
        addAt(page, text, Anchor::TopLeft, {left + dp(40), top});
        // The taller of number and text sets the row height: a number 30 high beside a text 90
        // high, with a gap of 8, moves the next step down by 98.
        top -= std::max(heightOf(number), heightOf(text)) + gap;
    }
    return top;
}

void DialogWithPagination::_addCopyBox(Node* page, const std::string& text, float left, float top) {
    auto* copy = SystemButton::create(SystemButtonType::Gray, tr("TEXT_COPY"), fonts::kBold, dp(30));
    // The callback keeps its own copy of the text, as the page description need not outlive init,
    // and a weak reference, so that a press does nothing once the dialog is gone.
    copy->setCallback([weak = engine::WeakRef<DialogWithPagination>(this), text](engine::MenuItem* sender) {
        if (const engine::Ref<DialogWithPagination> held = weak.lock()) held->copyButtonClicked(text, sender);
    });

    // The box and its button stay inside the page, with the page's margin on the right too: a long text is set
    // smaller, and past that it wraps, so that all of it can be read.
    const float padding = dp(kCopyBoxPadding);
    // With a body of 984, a margin of 48 and a button 120 wide, 984 - 96 - 16 - 120 - 32 leaves
    // 720 for the text.
    const float inner = getBodySize().width - 2 * left - dp(kCopyButtonGap) - widthOf(copy) - 2 * padding;
    auto* label = makeLabel(text, dp(kCopyTextSize), {.font = fonts::kPlain});
    if (inner > 0 && widthOf(label) > inner) {
        // The size shrinks in proportion to the excess. With 720 of room, a text 900 wide at 40 is
        // set at 32; one 1200 wide would need 24, is held at 28, is still about 840 wide and so
        // wraps.
        label->setFontSize(std::max(dp(kCopyTextSmallest), label->getFontSize() * inner / widthOf(label)));
        if (widthOf(label) > inner) {
            label->setDimensions({inner, 0});
            label->setHorizontalAlignment(engine::TextAlignment::Left);
        }
    }
    // The box is measured after the fitting above, so it follows the final size and line count of
    // the label.
    const Size boxSize{widthOf(label) + 2 * padding, heightOf(label) + dp(16)};
    auto* box = makeFrame("controls/9-slice-input-bg-dark.png", boxSize);
    addAt(box, label, Anchor::Center, {boxSize.width / 2, boxSize.height / 2});
    addAt(page, box, Anchor::TopLeft, {left, top});
    addMenu(page, {copy}, kButtonsPriority);
    copy->setPosition({left + boxSize.width + dp(kCopyButtonGap) + widthOf(copy) / 2, top - boxSize.height / 2});
    // The text is copied as soon as the page is built, without a press. The button must already be
    // in its menu on the page, since the note is attached by way of the button's parents.
    copyButtonClicked(text, copy);
}

// The dialog keeps one list, menu and footer, so a guide should have at most one list page;
// updateList fills the last one built.
void DialogWithPagination::_addList(Node* page, float left, float top) {
    const Size body = getBodySize();
    const Size view{body.width - left, body.height / 2};
    m_pList = engine::ScrollView::create(view);
    m_pList->setDirection(engine::ScrollDirection::Vertical);
    m_pList->setTouchPriority(kListPriority);
    m_pList->setAnchorPoint(Anchor::TopLeft);
    m_pList->setPosition({left, top - view.height});
    page->addChild(m_pList.get());
    m_pListMenu = makeMenu({}, kListButtonsPriority);
    m_pListMenu->setPosition({0, 0});
    m_pList->addChild(m_pListMenu);

    m_pListFooter = makeGroup();
    auto* spinner = makeSprite("controls/spinner.png");
    spinner->setScale(0.5f);
    spin(spinner);
    auto* searching = makeLabel(tr("TEXT_MICROBIT_SEARCHING"), dp(20));
    // _layOutListFooter takes the footer's first child as its content, so this row must be in
    // place before updateList runs.
    m_pListFooter->addChild(makeRow({spinner, searching}, dp(12)));
    m_pList->addChild(m_pListFooter);
    // An empty update sets the content size and places the search row before any board is known.
    updateList({});
}

void DialogWithPagination::_addDeployButtons(Node* page, const DialogPageDescription& description) {
    const Size body = getBodySize();
    auto* finish =
        SystemButton::create(SystemButtonType::Orange, tr(description.done ? "TEXT_DONE" : "TEXT_MCPE_DEPLOY_DISMISS"),
                             fonts::kBold, dp(30));
    finish->setCallback(engine::weakCall(this, [this] { dismiss(nullptr); }));
    auto* help = SystemButton::create(SystemButtonType::LinkTight, m_sHelpText, fonts::kBold, dp(30));
    help->setCallback(engine::weakCall(this, &DialogWithPagination::slideNext));
    auto* menu = addMenu(page, {help, finish}, kButtonsPriority);
    finish->setPosition({body.width - dp(40) - widthOf(finish) / 2, dp(40) + heightOf(finish) / 2});
    // Help sits left of the finish button: its right edge is dp(80) plus the finish width from the
    // page's edge, which leaves a gap of dp(40) between them.
    help->setPosition({body.width - dp(80) - widthOf(finish) - widthOf(help) / 2, dp(40) + heightOf(finish) / 2});
    (void)menu;
    m_pDots->setVisible(false);
    // The flag holds for the whole dialog, and _updateChrome takes page 0 for the deploy page, so
    // the page with these buttons has to come first.
    m_bHasDeployPage = true;
}

// Replaces the whole list at each call, with the names in two columns and the search row under
// them. A guide without a list page ignores the call.
void DialogWithPagination::updateList(const std::vector<std::string>& names) {
    if (!m_pList) return;
    m_pListMenu->removeAllChildrenWithCleanup(true);
    std::vector<SystemButton*> buttons;
    for (size_t index = 0; index < names.size(); ++index) {
        auto* button = SystemButton::create(SystemButtonType::GlassSquare, names[index], fonts::kBold, dp(28 * 0.7));
        button->setFixedWidth(dp(400), true);
        // The index refers to the names of this call, so it is valid only until the next update.
        const int chosen = static_cast<int>(index);
        button->setCallback(engine::weakCall(this, [this, chosen] { listItemSelected(chosen); }));
        button->setUserObject(engine::Box<int>::create(chosen));
        buttons.push_back(button);
    }
    const float rowHeight = buttons.empty() ? 0 : heightOf(buttons.front());
    // Rounds up, so an odd last board gets its own row: 5 names make 3 rows.
    const int rows = static_cast<int>((buttons.size() + 1) / 2);
    // Gaps lie between rows only: 3 rows of 50 with gaps of 30 take 210. Without the case for no
    // rows the height would come out as minus one gap.
    const float rowsHeight = rows == 0 ? 0 : rows * rowHeight + (rows - 1) * dp(30);
    const Size view = m_pList->getViewSize();
    // The dp(180) is dp(30) above the rows, dp(30) below them and dp(120) for the search row. A
    // short list still fills the view.
    const float contentHeight = std::max(view.height, rowsHeight + dp(180));
    m_pList->setContentSize({view.width, contentHeight});
    m_pListMenu->setContentSize({view.width, contentHeight});
    const float top = contentHeight - dp(30);
    for (size_t index = 0; index < buttons.size(); ++index) {
        const int row = static_cast<int>(index / 2), column = static_cast<int>(index % 2);
        // Buttons are placed by their centre, which puts the two columns at dp(240) and dp(680).
        const float x = dp(40) + column * (dp(400) + dp(40)) + dp(200);
        const float y = top - row * (rowHeight + dp(30)) - rowHeight / 2;
        buttons[index]->setPosition({x, y});
        m_pListMenu->addChild(buttons[index]);
    }
    _layOutListFooter(top - rowsHeight - dp(30));
    // The lowest offset shows the top of the content, so each update brings the first row back
    // into view.
    m_pList->setContentOffset(m_pList->minContainerOffset());
}

void DialogWithPagination::_layOutListFooter(float top) {
    m_pListFooter->setAnchorPoint(Anchor::TopLeft);
    // The footer takes the size of its row, so that its top left anchor puts the top of the row at
    // `top`.
    m_pListFooter->setContentSize(sizeOf(m_pListFooter->getChildren().front()));
    m_pListFooter->getChildren().front()->setAnchorPoint(Anchor::BottomLeft);
    m_pListFooter->getChildren().front()->setPosition({0, 0});
    m_pListFooter->setPosition({m_pList->getViewSize().width / 3, top});
}

// The index counts within the names last given to updateList. The base only logs it; a subclass
// overrides this to act on the choice.
void DialogWithPagination::listItemSelected(int index) {
    engine::log("Selected: {}", index);
}

// Adding half a page makes the page change at the halfway point: with a width of 1000, an offset
// of -1400 gives 1.9 and so page 1, and -1600 gives 2.1 and so page 2.
int DialogWithPagination::getCurrentPage() const {
    const float width = getBodySize().width;
    return static_cast<int>((width / 2 - m_pPages->getContentOffset().x) / width);
}

// Hides the dots and the back button on the first page of a guide with a deploy page. In other
// guides the dots always show and there is no back menu.
void DialogWithPagination::_updateChrome(int page) {
    const bool shown = !m_bHasDeployPage || page != 0;
    m_pDots->setVisible(shown);
    if (m_pBackMenu) m_pBackMenu->setVisible(shown);
}

void DialogWithPagination::scrollViewDidScroll(engine::ScrollView*) {
    const int page = getCurrentPage();
    m_pDots->setCurrentPage(page);
    m_pDots->setPosition({getBodySize().width / 2, dp(10)});
    _updateChrome(page);
}

// Updates the dots and the back button itself, so it does not depend on a scroll event for them.
void DialogWithPagination::_moveTo(int page) {
    m_pPages->setContentOffset({-getBodySize().width * static_cast<float>(page), 0});
    m_pDots->setCurrentPage(page);
    m_pDots->setPosition({getBodySize().width / 2, dp(10)});
    _updateChrome(page);
}

void DialogWithPagination::slideNext() {
    const int page = getCurrentPage();
    _updateChrome(page);
    // On the last page nothing moves: with 3 pages, page 2 is the end.
    if (page + 1 < m_iPageCount) _moveTo(page + 1);
}

void DialogWithPagination::onPageBackToDeploymentSelected() {
    _moveTo(0);
}

// Puts the text on the clipboard and, given a button, shows a brief note under its right edge. A
// null button copies without a note.
void DialogWithPagination::copyButtonClicked(std::string_view text, Node* button) {
    if (button) {
        auto* copied = makeLabel(tr("TEXT_MCPE_DEPLOY_COPIED"), dp(20), {.color = kCopiedColor, .font = fonts::kPlain});
        copied->setAnchorPoint(Anchor::TopRight);
        copied->setPosition(
            {button->getPositionX() + widthOf(button) / 2, button->getPositionY() - heightOf(button) / 2 - dp(10)});
        copied->setOpacity(0);
        // The button's parent is its menu, so the note goes on the node that holds the menu. The
        // position set above is in the menu's coordinates and fits only while the menu sits at
        // that node's origin.
        if (Node* parent = button->getParent() ? button->getParent()->getParent() : nullptr) parent->addChild(copied);
        // The note lasts 1.5 seconds in all and then removes itself, so repeated presses leave no
        // labels behind.
        copied->runAction(engine::act::sequence(engine::act::fadeIn(0.25f), engine::act::delay(1),
                                                engine::act::fadeOut(0.25f), engine::act::removeSelf()));
    }
    data::CppUtil::addToClipboard(text);
}

// Returns the menu that holds the back button, not the button itself, or null when no page has
// deploy buttons.
engine::Node* DialogWithPagination::getBackToDeployButton() const {
    return m_pBackMenu ? m_pBackMenu.get() : nullptr;
}

std::vector<engine::Node*> DialogWithPagination::getListButtons() const {
    std::vector<engine::Node*> buttons;
    if (m_pListMenu) {
        for (const auto& child : m_pListMenu->getChildren()) buttons.push_back(child.get());
    }
    return buttons;
}

engine::ScrollView* DialogWithPagination::getPagesView() const {
    return m_pPages.get();
}

}
