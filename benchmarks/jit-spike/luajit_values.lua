-- The four programs on LuaJIT as chains that keep Lua values inside (numbers, strings, booleans) and the runtime's
-- tagged values only at its boundary: a variable is read through the FFI as a field when it holds a number and by a
-- call otherwise, and written in place when both the old and the new value are numbers. Parameters and results of
-- functions are Lua values.
package.path = (arg[0]:match("^(.*)/") or ".") .. "/?.lua;" .. package.path
local measure = require("measure")
local rt = measure.runtime(arg[0], arg[1])

local prelude = [[
local ffi, rt, G, items, B = ...
local NUM, TEXT, BOOL = 1, 2, 3
local fmod, tonumber, type = math.fmod, tonumber, type
local length = ffi.new("int64_t[1]")
-- A variable's value as a Lua value.
local function get(v)
    local tag = v.tag
    if tag == NUM then return v.number end
    if tag == BOOL then return v.flag ~= 0 end
    local bytes = rt.rt_text_bytes(v, length)
    return ffi.string(bytes, length[0])
end
local function set(v, x)
    if type(x) == "number" then
        if v.tag == NUM then v.number = x else rt.rt_set_number(v, x) end
    else
        x = tostring(x); rt.rt_set_text(v, x, #x)
    end
end
local function num(x)
    if type(x) == "number" then return x end
    return tonumber(x) or 0
end
local function text(x)
    if type(x) == "number" then
        if x == math.floor(x) and x > -1e15 and x < 1e15 then return string.format("%d", x) end
        return string.format("%.15g", x)
    end
    return tostring(x)
end
-- The block's +: numbers add, anything else joins.
local function add(a, b)
    if type(a) == "number" and type(b) == "number" then return a + b end
    local x, y = tonumber(a), tonumber(b)
    if x and y then return x + y end
    return text(a) .. text(b)
end
]]

local sources = {
arithmetic = [[
set(G[0], 0); set(G[1], 0)
for n = 1, 1000000 do
    local a = G[0]
    if a.tag == NUM then a.number = a.number + 1 else set(a, num(get(a)) + 1) end
    local r0, r1 = G[0], G[1]
    local t = (r1.tag == NUM and r1.number or num(get(r1))) * 3 + (r0.tag == NUM and r0.number or num(get(r0)))
    -- LuaJIT compiles % and not math.fmod; a whole t below 2^53 makes them agree.
    local r = t % 1000003
    if r1.tag == NUM then r1.number = r else set(r1, r) end
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
end
]],
sieve = [[
set(G[1], 0)
local yes = ffi.new("Value", {tag = BOOL, flag = 1}); local no = ffi.new("Value", {tag = BOOL, flag = 0})
for n = 1, 100000 do
    rt.rt_list_add(items, yes)
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
end
for i = 2, 100000 do
    -- The list's items are read in place: the index checked against its length, then the item's tag.
    local item = nil
    local at = math.floor(i + 0.5)
    if at >= 1 and at <= items.length then item = items.items[at - 1] end
    if item ~= nil and (item.tag ~= BOOL or item.flag ~= 0) then
        local r = G[1]
        if r.tag == NUM then r.number = r.number + 1 else set(r, num(get(r)) + 1) end
        for j = i * 2, 100000, i do
            local at = math.floor(j + 0.5)
            if at >= 1 and at <= items.length then
                local slot = items.items[at - 1]
                if slot.tag == BOOL then slot.flag = 0 else rt.rt_list_replace(items, j, no) end
            end
            B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
        end
    end
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
end
]],
fibonacci = [[
local fib
fib = function(n)
    local depth = B.depth + 1
    if depth > 128 or B.over ~= 0 then return "" end
    B.depth = depth
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end
    local less; if type(n) == "number" then less = n < 2 else less = num(n) < 2 end
    if less then B.depth = depth - 1; return n end
    local r = add(fib(num(n) - 1), fib(num(n) - 2))
    B.depth = depth - 1
    return r
end
for n = 1, 80 do
    set(G[1], fib(16))
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
end
]],
joining = [[
for n = 1, 2000 do
    set(G[1], "x")
    for i = 1, 100 do
        set(G[1], add(get(G[1]), add(",", i)))
        B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
    end
    B.countdown = B.countdown - 1; if B.countdown <= 0 then rt.rt_budget(B) end; if B.over ~= 0 then return end
end
]],
}

measure.run(rt, {"arithmetic", "sieve", "fibonacci", "joining"}, sources, prelude, tonumber(arg[2] or "1"))
