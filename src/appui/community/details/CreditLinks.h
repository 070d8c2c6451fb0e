#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "widgets/buttons/SystemButton.h"

/// "Remixed 1,234 times", and a link to the project's remix history.
class RemixInfoLink : public engine::Node {
public:
    static constexpr int kOneMillion = 1'000'000;

    /// Null on failure.
    static RemixInfoLink* create(int count) { return engine::create<RemixInfoLink>(count); }
    using Node::init;
    bool init(int count);

    template <class T, class Function>
    void setViewRemixHistoryLinkTarget(T* target, Function function) {
        m_pLink->setTarget(target, std::move(function));
    }

    /// The count as the line shows it: with thousands separators up to one million, else the one-million-plus text.
    static std::string countText(int count);
    /// The word after the count.
    static std::string_view timesKey(int count);

    SystemButton* getLink() const { return m_pLink; }

private:
    engine::Ref<SystemButton> m_pLink;
};

/// "Thanks to NAME for PROJECT original": the credit line of a remix, with the source publisher and the source
/// project as links.
class ThanksToLinks : public engine::Node {
public:
    /// Null on failure.
    static ThanksToLinks* create(std::string_view userName, std::string_view projectName) {
        return engine::create<ThanksToLinks>(userName, projectName);
    }
    using Node::init;
    bool init(std::string_view userName, std::string_view projectName);

    template <class T, class Function>
    void setOriginalUserLinkTarget(T* target, Function function) {
        m_pUserLink->setTarget(target, std::move(function));
    }
    template <class T, class Function>
    void setOriginalProjectLinkTarget(T* target, Function function) {
        m_pProjectLink->setTarget(target, std::move(function));
    }

    SystemButton* getUserLink() const { return m_pUserLink; }
    SystemButton* getProjectLink() const { return m_pProjectLink; }

private:
    engine::Ref<SystemButton> m_pUserLink;
    engine::Ref<SystemButton> m_pProjectLink;
};

namespace appui {

/// A text from outside shortened with "..." to seven sixteenths of the window width, as a 26-point label would
/// show it at 1.3 times its size.
std::string shortenedName(std::string_view text);

}
