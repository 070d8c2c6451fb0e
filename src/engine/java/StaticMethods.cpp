/*
 * Runs static method calls through JNI once a Java VM is loaded, otherwise through a process-wide
 * table of host functions keyed by class path, name and signature. One mutex guards the table's
 * lookups and changes.
 */
#include "engine/java/StaticMethods.h"

#include <map>
#include <mutex>

#include "engine/core/Immortal.h"
#include "engine/java/Jni.h"

namespace engine::java {

namespace {

struct HostTable {
    std::mutex mutex;
    std::map<Method, Implementation> methods;

    /// A copy, so that the call runs without the lock.
    Implementation find(const Method& method) {
        const std::scoped_lock lock(mutex);
        const auto found = methods.find(method);
        return found == methods.end() ? nullptr : found->second;
    }
};

}

bool invoke(const Method& method, std::span<const Value> arguments, Value& result) {
    if (Jni::isLoaded()) return Jni::invoke(method, arguments, result);

    // The host function may itself call `invoke` or `define`, which would deadlock if the mutex
    // were still held here. An empty function in the table counts as no method.
    const Implementation implementation = immortal<HostTable>().find(method);
    if (implementation) result = implementation(arguments);
    return implementation != nullptr;
}

void define(Method method, Implementation implementation) {
    HostTable& table = immortal<HostTable>();
    const std::scoped_lock lock(table.mutex);
    table.methods.insert_or_assign(std::move(method), std::move(implementation));
}

void undefineAll() {
    HostTable& table = immortal<HostTable>();
    const std::scoped_lock lock(table.mutex);
    table.methods.clear();
}

}
