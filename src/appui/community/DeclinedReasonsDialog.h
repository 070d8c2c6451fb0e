#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "appui/community/DeclinedReason.h"
#include "engine/core/Callback.h"
#include "widgets/dialogs/Dialog.h"

class SystemButton;
class ScrollViewWithScrollbar;

namespace appui {

/// Why the reviewers declined a submission: their title, the date, their message and a checklist of the community's
/// content categories with the reasons marked. What fixing means is the caller's.
class DeclinedReasonsDialog : public Dialog {
public:
    using FixNowTarget = engine::Callback<DeclinedReasonsDialog*>;
    using FixLaterTarget = engine::Callback<>;
    static constexpr int kButtonMenuTag = 65482;

    /// `time` in seconds. `minecraft` says that the item is Minecraft content, for which copyright is listed only when
    /// it was a reason.
    static DeclinedReasonsDialog* create(std::string_view title, int64_t time, std::string_view message,
                                         const std::vector<std::string>& reasons, bool minecraft) {
        return engine::create<DeclinedReasonsDialog>(title, time, message, reasons, minecraft);
    }
    using Dialog::init;
    bool init(std::string_view title, int64_t time, std::string_view message, const std::vector<std::string>& reasons,
              bool minecraft);

    void setFixNowTarget(FixNowTarget target) { m_fixNow = std::move(target); }
    void setFixLaterTarget(FixLaterTarget target) { m_fixLater = std::move(target); }
    void _fixnow(engine::Node* sender);
    void _fixlater(engine::Node* sender);

    void onExit() override;

    /// The checklist, in its order.
    std::vector<DeclinedReason*> getRows() const { return m_vRows; }
    SystemButton* getFixNowButton() const { return m_pFixNow; }
    /// Holds the checklist and, below it, the reviewer's message.
    ScrollViewWithScrollbar* getScrollView() const { return m_pScroll; }

private:
    void _buildChecklist(std::string_view message, const std::vector<std::string>& reasons, bool minecraft);

    FixNowTarget m_fixNow;
    FixLaterTarget m_fixLater;
    ScrollViewWithScrollbar* m_pScroll = nullptr;
    engine::Label* m_pTitle = nullptr;
    engine::Label* m_pDate = nullptr;
    SystemButton* m_pFixNow = nullptr;
    SystemButton* m_pFixLater = nullptr;
    std::vector<DeclinedReason*> m_vRows;
};

}
