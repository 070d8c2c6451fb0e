#pragma once

#include <deque>
#include <string>

#include "data/net/HttpContext.h"

namespace data {

/// A transfer that waits in a `DataRequestQueue`.
class DataRequest : public engine::Object {
public:
    /// The priority that goes to the front.
    static constexpr int kUrgent = -10;

    static DataRequest* create(std::string url, int priority, HttpContext* context) {
        return engine::create<DataRequest>(std::move(url), priority, context);
    }
    DataRequest(std::string url, int priority, HttpContext* context)
        : m_sUrl(std::move(url)), m_iPriority(priority), m_pContext(context) {}

    const std::string& getUrl() const { return m_sUrl; }
    int getPriority() const { return m_iPriority; }
    void setPriority(int priority) { m_iPriority = priority; }
    HttpContext* getContext() const { return m_pContext; }
    void setContext(HttpContext* context) { m_pContext = context; }

private:
    std::string m_sUrl;
    int m_iPriority;
    engine::Ref<HttpContext> m_pContext;
};

/// The transfers that a data service works through one at a time, each URL once.
///
/// An urgent request goes ahead of the running one, so take a finished request out with `removeRequest`, not by its
/// place. Empty the queue in the running request's `onCancelled`.
class DataRequestQueue {
public:
    /// False when the URL is queued already; that request then takes the better priority of the two.
    bool addRequestIfUnique(DataRequest* request);
    void removeRequest(const DataRequest* request) { std::erase(m_vRequests, request); }
    void removeAllObjects() { m_vRequests.clear(); }

    size_t count() const { return m_vRequests.size(); }
    /// Null past the end.
    DataRequest* objectAtIndex(size_t index) const { return index < count() ? m_vRequests[index].get() : nullptr; }

private:
    std::deque<engine::Ref<DataRequest>> m_vRequests;
};

}
