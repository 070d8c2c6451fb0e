# Builds for arm64 with Debian's cross compiler, against the arm64 libraries that multiarch installs beside the
# machine's own (`tools/setup --arm64`). The programs run under qemu-user, which CTest puts before each of them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# pkg-config reads the arm64 libraries' files, and those that need no processor.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# Poco and libpq have no development package that can stand beside the machine's own: their headers serve both
# processors, and the arm64 libraries are linked through names made here.
set(VEXLOR_CROSS_LINKS ${CMAKE_CURRENT_LIST_DIR}/../build/arm64/links)
file(MAKE_DIRECTORY ${VEXLOR_CROSS_LINKS}/pkgconfig)
foreach(library PocoFoundation.so.80 pq.so.5)
    string(REGEX REPLACE "\\.[0-9]+$" "" unversioned ${library})
    if(EXISTS /usr/lib/aarch64-linux-gnu/lib${library})
        file(CREATE_LINK /usr/lib/aarch64-linux-gnu/lib${library} ${VEXLOR_CROSS_LINKS}/lib${unversioned} SYMBOLIC)
    endif()
endforeach()
file(WRITE ${VEXLOR_CROSS_LINKS}/pkgconfig/libpq.pc
    "Name: libpq\nDescription: PostgreSQL's client library\nVersion: 15\n"
    "Cflags: -I/usr/include/postgresql\nLibs: -L${VEXLOR_CROSS_LINKS} -lpq\n")
set(ENV{PKG_CONFIG_LIBDIR} $ENV{PKG_CONFIG_LIBDIR}:${VEXLOR_CROSS_LINKS}/pkgconfig)
set(CMAKE_EXE_LINKER_FLAGS_INIT -L${VEXLOR_CROSS_LINKS})
set(CMAKE_SHARED_LINKER_FLAGS_INIT -L${VEXLOR_CROSS_LINKS})
