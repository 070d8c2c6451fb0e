// The spike's runtime for C and C++: the declarations of spike_api.h.
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#include "spike_api.h"
#ifdef __cplusplus
}
#endif
