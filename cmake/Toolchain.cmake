set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Every target gets the same code generation flags, so that all can share one precompiled header.
add_compile_options(-fPIC -pthread -fno-semantic-interposition -Wall -Wextra -Werror -Wno-missing-field-initializers)
add_compile_definitions(_DEFAULT_SOURCE _XOPEN_SOURCE=600)  # as the flags of SDL do
if(CMAKE_CROSSCOMPILING)
    # A cross compiler looks for mold under its own prefix; in this folder mold is the plain `ld`.
    add_link_options(-pthread -B/usr/libexec/mold)
else()
    add_link_options(-pthread -fuse-ld=mold)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these inside std::string and std::optional, for correct code.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -fpch-preprocess)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang's -Wall also objects to the engine's overloads of `init` and `update`, which hide the base's on purpose.
    add_compile_options(-Wno-overloaded-virtual -Wno-inconsistent-missing-override -Wno-potentially-evaluated-expression
        -Wno-unused-const-variable)
endif()

# Where the processor has a multiply-add of one rounding, as arm64 does, GCC fuses the two by default, and a project's
# numbers, a stage's coordinates among them, would end in other digits than on x86-64, whose baseline has none.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
    add_compile_options(-ffp-contract=off)
endif()

set(VEXLOR_SANITIZERS "" CACHE STRING "The value of -fsanitize=, if any")
if(VEXLOR_SANITIZERS)
    add_compile_options(-fsanitize=${VEXLOR_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VEXLOR_SANITIZERS})
endif()

# The sanitizers' data about every check is mostly pointers, and every test program carries the code it tests: made
# position-independent, each pointer wants a relocation of its own, and each program some 90 MB of them. Programs
# built to be checked need no random address, and their debugging sections compress to a third.
if(VEXLOR_SANITIZERS)
    set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -no-pie")
endif()
include(CheckLinkerFlag)
check_linker_flag(CXX LINKER:--compress-debug-sections=zlib VEXLOR_COMPRESSED_DEBUGGING)
if(VEXLOR_COMPRESSED_DEBUGGING)
    add_link_options(LINKER:--compress-debug-sections=zlib)
endif()

# With paths made relative to the checkout, all clones share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
