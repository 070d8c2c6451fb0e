// Starts the app's library as a program that links nothing else, and runs a loop of blocks on machine code through it:
// that the library loads on this processor, that what Android looks for in it is there, and that its machine code runs
// here, not only that it links. Exits non-zero, saying why, where any of that fails. `tools/arm64` runs it under
// qemu-user.

#include <dlfcn.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "runtime/machine/MachineCode.h"
#include "tests/runtime/support/ProgramRunner.h"

namespace {

using runtime::MachineCode;

int fail(std::string_view why) {
    fmt::print(stderr, "{}\n", why);
    return 1;
}

/// The file that holds `address`, or an empty text.
std::string fileOf(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return {};
    return info.dli_fname;
}

int check() {
    const std::string library = fileOf(reinterpret_cast<const void*>(&MachineCode::runs));
    if (!library.ends_with("/libvexlor.so")) return fail(fmt::format("The runtime is not the library's: {}", library));
    // The Java VM calls this first when it loads the library.
    const void* onLoad = dlsym(RTLD_DEFAULT, "JNI_OnLoad");
    if (!onLoad || fileOf(onLoad) != library) return fail("The library has no JNI_OnLoad");
    if (!MachineCode::isAvailable()) return fail("No machine code can be made here");

    const test::ProgramRunner runner;
    test::ProgramRunner::declare("a", 0);
    test::ProgramRunner::declare("r", 0);
    const uint64_t runs = MachineCode::runs();
    test::ProgramRunner::run("requestBlocking { repeat 1000 { change a 1; set r (mod (+ (* $r 3) $a) 1000003) } }");
    const uint64_t ran = MachineCode::runs() - runs;

    double expected = 0;
    for (int a = 1; a <= 1000; ++a) expected = std::fmod(expected * 3 + a, 1000003);
    const std::string a = test::ProgramRunner::text("$a");
    const std::string r = test::ProgramRunner::text("$r");
    fmt::print("{}: a = {}, r = {}, {} compiled runs, {} loops compiled\n", library, a, r, ran,
               MachineCode::compilations());
    if (a != "1000" || r != fmt::format("{}", static_cast<int64_t>(expected)))
        return fail(fmt::format("The loop gave a = {} and r = {}, not 1000 and {}", a, r, expected));
    if (ran == 0) return fail("The loop did not run on machine code");
    return 0;
}

}

int main() {
    try {
        return check();
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
