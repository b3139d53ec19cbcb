/*
 * Gathers facts about the machine and writes them to the report log as short text lines.
 * WriteSystemReport drives the work: it calls the query functions in turn and formats what each
 * one returns or leaves in the caller's buffer. A failed name, processor or disk query shows up as
 * empty text or a 0, and the report goes on.
 */
#include "common/win/system_report.h"

#include <cpuid.h>
#include <cstdio>
#include <cstring>
#include <x86intrin.h>

#include "common/core/report_log.h"

void GetOsName(char* out, size_t size) {
    OSVERSIONINFOA v;
    std::memset(&v, 0, sizeof v);
    v.dwOSVersionInfoSize = sizeof v;
    const char* name = "";
    // A version outside the table, such as 6.2, leaves the name empty; the platform and build
    // numbers in the line still tell it apart.
    if (GetVersionExA(&v)) {
        switch (v.dwPlatformId) {
        case 0: name = "Windows 3.1"; break;
        case 1:
            if (v.dwMinorVersion == 0) name = "Windows 95";
            else if (v.dwMinorVersion == 10) name = "Windows 98";
            else if (v.dwMinorVersion == 90) name = "Windows Me";
            break;
        case 2:
            if (v.dwMajorVersion == 3) name = "Windows NT 3.51";
            else if (v.dwMajorVersion == 4) name = "Windows NT 4.0";
            else if (v.dwMajorVersion == 5 && v.dwMinorVersion == 0) name = "Windows 2000";
            else if (v.dwMajorVersion == 5 && v.dwMinorVersion == 1) name = "Windows XP";
            else if (v.dwMajorVersion == 5 && v.dwMinorVersion == 2) name = "Windows XP Professional x64 Edition ?";
            else if (v.dwMajorVersion == 6 && v.dwMinorVersion == 0) name = "Windows Vista";
            else if (v.dwMajorVersion == 6 && v.dwMinorVersion == 1) name = "Windows 7";
            break;
        default: break;
        }
    }
    // Makes sure the text ends before %s reads it. If the version call failed, the memset above
    // makes this line print empty texts and zeros.
    v.szCSDVersion[sizeof v.szCSDVersion - 1] = 0;
    std::snprintf(out, size, "%s %s PID %d Build %d", name, v.szCSDVersion, static_cast<int>(v.dwPlatformId),
                  static_cast<int>(v.dwBuildNumber));
}

void GetMemoryStatus(MEMORYSTATUS* status) {
    status->dwLength = sizeof *status;
    GlobalMemoryStatus(status);
}

unsigned GetFreeMemory() {
    MEMORYSTATUSEX s;
    s.dwLength = sizeof s;
    if (!GlobalMemoryStatusEx(&s)) return 0;
    // With 6 GB free, a plain cast would keep the low 32 bits and give 2 GB; the cap gives
    // 4294967295.
    return s.ullAvailPhys > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned>(s.ullAvailPhys);
}

unsigned long long GetFreeMemory64() {
    MEMORYSTATUSEX s;
    s.dwLength = sizeof s;
    if (!GlobalMemoryStatusEx(&s)) return 0;
    return s.ullAvailPhys;
}

// Counts time-stamp ticks over a busy wait of about one second, so the caller is blocked for that
// long.
double MeasureCpuClock() {
    LARGE_INTEGER q0, q1, q2, f;
    QueryPerformanceCounter(&q0);
    QueryPerformanceCounter(&q1);
    unsigned long long t0 = __rdtsc();
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 it
    // gives 512.
    while (GetTickCount() - start < 1000) {
    }
    QueryPerformanceCounter(&q2);
    unsigned long long t1 = __rdtsc();
    QueryPerformanceFrequency(&f);
    // This is (q2 - q1) - (q1 - q0): the waiting time less the cost of one counter call. With 100,
    // 110, 10000120 and a frequency of 10000000 it gives exactly 1 second.
    double seconds = static_cast<double>(q2.QuadPart - 2 * q1.QuadPart + q0.QuadPart) / static_cast<double>(f.QuadPart);
    if (seconds <= 0) return 0;
    return static_cast<double>(t1 - t0) / seconds;
}

