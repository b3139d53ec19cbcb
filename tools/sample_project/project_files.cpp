/*
 * Fills a project folder with generated pictures, sounds and records while leaving the author's
 * files alone. GenerateSampleProject makes the folders, then passes each file to a ProjectWriter,
 * which compares what is on disk with a manifest of content hashes from earlier runs. A file is
 * replaced if its content still has the recorded hash; otherwise it is kept. The writer loads the
 * manifest when constructed and updates it in memory, so SaveManifest has to come last. Outcomes
 * and errors gather in one GenerateReport.
 */
#include "tools/sample_project/project_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/default_files.h"
#include "data/edit_config.h"
#include "data/stage.h"
#include "tools/sample_project/audio.h"
#include "tools/sample_project/bmp_writer.h"
#include "tools/sample_project/midi_writer.h"
#include "tools/sample_project/palette.h"
#include "tools/sample_project/sample_stage.h"
#include "tools/sample_project/sheets.h"
#include "tools/sample_project/tune.h"

namespace fs = std::filesystem;

namespace sample {

const char kManifestName[] = "sample_project_files.txt";

namespace {

const int kSampleRate = 22050;
const char kOggName[] = "bgm\\Free.ogg";
// Changing the encoder settings makes the generator's own Ogg file be encoded again.
const char kOggSettings[] = "-Q -q 1 --serial 1";

// An empty file is a success with no bytes; false means that the file could not be opened or that
// reading broke down.
bool ReadWhole(const std::string& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes through a temporary file beside the target, replacing the target only on success.
std::string WriteAtomically(const std::string& path, const Bytes& bytes) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot create " + tmp;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a full disk may show up only here. The check must
        // therefore follow the close.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return "cannot write " + tmp;
        }
    }
    std::error_code ec;
    // The temporary file is in the target's own folder, so this rename stays on one file system
    // and needs no copying.
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return "cannot replace " + path;
    }
    return "";
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Windows finds files whatever their letter case; an author's "bmp\block.bmp" is the file the
// program would load, so it counts as present.
bool ExistsIgnoringCase(const fs::path& p) {
    std::error_code ec;
    if (fs::exists(p, ec)) return true;
    // On a case-sensitive file system the exact test above misses other spellings, so the folder's
    // entries are compared in lower case. A folder that cannot be read counts as holding no match.
    const fs::path dir = p.parent_path();
    const std::string want = Lower(p.filename().string());
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec))
        if (Lower(it->path().filename().string()) == want) return true;
    return false;
}

// Inside single quotes the shell treats everything but the quote itself literally. A quote is
// written by closing the string, adding an escaped quote and opening it again: it's becomes
// 'it'\''s'.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

Bytes SheetBytes(const Canvas& c) { return EncodeBmp8(c, ProjectPalette()); }

}  // namespace

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Written: return "written";
        case Outcome::Updated: return "updated";
        case Outcome::Unchanged: return "unchanged";
        case Outcome::Kept: return "kept (author's file)";
        case Outcome::Skipped: return "skipped";
        case Outcome::Failed: return "FAILED";
    }
    return "?";
}

// Kept and skipped files do not count against success.
bool GenerateReport::Ok() const {
    if (!errors.empty()) return false;
    for (const FileResult& f : files)
        if (f.outcome == Outcome::Failed) return false;
    return true;
}

// The pointer refers into files and is invalid once another result is added.
const FileResult* GenerateReport::Find(const std::string& name) const {
    for (const FileResult& f : files)
        if (f.name == name) return &f;
    return nullptr;
}

// The multiplication wraps modulo 2^64 by design. The manifest stores these hashes, so changing a
// constant or the order of the two steps would make files from earlier runs look like the
// author's.
uint64_t Fnv1a64(const Bytes& data) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : data) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// File names use backslashes throughout, in the manifest as well; they become forward slashes just
// for access to the disk, so bmp\Block.bmp is opened as bmp/Block.bmp below the project.
std::string HostPath(const std::string& project, const std::string& name) {
    std::string rel = name;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return (fs::path(project) / rel).string();
}

std::vector<std::string> GeneratedFolders() {
    return {"bmp",     "bmp\\plt",           "e_bmp",          "e_data",        "wave",
            "bgm",     "default",            "default\\database", "default\\stg4", "default\\plt4"};
}

