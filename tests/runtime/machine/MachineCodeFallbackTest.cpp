#include <fmt/format.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "runtime/machine/ExecutableMemory.h"
#include "runtime/machine/MachineCode.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

/// From now on this process may make no memory executable, as under a policy that forbids it: mmap, mprotect and
/// pkey_mprotect fail with EPERM when they ask for PROT_EXEC. False where no such filter can be set.
bool forbidExecutableMemory() {
#if defined(__x86_64__)
    constexpr uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    // The protection is the third argument of all three; its low word comes first on both processors.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mmap, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mprotect, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pkey_mprotect, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, PROT_EXEC, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

class MachineCodeFallbackTest : public test::RuntimeTest {
protected:
    /// The variables after a loop that the compiler takes, from a fresh start.
    static std::string resultOf() {
        runtime().reset(true);
        declare("a", 0);
        declare("b", 0);
        run("requestBlocking { repeat 500 { change a 1; set b (+ $b $a); if (> $b 1000) { set b (mod $b 7) } } }");
        return text("$a") + " " + text("$b");
    }

    /// What `resultOf` gives in a process of its own where memory may not be made executable, with machine code on,
    /// followed by whether machine code was available there and how many compiled passes ran; empty where no such
    /// process can be made. qemu-user, for one, lets no process filter its own calls: `tools/arm64` leaves this out.
    static std::string resultWithoutExecutableMemory() {
        int pipe[2];
        if (::pipe(pipe) != 0) return {};
        const pid_t child = fork();
        if (child == 0) {
            close(pipe[0]);
            std::string seen;
            if (forbidExecutableMemory()) {
                // A project closes first, as it would before another opens: the question is asked again.
                MachineCode::forgetAll();
                MachineCode::setOn(true);
                const uint64_t runs = MachineCode::runs();
                seen = resultOf();
                seen += fmt::format(" available={} ran={} probe={}", MachineCode::isAvailable(),
                                    MachineCode::runs() - runs, ExecutableMemory::mayBeMade());
            }
            [[maybe_unused]] const ssize_t written = write(pipe[1], seen.data(), seen.size());
            _exit(0);
        }
        close(pipe[1]);
        std::string seen;
        char buffer[256];
        for (ssize_t got; (got = read(pipe[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, size_t(got));
        close(pipe[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the process ended with " << status;
        return seen;
    }
};

TEST_F(MachineCodeFallbackTest, WhereMemoryMayNotBeExecutableTheInterpreterRunsTheSameScripts) {
    MachineCode::setOn(false);
    const std::string interpreted = resultOf();
    // Here the same loop runs on machine code, which gives what the interpreter gives.
    MachineCode::setOn(true);
    const uint64_t runs = MachineCode::runs();
    EXPECT_EQ(resultOf(), interpreted);
    const bool compiled = MachineCode::runs() > runs;
    MachineCode::setOn(false);
    MachineCode::forgetAll();
    ASSERT_TRUE(compiled) << "no machine code ran even where memory may be executable";

    EXPECT_EQ(resultWithoutExecutableMemory(), interpreted + " available=false ran=0 probe=false");
}

TEST_F(MachineCodeFallbackTest, TheInterpreterChosenKeepsScriptsOffMachineCode) {
    MachineCode::setOn(true);
    MachineCode::chooseInterpreter(true);
    const uint64_t runs = MachineCode::runs();
    const std::string interpreted = resultOf();
    EXPECT_FALSE(MachineCode::isOn());
    EXPECT_EQ(MachineCode::runs(), runs);
    MachineCode::chooseInterpreter(false);
    EXPECT_TRUE(MachineCode::isOn());
    EXPECT_EQ(resultOf(), interpreted);
    EXPECT_GT(MachineCode::runs(), runs);
    MachineCode::setOn(false);
    MachineCode::forgetAll();
}

}
}
