// The four programs as a compiler of chains would emit them for the machine-code candidate: every variable a tagged
// value in its table, a fast path where both sides are numbers and the runtime's functions for the rest, and a
// countdown of the time budget at every loop pass and call.
#include "spike_runtime.h"

#include <math.h>

// The clock is read only when the countdown runs out, while the flag is tested at each pass. The
// return leaves the function that uses the macro, so it fits only functions that return nothing.
#define PASS(b)                                                   \
    do {                                                          \
        if (--(b)->countdown <= 0) rt_budget(b);                  \
        if ((b)->over) return;                                    \
    } while (0)

static inline double num(const Value* v) { return v->tag == TAG_NUM ? v->number : rt_number(v); }
// The remainder takes the sign of the divisor, unlike fmod's: for -7 and 3, fmod gives -1 and the
// result is 2; for 7 and -3 it gives 1 and the result is -2.
static inline double block_mod(double a, double b) {
    const double r = fmod(a, b);
    return r != 0 && (r < 0) != (b < 0) ? r + b : r;
}

// globals: 0 a, 1 result
void program_arithmetic(Value* g, List* items, Budget* b) {
    (void)items;
    rt_set_number(&g[0], 0);
    rt_set_number(&g[1], 0);
    for (double n = 0; n < 1000000; ++n) {
        if (g[0].tag == TAG_NUM) g[0].number += 1; else rt_set_number(&g[0], num(&g[0]) + 1);
        const double t = num(&g[1]) * 3 + num(&g[0]);
        // The result stays below 1000003, so t stays near 4 million at most, which a double holds
        // exactly.
        rt_set_number(&g[1], block_mod(t, 1000003));
        PASS(b);
    }
}

void program_sieve(Value* g, List* items, Budget* b) {
    rt_set_number(&g[1], 0);
    const Value yes = {TAG_BOOL, 1, 0, 0}, no = {TAG_BOOL, 0, 0, 0};
    for (double n = 0; n < 100000; ++n) { rt_list_add(items, &yes); PASS(b); }
    // Items count from 1. One that is still true when i reaches it has no smaller divisor but 1,
    // so it is counted and its multiples, from twice i, are struck out.
    for (double i = 2; i <= 100000; i += 1) {
        const Value* item = rt_list_item(items, i);
        if (item && rt_truthy(item)) {
            if (g[1].tag == TAG_NUM) g[1].number += 1; else rt_set_number(&g[1], num(&g[1]) + 1);
            for (double j = i * 2; j <= 100000; j += i) { rt_list_replace(items, j, &no); PASS(b); }
        }
        PASS(b);
    }
}

static void fib(Value* out, const Value* n, Budget* b) {
    // Each way out lowers the depth again, so that it counts only the calls still open. PASS would
    // return without doing so, hence the countdown by hand below.
    if (++b->depth > 128 || b->over) { rt_set_text(out, "", 0); --b->depth; return; }
    if (--b->countdown <= 0) rt_budget(b);
    const Value two = {TAG_NUM, 0, 2, 0};
    const int less = n->tag == TAG_NUM ? n->number < 2 : rt_less(n, &two);
    if (less) { rt_set(out, n); --b->depth; return; }
    // Zeroed values have the tag nil, so the first store into them finds no text to release.
    Value a = {0}, c = {0}, m = {0};
    rt_set_number(&m, num(n) - 1);
    fib(&a, &m, b);
    // The argument can be reused, since the first call has returned and kept no pointer to it.
    rt_set_number(&m, num(n) - 2);
    fib(&c, &m, b);
    if (a.tag == TAG_NUM && c.tag == TAG_NUM) rt_set_number(out, a.number + c.number); else rt_add(out, &a, &c);
    rt_clear(&a); rt_clear(&c); rt_clear(&m);
    --b->depth;
}

void program_fibonacci(Value* g, List* items, Budget* b) {
    (void)items;
    const Value sixteen = {TAG_NUM, 0, 16, 0};
    for (double n = 0; n < 80; ++n) { fib(&g[1], &sixteen, b); PASS(b); }
}

void program_joining(Value* g, List* items, Budget* b) {
    (void)items;
    Value comma = {0}, x = {0}, counter = {0}, piece = {0};
    rt_set_text(&comma, ",", 1);
    rt_set_text(&x, "x", 1);
    for (double n = 0; n < 2000; ++n) {
        rt_set(&g[1], &x);
        for (double i = 1; i <= 100; i += 1) {
            rt_set_number(&counter, i);
            rt_add(&piece, &comma, &counter);
            // The target is also the left side, which rt_add allows. Passes 1 and 2 make "x,1" and
            // then "x,1,2", each a new text, so the shared "x" stays as it was.
            rt_add(&g[1], &g[1], &piece);
            PASS(b);
        }
        PASS(b);
    }
    rt_clear(&comma); rt_clear(&x); rt_clear(&counter); rt_clear(&piece);
}
