// OpenGL core functions, called directly through the vendor-neutral GL library.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
