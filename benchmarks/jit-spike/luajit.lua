-- Runs the four programs on LuaJIT as a compiler of chains would emit them: each chain a Lua source text that reads
-- and writes the runtime's tagged values through the FFI, with a fast path where both sides are numbers, the
-- runtime's functions for the rest, and a countdown of the time budget at every loop pass and call. Each source is
-- compiled with `load`, timed, and each program run seven times.
package.path = (arg[0]:match("^(.*)/") or ".") .. "/?.lua;" .. package.path
local measure = require("measure")
local rt = measure.runtime(arg[0], arg[1])

-- What every chain's source begins with: the runtime's names as upvalues.
local prelude = [[
local ffi, rt, G, items, B = ...
local NUM, TEXT, BOOL = 1, 2, 3
local function num(v) if v.tag == NUM then return v.number end return rt.rt_number(v) end
local function mod(a, b) local r = math.fmod(a, b); if r ~= 0 and (r < 0) ~= (b < 0) then r = r + b end return r end
local fmod = math.fmod
]]

local sources = {
arithmetic = [[
rt.rt_set_number(G[0], 0); rt.rt_set_number(G[1], 0)
for n = 1, 1000000 do
    local a = G[0]
    if a.tag == NUM then a.number = a.number + 1 else rt.rt_set_number(a, num(a) + 1) end
    local t = num(G[1]) * 3 + num(G[0])
    -- LuaJIT compiles % and not math.fmod; a whole t below 2^53 makes them agree.
    local r = t % 1000003
    rt.rt_set_number(G[1], r)
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
end
]],
sieve = [[
rt.rt_set_number(G[1], 0)
local yes = ffi.new("Value", {tag = BOOL, flag = 1}); local no = ffi.new("Value", {tag = BOOL, flag = 0})
for n = 1, 100000 do
    rt.rt_list_add(items, yes)
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
end
for i = 2, 100000 do
    local item = rt.rt_list_item(items, i)
    if item ~= nil and rt.rt_truthy(item) ~= 0 then
        local r = G[1]
        if r.tag == NUM then r.number = r.number + 1 else rt.rt_set_number(r, num(r) + 1) end
        for j = i * 2, 100000, i do
            rt.rt_list_replace(items, j, no)
            B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
        end
    end
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
end
]],
fibonacci = [[
local two = ffi.new("Value", {tag = NUM, number = 2})
local fib
-- A function's parameters and result are tagged values: it cannot know what its callers pass.
fib = function(out, n)
    B.depth = B.depth + 1
    if B.depth > 128 or B.over ~= 0 then rt.rt_set_text(out, "", 0); B.depth = B.depth - 1; return end
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end
    local less; if n.tag == NUM then less = n.number < 2 else less = rt.rt_less(n, two) ~= 0 end
    if less then rt.rt_set(out, n); B.depth = B.depth - 1; return end
    local a, c, m = ffi.new("Value"), ffi.new("Value"), ffi.new("Value")
    rt.rt_set_number(m, num(n) - 1); fib(a, m)
    rt.rt_set_number(m, num(n) - 2); fib(c, m)
    if a.tag == NUM and c.tag == NUM then rt.rt_set_number(out, a.number + c.number) else rt.rt_add(out, a, c) end
    rt.rt_clear(a); rt.rt_clear(c)
    B.depth = B.depth - 1
end
local sixteen = ffi.new("Value", {tag = NUM, number = 16})
for n = 1, 80 do
    fib(G[1], sixteen)
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
end
]],
joining = [[
local comma, x, counter, piece = ffi.new("Value"), ffi.new("Value"), ffi.new("Value"), ffi.new("Value")
rt.rt_set_text(comma, ",", 1); rt.rt_set_text(x, "x", 1)
for n = 1, 2000 do
    rt.rt_set(G[1], x)
    for i = 1, 100 do
        rt.rt_set_number(counter, i)
        rt.rt_add(piece, comma, counter)
        rt.rt_add(G[1], G[1], piece)
        B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
    end
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
end
rt.rt_clear(comma); rt.rt_clear(x); rt.rt_clear(counter); rt.rt_clear(piece)
]],
}

measure.run(rt, {"arithmetic", "sieve", "fibonacci", "joining"}, sources, prelude, tonumber(arg[2] or "1"))
