#include "appui/community/DeclinedReason.h"

#include <algorithm>
#include <iterator>

#include "widgets/layout/Layout.h"

namespace appui {

namespace {

struct CategoryRow {
    DeclinedReasonCategory category;
    std::string_view word;
    const char* plainKey;
    const char* warningKey;
};

constexpr CategoryRow kCategories[] = {
    {DeclinedReasonCategory::Content, "content", "TEXT_DECLINED_CATEGORY_CONTENT",
     "TEXT_DECLINED_CATEGORY_CONTENT_WARNING"},
    {DeclinedReasonCategory::Violence, "violence", "TEXT_DECLINED_CATEGORY_VIOLENCE",
     "TEXT_DECLINED_CATEGORY_VIOLENCE_WARNING"},
    {DeclinedReasonCategory::Personal, "personal", "TEXT_DECLINED_CATEGORY_PERSONAL",
     "TEXT_DECLINED_CATEGORY_PERSONAL_WARNING"},
    {DeclinedReasonCategory::Copyright, "copyright", "TEXT_DECLINED_CATEGORY_COPYRIGHT",
     "TEXT_DECLINED_CATEGORY_COPYRIGHT_WARNING"},
    {DeclinedReasonCategory::Bullying, "bullying", "TEXT_DECLINED_CATEGORY_BULLYING",
     "TEXT_DECLINED_CATEGORY_BULLYING_WARNING"},
    {DeclinedReasonCategory::Coding, "coding", "TEXT_DECLINED_CATEGORY_CODING",
     "TEXT_DECLINED_CATEGORY_CODING_WARNING"},
};

constexpr float kGap = 16;
constexpr float kFontSize = 22;

}

DeclinedReasonCategory getDeclinedReasonCategoryFromString(std::string_view text) {
    const auto* row = std::ranges::find(kCategories, text, &CategoryRow::word);
    return row == std::end(kCategories) ? DeclinedReasonCategory::Other : row->category;
}

std::string getDisplayStringFromDeclinedReasonCategory(DeclinedReasonCategory category, bool warning) {
    const auto* row = std::ranges::find(kCategories, category, &CategoryRow::category);
    if (row == std::end(kCategories)) return {};
    return tr(warning ? row->warningKey : row->plainKey);
}

bool DeclinedReason::init(std::string_view text, bool flagged, float width) {
    if (!Node::init()) return false;
    m_sText = text;
    m_bFlagged = flagged;
    auto* mark = makeSprite(flagged ? "controls/declined-exclamation.png" : "controls/declined-check.png");
    addAt(this, mark, Anchor::BottomLeft, {});
    const engine::Size markSize = sizeOf(mark);
    const float room = width - markSize.width - dp(kGap);
    auto* label = makeLabel(text, dp(kFontSize));
    if (width > 0 && widthOf(label) > room) {
        label = makeLabel(text, dp(kFontSize), {.width = std::max(dp(1), room), .align = engine::TextAlignment::Left});
    }
    addAt(this, label, Anchor::Left, {markSize.width + dp(kGap), markSize.height / 2});
    setContentSize({dp(kGap) + markSize.width + widthOf(label), markSize.height});
    return true;
}

}
