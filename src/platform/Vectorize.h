// How the display's pixel loops and the game's few wide loops ask the compiler for vectors.
#pragma once

// Built twice, for AVX2 and for the baseline, the processor's kind picking one when the program
// starts (GCC on x86-64 Linux; elsewhere, or with TAMZO_BASELINE_ONLY defined, built once for the
// baseline).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && \
    !defined(TAMZO_BASELINE_ONLY)
#define VEX_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define VEX_WIDE_VECTORS
#endif

// A loop without branches that the normal optimisation level leaves unvectorised (GCC's -O2 cost
// model): this function is optimised as at -O3.
#if defined(__GNUC__) && !defined(__clang__)
#define VEX_VECTOR_LOOPS __attribute__((optimize("O3")))
#else
#define VEX_VECTOR_LOOPS
#endif
