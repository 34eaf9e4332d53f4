/* The build-up plug-in interface. A plug-in is a shared library with the extension ".mpi" in the
 * folder of the Planbase library; it exports MipiEntryPoint by name and is told when a build-up
 * session begins, before each object is built and when the session ends. Usable from C. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The interface version handed with MIPI_INITIALISE. */
#define MIPI_VERSION 0x600

enum MipiCode {
    MIPI_INITIALISE = 1, /* a: version; result 0 refuses the load */
    MIPI_TERMINATE = 2,  /* before the library is freed */
    MIPI_NOTIFY = 3,     /* a: stage, b: handle */
    MIPI_NAME = 16       /* first (0, 0): name length; then (buffer, length): write the name */
};

enum MipiStage {
    MIPI_STAGE_BEGIN = 1, /* b: the root */
    MIPI_STAGE_END = 2,   /* b: the root */
    MIPI_STAGE_OBJECT = 3 /* b: the object about to be built */
};

/* a and b are pointer-sized so that MIPI_NAME can pass its buffer. */
typedef int32_t (*MipiEntryPointFn)(int32_t code, intptr_t a, intptr_t b);

#ifdef __cplusplus
}
#endif