// Apart from the Ogg file, a name added here needs a matching branch in GenerateFile, or an empty
// file would be written. The spelling is also the key in the manifest.
std::vector<std::string> GeneratedFileNames() {
    std::vector<std::string> names = {"bmp\\plt\\Palette.bmp", "bmp\\plt\\Palette2.bmp", "bmp\\Block.bmp"};
    for (int i = 1; i <= 8; ++i) names.push_back("bmp\\Character" + std::to_string(i) + ".bmp");
    const char* rest[] = {"bmp\\Item.bmp",
                          "bmp\\Item_Mini.bmp",
                          "bmp\\Shot.bmp",
                          "bmp\\Mark.bmp",
                          "bmp\\WorldMapChip.bmp",
                          "bmp\\WorldEvent.bmp",
                          "bmp\\Symbol.bmp",
                          "bmp\\Accessory.bmp",
                          "e_bmp\\ToolBar_Palette.bmp",
                          "e_bmp\\ToolBar_TestPlay.bmp",
                          "e_bmp\\ToolBar_Pen.bmp",
                          "e_bmp\\ToolBar_PltEdit.bmp",
                          "e_bmp\\ToolBar_WorldPalette.bmp",
                          "wave\\free.wav",
                          "bgm\\Free.mid",
                          kOggName};
    names.insert(names.end(), std::begin(rest), std::end(rest));
    return names;
}

// A name without a branch gives empty bytes. That includes the Ogg file, which
// GenerateSampleProject makes through WriteMadeFile.
Bytes GenerateFile(const std::string& name) {
    if (name == "bmp\\plt\\Palette.bmp" || name == "bmp\\plt\\Palette2.bmp") return SheetBytes(DrawPaletteSwatches());
    if (name == "bmp\\Block.bmp") return SheetBytes(DrawBlockSheet());
    for (int i = 1; i <= 8; ++i)
        if (name == "bmp\\Character" + std::to_string(i) + ".bmp") return SheetBytes(DrawCharaSheet(i));
    if (name == "bmp\\Item.bmp") return SheetBytes(DrawItemSheet());
    if (name == "bmp\\Item_Mini.bmp") return SheetBytes(DrawItemMiniSheet());
    if (name == "bmp\\Shot.bmp") return SheetBytes(DrawShotSheet());
    if (name == "bmp\\Mark.bmp") return SheetBytes(DrawMarkSheet());
    if (name == "bmp\\WorldMapChip.bmp") return SheetBytes(DrawWorldMapChipSheet());
    if (name == "bmp\\WorldEvent.bmp") return SheetBytes(DrawWorldEventSheet());
    if (name == "bmp\\Symbol.bmp") return SheetBytes(DrawSymbolSheet());
    if (name == "bmp\\Accessory.bmp") return SheetBytes(DrawAccessorySheet());
    if (name == "e_bmp\\ToolBar_Palette.bmp") return EncodeBmp24(DrawToolbarPalette());
    if (name == "e_bmp\\ToolBar_TestPlay.bmp") return EncodeBmp24(DrawToolbarTestPlay());
    if (name == "e_bmp\\ToolBar_Pen.bmp") return EncodeBmp24(DrawToolbarPen());
    if (name == "e_bmp\\ToolBar_PltEdit.bmp") return EncodeBmp24(DrawToolbarPaletteEdit());
    if (name == "e_bmp\\ToolBar_WorldPalette.bmp") return EncodeBmp24(DrawToolbarWorldPalette());
    // The synthesiser and the header must get the same rate, or the sound would play at the wrong
    // speed.
    if (name == "wave\\free.wav") return EncodeWav16Mono(SynthChime(kSampleRate), kSampleRate);
    if (name == "bgm\\Free.mid") return EncodeSampleMidi(SampleTune());
    return {};
}

// ---------------------------------------------------------------------------------------------

ProjectWriter::ProjectWriter(const std::string& project, GenerateReport& report)
    : project_(project), report_(report) {
    // A missing or damaged manifest only makes existing files count as the author's.
    std::ifstream in(HostPath(project_, kManifestName));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Entry e;
        // Lines that do not start with two hexadecimal numbers are skipped.
        if (!(fields >> std::hex >> e.hash >> e.recipe)) continue;
        // The name is the rest of the line, so it may contain spaces.
        fields >> std::ws;
        std::getline(fields, e.name);
        // Drops the carriage return left over when the manifest was saved with Windows line ends.
        if (!e.name.empty() && e.name.back() == '\r') e.name.pop_back();
        // For a name listed twice, the first line wins.
        if (e.name.empty() || FindEntry(e.name)) continue;
        manifest_.push_back(e);
    }
}

