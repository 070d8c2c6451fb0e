# Sources are found by glob, so a new file needs no edit of a list.

# The levels of src/, lowest first.
file(STRINGS src/levels.txt VEXLOR_LEVELS)

# Headers are named from src/ ("engine/core/Ref.h") or from the root ("desktop/host/...", "tests/engine/support/...").
include_directories(src .)

set(VEXLOR_PRECOMPILED
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional> <list> <map> <memory>
    <mutex> <optional> <ranges> <set> <span> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant>
    <vector> <fmt/format.h>)

# A library that only carries a precompiled header of the given headers, for other targets to reuse.
function(vexlor_precompiled_header target)
    add_library(${target} OBJECT ${CMAKE_SOURCE_DIR}/cmake/Empty.cpp)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    target_link_libraries(${target} PRIVATE fmt::fmt)
    # No two precompilations give the same bytes, so ccache compares this description of it instead.
    file(CONFIGURE OUTPUT CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum
        CONTENT "${ARGN} ${CMAKE_CXX_COMPILER_VERSION} ${fmt_VERSION} ${GTest_VERSION}")
endfunction()

vexlor_precompiled_header(precompiled ${VEXLOR_PRECOMPILED})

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
