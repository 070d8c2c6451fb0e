#pragma once

// `runtime::Utils`, the plain functions that everything else builds on. Each subject has a header of its own;
// this one gathers them. All may be called on any thread, and none throws.

#include "util/Time.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "util/text/Encodings.h"
#include "util/text/Numbers.h"
#include "util/text/Text.h"
