find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
if(NOT VEXLOR_RUNTIME_ONLY)
    find_package(benchmark REQUIRED)
endif()

pkg_check_modules(ENGINE_LIBS REQUIRED IMPORTED_TARGET glesv2 libpng libjpeg expat libzip)
pkg_check_modules(APP_LIBS REQUIRED IMPORTED_TARGET libcurl sqlite3)
# The JIT that loops are compiled with.
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)

# Debian's own Python, which sees the modules that apt installs.
find_program(VEXLOR_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# Only the JNI headers are needed: the virtual machine, when there is one, loads us.
find_path(JNI_INCLUDE jni.h PATHS /usr/lib/jvm/default-java/include REQUIRED)
add_library(jni_headers INTERFACE)
target_include_directories(jni_headers SYSTEM INTERFACE ${JNI_INCLUDE} ${JNI_INCLUDE}/linux)

# What the library links, and with it whatever links the library.
add_library(library_dependencies INTERFACE)
target_link_libraries(library_dependencies INTERFACE
    PkgConfig::ENGINE_LIBS PkgConfig::APP_LIBS PkgConfig::LUAJIT fmt::fmt jni_headers gif PocoFoundation mbedcrypto box2d)
