// The source of the targets that build the precompiled headers (see cmake/VxPrecompiled.cmake).