// The pointer refers into manifest_, so do not use it after Record has added an entry or Forget
// has removed one.
ProjectWriter::Entry* ProjectWriter::FindEntry(const std::string& name) {
    for (Entry& e : manifest_)
        if (e.name == name) return &e;
    return nullptr;
}

void ProjectWriter::Record(const std::string& name, uint64_t hash, uint64_t recipe) {
    if (Entry* e = FindEntry(name)) {
        e->hash = hash;
        e->recipe = recipe;
    } else {
        manifest_.push_back({name, hash, recipe});
    }
}

void ProjectWriter::Forget(const std::string& name) {
    manifest_.erase(std::remove_if(manifest_.begin(), manifest_.end(), [&](const Entry& e) { return e.name == name; }),
                    manifest_.end());
}

// Decides who owns the file at name. Ours needs a manifest entry whose hash matches the content on
// disk; an edited, unlisted or unreadable file is the author's. Blocked means a folder or other
// non-file has the name. The entry is set for Ours alone, which callers use to tell an update from
// a first write.
ProjectWriter::State ProjectWriter::Classify(const std::string& name, Entry** entry) {
    *entry = nullptr;
    const fs::path path = HostPath(project_, name);
    std::error_code ec;
    // A file that differs just in letter case belongs to the author, so no second spelling is
    // created beside it.
    if (!fs::exists(path, ec)) return ExistsIgnoringCase(path) ? State::Authors : State::Missing;
    if (!fs::is_regular_file(path, ec)) return State::Blocked;
    Entry* e = FindEntry(name);
    Bytes current;
    if (e && fs::is_regular_file(path, ec) && ReadWhole(path.string(), current) && Fnv1a64(current) == e->hash) {
        *entry = e;
        return State::Ours;
    }
    return State::Authors;
}

bool ProjectWriter::MakeFolder(const std::string& name) {
    std::error_code ec;
    const fs::path path = HostPath(project_, name);
    fs::create_directories(path, ec);
    // The result of create_directories is not used, because it is false for a folder that already
    // exists. The error code and the check for a folder decide instead.
    if (ec || !fs::is_directory(path, ec)) {
        report_.errors.push_back("cannot make the folder " + name);
        return false;
    }
    return true;
}

// For files whose bytes are already known. They are written when the file is missing or is ours
// with different content; the other cases end with a report entry and an untouched file.
void ProjectWriter::WriteGeneratedFile(const std::string& name, const Bytes& bytes) {
    const uint64_t hash = Fnv1a64(bytes);
    const std::string path = HostPath(project_, name);
    Entry* entry;
    switch (Classify(name, &entry)) {
        case State::Ours:
            // Classify has just matched the disk content to entry->hash, so equality here means
            // the file already holds the new bytes.
            if (entry->hash == hash) {
                report_.files.push_back({name, Outcome::Unchanged, ""});
                return;
            }
            break;
        case State::Authors: {
            // A file identical to ours is adopted: replacing it later loses nothing.
            Bytes current;
            // When the file exists under another letter case on a case-sensitive system, this read
            // fails and the file is kept.
            if (ReadWhole(path, current) && current == bytes) {
                Record(name, hash, hash);
                report_.files.push_back({name, Outcome::Unchanged, "identical copy adopted"});
            } else {
                // The author has taken the file over, so its old hash must no longer mark it as
                // ours.
                Forget(name);
                report_.files.push_back({name, Outcome::Kept, ""});
            }
            return;
        }
        case State::Blocked:
            report_.files.push_back({name, Outcome::Failed, "something other than a file is in the way"});
            return;
        case State::Missing: break;
    }
    const bool replacing = entry != nullptr;
    std::string error = WriteAtomically(path, bytes);
    if (!error.empty()) {
        report_.files.push_back({name, Outcome::Failed, error});
        return;
    }
    // Recorded after the write has succeeded; after a failure the old entry still describes the
    // old file. The content is its own recipe here, so both hashes are equal.
    Record(name, hash, hash);
    report_.files.push_back({name, replacing ? Outcome::Updated : Outcome::Written, ""});
}

