#pragma once
// What a fuzz target asserts: a broken invariant aborts, so libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>

#define AF_FUZZ_CHECK(condition)                                                               \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
