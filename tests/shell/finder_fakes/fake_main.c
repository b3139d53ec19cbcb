// An executable that only carries resources: the game program finder must pass it over.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) { return 0; }
