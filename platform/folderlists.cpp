/*
 * Supplies a drive combo box and a folder tree for choosing a folder, both built from the mounted
 * volumes and the folders along a path. MountedVolumes takes volumes from a replaceable source, by
 * default the system's mounts, sorts them by root and keeps one per root. DriveListBox lists those
 * roots, selects the longest one that holds the folder's real path, and emits Change whenever its
 * selection changes. DirListBox shows the chain of folders from "/" down to its path, then the
 * folders inside it. Each line keeps its path as bytes in Qt::UserRole, and a double-click moves
 * the path there and relists.
 */
#include "platform/folderlists.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>
#include <filesystem>

#include "engine/folders.h"
#include "platform/paths.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Empty until SetVolumeSource is called; while it is empty, MountedVolumes falls back to
// systemVolumes.
VolumeSource& volumeSource() {
    static VolumeSource source;
    return source;
}

std::vector<Volume> systemVolumes() {
    std::vector<Volume> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        // Files mounted over files (a container's /etc/hosts) are no volumes to browse.
        if (!v.isValid() || !QFileInfo(v.rootPath()).isDir()) continue;
        // readable is false for a volume that is not ready or whose root cannot be read;
        // DriveListBox::DriveReady reports this flag.
        out.push_back({PathBytes(v.rootPath()), v.isReady() && QDir(v.rootPath()).isReadable()});
    }
    return out;
}

// The folder's absolute path, without "." and ".." and a trailing "/", as bytes.
std::string absolute(const std::string& folder) {
    std::error_code ec;
    // lexically_normal works on the text alone, without following links, so "/a/b/../c" becomes
    // "/a/c". If fs::absolute fails, the folder is used as given.
    std::string path = fs::absolute(folder, ec).lexically_normal().string();
    return engine::WithoutTrailingSlash(ec ? folder : path);
}

// Whether `folder` lies on the volume mounted at `root`.
bool onVolume(const std::string& folder, const std::string& root) {
    // "/" holds every absolute path. Any other root must match whole components, so "/mnt/usb"
    // does not hold "/mnt/usb2".
    if (root == "/") return folder.starts_with('/');
    return folder == root || folder.starts_with(root + '/');
}

// A folder's path kept in a line of the tree, as bytes.
std::string pathOf(const QTreeWidgetItem* item) {
    // Reads back the bytes that list() stored, with no conversion through text.
    return item->data(0, Qt::UserRole).toByteArray().toStdString();
}

}  // namespace

// Only later calls of MountedVolumes see the new source; a DriveListBox already made keeps its own
// copy of the list.
void SetVolumeSource(VolumeSource source) { volumeSource() = std::move(source); }

std::vector<Volume> MountedVolumes() {
    std::vector<Volume> all = volumeSource() ? volumeSource()() : systemVolumes();
    // stable_sort keeps equal roots in the source's order, so the loop below keeps the last one
    // listed. For example, [/mnt A, /, /mnt B] sorts to [/, /mnt A, /mnt B] and leaves [/, /mnt
    // B].
    std::stable_sort(all.begin(), all.end(),
                     [](const Volume& a, const Volume& b) { return a.root < b.root; });
    // Of two mounts on one root, the later hides the earlier.
    std::vector<Volume> out;
    for (Volume& v : all) {
        if (!out.empty() && out.back().root == v.root) out.back() = std::move(v);
        else out.push_back(std::move(v));
    }
    return out;
}