void GetCpuInfo(CpuInfo* info) {
    std::memset(info, 0, sizeof *info);
    unsigned a, b, c, d;
    // On x86_64 CPUID always exists (the flags-register test of 32-bit processors is moot).
    if (__get_cpuid(0, &a, &b, &c, &d) && a >= 1) {
        // CPUID spells the vendor in the order EBX, EDX, ECX, hence b, d, c.
        std::memcpy(info->vendor + 0, &b, 4);
        std::memcpy(info->vendor + 4, &d, 4);
        std::memcpy(info->vendor + 8, &c, 4);
        info->vendor[12] = 0;
        __get_cpuid(1, &a, &b, &c, &d);
        info->mmx = (d >> 23) & 1;
        info->sse = (d >> 25) & 1;
        info->sse2 = (d >> 26) & 1;
        unsigned maxExt = __get_cpuid_max(0x80000000u, nullptr);
        if (maxExt >= 0x80000001u) {
            __get_cpuid(0x80000001u, &a, &b, &c, &d);
            info->amd3DNow = (d >> 31) & 1;
            info->amd3DNowExt = (d >> 30) & 1;
            if (maxExt >= 0x80000004u) {
                unsigned regs[12];
                // Three leaves of four 4-byte registers make the 48 bytes of the brand text.
                for (unsigned i = 0; i < 3; ++i)
                    __get_cpuid(0x80000002u + i, &regs[i * 4], &regs[i * 4 + 1], &regs[i * 4 + 2], &regs[i * 4 + 3]);
                std::memcpy(info->brand, regs, 48);
                info->brand[48] = 0;
            }
        }
    }
    info->clockHz = MeasureCpuClock();
}

int GetFreeDiskBytes(const char* directory) {
    using Fn = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    HMODULE k = GetModuleHandleA("kernel32.dll");
    if (!k) return 0;
    Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(k, "GetDiskFreeSpaceExA")));
    if (!fn) return 0;
    ULARGE_INTEGER avail, total, freeAll;
    if (!fn(directory, &avail, &total, &freeAll)) return 0;
    // The cap keeps a large disk from turning into a wrong or negative int. A result of 0 can mean
    // a full disk as well as a failed query.
    return avail.QuadPart > 2147483647ull ? 2147483647 : static_cast<int>(avail.QuadPart);
}

// The report gives memory sizes as unsigned 32-bit numbers; a larger size (a 64-bit program on a
// machine with more than 4 GB) reports the largest one instead of wrapping round to a small one.
static unsigned Report32(SIZE_T bytes) { return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned>(bytes); }

int WriteSystemReport() {
    char os[512];
    GetOsName(os, sizeof os);
    // Only this first line decides the result; the later ones are written without a check.
    if (!ReportPrintf("OS : %s", os)) return 0;
    CpuInfo cpu;
    GetCpuInfo(&cpu);
    // Hertz become whole megahertz: 3.2e9 prints as 3200.
    ReportPrintf("CPU : %s %s %d", cpu.vendor, cpu.brand, static_cast<int>(cpu.clockHz * 0.000001));
    MEMORYSTATUS m;
    GetMemoryStatus(&m);
    const double mb = 1048576.0;
    ReportPrintf("Mem Total : %.3fMB", Report32(m.dwTotalPhys) / mb);
    ReportPrintf("Mem Free : %3.fMB", Report32(m.dwAvailPhys) / mb);
    ReportPrintf("Vir Total : %.3fMB", Report32(m.dwTotalVirtual) / mb);
    ReportPrintf("Vir Free : %3.fMB", Report32(m.dwAvailVirtual) / mb);
    ReportPrintf("HD Free : %3.fMB", GetFreeDiskBytes(nullptr) / mb);
    return 1;
}
