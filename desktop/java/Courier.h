#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "desktop/java/Device.h"

namespace desktop {

/// Posts the Java part's own forms over HTTPS, one after the other on a thread of its own.
class Courier {
public:
    struct Post {
        std::string url;
        std::string form;
        /// "user:password" for basic authentication; empty for none.
        std::string credentials;
        /// Gets the body of a 2xx reply, else nothing. Called on the courier's thread.
        std::function<void(std::optional<std::string>)> done;
    };

    explicit Courier(const Device& device);

    void send(Post post);

private:
    void _work(std::stop_token stop);
    std::optional<std::string> _transfer(const Post& post, std::stop_token stop) const;

    const Device& m_device;
    std::mutex m_mutex;
    std::condition_variable_any m_posted;
    std::deque<Post> m_queue;
    std::jthread m_thread;
};

}
