#pragma once

#include <memory>

namespace desktop {

template <auto free>
struct FreeWith {
    void operator()(auto* pointer) const { free(pointer); }
};

/// Owns an object of a C library: `Handle<SDL_Window, SDL_DestroyWindow>`.
template <class T, auto free>
using Handle = std::unique_ptr<T, FreeWith<free>>;

}
