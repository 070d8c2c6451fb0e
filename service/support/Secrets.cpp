#include "service/support/Secrets.h"

#include <argon2.h>
#include <fmt/format.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

namespace service {
namespace {

/// The cost of a new hash: Argon2id over 64 MiB, twice, in one lane.
constexpr std::uint32_t kMemoryKiB = 64 << 10;
constexpr std::uint32_t kPasses = 2;
constexpr std::uint32_t kLanes = 1;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
/// A stored hash that asks for more than this is refused rather than computed.
constexpr std::uint32_t kMostMemoryKiB = 1 << 20;

/// The memory that a hasher thread hashes in. It stays mapped between hashes: mapping, filling and unmapping tens of
/// megabytes for each one costs as much as the hash itself, and takes locks of the kernel that every thread of the
/// process needs, so that hashers on every core would take their turns.
class HashMemory {
public:
    HashMemory() = default;
    HashMemory(const HashMemory&) = delete;
    HashMemory& operator=(const HashMemory&) = delete;
    ~HashMemory() { release(); }

    std::uint8_t* take(std::size_t bytes) {
        if (bytes > m_iBytes) {
            release();
            void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped == MAP_FAILED) return nullptr;
            ::madvise(mapped, bytes, MADV_HUGEPAGE);  // far fewer pages to find, where the system allows it
            m_pMemory = static_cast<std::uint8_t*>(mapped);
            m_iBytes = bytes;
        }
        return m_pMemory;
    }

    void release() {
        if (m_pMemory) ::munmap(m_pMemory, m_iBytes);
        m_pMemory = nullptr;
        m_iBytes = 0;
    }

private:
    std::uint8_t* m_pMemory = nullptr;
    std::size_t m_iBytes = 0;
};

// Each hasher thread keeps its memory on its own stack: the threads never end, and a thread-local object with a
// destructor would leave its clean-up registered with the runtime for ever.
thread_local HashMemory* t_memory = nullptr;  // NOLINT: the memory of this hasher thread

int takeMemory(std::uint8_t** memory, std::size_t bytes) {
    *memory = t_memory ? t_memory->take(bytes) : nullptr;
    return *memory ? ARGON2_OK : ARGON2_MEMORY_ALLOCATION_ERROR;
}

void keepMemory(std::uint8_t*, std::size_t) {}  // for the next hash; Argon2 has wiped it

/// Each hash takes tens of megabytes for a tenth of a second. A few threads of their own, one for each core, do
/// them at a lower priority, so that when a whole class signs in at once every other request still goes first.
/// A thread lets its memory go once no hash has come for a while. The hashes of each queue wait in the order they
/// came, and the queues take turns.
class Hashers {
public:
    static Hashers& shared() {
        static Hashers& hashers = *new Hashers();  // never ends: a thread may still hash as the program ends
        return hashers;
    }

    /// Runs the work on one of them after the work that its queue holds already, and waits for it.
    template <class Result>
    Result run(std::string_view queue, const std::function<Result()>& work) {
        std::packaged_task<Result()> task(work);
        std::future<Result> result = task.get_future();
        {
            const std::scoped_lock lock(m_mutex);
            std::deque<std::function<void()>>& jobs = m_jobs[std::string(queue)];
            if (jobs.empty()) m_turns.emplace_back(queue);
            jobs.emplace_back([&task] { task(); });
        }
        m_hasWork.notify_one();
        return result.get();
    }

private:
    static constexpr int kNiceness = 10;
    static constexpr std::chrono::seconds kMemoryKeptIdle{30};

    Hashers() {
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2U, 64U);
        for (unsigned i = 0; i < count; ++i) std::thread([this] { _work(); }).detach();
    }

    void _work() {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);  // this thread alone
        HashMemory memory;
        t_memory = &memory;
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                if (!m_hasWork.wait_for(lock, kMemoryKeptIdle, [&] { return !m_turns.empty(); })) {
                    lock.unlock();
                    memory.release();
                    continue;
                }
                const std::string queue = std::move(m_turns.front());
                m_turns.pop_front();
                const auto jobs = m_jobs.find(queue);
                job = std::move(jobs->second.front());
                jobs->second.pop_front();
                if (jobs->second.empty()) {
                    m_jobs.erase(jobs);
                } else {
                    m_turns.push_back(queue);
                }
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_hasWork;
    std::map<std::string, std::deque<std::function<void()>>, std::less<>> m_jobs;  // by queue, none empty
    std::deque<std::string> m_turns;  // each queue that has jobs, once, the next one first
};

