/* The Ogg Vorbis decoder (Debian's stb_vorbis), compiled once for Vox.dll. */
#include <stb/stb_vorbis.h>
