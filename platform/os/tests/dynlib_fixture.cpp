// A tiny library for the loader tests: two functions by name, an ordinal table that binds one by
// address, one by name and one that is not there.
#include "tlos/dynlib.h"

extern "C" __attribute__((visibility("default"))) int TL_Add(int a, int b) {
    return a + b;
}
extern "C" __attribute__((visibility("default"))) int TL_Mul(int a, int b) {
    return a * b;
}

TL_ORDINAL_TABLE(TL_ORDINAL(1, TL_Add), TL_ORDINAL_BY_NAME(7, TL_Mul),
                 TL_ORDINAL_BY_NAME(9, TL_Missing));
