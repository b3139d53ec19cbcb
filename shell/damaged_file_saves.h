// Saves of project files that the start may have left damaged in place (they could not be moved
// aside): no automatic save writes over one for the rest of the session; a save the author asks
// for may, once the damaged bytes have been moved aside where they can be, and says so.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct cProjectFileReport;

// Remembers the damaged files of the start that were left where they were.
void RememberDamagedInPlace(const cProjectFileReport& report);

// An automatic save (at exit, after a rename, when a window closes): save(path), unless the file
// was left damaged in place; then nothing is written and, when `unsaved` names what stays unsaved,
// the author is told so once in the session. 1 written, -1 left alone, 0 the save failed.
int SaveUnlessDamaged(const std::string& path, const std::function<int(const char*)>& save,
                      const char* unsaved = nullptr);

// A save the author asked for (OK in the sheet that edits the files): the constructor moves each of
// the files that was left damaged in place aside under a free name, when it can be; once the save
// has run, Done tells the author in one box what became of the damaged bytes.
class cAskedSave {
public:
    explicit cAskedSave(const std::vector<std::string>& paths);
    // `notWritten`: the files the save could not write (the caller reports them).
    void Done(const std::vector<std::string>& notWritten);

private:
    struct Moved {
        std::string path, keptAs;
    };
    std::vector<Moved> m_Damaged;
};

// The same for one file: save(path) between the two steps; the result of save.
int SaveAskedFor(const std::string& path, const std::function<int(const char*)>& save);
