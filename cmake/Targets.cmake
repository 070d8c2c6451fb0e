# Sources are found by glob, so a new file needs no edit of a list.

# The levels of src/, lowest first.
file(STRINGS src/levels.txt VEXLOR_LEVELS)

# Headers are named from src/ ("engine/core/Ref.h") or from the root ("desktop/host/...", "tests/engine/support/...").
include_directories(src .)

set(VEXLOR_PRECOMPILED
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional> <list> <map> <memory>
    <mutex> <optional> <ranges> <set> <span> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant>
    <vector> <fmt/format.h>)

add_library(precompiled OBJECT cmake/Empty.cpp)
target_precompile_headers(precompiled PRIVATE ${VEXLOR_PRECOMPILED})
target_link_libraries(precompiled PRIVATE fmt::fmt)

# Sets `result` to the C++ sources below the given folders.
function(vexlor_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Gives `target` the shared precompiled header.
function(vexlor_precompile target)
    target_precompile_headers(${target} REUSE_FROM precompiled)
    target_link_libraries(${target} PRIVATE fmt::fmt)
endfunction()

# An object library made of the sources below the given folders.
function(vexlor_objects target)
    vexlor_sources(sources ${ARGN})
    add_library(${target} OBJECT ${CMAKE_SOURCE_DIR}/cmake/Empty.cpp ${sources})
    vexlor_precompile(${target})
endfunction()

# A program of the app, made of the sources below the given folders.
function(vexlor_program target)
    vexlor_sources(sources ${ARGN})
    add_executable(${target} ${sources})
    vexlor_precompile(${target})
    add_dependencies(app ${target})
endfunction()
