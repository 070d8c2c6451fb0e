-- What both LuaJIT forms share: the runtime's declarations read from spike_api.h, and the timing of the sources.
--
-- Compiles every source with `load`, `copies` times over (as a larger project would), and prints the time; with one
-- copy it then runs each program seven times and prints its best time and its answer.
local ffi = require("ffi")

local measure = {}

function measure.runtime(script, library)
    local folder = script:match("^(.*)/") or "."
    local declarations = assert(io.open(folder .. "/spike_api.h")):read("*a")
    ffi.cdef(declarations)
    return ffi.load(library)
end

function measure.run(rt, order, sources, prelude, copies)
    local compiled = {}
    local start = os.clock()
    for copy = 1, copies do
        for _, name in ipairs(order) do compiled[name] = assert(load(prelude .. sources[name], name .. copy)) end
    end
    print(string.format("compile %.3f ms", (os.clock() - start) * 1000))
    if copies > 1 then return end
    local text = ffi.new("char[64]")
    for _, name in ipairs(order) do
        local best = 1e9
        for _ = 1, 7 do
            local G = ffi.new("Value[2]")
            local items = rt.rt_list_new()
            local B = ffi.new("Budget", {countdown = 4096, deadline = 1e300})
            local begin = os.clock()
            compiled[name](ffi, rt, G, items, B)
            best = math.min(best, os.clock() - begin)
            rt.rt_text_of(G[1], text, 64)
            rt.rt_clear(G[0]); rt.rt_clear(G[1])
        end
        print(string.format("%s %.3f %s", name, best * 1000, ffi.string(text)))
    end
end

return measure
