// The one place the header-only PNG writer is compiled for the window tests.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
