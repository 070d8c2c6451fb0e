#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test {

/// Collects the log, from all threads, for as long as it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](std::string_view line) {
            const std::scoped_lock lock(m_mutex);
            m_vLines.emplace_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }

    std::vector<std::string> lines() const {
        const std::scoped_lock lock(m_mutex);
        return m_vLines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_vLines;
};

}
