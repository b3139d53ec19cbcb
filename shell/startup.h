// Start-up, the message loop with its idle step, and shutdown.
#pragma once

#include <windows.h>

int RunEditor(HINSTANCE instance);
bool StartUp();
int IdleStep();
void ShutDown();
