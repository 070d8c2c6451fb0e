#pragma once

// A count of the live engine objects by class, for a check of what a round of work leaves alive.

#include <functional>
#include <map>
#include <string>

namespace engine {

class Object;

/// From now on keeps a list of the objects made, so that `liveObjectsByClass` can tell which kinds stay alive. A
/// check of memory switches it on before its first object; it costs a lock for each object made and destroyed.
void trackObjectClasses();
/// The objects alive now that were made since `trackObjectClasses`, by the name of their class.
std::map<std::string, long> liveObjectsByClass();
/// Calls `visit` with each object alive that was made since `trackObjectClasses`. It may make and destroy none.
void forEachTrackedObject(const std::function<void(const Object&)>& visit);
/// The readable name of an object's class.
std::string classNameOf(const Object& object);

}