// For files that a separate step produces at some cost. The decision rests on recipe, a hash of
// the inputs, so make is not run while the inputs stay the same. It gets the temporary path to
// write to and returns an error text, empty on success. The author's file is kept without a
// comparison, as there are no new bytes to compare it with yet.
void ProjectWriter::WriteMadeFile(const std::string& name, uint64_t recipe,
                                  const std::function<std::string(const std::string&)>& make) {
    const std::string path = HostPath(project_, name);
    Entry* entry;
    switch (Classify(name, &entry)) {
        case State::Ours:
            if (entry->recipe == recipe) {
                report_.files.push_back({name, Outcome::Unchanged, ""});
                return;
            }
            break;
        case State::Authors:
            Forget(name);
            report_.files.push_back({name, Outcome::Kept, ""});
            return;
        case State::Blocked:
            report_.files.push_back({name, Outcome::Failed, "something other than a file is in the way"});
            return;
        case State::Missing: break;
    }
    const bool replacing = entry != nullptr;
    const std::string tmp = path + ".tmp";
    std::error_code ec;
    std::string error = make(tmp);
    Bytes made;
    // Reading the result back proves that it exists and supplies the bytes for its hash.
    if (error.empty() && !ReadWhole(tmp, made)) error = "the file was not made";
    if (error.empty()) {
        fs::rename(tmp, path, ec);
        if (ec) error = "cannot replace " + path;
    }
    if (!error.empty()) {
        // A failed make may have left a partial file behind.
        fs::remove(tmp, ec);
        report_.files.push_back({name, Outcome::Failed, error});
        return;
    }
    // The first hash is of the real output, which is what Classify checks on the next run; the
    // recipe is stored beside it.
    Record(name, Fnv1a64(made), recipe);
    report_.files.push_back({name, replacing ? Outcome::Updated : Outcome::Written, ""});
}

void ProjectWriter::Fail(const std::string& name, const std::string& why) {
    report_.files.push_back({name, Outcome::Failed, why});
}

