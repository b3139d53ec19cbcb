// make_sample_project: writes the generated bitmaps, sounds and folders of a sample program
// folder (see project_files.h). Usage:
//   make_sample_project [--no-ogg] [--oggenc PROGRAM] [--quiet] FOLDER
// Exit status 0 when every file is in place, 1 when something could not be written, 2 on a
// usage error.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/sample_project/project_files.h"

int main(int argc, char** argv) {
    sample::GenerateOptions options;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-ogg") {
            options.encodeOgg = false;
        } else if (arg == "--oggenc" && i + 1 < argc) {
            options.oggenc = argv[++i];
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (!arg.empty() && arg[0] != '-' && options.project.empty()) {
            options.project = arg;
        } else {
            options.project.clear();
            break;
        }
    }
    if (options.project.empty()) {
        std::fprintf(stderr, "usage: make_sample_project [--no-ogg] [--oggenc PROGRAM] [--quiet] FOLDER\n");
        return 2;
    }
    const sample::GenerateReport report = sample::GenerateSampleProject(options);
    int counts[6] = {0, 0, 0, 0, 0, 0};
    for (const sample::FileResult& f : report.files) {
        ++counts[static_cast<int>(f.outcome)];
        const bool notable = f.outcome != sample::Outcome::Unchanged;
        if (!quiet || f.outcome == sample::Outcome::Failed || f.outcome == sample::Outcome::Kept)
            if (notable || !quiet)
                std::printf("  %-32s %s%s%s\n", f.name.c_str(), sample::OutcomeName(f.outcome),
                            f.detail.empty() ? "" : ": ", f.detail.c_str());
    }
    for (const std::string& e : report.errors) std::fprintf(stderr, "make_sample_project: %s\n", e.c_str());
    std::printf("make_sample_project: %s: %d written, %d updated, %d unchanged, %d kept, %d skipped, %d failed\n",
                options.project.c_str(), counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]);
    return report.Ok() ? 0 : 1;
}
