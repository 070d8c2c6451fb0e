#pragma once

// Whether this process may make memory executable, as a JIT must. LuaJIT writes each area of its machine code into
// pages mapped for writing and then makes them executable; where a policy forbids that (SELinux's execmem, a filter
// of system calls, a hardened kernel), no trace could ever be made, and LuaJIT's own interpreter would run the loops
// far slower than the block interpreter does.

namespace runtime {

class ExecutableMemory {
public:
    /// Maps a page for writing, makes it executable and unmaps it again, as LuaJIT does with its areas.
    static bool mayBeMade();
};

}