/// The parts of an encoded hash, "$argon2id$v=19$m=65536,t=2,p=1$SALT$HASH" with both in Base64 without padding.
struct Encoded {
    argon2_type type = Argon2_id;
    std::uint32_t version = ARGON2_VERSION_13;
    std::uint32_t memoryKiB = 0;
    std::uint32_t passes = 0;
    std::uint32_t lanes = 0;
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> hash;
};

std::string base64(std::span<const std::uint8_t> bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text, std::size_t least, std::size_t most) {
    std::vector<std::uint8_t> bytes(most);
    std::size_t size = 0;
    const char* end = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &size, &end,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
        end != text.data() + text.size() || size < least) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

std::string encoded(const Encoded& hash) {
    return fmt::format("$argon2id$v={}$m={},t={},p={}${}${}", hash.version, hash.memoryKiB, hash.passes, hash.lanes,
                       base64(hash.salt), base64(hash.hash));
}

bool readNumber(std::string_view& text, std::string_view name, std::uint32_t& into) {
    if (!text.starts_with(name)) return false;
    text.remove_prefix(name.size());
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), into);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

std::optional<Encoded> decoded(std::string_view text) {
    Encoded hash;
    if (text.starts_with("$argon2id$")) {
        text.remove_prefix(10);
    } else if (text.starts_with("$argon2i$")) {
        hash.type = Argon2_i;
        text.remove_prefix(9);
    } else {
        return std::nullopt;
    }
    if (!readNumber(text, "v=", hash.version) || !readNumber(text, "$m=", hash.memoryKiB) ||
        !readNumber(text, ",t=", hash.passes) || !readNumber(text, ",p=", hash.lanes) || !text.starts_with('$')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const std::size_t dollar = text.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    auto salt = fromBase64(text.substr(0, dollar), ARGON2_MIN_SALT_LENGTH, 64);
    auto digest = fromBase64(text.substr(dollar + 1), ARGON2_MIN_OUTLEN, 64);
    if (!salt || !digest || hash.memoryKiB > kMostMemoryKiB || hash.lanes == 0 || hash.lanes > 16 || hash.passes == 0 ||
        hash.passes > 64 || hash.version != ARGON2_VERSION_13) {
        return std::nullopt;
    }
    hash.salt = std::move(*salt);
    hash.hash = std::move(*digest);
    return hash;
}

/// Argon2 of the password with the salt and cost of `hash`, into `out`, in the memory of this thread.
bool argon2(const std::string& password, const Encoded& hash, std::span<std::uint8_t> out) {
    std::string copy = password;  // Argon2 takes the password as writable bytes
    argon2_context context{};
    context.out = out.data();
    context.outlen = static_cast<std::uint32_t>(out.size());
    context.pwd = reinterpret_cast<std::uint8_t*>(copy.data());
    context.pwdlen = static_cast<std::uint32_t>(copy.size());
    context.salt = const_cast<std::uint8_t*>(hash.salt.data());
    context.saltlen = static_cast<std::uint32_t>(hash.salt.size());
    context.t_cost = hash.passes;
    context.m_cost = hash.memoryKiB;
    context.lanes = hash.lanes;
    context.threads = 1;
    context.version = hash.version;
    context.allocate_cbk = takeMemory;
    context.free_cbk = keepMemory;
    context.flags = ARGON2_FLAG_CLEAR_PASSWORD;
    return argon2_ctx(&context, hash.type) == ARGON2_OK;
}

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

std::string hashPassword(const std::string& password, std::string_view queue) {
    requireSodium();
    Encoded hash{.memoryKiB = kMemoryKiB,
                 .passes = kPasses,
                 .lanes = kLanes,
                 .salt = std::vector<std::uint8_t>(kSaltBytes),
                 .hash = std::vector<std::uint8_t>(kHashBytes)};
    randombytes_buf(hash.salt.data(), hash.salt.size());
    if (!Hashers::shared().run<bool>(queue, [&] { return argon2(password, hash, hash.hash); })) {
        throw std::runtime_error("no memory to hash a password");
    }
    return encoded(hash);
}

bool passwordMatches(const std::string& password, const std::string& hash, std::string_view queue) {
    requireSodium();
    const std::optional<Encoded> stored = decoded(hash);
    if (!stored) return false;
    std::vector<std::uint8_t> computed(stored->hash.size());
    return Hashers::shared().run<bool>(queue, [&] { return argon2(password, *stored, computed); }) &&
           sodium_memcmp(computed.data(), stored->hash.data(), computed.size()) == 0;
}

}
