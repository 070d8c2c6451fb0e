#pragma once

#include <string>

#include "engine/core/AutoreleasePool.h"

namespace data {

/// How a share ended: the activity that the user chose, and whether it went through.
class ShareResults : public engine::Object {
public:
    static ShareResults* create(std::string activity, bool completed) {
        return engine::create<ShareResults>(std::move(activity), completed);
    }
    ShareResults(std::string activity, bool completed) : m_sActivity(std::move(activity)), m_bCompleted(completed) {}

    const std::string& getActivity() const { return m_sActivity; }
    bool getCompleted() const { return m_bCompleted; }

private:
    std::string m_sActivity;
    bool m_bCompleted;
};

}
