#pragma once

#include "appui/settings/gate/ParentalGateListener.h"
#include "data/analytics/ObjectWithAnalytics.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"

namespace appui {

/// The plain content of a dialog: a node of a given size that reports to one listener and logs its view on entering.
class DialogPanel : public engine::Node, public ObjectWithAnalytics {
public:
    using Node::init;
    bool init(engine::Size size);

    void setListener(ParentalGateListener* listener) { m_pListener = listener; }
    ParentalGateListener* getListener() const { return m_pListener.get(); }

    virtual void logOnEnter() { logAnalyticsView(); }
    void onEnter() override;

private:
    engine::WeakRef<ParentalGateListener> m_pListener;
};

}
