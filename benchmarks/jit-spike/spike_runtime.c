/*
 * Keeps tagged values and does the operators' work on them, for compiled code and for the program
 * that runs it. Texts are counted by reference: a value that takes one raises or starts its count,
 * and storing over or clearing that value lowers it, with the text freed at 0. So a value must
 * hold a valid tag, if only nil, before it is first stored into. Arithmetic and comparison first
 * try to read both sides as numbers and fall back on texts.
 */
#include "spike_runtime.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Lowers the count of a text and leaves the value nil, so releasing it twice does no harm. Lists
// are not counted and stay allocated.
static void release(Value* value) {
    if (value->tag == TAG_TEXT && --((Text*)value->object)->refs == 0) free(value->object);
    value->tag = TAG_NIL;
    value->object = 0;
}

void rt_clear(Value* value) { release(value); }

void rt_set(Value* target, const Value* source) {
    if (target == source) return;
    // The text is shared and not copied, so its bytes must not change once a value holds it.
    if (source->tag == TAG_TEXT) ((Text*)source->object)->refs++;
    release(target);
    *target = *source;
}

void rt_set_number(Value* target, double number) {
    release(target);
    target->tag = TAG_NUM;
    target->number = number;
}

static Text* text_new(int64_t length) {
    // The extra byte holds the closing zero, which strtod and strcmp need.
    Text* text = malloc(sizeof(Text) + (size_t)length + 1);
    text->refs = 1;
    text->length = length;
    text->bytes[length] = 0;
    return text;
}

void rt_set_text(Value* target, const char* bytes, int64_t length) {
    Text* text = text_new(length);
    memcpy(text->bytes, bytes, (size_t)length);
    // Released only after the copy, since the bytes may belong to the target's own text.
    release(target);
    target->tag = TAG_TEXT;
    target->object = text;
}

static int format_number(double number, char* buffer, int size) {
    // Whole numbers below 1e15 are written out in full, 100000 as "100000"; the rest get up to 15
    // significant digits, so 0.1 + 0.2 reads "0.3".
    if (number == floor(number) && fabs(number) < 1e15) return snprintf(buffer, (size_t)size, "%.0f", number);
    return snprintf(buffer, (size_t)size, "%.15g", number);
}

int rt_text_of(const Value* value, char* buffer, int size) {
    switch (value->tag) {
    case TAG_NUM: return format_number(value->number, buffer, size);
    case TAG_TEXT: {
        const Text* text = value->object;
        int n = text->length < size - 1 ? (int)text->length : size - 1;
        memcpy(buffer, text->bytes, (size_t)n);
        buffer[n] = 0;
        return n;
    }
    case TAG_BOOL: return snprintf(buffer, (size_t)size, "%s", value->flag ? "true" : "false");
    default: buffer[0] = 0; return 0;
    }
}

// A text that reads as a number is that number; any other is 0.
static int read_number(const Value* value, double* out) {
    if (value->tag == TAG_NUM) { *out = value->number; return 1; }
    if (value->tag == TAG_BOOL) { *out = value->flag; return 1; }
    if (value->tag != TAG_TEXT) { *out = 0; return 0; }
    const Text* text = value->object;
    // Without this test strtod would stop at the closing zero and a text of no length would pass
    // for a number.
    if (text->length == 0) { *out = 0; return 0; }
    char* end;
    *out = strtod(text->bytes, &end);
    // The whole text must be read: "12" is 12, but "12a" stops at the a and counts as no number.
    if (*end != 0) { *out = 0; return 0; }
    return 1;
}

double rt_number(const Value* value) {
    double number;
    read_number(value, &number);
    return number;
}

void rt_add(Value* out, const Value* a, const Value* b) {
    double x, y;
    // The text "2" and the number 3 give 5, while "x" and 3 are joined to "x3".
    if (read_number(a, &x) & read_number(b, &y)) return rt_set_number(out, x + y);
    char left[64], right[64];
    const char* pa = left; const char* pb = right;
    int64_t la, lb;
    if (a->tag == TAG_TEXT) { pa = ((Text*)a->object)->bytes; la = ((Text*)a->object)->length; }
    else la = rt_text_of(a, left, sizeof left);
    if (b->tag == TAG_TEXT) { pb = ((Text*)b->object)->bytes; lb = ((Text*)b->object)->length; }
    else lb = rt_text_of(b, right, sizeof right);
    Text* text = text_new(la + lb);
    memcpy(text->bytes, pa, (size_t)la);
    memcpy(text->bytes + la, pb, (size_t)lb);
    // The target may be one of the operands, so its old text goes only after both sides are
    // copied.
    release(out);
    out->tag = TAG_TEXT;
    out->object = text;
}

int rt_less(const Value* a, const Value* b) {
    double x, y;
    if (read_number(a, &x) & read_number(b, &y)) return x < y;
    char left[64], right[64];
    rt_text_of(a, left, sizeof left);
    rt_text_of(b, right, sizeof right);
    return strcmp(left, right) < 0;
}

// A text is true by its length alone, so "0" and "false" are true as texts.
int rt_truthy(const Value* value) {
    if (value->tag == TAG_BOOL) return value->flag;
    if (value->tag == TAG_NUM) return value->number != 0;
    if (value->tag == TAG_TEXT) return ((Text*)value->object)->length > 0;
    return value->tag == TAG_LIST;
}

List* rt_list_new(void) { return calloc(1, sizeof(List)); }

void rt_list_add(List* list, const Value* item) {
    // Room grows from 16 by doubling. The items may move, so a pointer from rt_list_item does not
    // outlast an add.
    if (list->length == list->capacity) {
        list->capacity = list->capacity ? list->capacity * 2 : 16;
        list->items = realloc(list->items, sizeof(Value) * (size_t)list->capacity);
    }
    Value* slot = &list->items[list->length++];
    // The new slot's memory is not initialised, and rt_set would release whatever its tag claimed.
    slot->tag = TAG_NIL;
    rt_set(slot, item);
}

const Value* rt_list_item(const List* list, double index) {
    // Rounds to the nearest position, counted from 1: 2.5 is item 3, and 0.4 is position 0, which
    // gives null.
    const int64_t at = (int64_t)floor(index + 0.5);
    if (at < 1 || at > list->length) return 0;
    return &list->items[at - 1];
}

void rt_list_replace(List* list, double index, const Value* item) {
    const int64_t at = (int64_t)floor(index + 0.5);
    if (at < 1 || at > list->length) return;
    rt_set(&list->items[at - 1], item);
}

#include <time.h>

void rt_budget(Budget* budget) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The flag is only ever raised here, so a budget once over stays over.
    if (now.tv_sec + now.tv_nsec / 1e9 > budget->deadline) budget->over = 1;
    budget->countdown = 4096;
}

const char* rt_text_bytes(const Value* value, int64_t* length) {
    static char buffer[64];
    if (value->tag == TAG_TEXT) {
        *length = ((Text*)value->object)->length;
        return ((Text*)value->object)->bytes;
    }
    *length = rt_text_of(value, buffer, sizeof buffer);
    // The next call for a value that is no text overwrites this buffer.
    return buffer;
}
