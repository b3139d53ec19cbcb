// The system queries of the report log: OS name, processor, memory and free disk space.
#pragma once

#include <windows.h>

struct CpuInfo {
    char brand[256];
    char vendor[256];
    int mmx;
    int sse;
    int sse2;
    int amd3DNow;
    int amd3DNowExt;
    double clockHz;
};

void GetOsName(char* name, size_t size);
void GetMemoryStatus(MEMORYSTATUS* status);
unsigned GetFreeMemory();
// The free physical memory in bytes, uncapped (0 when it cannot be read).
unsigned long long GetFreeMemory64();
void GetCpuInfo(CpuInfo* info);
double MeasureCpuClock();
int GetFreeDiskBytes(const char* directory);
// Appends the OS, CPU, memory and disk lines to the report log; 0 when it cannot be opened.
int WriteSystemReport();
