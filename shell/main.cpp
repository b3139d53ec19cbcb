/*
 * Enters through WinMain and returns RunEditor's result as the exit code.
 */
#include <windows.h>

#include "shell/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunEditor(instance); }
