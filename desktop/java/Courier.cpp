/*
 * Queues forms and posts them one by one on a worker thread. send() wakes _work(), which takes the
 * oldest post, lets _transfer() run it and gives the reply to `done`. A stop request ends the wait
 * and aborts a running transfer.
 */
#include "desktop/java/Courier.h"

#include <curl/curl.h>

#include "desktop/host/Handle.h"

namespace desktop {

namespace {

constexpr long kTimeoutSeconds = 10;
constexpr size_t kMaxReplySize = 1 << 20;

size_t collect(char* bytes, size_t, size_t count, std::string* reply) {
    reply->append(bytes, count);
    // A count other than the one received makes libcurl fail the transfer, so a reply of more than
    // 1,048,576 bytes counts as none.
    return reply->size() <= kMaxReplySize ? count : 0;
}

int abortWhenStopped(std::stop_token* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return stop->stop_requested();
}

}

// m_thread is declared last: it starts when the queue and the mutex exist, and is stopped and
// joined before they are destroyed.
Courier::Courier(const Device& device) : m_device(device), m_thread(std::bind_front(&Courier::_work, this)) {}

void Courier::send(Post post) {
    const std::scoped_lock lock(m_mutex);
    m_queue.push_back(std::move(post));
    m_posted.notify_one();
}

void Courier::_work(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    // The wait also returns true when a stop finds posts in the queue; the second test then leaves
    // them unsent, without calling `done`.
    while (m_posted.wait(lock, stop, [this] { return !m_queue.empty(); }) && !stop.stop_requested()) {
        const Post post = std::move(m_queue.front());
        m_queue.pop_front();
        // Unlocked, so that send() does not wait for the network and `done` may itself send.
        lock.unlock();
        std::optional<std::string> reply = m_device.connected ? _transfer(post, stop) : std::nullopt;
        if (post.done) post.done(std::move(reply));
        lock.lock();
    }
}

std::optional<std::string> Courier::_transfer(const Post& post, std::stop_token stop) const {
    // One handle for all posts, with no CA folder: only then does libcurl keep the parsed CA bundle.
    thread_local const Handle<CURL, curl_easy_cleanup> handle(curl_easy_init());
    CURL* curl = handle.get();
    if (!curl) return std::nullopt;
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);

    std::string reply;
    curl_easy_setopt(curl, CURLOPT_URL, post.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post.form.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, m_device.certsPath.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopped);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    if (!post.credentials.empty()) curl_easy_setopt(curl, CURLOPT_USERPWD, post.credentials.c_str());

    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The status stays 0 when the transfer failed. 204 / 100 is 2 and passes, while a redirect
    // such as 302 gives 3 and counts as no reply.
    if (status / 100 != 2) return std::nullopt;
    return reply;
}

}
