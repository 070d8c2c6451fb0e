// Runs the four programs through LLVM's ORC JIT: the module that a compiler of chains would emit (here the IR of
// programs.c, unoptimised), optimised at O2 and turned into machine code in the process, then each program timed.
#include <llvm/ExecutionEngine/Orc/ExecutionUtils.h>
#include <llvm/ExecutionEngine/Orc/LLJIT.h>
#include <llvm/IRReader/IRReader.h>
#include <llvm/Passes/PassBuilder.h>
#include <llvm/Support/SourceMgr.h>
#include <llvm/Support/TargetSelect.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "spike_runtime.h"

using llvm::cantFail;
namespace orc = llvm::orc;

// Seconds on the steady clock. The budget's deadline is taken from here and rt_budget compares it
// with CLOCK_MONOTONIC, which is the same clock on Linux: another clock here would put the
// deadline at a meaningless moment.
static double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    // Both calls must come before the JIT is built: they register the host's target and the
    // printer that emits its machine code.
    llvm::InitializeNativeTarget();
    llvm::InitializeNativeTargetAsmPrinter();
    const double start = now();
    auto context = std::make_unique<llvm::LLVMContext>();
    llvm::SMDiagnostic error;
    std::unique_ptr<llvm::Module> module = llvm::parseIRFile(argv[1], error, *context);
    if (!module) {
        error.print("orc", llvm::errs());
        return 1;
    }
    // A second argument: the optimisation level, 0 to 3 (2 by default); 0 runs no pass and makes code fast.
    const int level = argc > 2 ? std::atoi(argv[2]) : 2;
    if (level > 0) {
        // The managers hold references to one another, so this order of declaration, innermost
        // first, also settles the order in which they go.
        llvm::LoopAnalysisManager lam;
        llvm::FunctionAnalysisManager fam;
        llvm::CGSCCAnalysisManager cam;
        llvm::ModuleAnalysisManager mam;
        llvm::PassBuilder builder;
        builder.registerModuleAnalyses(mam);
        builder.registerCGSCCAnalyses(cam);
        builder.registerFunctionAnalyses(fam);
        builder.registerLoopAnalyses(lam);
        builder.crossRegisterProxies(lam, fam, cam, mam);
        const llvm::OptimizationLevel levels[] = {llvm::OptimizationLevel::O1, llvm::OptimizationLevel::O2,
                                                  llvm::OptimizationLevel::O3};
        // Levels above 3 count as 3: 2 picks levels[1], which is O2, and 7 picks levels[2], which
        // is O3.
        builder.buildPerModuleDefaultPipeline(levels[std::min(level, 3) - 1]).run(*module, mam);
    }
    const double optimised = now();
    auto machine = cantFail(orc::JITTargetMachineBuilder::detectHost());
    machine.setCodeGenOptLevel(level == 0 ? llvm::CodeGenOpt::None : llvm::CodeGenOpt::Default);
    auto jit = cantFail(orc::LLJITBuilder().setJITTargetMachineBuilder(std::move(machine)).create());
    // Lets the module's calls to the rt_ functions resolve to those of this process. They are
    // found by name at run time, so the executable has to export them.
    jit->getMainJITDylib().addGenerator(
        cantFail(orc::DynamicLibrarySearchGenerator::GetForCurrentProcess(jit->getDataLayout().getGlobalPrefix())));
    cantFail(jit->addIRModule(orc::ThreadSafeModule(std::move(module), std::move(context))));
    using Program = void (*)(::Value*, List*, Budget*);
    const char* names[] = {"program_arithmetic", "program_sieve", "program_fibonacci", "program_joining"};
    Program programs[4];
    // Adding the module compiled nothing yet. The lookup does, which is why the time is taken
    // after this loop.
    for (int i = 0; i < 4; ++i) programs[i] = reinterpret_cast<Program>(cantFail(jit->lookup(names[i])).getAddress());
    const double compiled = now();
    std::printf("compile %.3f ms (optimise %.3f, machine code %.3f)\n", (compiled - start) * 1000,
                (optimised - start) * 1000, (compiled - optimised) * 1000);
    for (int i = 0; i < 4; ++i) {
        double best = 1e9;
        char text[64] = "";
        for (int run = 0; run < 7; ++run) {
            ::Value globals[2] = {};
            List* items = rt_list_new();
            // The deadline lies 100 seconds ahead, so a run pays for the countdown and the clock
            // reads without being cut short.
            Budget budget = {4096, 0, 0, now() + 100};
            const std::clock_t begin = std::clock();
            programs[i](globals, items, &budget);
            best = std::min(best, double(std::clock() - begin) / CLOCKS_PER_SEC);
            // The text is copied before the globals are cleared, and cut to 63 characters.
            rt_text_of(&globals[1], text, sizeof text);
            rt_clear(&globals[0]);
            rt_clear(&globals[1]);
        }
        // Skips the 8 characters of "program_".
        std::printf("%s %.3f %s\n", names[i] + 8, best * 1000, text);
    }
}
