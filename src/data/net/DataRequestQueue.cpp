/*
 * Keeps one request for each URL, with urgent ones put or moved to the front and new ones
 * otherwise added at the end.
 */
#include "data/net/DataRequestQueue.h"

namespace data {

bool DataRequestQueue::addRequestIfUnique(DataRequest* request) {
    const bool urgent = request->getPriority() == DataRequest::kUrgent;
    const auto queued = std::ranges::find(m_vRequests, request->getUrl(), &DataRequest::getUrl);
    if (queued == m_vRequests.end()) {
        m_vRequests.emplace(urgent ? m_vRequests.begin() : m_vRequests.end(), request);
        return true;
    }
    (*queued)->setPriority(std::min((*queued)->getPriority(), request->getPriority()));
    // Shifts the requests before it back by one: A, B, C with C urgent becomes C, A, B.
    if (urgent) std::rotate(m_vRequests.begin(), queued, std::next(queued));
    return false;
}

}
