/*
 * Converts paths between the file system's bytes and Qt's text, and finds folders by those bytes.
 * QtCanName is the test used throughout: a path goes through Qt only when reading its bytes as
 * text and writing them back gives the same bytes. Otherwise the code works on the bytes itself.
 * FindUserFolders repeats the XDG rules on the bytes when Qt cannot carry them. KeepQtSettingsIn
 * points QSettings at an open descriptor's /proc name when Qt cannot carry the configuration
 * folder's own name.
 */
#include "platform/paths.h"

#include <fcntl.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/folders.h"
#include "engine/recordfile.h"

namespace platform {

namespace fs = std::filesystem;

QString ShownPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A lone Latin-1 "é" byte is no UTF-8, so it comes back as the bytes of U+FFFD and the comparison
// fails. An empty path comes back unchanged and counts as nameable.
bool QtCanName(const std::string& path) { return PathBytes(ShownPath(path)) == path; }

bool ListFolder(const std::string& folder, Entries kind, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    // The error_code overloads report failures instead of throwing. A folder that cannot be opened
    // returns false with the names already cleared.
    fs::directory_iterator it(folder, ec);
    if (ec) return false;
    // An error partway through the listing ends the loop. The names gathered so far are still
    // sorted and true is returned.
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        // Both tests follow links, so links to files or folders count. An entry whose status
        // cannot be read tests false and is skipped.
        const bool wanted = kind == Entries::Files ? fs::is_regular_file(it->path(), statError)
                                                   : fs::is_directory(it->path(), statError);
        if (wanted && !name.starts_with('.')) names.push_back(name);
    }
    // Names that show the same text ignoring case, such as "a" and "A", or two names whose bad
    // bytes both show as U+FFFD, fall back to byte order. Distinct names therefore always get a
    // fixed order.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int byText = ShownPath(a).compare(ShownPath(b), Qt::CaseInsensitive);
        return byText != 0 ? byText < 0 : a < b;
    });
    return true;
}

std::optional<std::string> ExecutableFolder(const std::string& executableLink) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink(executableLink, ec);
    // read_symlink fails on anything that is not a link, and a relative target has no folder to
    // give.
    if (ec || !exe.is_absolute()) return std::nullopt;
    return exe.parent_path().string();
}

namespace {
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give "", which QtCanName accepts.
    return value ? value : "";
}

// A folder Qt found, or the home folder when it found none.
std::string qtFolderOrHome(const QString& path) {
    // cleanPath also drops a trailing slash, matching the byte rules' WithoutTrailingSlash.
    return PathBytes(path.isEmpty() ? QDir::homePath() : QDir::cleanPath(path));
}

// The absolute path a variable holds, or nothing: relative ones are ignored, as Qt does.
std::optional<std::string> absoluteFolder(const char* name) {
    const std::string value = engine::WithoutTrailingSlash(environment(name));
    if (value.empty() || value.front() != '/') return std::nullopt;
    return value;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" of user-dirs.dirs, with $HOME put in.
std::optional<std::string> documentsOfUserDirs(const std::string& home) {
    // The configuration folder is found by the same rule FindUserFolders uses for its config
    // folder.
    const std::string file =
        absoluteFolder("XDG_CONFIG_HOME").value_or(home + "/.config") + "/user-dirs.dirs";
    std::string text;
    // An unreadable file gives nothing, and the caller falls back to $HOME/Documents.
    if (!engine::ReadWholeFile(file, text).ok()) return std::nullopt;
    std::istringstream in(text);
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    // The first line starting with the key decides the result. A line whose value has no closing
    // quote gives nothing rather than letting a later line be tried.
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key)) continue;
        const size_t end = line.find('"', key.size());
        if (end == std::string::npos) return std::nullopt;
        std::string value = line.substr(key.size(), end - key.size());
        // With home "/home/u", "$HOME/Docs" becomes "/home/u/Docs". The substr(5) drops the five
        // characters of "$HOME".
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        if (value.empty() || value.front() != '/') return std::nullopt;
        return engine::WithoutTrailingSlash(value);
    }
    return std::nullopt;
}
}  // namespace

UserFolders FindUserFolders() {
    const std::string home = engine::WithoutTrailingSlash(environment("HOME"));
    const std::optional<std::string> documents = documentsOfUserDirs(home);
    // Qt's rules where it can name every folder they lead to, the documents folder too.
    const bool named = QtCanName(home) && QtCanName(environment("XDG_DATA_HOME")) &&
                       QtCanName(environment("XDG_CONFIG_HOME")) && QtCanName(documents.value_or(""));
    // Without $HOME, the byte rules would give root-based folders such as "/Documents". Qt's rules
    // are used instead, with qtFolderOrHome putting the home folder Qt finds in place of any empty
    // answer.
    if (named || home.empty())
        return {qtFolderOrHome(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
                qtFolderOrHome(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)),
                qtFolderOrHome(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))};
    return {documents.value_or(home + "/Documents"),
            absoluteFolder("XDG_DATA_HOME").value_or(home + "/.local/share"),
            absoluteFolder("XDG_CONFIG_HOME").value_or(home + "/.config")};
}

void KeepQtSettingsIn(const std::string& configFolder) {
    // A folder Qt can name keeps Qt's default settings paths untouched.
    if (QtCanName(configFolder)) return;
    // Made as Qt would make it for its first setting; the descriptor stays open for the run.
    std::error_code ec;
    // A failure here is not reported. The open below then fails and the settings go to /dev/null.
    fs::create_directories(configFolder, ec);
    // O_PATH only holds the folder so it can be named. O_CLOEXEC keeps it out of child processes.
    // The descriptor is never closed, so its /proc name stays valid for the whole run.
    const int fd = ::open(configFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The alias is plain ASCII, such as "/proc/self/fd/7" for descriptor 7, so Qt can carry it,
    // and the kernel resolves it to the folder itself.
    const QString alias = fd >= 0 ? QStringLiteral("/proc/self/fd/%1").arg(fd) : QStringLiteral("/dev/null");
    // Both formats are redirected, so QSettings objects of either kind write to the same folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, alias);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, alias);
}

}  // namespace platform