DriveListBox::DriveListBox(QWidget* parent, const std::string& folder) : QComboBox(parent) {
    volumes_ = MountedVolumes();
    // The volume the folder really lies on, through any links.
    std::error_code ec;
    // canonical follows links but fails for a folder that does not exist; the lexical absolute
    // path is then used instead.
    std::string start = fs::canonical(folder, ec).string();
    if (ec || start.empty()) start = absolute(folder);
    int chosen = -1;
    size_t longest = 0;
    for (size_t i = 0; i < volumes_.size(); ++i) {
        const std::string& root = volumes_[i].root;
        addItem(ShownPath(root));
        // The longest root wins. For "/home/u", "/home" (5 characters) beats "/" (1); on equal
        // lengths the earlier root stays.
        if (onVolume(start, root) && (chosen < 0 || volumes_[i].root.size() > longest)) {
            chosen = static_cast<int>(i);
            longest = volumes_[i].root.size();
        }
    }
    // -1 leaves nothing selected when no root holds the folder. The index is set before the
    // connect below, so construction emits no Change.
    setCurrentIndex(chosen);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

std::string DriveListBox::Drive() const {
    const int i = currentIndex();
    // Nothing selected gives an empty root.
    return i < 0 ? std::string() : volumes_[static_cast<size_t>(i)].root;
}

bool DriveListBox::DriveReady() const {
    const int i = currentIndex();
    return i >= 0 && volumes_[static_cast<size_t>(i)].readable;
}

bool DriveListBox::SetDrive(const std::string& root) {
    const auto found =
        std::find_if(volumes_.begin(), volumes_.end(), [&](const Volume& v) { return v.root == root; });
    // An unknown root clears the selection. Any actual change of index emits Change through the
    // connection made in the constructor.
    setCurrentIndex(found == volumes_.end() ? -1 : static_cast<int>(found - volumes_.begin()));
    return found != volumes_.end();
}

std::vector<std::string> DriveListBox::Drives() const {
    std::vector<std::string> out;
    for (const Volume& v : volumes_) out.push_back(v.root);
    return out;
}

DirListBox::DirListBox(QWidget* parent, const std::string& folder) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(14);
    path_ = absolute(folder);
    list();
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { SetPath(pathOf(item)); });
}

bool DirListBox::SetPath(const std::string& folder) {
    const std::string before = path_;
    // An empty folder gives an empty path and an empty tree, which still counts as listed.
    path_ = folder.empty() ? std::string() : absolute(folder);
    const bool listed = list();
    // Change is emitted only when the absolute path differs, so relisting the same folder stays
    // silent. The return value says whether its contents could be read.
    if (path_ != before) emit Change();
    return listed;
}

bool DirListBox::list() {
    clear();
    if (path_.empty()) return true;
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // Each line shows its name and keeps its path as the file system's bytes.
    const auto line = [](auto* parent, const std::string& name, const std::string& path, const QIcon& icon) {
        auto* item = new QTreeWidgetItem(parent, QStringList{ShownPath(name)});
        item->setData(0, Qt::UserRole, QByteArray::fromStdString(path));
        item->setIcon(0, icon);
        return item;
    };

    // The open folders from the root down to the path.
    QTreeWidgetItem* item = line(this, "/", "/", open);
    std::string sofar;
    // relative_path drops the leading "/". "/usr/lib" thus gives the parts "usr" and "lib", and
    // each line becomes the child of the one before it.
    for (const fs::path& part : fs::path(path_).relative_path()) {
        sofar += '/' + part.string();
        item = line(item, part.string(), sofar, open);
    }
    setCurrentItem(item);

    // The folders inside, and links to folders.
    std::vector<std::string> names;
    // An unreadable folder still shows its chain of parents, with no children and a false result.
    const bool readable = ListFolder(path_, Entries::Folders, names);
    // Keeps a child of the root from becoming "//name".
    const std::string prefix = path_ == "/" ? path_ : path_ + '/';
    for (const std::string& name : names) line(item, name, prefix + name, closed);
    // The user cannot expand items, so every line is opened here.
    expandAll();
    scrollToItem(item);
    return readable;
}

std::vector<std::string> DirListBox::Folders() const {
    std::vector<std::string> out;
    // std::function lets the lambda call itself. The walk is depth-first, parents before children:
    // "/", then each folder of the chain, then the current folder's subfolders.
    const std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* item) {
        out.push_back(pathOf(item));
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i) walk(topLevelItem(i));
    return out;
}

}  // namespace platform
