/*
 * Keeps the life of counted objects: a global count, an optional set of live objects for the
 * census, and the flag through which weak references learn of a death. The constructor and
 * destructor maintain all three, while `_destroy` runs when the last reference goes. The census
 * functions read the set under its lock.
 */
#include "engine/core/Object.h"
#include "engine/core/ObjectCensus.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// The count during destruction: a destructor may take and drop references without being run again.
constexpr int kDying = 1 << 30;

std::atomic<long> g_iLiveObjects = 0;

std::atomic<bool> g_bTracking = false;

/// The objects made while tracking, on any thread. Never freed: objects may die after static destructors ran.
struct Tracked {
    std::mutex mutex;
    std::unordered_set<const Object*> objects;
};

Tracked& tracked() {
    static auto* const instance = new Tracked;
    return *instance;
}

// Falls back to the raw name when demangling fails.
std::string demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : name;
    std::free(readable);
    return result;
}

}

Object::Object() {
    g_iLiveObjects.fetch_add(1, std::memory_order_relaxed);
    if (g_bTracking.load(std::memory_order_relaxed)) {
        Tracked& all = tracked();
        const std::scoped_lock lock(all.mutex);
        all.objects.insert(this);
    }
}

Object::~Object() {
    g_iLiveObjects.fetch_sub(1, std::memory_order_relaxed);
    // Reached without `_destroy` by members and stack objects, whose flag is still true here.
    if (m_pAlive) *m_pAlive = false;
    if (g_bTracking.load(std::memory_order_relaxed)) {
        Tracked& all = tracked();
        const std::scoped_lock lock(all.mutex);
        // Does nothing for an object made before tracking began.
        all.objects.erase(this);
    }
}

void Object::_destroy() const {
    // A reference taken and dropped in a destructor moves the count from 2^30 to 2^30 + 1 and
    // back, never to 0, so there is no second delete.
    m_iReferences = kDying;
    // Cleared before the delete, so that weak references read null while derived destructors run.
    if (m_pAlive) *m_pAlive = false;
    delete this;
}

long Object::liveCount() {
    return g_iLiveObjects.load(std::memory_order_relaxed);
}

void trackObjectClasses() {
    tracked();
    g_bTracking.store(true);
}

std::map<std::string, long> liveObjectsByClass() {
    std::map<const std::type_info*, long> byType;
    {
        Tracked& all = tracked();
        const std::scoped_lock lock(all.mutex);
        // Dereferencing gives `typeid` the object's dynamic class, not `Object`.
        for (const Object* object : all.objects) ++byType[&typeid(*object)];
    }
    std::map<std::string, long> byName;
    for (const auto& [type, count] : byType) byName[demangled(type->name())] += count;
    return byName;
}

void forEachTrackedObject(const std::function<void(const Object&)>& visit) {
    std::vector<const Object*> objects;
    {
        Tracked& all = tracked();
        const std::scoped_lock lock(all.mutex);
        // Visits a copy with the lock released, so `visit` may call the census functions.
        objects.assign(all.objects.begin(), all.objects.end());
    }
    for (const Object* object : objects) visit(*object);
}

std::string classNameOf(const Object& object) {
    return demangled(typeid(object).name());
}

std::shared_ptr<const bool> Object::_aliveFlag() const {
    // A flag first asked for during destruction starts out false, as the count is then at least
    // `kDying`.
    if (!m_pAlive) m_pAlive = std::make_shared<bool>(m_iReferences < kDying);
    return m_pAlive;
}

}
