// Vox.dll: the Ogg Vorbis player that the editor loads at run time for its music previews.
//
// The library exports one factory, "CreateVox", which makes a player object. A player plays one
// Ogg Vorbis file at a time through the system's wave output (waveOut) on a thread of its own,
// and repeats it as often as its loop count asks.
//
// Calling convention
// ------------------
// The player is a COM-style object: a pointer to a table of ten function pointers (the vtable),
// each function taking the object itself as its first argument, followed by the arguments
// below. Every function, and the factory, uses the WINAPI (__stdcall) convention: on 64-bit
// Windows that is the one x64 convention (first arguments in RCX, RDX, R8, R9); on 32-bit x86,
// arguments on the stack, right to left, removed by the callee. Strings are ANSI (the system
// code page, Shift-JIS on a Japanese system). C callers may use struct VoxC below; C++ callers
// use the abstract class IVox, whose virtual functions are declared in slot order (it has no
// virtual destructor, so no extra slots).
//
//   slot  function                               result
//   0     Load(path)                             unsigned char: non-zero when the file was opened
//   1     Play()                                 int: 1 when playing (from the start, or resumed
//                                                after Pause), 0 with no file or no wave device
//   2     Stop()                                 int: 1; silences at once and rewinds
//   3     Unload()                               stops and forgets the file; called before every
//                                                Load
//   4     SetLoop(count)                         repeats after the first pass: 0 plays once,
//                                                0x7fffffff (or any negative count) until Stop
//   5     Pause()                                holds playback; Play resumes it
//   6     SetVolume(percent)                     0 to 100, applied to the wave device
//   7     IsPlaying()                            int: 1 while sound is being played (paused too)
//   8     PlayedFrames()                         unsigned: frames the device has played since Play
//   9     Release()                              stops, frees the file and deletes the object
//
// Every function may be called in any state (Play without a file returns 0, Stop when silent
// does nothing). One player serves one caller thread; several players may play at once.
#pragma once

#include <windows.h>

#define VOX_CALL WINAPI
// The library's own build exports its functions; users load them with GetProcAddress.
#ifdef VOX_BUILDING_DLL
#define VOX_API __declspec(dllexport)
#else
#define VOX_API
#endif

#ifdef __cplusplus
struct IVox {
    virtual unsigned char VOX_CALL Load(const char* path) = 0;
    virtual int VOX_CALL Play() = 0;
    virtual int VOX_CALL Stop() = 0;
    virtual void VOX_CALL Unload() = 0;
    virtual void VOX_CALL SetLoop(int count) = 0;
    virtual void VOX_CALL Pause() = 0;
    virtual void VOX_CALL SetVolume(int percent) = 0;
    virtual int VOX_CALL IsPlaying() = 0;
    virtual unsigned VOX_CALL PlayedFrames() = 0;
    virtual void VOX_CALL Release() = 0;

protected:
    ~IVox() = default;
};
extern "C" {
#else
typedef struct IVox IVox;
#endif

// The same object seen from C.
typedef struct VoxC VoxC;
typedef struct VoxCVtbl {
    unsigned char(VOX_CALL* Load)(VoxC* self, const char* path);
    int(VOX_CALL* Play)(VoxC* self);
    int(VOX_CALL* Stop)(VoxC* self);
    void(VOX_CALL* Unload)(VoxC* self);
    void(VOX_CALL* SetLoop)(VoxC* self, int count);
    void(VOX_CALL* Pause)(VoxC* self);
    void(VOX_CALL* SetVolume)(VoxC* self, int percent);
    int(VOX_CALL* IsPlaying)(VoxC* self);
    unsigned(VOX_CALL* PlayedFrames)(VoxC* self);
    void(VOX_CALL* Release)(VoxC* self);
} VoxCVtbl;
struct VoxC {
    const VoxCVtbl* vtbl;
};

#define VOX_LOOP_FOREVER 0x7fffffff

// The factory: a new player, or null when memory runs out.
typedef IVox*(VOX_CALL* CreateVoxFunc)(void);
VOX_API IVox* VOX_CALL CreateVox(void);

// Diagnostics: decodes `path` exactly as Play feeds the device (at most two channels, 16-bit
// interleaved samples, `loops` repeats after the first pass), writing at most `capacity`
// samples to `out` (may be null to count). Returns the number of samples the whole decode
// gives, or -1 when the file cannot be opened. `channels` and `rate` receive the output format.
typedef int(VOX_CALL* VoxDecodeFileFunc)(const char* path, int loops, short* out, int capacity, int* channels,
                                         int* rate);
VOX_API int VOX_CALL VoxDecodeFile(const char* path, int loops, short* out, int capacity, int* channels,
                                                 int* rate);

#ifdef __cplusplus
}
#endif
