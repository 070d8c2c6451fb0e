#pragma once

namespace engine {

/// The process-wide `T`, made on first use and never destroyed, so that nothing depends on the order of exit:
///
///     static Director* sharedInstance() { return &immortal<Director>(); }
template <class T>
T& immortal() {
    static T* const instance = new T();
    return *instance;
}

}
