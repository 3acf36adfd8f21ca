// One libFuzzer program per target: TAMZO_FUZZ_TARGET names the entry of targets/.
#include "targets/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

static const FuzzTarget* gTarget = nullptr;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gTarget = Fuzz_FindTarget(TAMZO_FUZZ_TARGET);
    if (!gTarget) {
        std::fprintf(stderr, "fuzz: no target named %s\n", TAMZO_FUZZ_TARGET);
        std::abort();
    }
    Fuzz_SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return gTarget->entry(data, size);
}
