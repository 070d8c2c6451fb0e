#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace appui {

/// The content categories by which reviewers decline a submission. `Other` stands for any text the app does not know.
enum class DeclinedReasonCategory {
    Content = 0,
    Violence = 1,
    Personal = 2,
    Copyright = 3,
    Bullying = 4,
    Coding = 5,
    Other = 6
};

/// The service's word for a category, matched exactly.
DeclinedReasonCategory getDeclinedReasonCategoryFromString(std::string_view text);
/// The row's text: the warning for a category that was a reason, else the plain one. Empty for `Other`.
std::string getDisplayStringFromDeclinedReasonCategory(DeclinedReasonCategory category, bool warning);

/// One row of the declined-reasons checklist: a check mark, or an exclamation mark for a category that was a reason,
/// and its text. Given a `width`, the text wraps so that the row stays within it.
class DeclinedReason : public engine::Node {
public:
    static DeclinedReason* create(std::string_view text, bool flagged, float width = 0) {
        return engine::create<DeclinedReason>(text, flagged, width);
    }
    using Node::init;
    bool init(std::string_view text, bool flagged, float width = 0);

    bool isFlagged() const { return m_bFlagged; }
    const std::string& getText() const { return m_sText; }

private:
    std::string m_sText;
    bool m_bFlagged = false;
};

}
