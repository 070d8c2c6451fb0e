/*
 * Rebuilds the check box panel whenever the node's size changes, and reads the choices from the
 * current panel.
 */
#include "appui/settings/panels/BulkDownloadChoices.h"

namespace appui {

void BulkDownloadChoices::setContentSize(engine::Size size) {
    if (size == getContentSize() && m_pPanel) return;
    Node::setContentSize(size);
    // The old panel has to leave before the next is created, since the choice is kept on leaving.
    if (m_pPanel) m_pPanel->removeFromParent();
    // A size without area gets no panel, and getChoices then returns an empty list.
    m_pPanel = size.width > 0 && size.height > 0 ? SettingsPanelBulkDownload::create(size) : nullptr;
    if (!m_pPanel) return;
    // A panel's position is its centre.
    m_pPanel->setPosition({size.width / 2, size.height / 2});
    addChild(m_pPanel);
}

std::deque<int> BulkDownloadChoices::getChoices() const {
    std::deque<int> choices;
    if (!m_pPanel) return choices;
    for (const BulkDownloadCategory category : m_pPanel->getSettings()) choices.push_back(static_cast<int>(category));
    return choices;
}

}