// The layout has to match what the constructor parses: two hexadecimal hashes, then the name up to
// the end of the line. Lines starting with # are skipped on reading.
bool ProjectWriter::SaveManifest() {
    std::ostringstream out;
    out << "# Files written by make_sample_project: content hash, source hash, name.\n"
           "# A listed file whose content still has its hash is replaced by newer sample art;\n"
           "# any other file is the author's and is never written over.\n";
    for (const Entry& e : manifest_) {
        // Two hashes of 16 digits, two spaces and the closing zero take 35 bytes.
        char buf[40];
        std::snprintf(buf, sizeof buf, "%016llx %016llx ", static_cast<unsigned long long>(e.hash),
                      static_cast<unsigned long long>(e.recipe));
        out << buf << e.name << "\n";
    }
    const std::string text = out.str();
    std::string error = WriteAtomically(HostPath(project_, kManifestName), Bytes(text.begin(), text.end()));
    if (!error.empty()) {
        report_.errors.push_back("manifest not saved: " + error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

// A data file the editor's own record code writes, as bytes: written into a scratch folder and
// read back.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        for (int i = 0; i < 1000 && path_.empty(); ++i) {
            // The error code also carries over from the previous attempt, so after a failed
            // creation the next try goes to the current folder.
            fs::path p = (ec ? fs::path(".") : base) / ("vx_records_" + std::to_string(std::rand()) + "_" + std::to_string(i));
            // create_directory is true just for a newly made folder. An existing one is passed
            // over, which matters because the destructor deletes the chosen folder with its
            // contents.
            if (fs::create_directory(p, ec)) path_ = p;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    bool Ok() const { return !path_.empty(); }
    // Ends in a slash so that callers can append names directly.
    std::string Dir() const { return path_.string() + "/"; }

private:
    fs::path path_;
};

// Hands the file the data code made at `madePath` (when `made`) to the writer as `name`.
void PassOn(ProjectWriter& writer, const std::string& name, const std::string& madePath, bool made) {
    // Both a failed save and an unreadable result are reported as failures, so the run does not
    // end as a success.
    Bytes bytes;
    if (made && ReadWhole(madePath, bytes))
        writer.WriteGeneratedFile(name, bytes);
    else
        writer.Fail(name, "the data code did not make the file");
}

}  // namespace

// The record code saves to paths, not to memory, so its files are made in a scratch folder and
// read back as bytes. They then pass through the same ownership checks as the pictures. The
// scratch folder is deleted on return, after the last PassOn.
void WriteDefaultRecords(ProjectWriter& writer) {
    ScratchFolder scratch;
    std::error_code ec;
    // The subfolders are made up front; the stage below is saved straight into stg4.
    if (!scratch.Ok() || !fs::create_directory(scratch.Dir() + "database", ec) ||
        !fs::create_directory(scratch.Dir() + "stg4", ec)) {
        writer.Fail("default\\", "no scratch folder for the record files");
        return;
    }
    const std::vector<std::string> failed = WriteDefaultProjectFiles(scratch.Dir(), '/');
    for (const std::string& name : DefaultProjectFileNames()) {
        // The record code returns the names it could not write; a name not among them counts as
        // made.
        const bool made = std::find(failed.begin(), failed.end(), name) == failed.end();
        PassOn(writer, "default\\" + name, HostPath(scratch.Dir(), name), made);
    }

    // The sample stage, and the editor settings that reopen it at the first start.
    cEdStage stage;
    BuildSampleStage(stage);
    const std::string stagePath = HostPath(scratch.Dir(), std::string("stg4\\") + kSampleStageName);
    PassOn(writer, std::string("default\\stg4\\") + kSampleStageName, stagePath, stage.Save(stagePath.c_str()));
    cEditConfig config;
    config.m_LastStage = std::string("data\\stg4\\") + kSampleStageName;
    const std::string configPath = scratch.Dir() + "EditConfig.dat";
    PassOn(writer, "e_data\\EditConfig.dat", configPath, config.Save(configPath.c_str()));
}

GenerateReport GenerateSampleProject(const GenerateOptions& options) {
    GenerateReport report;
    ProjectWriter writer(options.project, report);
    // Makes the project folder itself. If that fails, nothing else is attempted.
    if (!writer.MakeFolder(".")) return report;
    bool folders = true;
    // MakeFolder stands on the left of && so that it runs for the remaining folders after a
    // failure, and each one that fails is reported.
    for (const std::string& folder : GeneratedFolders()) folders = writer.MakeFolder(folder) && folders;
    // Stops before any file is written, so the manifest stays as it was.
    if (!folders) return report;

    for (const std::string& name : GeneratedFileNames()) {
        if (name != kOggName) {
            writer.WriteGeneratedFile(name, GenerateFile(name));
            continue;
        }
        // Skipping leaves an Ogg file from an earlier run and its manifest entry in place.
        if (!options.encodeOgg) {
            report.files.push_back({name, Outcome::Skipped, "Ogg encoding not asked for"});
            continue;
        }
        // The tune is rendered on every run that asks for Ogg, because its bytes are needed to
        // tell whether the recipe has changed.
        const Bytes wav = EncodeWav16Mono(RenderTune(SampleTune(), kSampleRate), kSampleRate);
        Bytes recipeSource = wav;
        // A change in the sound or in the settings gives a new recipe and so a new encoding. The
        // path of the encoder is not part of it, so switching programs alone does not encode
        // again. The closing zero of the string is hashed too.
        recipeSource.insert(recipeSource.end(), kOggSettings, kOggSettings + sizeof kOggSettings);
        const std::string oggenc = options.oggenc;
        writer.WriteMadeFile(name, Fnv1a64(recipeSource), [&](const std::string& tmp) -> std::string {
            const std::string wavPath = tmp + ".wav";
            std::string error = WriteAtomically(wavPath, wav);
            if (!error.empty()) return error;
            // The paths are quoted, while the settings stay bare because the shell must split them
            // into separate arguments.
            const std::string command = ShellQuote(oggenc) + " " + kOggSettings + " -o " + ShellQuote(tmp) + " " +
                                        ShellQuote(wavPath) + " >/dev/null 2>&1";
            const int status = std::system(command.c_str());
            std::error_code ec;
            // The WAV is removed before the status is examined, so it goes on failure as well.
            fs::remove(wavPath, ec);
            if (status != 0)
                return "the Ogg Vorbis encoder failed (" + oggenc + ", from vorbis-tools; status " +
                       std::to_string(status) + ")";
            Bytes made;
            // An exit status of 0 is not taken as proof: the output must also begin with OggS, the
            // mark that opens an Ogg page.
            if (!ReadWhole(tmp, made) || made.size() < 4 || made[0] != 'O' || made[1] != 'g' || made[2] != 'g' ||
                made[3] != 'S')
                return "the encoder wrote no Ogg stream";
            return "";
        });
    }
    WriteDefaultRecords(writer);
    // The result can be ignored because a failure is also added to the report's errors, which
    // makes Ok false.
    writer.SaveManifest();
    return report;
}

}  // namespace sample
