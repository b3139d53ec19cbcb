// Lays out the generated files of a sample program folder: the graphics sheets, the palette
// bitmaps, the toolbar strips, the sound effect and the music, and the default\ folder.
//
// A file is written only when it is missing or when it still holds exactly what this generator
// wrote there before (recorded with a hash in the folder's manifest file), so an author's own
// pictures and sounds are never replaced. data\ is never touched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sample {

using Bytes = std::vector<uint8_t>;

// The manifest of the files this generator wrote, in the program folder.
extern const char kManifestName[];

struct GenerateOptions {
    std::string project;              // the program folder (created when missing)
    bool encodeOgg = true;            // write bgm\Free.ogg with the Ogg Vorbis encoder
    std::string oggenc = "oggenc";    // the encoder program (vorbis-tools)
};

enum class Outcome {
    Written,    // the file was missing and has been written
    Updated,    // the generator's own earlier copy was replaced by the current one
    Unchanged,  // the generator's own copy is current
    Kept,       // the file is the author's (changed or not written by us): left alone
    Skipped,    // not asked for (the Ogg file without the encoder option)
    Failed,     // could not be written; detail says why
};
const char* OutcomeName(Outcome o);

struct FileResult {
    std::string name;  // relative to the program folder, with backslashes
    Outcome outcome;
    std::string detail;
};

struct GenerateReport {
    std::vector<FileResult> files;
    std::vector<std::string> errors;  // folders that could not be made, a manifest not saved
    bool Ok() const;
    const FileResult* Find(const std::string& name) const;
};

// Every generated file of a program folder, relative, with backslashes, in writing order.
std::vector<std::string> GeneratedFileNames();

// The folders the generator makes, relative, with backslashes.
std::vector<std::string> GeneratedFolders();

// Produces the bytes of one generated file by its name; empty for an unknown name and for the
// Ogg file, which comes from the encoder.
Bytes GenerateFile(const std::string& name);

// Writes files into one program folder under the missing-or-ours rule and keeps its manifest.
class ProjectWriter {
public:
    ProjectWriter(const std::string& project, GenerateReport& report);

    const std::string& Project() const { return project_; }

    // Makes a folder (and its parents); a failure is recorded in the report.
    bool MakeFolder(const std::string& name);

    // Writes the bytes as the named file when it is missing or still the generator's own copy.
    void WriteGeneratedFile(const std::string& name, const Bytes& bytes);

    // The same for a file made by an outside program: `recipe` identifies what the file is made
    // from, so the generator's own current copy is not made again. `make` writes the file at
    // the temporary path it is given and returns an empty string, or a reason for failing.
    void WriteMadeFile(const std::string& name, uint64_t recipe,
                       const std::function<std::string(const std::string& tmpPath)>& make);

    // Records a file that could not be made.
    void Fail(const std::string& name, const std::string& why);

    // Saves the manifest (through a temporary file); false after recording a failure.
    bool SaveManifest();

private:
    struct Entry {
        std::string name;
        uint64_t hash, recipe;
    };
    Entry* FindEntry(const std::string& name);
    void Record(const std::string& name, uint64_t hash, uint64_t recipe);
    void Forget(const std::string& name);
    // "ours" when the file holds what the manifest says the generator wrote.
    enum class State { Missing, Ours, Authors, Blocked /* a folder or device stands there */ };
    State Classify(const std::string& name, Entry** entry);

    std::string project_;
    GenerateReport& report_;
    std::vector<Entry> manifest_;
};

GenerateReport GenerateSampleProject(const GenerateOptions& options);

// default\ is the factory copy of a project, laid out like data\: its record files (the ten
// database tables, System.dat, CommonPalette.cplt4, PrjOption.dat, WorldMap.dat, GValInfo.dat and
// the stage template stg4\Default.stg4_511) written by the editor's own data code from its
// built-in contents, and the sample stage stg4\Sample.stg4_511 with placed blocks, charas and
// items. e_data\EditConfig.dat names that stage as the last one open, so the first start (which
// copies default\ into data\) opens it. All through the missing-or-ours rule.
void WriteDefaultRecords(ProjectWriter& writer);

// Host path of a relative program-folder name (backslashes become the host separator).
std::string HostPath(const std::string& project, const std::string& name);

uint64_t Fnv1a64(const Bytes& data);

}  // namespace sample
