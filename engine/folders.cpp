/*
 * Makes the program's data folders under the documents and application-data folders, and keeps
 * each failure by its normalised path so that FolderFault can later explain why a file in it could
 * not be opened. makeFolder records a failure and drops it once the folder is made, and
 * FolderFault reads those records, checking the file's folders from the root down. The other
 * functions are small path and text helpers: trimming at NUL and blanks, blanking control
 * characters, checking for regular files, and finding a file name in any case.
 */
#include "engine/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/environment.h"
#include "engine/numtext.h"
#include "engine/recordfile.h"
#include "engine/state.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Folders that could not be made, with the reason.
std::map<std::string, std::string>& folderFaults() {
    // A function-local static, so every call shares one map, keyed by folderKey's form of the
    // path.
    static std::map<std::string, std::string> faults;
    return faults;
}

// A path ending in "/" normalises to an empty file name, so its parent is taken: "/x/y/" gives
// "/x/y", the same form FolderFault builds when it looks a folder up.
std::string folderKey(const std::string& path) {
    fs::path p = fs::path(path).lexically_normal();
    return (p.has_filename() ? p : p.parent_path()).string();
}

void makeFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports failure in ec instead of throwing, and makes missing parents
    // too.
    fs::create_directories(path, ec);
    if (ec) {
        // A file standing where the folder should be is the likely cause, and says more than
        // "File exists".
        std::error_code probe;
        // Any error from the probe makes exists() false, so the message of the failed creation is
        // kept.
        const bool fileInTheWay = fs::exists(path, probe) && !fs::is_directory(path, probe);
        folderFaults()[folderKey(path)] = fileInTheWay ? "a file of that name is in its place" : ec.message();
        return;
    }
    // A folder made on a later try clears its earlier fault, so FolderFault no longer reports it.
    folderFaults().erase(folderKey(path));
}
}  // namespace

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

void MakeAppDataFolder() { makeFolder(State().AppDataFolder + "/" + kProgramDataFolderName); }

std::string UserDepthsFolder() {
    return State().DocumentsFolder + "/" + kProgramDataFolderName + "/UserDepths";
}

void MakeUserDepthsFolder() {
    makeFolder(State().DocumentsFolder + "/" + kProgramDataFolderName);
    makeFolder(UserDepthsFolder());
}

void MakeTextOutputFolder() {
    std::string base = State().DocumentsFolder + "/" + kProgramDataFolderName;
    makeFolder(base);
    std::string out = base + "/TextOutput";
    makeFolder(out);
    State().TextOutputFolder = out;
}

std::string FolderFault(const std::string& filePath) {
    // The folder nearest the root: a folder under it fails for the same reason.
    const fs::path file = fs::path(filePath).lexically_normal();
    // The root plus one part at a time. For "/a/b/c.txt" it checks "/a" and then "/a/b", so the
    // first recorded folder wins.
    for (fs::path dir = file.root_path(); const auto& part : file.parent_path().relative_path()) {
        dir /= part;
        auto it = folderFaults().find(dir.string());
        std::error_code ec;
        // A folder that has since appeared is not blamed, even if its fault is still recorded.
        if (it != folderFaults().end() && !fs::is_directory(dir, ec))
            return "the folder " + it->first + " could not be made: " + it->second;
    }
    return "";
}

std::string GetLocalAppDataPath() { return WithoutTrailingSlash(Env().localAppDataFolder); }

std::string BuildSettingsFilePath() {
    return State().AppDataFolder + "/" + kProgramDataFolderName + "/" + kSettingsFileName;
}

std::string TrimAtNull(const std::string& text) {
    size_t i = text.find('\0');
    return i == std::string::npos ? text : text.substr(0, i);
}

std::string ShownText(const std::string& field) { return Trim(TrimAtNull(field)); }

std::string LineText(const std::string& field) {
    std::string text = TrimAtNull(field);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return Trim(text);
}

bool FileExists(const std::string& path) {
    // Only a regular file is opened: a pipe would wait for a writer for ever.
    struct stat st;
    // stat comes before opening, so a pipe or device is rejected without being opened.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = OpenForReading(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

namespace {
// Only ASCII letters are folded; other bytes must match exactly.
char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form of equal returns false for names of different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return foldCase(x) == foldCase(y); });
}

std::string NameIgnoringCase(const std::string& folder, const std::string& name) {
    std::error_code ec;
    // The exact spelling is checked first, which avoids listing the folder.
    if (fs::is_regular_file(InFolder(folder, name), ec)) return name;
    std::string found;
    // An unreadable folder or an error while listing ends the search with whatever was found so
    // far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        std::error_code statError;
        // Taking the smallest match makes the result independent of the order the directory lists
        // its entries.
        if (SameIgnoringCase(entry, name) && fs::is_regular_file(it->path(), statError) &&
            (found.empty() || entry < found))
            found = entry;
    }
    return found;
}

std::string NameForBase(const std::string& folder, const std::string& base, const std::string& extension) {
    // Every spelling of the extension's letters, lower case first.
    std::vector<size_t> letters;
    for (size_t i = 0; i < extension.size(); ++i)
        if (extension[i] >= 'a' && extension[i] <= 'z') letters.push_back(i);
    // Bit k of mask upper-cases letter k, giving 2^n spellings. For ".ht", masks 0 to 3 give
    // ".ht", ".Ht", ".hT" and ".HT".
    for (unsigned mask = 0; mask < (1u << letters.size()); ++mask) {
        std::string spelt = extension;
        for (size_t k = 0; k < letters.size(); ++k)
            if (mask & (1u << k)) spelt[letters[k]] = static_cast<char>(spelt[letters[k]] - 'a' + 'A');
        std::error_code ec;
        if (fs::is_regular_file(InFolder(folder, base + spelt), ec)) return base + spelt;
    }
    // Catches a base spelt in a different case from the file's.
    const std::string listed = NameIgnoringCase(folder, base + extension);
    return listed.empty() ? base + extension : listed;
}

}  // namespace engine
