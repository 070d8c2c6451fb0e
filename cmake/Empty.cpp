// CMake wants a source file for every library, also for one that only carries a precompiled header.
