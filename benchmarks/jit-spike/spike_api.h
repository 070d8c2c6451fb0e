// The part of the runtime that compiled code calls: tagged values, texts, lists and the operators' slow paths.
// Both candidates call these same functions, the one through its FFI, which reads this file as it is, and the other
// as external symbols. Plain C declarations only, so that the FFI can read them.

enum { TAG_NIL = 0, TAG_NUM = 1, TAG_TEXT = 2, TAG_BOOL = 3, TAG_LIST = 4 };

typedef struct Text {
    int64_t refs;
    int64_t length;
    char bytes[];
} Text;

typedef struct Value {
    int32_t tag;
    int32_t flag;  // a boolean's value
    double number;
    void* object;  // a Text or a List
} Value;

typedef struct List {
    int64_t length;
    int64_t capacity;
    Value* items;
} List;

// How compiled code keeps to a call's time budget and its depth limit: a countdown of loop passes and calls, and the
// clock read when it runs out.
typedef struct Budget {
    double countdown;  // a double, which LuaJIT keeps unboxed
    int32_t depth;
    int32_t over;
    double deadline;
} Budget;

void rt_set(Value* target, const Value* source);
void rt_set_number(Value* target, double number);
void rt_set_text(Value* target, const char* bytes, int64_t length);
double rt_number(const Value* value);
void rt_add(Value* out, const Value* a, const Value* b);
int rt_less(const Value* a, const Value* b);
int rt_truthy(const Value* value);
List* rt_list_new(void);
void rt_list_add(List* list, const Value* item);
const Value* rt_list_item(const List* list, double index);
void rt_list_replace(List* list, double index, const Value* item);
void rt_clear(Value* value);
int rt_text_of(const Value* value, char* buffer, int size);
void rt_budget(Budget* budget);
// For code that keeps Lua values inside a chain: a text's bytes, or a number's text in a buffer of the runtime's.
const char* rt_text_bytes(const Value* value, int64_t* length);
