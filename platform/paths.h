#pragma once
// Paths are the file system's bytes everywhere in the program, whatever their encoding. Qt holds
// a path as text read as UTF-8, which cannot carry a name in another encoding (a Latin-1 "café"),
// so a path goes into Qt only to be shown or where Qt can name it.

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A path as a window shows it: its bytes read as UTF-8, a byte that is no UTF-8 shown as U+FFFD.
QString ShownPath(const std::string& path);
// The bytes of a path Qt gives.
std::string PathBytes(const QString& path);
// Whether Qt can name the path: its bytes read as text and written back are the same bytes.
bool QtCanName(const std::string& path);

// The names in a folder, as bytes, of its files (and links to them) or of its folders (and links
// to them), without hidden ones, sorted as shown without regard to case. False, with none, when
// the folder cannot be listed.
enum class Entries { Files, Folders };
bool ListFolder(const std::string& folder, Entries kind, std::vector<std::string>& names);

// The folder of the program's executable, as bytes, from the link `executableLink` names
// (the system's link to the running program by default); nothing when it cannot be read.
std::optional<std::string> ExecutableFolder(const std::string& executableLink = "/proc/self/exe");

// The folders the program keeps its files in, from the environment's variables as bytes.
struct UserFolders {
    std::string documents;     // the documents folder
    std::string localAppData;  // the local application-data folder
    std::string config;        // the configuration folder, where Qt keeps its own settings
};
// Qt's own rules where Qt can name $HOME and the XDG folders; otherwise the same rules on the
// bytes: $XDG_DATA_HOME (or $HOME/.local/share), XDG_DOCUMENTS_DIR of user-dirs.dirs (or
// $HOME/Documents) and $XDG_CONFIG_HOME (or $HOME/.config). Without a $HOME, Qt's rules, with
// the home folder Qt finds in place of a folder it cannot.
UserFolders FindUserFolders();

// Qt keeps settings of its own (the file dialog's last folder) in the configuration folder, which
// it names from the environment: where it cannot name the folder, it would make one of another
// name beside it. There Qt is given the folder by a name it can carry, the system's name of an
// open descriptor of it; a folder that cannot be opened keeps Qt's settings nowhere.
void KeepQtSettingsIn(const std::string& configFolder);

}  // namespace platform
