#include "appui/community/DeclinedReasonsDialog.h"

#include <algorithm>
#include <map>

#include "data/i18n/DateFormatter.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Separator.h"
#include "widgets/scroll/ScrollViewWithScrollbar.h"

using namespace engine;

namespace appui {

namespace {

// In points.
constexpr Size kBody{816, 560};
constexpr float kPadding = 32;
constexpr float kGap = 24;
constexpr float kButtonGap = 16;
constexpr float kMessageGap = 16;
constexpr int kRowsPerColumn = 3;
constexpr int kMessageDepth = 1;

}

bool DeclinedReasonsDialog::init(std::string_view title, int64_t time, std::string_view message,
                                 const std::vector<std::string>& reasons, bool minecraft) {
    if (!Dialog::init(dpSize(kBody.width + 2 * kPadding, kBody.height + 2 * kPadding), {.padding = kPadding}))
        return false;
    setBodySize(dpSize(kBody.width, kBody.height));
    const Size body = getBodySize();

    m_pTitle = makeLabel(title, dp(30), {.width = body.width});
    addChild(pin(m_pTitle, body, Anchor::Top));
    m_pDate = makeLabel(tr("TEXT_DECLINED_DATE_FORMAT", util::DateFormatter::monthDayYear(time)), dp(16),
                        {.font = fonts::kPlain});
    addChild(placeBeside(m_pDate, m_pTitle, Anchor::Bottom, dp(kGap)));
    setTag(tags::kStandardDialog);

    m_pFixNow = SystemButton::create(SystemButtonType::Primary, tr("TEXT_DECLINED_DLG_CTA"), fonts::kBold, dp(28));
    m_pFixNow->setTarget(this, &DeclinedReasonsDialog::_fixnow);
    m_pFixLater =
        SystemButton::create(SystemButtonType::Secondary, tr("TEXT_DECLINED_DLG_CANCEL"), fonts::kBold, dp(28));
    m_pFixLater->setTarget(this, &DeclinedReasonsDialog::_fixlater);
    const float buttonY = heightOf(m_pFixNow) / 2;
    place(m_pFixLater, Anchor::Right, {body.width, buttonY});
    place(m_pFixNow, Anchor::Right, {body.width - widthOf(m_pFixLater) - dp(kButtonGap), buttonY});
    Menu* menu = makeMenu({m_pFixNow, m_pFixLater}, priority::kDialog);
    menu->setTag(kButtonMenuTag);
    addChild(menu, 1);

    const float bottom = heightOf(m_pFixLater) + dp(kGap);
    const float top = pointOf(m_pDate, Anchor::Bottom).y - dp(8);
    m_pScroll = ScrollViewWithScrollbar::create({body.width, std::max(dp(1), top - bottom)});
    m_pScroll->setTouchPriority(priority::kTopmost);
    addChild(place(m_pScroll, Anchor::BottomLeft, {0, bottom}));
    _buildChecklist(message, reasons, minecraft);
    showCentered();
    return true;
}

void DeclinedReasonsDialog::_buildChecklist(std::string_view message, const std::vector<std::string>& reasons,
                                            bool minecraft) {
    // Visited in the order of their words.
    std::map<std::string, bool> listed;
    for (const std::string_view word : {"content", "violence", "personal", "copyright", "bullying", "coding"}) {
        listed[std::string(word)] = std::ranges::find(reasons, word) != reasons.end();
    }

    const float width = m_pScroll->getViewSize().width;
    auto* separator = Separator::create(width, colors::kMutedText, false);
    auto* text = makeLabel(message, dp(16), {.font = fonts::kPlain, .width = width, .align = TextAlignment::Left});
    const float rowHeight = heightOf(makeSprite("controls/declined-check.png"));
    const float separatorHeight = std::max(dp(1), heightOf(separator));
    const float contentHeight = dp(kMessageGap) + kRowsPerColumn * rowHeight + (kRowsPerColumn + 1) * dp(kGap) +
                                separatorHeight + heightOf(text);
    m_pScroll->setContentSize({width, contentHeight});

    float line = contentHeight;
    bool left = true;
    for (const auto& [word, isReason] : listed) {
        const DeclinedReasonCategory category = getDeclinedReasonCategoryFromString(word);
        const bool onlyWhenListed =
            category == DeclinedReasonCategory::Coding || (category == DeclinedReasonCategory::Copyright && minecraft);
        if (onlyWhenListed && !isReason) continue;
        // A long text wraps within its column rather than run into the next one or past the edge.
        auto* row = DeclinedReason::create(getDisplayStringFromDeclinedReasonCategory(category, isReason), isReason,
                                           width / 2 - (left ? dp(kGap) : 0));
        if (left) line -= dp(kGap) + rowHeight;
        m_pScroll->addChild(place(row, Anchor::BottomLeft, {left ? 0 : width / 2, line}), 0, -1);
        m_vRows.push_back(row);
        left = !left;
    }
    separator->setPosition({0, line - dp(kGap)});
    m_pScroll->addChild(separator, 0, -1);
    // Placed once inside: the scrolled content anchors what it receives at its lower left corner.
    m_pScroll->addChild(text, kMessageDepth, -1);
    place(text, Anchor::TopLeft, {0, line - dp(kGap) - separatorHeight - dp(kMessageGap)});
    m_pScroll->setContentOffset(m_pScroll->minContainerOffset());
}

void DeclinedReasonsDialog::_fixnow(Node* sender) {
    const Ref<DeclinedReasonsDialog> held = this;
    notify(m_fixNow, this);
    dismiss(sender);
}

void DeclinedReasonsDialog::_fixlater(Node* sender) {
    const Ref<DeclinedReasonsDialog> held = this;
    notify(m_fixLater);
    dismiss(sender);
}

void DeclinedReasonsDialog::onExit() {
    Dialog::onExit();
    m_fixNow = {};
    m_fixLater = {};
}

}
