#include "service/support/Secrets.h"

#include <fmt/format.h>
#include <sodium.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace service {
namespace {

/// Each hash takes tens of megabytes for a tenth of a second. A few threads of their own, one for each core, do
/// them at a lower priority, so that when a whole class signs in at once every other request still goes first.
class Hashers {
public:
    static Hashers& shared() {
        static Hashers& hashers = *new Hashers();  // never ends: a thread may still hash as the program ends
        return hashers;
    }

    /// Runs the work on one of them, and waits for it.
    template <class Result>
    Result run(const std::function<Result()>& work) {
        std::packaged_task<Result()> task(work);
        std::future<Result> result = task.get_future();
        {
            const std::scoped_lock lock(m_mutex);
            m_jobs.emplace_back([&task] { task(); });
        }
        m_hasWork.notify_one();
        return result.get();
    }

private:
    static constexpr int kNiceness = 10;

    Hashers() {
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2U, 64U);
        for (unsigned i = 0; i < count; ++i) std::thread([this] { _work(); }).detach();
    }

    void _work() {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);  // this thread alone
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_hasWork.wait(lock, [&] { return !m_jobs.empty(); });
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_hasWork;
    std::deque<std::function<void()>> m_jobs;
};

void requireSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot start");
}

}

std::string randomHex(std::size_t bytes) {
    requireSodium();
    std::vector<unsigned char> random(bytes);
    randombytes_buf(random.data(), random.size());
    return fmt::format("{:02x}", fmt::join(random, ""));
}

std::string digestOf(std::string_view bytes) {
    requireSodium();
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
    crypto_generichash(digest.data(), digest.size(), input, bytes.size(), nullptr, 0);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string hashPassword(const std::string& password) {
    requireSodium();
    std::array<char, crypto_pwhash_STRBYTES> hash;
    const bool hashed = Hashers::shared().run<bool>([&] {
        return crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                     crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) == 0;
    });
    if (!hashed) throw std::runtime_error("no memory to hash a password");
    return hash.data();
}

bool passwordMatches(const std::string& password, const std::string& hash) {
    requireSodium();
    return Hashers::shared().run<bool>(
        [&] { return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0; });
}

}
