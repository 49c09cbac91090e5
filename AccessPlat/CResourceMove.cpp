/*
 * Copies a resource tree into a writable folder in such a way that an interrupted run is noticed
 * and repeated. CResourceMove::move drives it: a matching flag ends it at once; otherwise the flag
 * is removed, TreeCopy walks the source into a partial folder, listFiles measures that folder
 * again, putInPlace swaps it in, and the version and then the flag are written. This order carries
 * the guarantee, since the flag is gone before the tree is touched and comes back as the last
 * write. TreeCopy and move share one Result, which takes the totals file by file and the text of a
 * failure.
 */
#include "AccessPlat/CResourceMove.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "FzCore/base/FileBytes.h"

namespace GEngine {
namespace {

// Atomic because the copy can run on a worker thread while another thread sets or clears the
// probe.
std::atomic<ResMoveProbe> g_probe{nullptr};

void step(eResMoveStep s) {
    // Loaded once into a local: a probe cleared between the test and the call cannot turn into a
    // call through null.
    if (ResMoveProbe probe = g_probe.load()) probe(s);
}

// With a null buffer realpath allocates the result, so it is freed here. An empty return means the
// path does not resolve, as with a missing file or a dangling link, and callers must test for it.
std::string realPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::string();
    std::string out(resolved);
    std::free(resolved);
    return out;
}

// Compares text, so both paths must be resolved already. The character after the prefix has to be
// a slash: with root "/a/res", "/a/res/x" is inside but "/a/res2" is not, although its first six
// characters match. Root "/" is its own separator and needs the extra case.
bool inside(const std::string& path, const std::string& root) {
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            (root == "/" || path[root.size()] == '/'));
}

// An unreadable folder and an empty one both give an empty list; ok tells them apart. Sorting
// makes the walk, and so the entry named in an error, independent of the file system's order.
std::vector<std::string> entriesOf(const std::string& dir, bool& ok) {
    std::vector<std::string> names;
    ok = false;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    ok = true;
    return names;
}

// The flags let one function serve files and folders. For a folder, fsync flushes its entries,
// which is what makes a rename inside it durable.
bool syncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// One object makes one copy. copyFolder and copyEntry call each other down the tree, copyFile does
// the leaves, and the first false ends the whole walk. The Result is held by reference and must
// outlive the object.
class TreeCopy {
public:
    TreeCopy(std::string sourceRoot, CResourceMove::Result& result) : m_root(std::move(sourceRoot)), m_result(result) {}

    bool run(const std::string& target) {
        // Link targets are compared as resolved paths, so the root is resolved too. Otherwise a
        // root reached through a link would make its own inner links look as if they led outside.
        m_realRoot = realPath(m_root);
        if (m_realRoot.empty()) return fail("", "the resources cannot be opened");
        return copyFolder(m_root, target, "");
    }

    // The files copied, by path relative to the source, with their sizes.
    const std::map<std::string, uint64_t>& files() const { return m_files; }

private:
    bool copyFolder(const std::string& source, const std::string& target, const std::string& rel) {
        struct stat st {};
        if (::stat(source.c_str(), &st) != 0) return fail(rel, "cannot be read");
        // Device and inode identify the folder whatever path led to it. m_open holds just the
        // folders between the root and this one, so two sibling links to one folder are both
        // copied, while a link to a parent is refused before the recursion could run forever.
        const std::pair<dev_t, ino_t> id(st.st_dev, st.st_ino);
        if (m_open.count(id)) return fail(rel, "is a link that loops back into its own folder");
        if (::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST) return fail(rel, "cannot be made in the caches folder");
        bool listed = false;
        const std::vector<std::string> names = entriesOf(source, listed);
        if (!listed) return fail(rel, "cannot be listed");
        m_open.insert(id);
        for (const std::string& name : names) {
            const std::string childRel = rel.empty() ? name : rel + "/" + name;
            if (!copyEntry(source + "/" + name, target + "/" + name, childRel)) return false;
        }
        // Taken out on the way up, so the same folder may be met again on another branch. The
        // early returns skip this, which does not matter because they end the copy.
        m_open.erase(id);
        return true;
    }

    bool copyEntry(const std::string& source, const std::string& target, const std::string& rel) {
        struct stat st {};
        // lstat sees the link itself, so its target is checked before it is followed. The later
        // stat then refills st from the target, and the copy receives a real file or folder in
        // place of the link.
        if (::lstat(source.c_str(), &st) != 0) return fail(rel, "cannot be read");
        if (S_ISLNK(st.st_mode)) {
            const std::string to = realPath(source);
            if (to.empty()) return fail(rel, "is a link to nothing");
            if (!inside(to, m_realRoot)) return fail(rel, "is a link that leads out of the resources");
            if (::stat(source.c_str(), &st) != 0) return fail(rel, "cannot be read");
        }
        if (S_ISDIR(st.st_mode)) return copyFolder(source, target, rel);
        // Refused before any open, because opening a pipe for reading could block until a writer
        // appears.
        if (!S_ISREG(st.st_mode)) return fail(rel, "is neither a file nor a folder");
        return copyFile(source, target, rel);
    }

    bool copyFile(const std::string& source, const std::string& target, const std::string& rel) {
        const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) return fail(rel, "cannot be opened");
        const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0) {
            ::close(in);
            return fail(rel, "cannot be made in the caches folder");
        }
        step(eResMoveStep::FILE_OPENED);
        char buffer[CResourceMove::kChunkBytes];
        uint64_t copied = 0;
        bool ok = true;
        // Reads until end of file instead of trusting a size taken earlier. A file of 20000 bytes
        // typically arrives as 8192, 8192 and 3616, then 0 ends the loop with copied at 20000. A
        // read interrupted by a signal is simply repeated.
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            // write may take less than it was given: if 5000 of 8192 bytes go out, the next turn
            // sends the remaining 3192 from buffer + 5000. A return of 0 counts as failure, so the
            // loop cannot spin.
            for (ssize_t done = 0; ok && done < n;) {
                const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) ok = false;
                else done += w;
            }
            if (!ok) break;
            copied += static_cast<uint64_t>(n);
            step(eResMoveStep::CHUNK_COPIED);
        }
        // The flag claims the files are there: their bytes reach the disk first.
        if (ok && ::fdatasync(out) != 0) ok = false;
        ::close(in);
        // close can still report a delayed write error, so its result counts as well.
        if (::close(out) != 0) ok = false;
        if (!ok) return fail(rel, "could not be copied whole");
        // Entered only after a complete copy, with the bytes really written; move compares this
        // with the sizes found on disk.
        m_files[rel] = copied;
        m_result.files += 1;
        m_result.bytes += copied;
        step(eResMoveStep::FILE_COPIED);
        return true;
    }

    // Returns false so that callers can report and leave in one statement. An empty rel stands for
    // the root, and the message then carries no name.
    bool fail(const std::string& rel, const char* why) {
        m_result.error = rel.empty() ? std::string(why) : "\"" + rel + "\" " + why;
        return false;
    }

    std::string m_root;
    std::string m_realRoot;
    CResourceMove::Result& m_result;
    std::set<std::pair<dev_t, ino_t>> m_open;
    std::map<std::string, uint64_t> m_files;
};

// Every regular file below root with its size, by relative path.
void listFiles(const std::string& root, const std::string& rel, std::map<std::string, uint64_t>& out, int& others) {
    // others counts whatever could not belong to a good copy: entries that cannot be examined and
    // anything but files and folders, links included, since TreeCopy creates none.
    bool listed = false;
    const std::string dir = rel.empty() ? root : root + "/" + rel;
    for (const std::string& name : entriesOf(dir, listed)) {
        const std::string childRel = rel.empty() ? name : rel + "/" + name;
        struct stat st {};
        if (::lstat((root + "/" + childRel).c_str(), &st) != 0) {
            ++others;
        } else if (S_ISDIR(st.st_mode)) {
            listFiles(root, childRel, out, others);
        } else if (S_ISREG(st.st_mode)) {
            out[childRel] = static_cast<uint64_t>(st.st_size);
        } else {
            ++others;
        }
    }
    // Without this an unreadable folder would pass for an empty one.
    if (!listed) ++others;
}

// The error_code form does not throw, and a path that does not exist is no error, so a first run
// passes.
bool removeTree(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return !ec;
}

// Puts the finished copy in place of the target in one step: a plain rename,
// or an exchange with the old tree, which then goes.
bool putInPlace(const std::string& partial, const std::string& target, std::string& error) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (::rename(partial.c_str(), target.c_str()) != 0) {
            error = "the copy could not be put in place";
            return false;
        }
        return true;
    }
    // A plain rename cannot replace a folder that has content. The exchange swaps both names
    // atomically, so the target names a complete tree, old or new, at each moment.
    if (::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
        error = "the copy could not be put in place of the old resources";
        return false;
    }
    // The old tree now has the partial name; what is left of it is removed by
    // the next copy if this one is stopped here.
    removeTree(partial);
    return true;
}

} // namespace

void setResMoveProbe(ResMoveProbe probe) { g_probe.store(probe); }

std::string CResourceMove::flagBytes() {
    const float value = 4.6f;
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

bool CResourceMove::isResMoved(const std::string& caches, const std::string& version) {
    std::string bytes;
    if (!readWholeFile(caches + "/" + kFlagName, bytes, 4096)) return false;
    const std::string flag = flagBytes();
    // The size test comes first so that a shorter file fails. movedVersion gives an empty string
    // when no version file can be read, which is why an empty version matches such a folder.
    return bytes.size() >= flag.size() && bytes.compare(0, flag.size(), flag) == 0 && movedVersion(caches) == version;
}

std::string CResourceMove::movedVersion(const std::string& caches) {
    std::string version;
    if (!readWholeFile(caches + "/" + kVersionName, version, 4096)) return std::string();
    return version;
}

CResourceMove::Result CResourceMove::move(const std::string& bundle, const std::string& caches,
                                          const std::string& version) {
    Result result;
    if (isResMoved(caches, version)) {
        result.ok = true;
        return result;
    }
    std::error_code ec;
    std::filesystem::create_directories(caches, ec);
    if (ec) {
        result.error = "the caches folder cannot be made";
        return result;
    }
    // An older version's flag goes first: a copy stopped on the way then leaves none.
    const std::string flagPath = caches + "/" + kFlagName;
    if (::unlink(flagPath.c_str()) != 0 && errno != ENOENT) {
        result.error = "the old flag cannot be removed";
        return result;
    }
    // Resolved paths are compared, so two spellings or a link to the same folder are recognised;
    // source and target would otherwise be one tree. The empty test keeps two unresolvable paths
    // from counting as equal.
    const std::string realBundle = realPath(bundle);
    const bool oneFolder = !realBundle.empty() && realBundle == realPath(caches);
    const std::string source = bundle + "/" + kResName;
    const std::string partial = caches + "/" + kPartialName;
    const std::string target = caches + "/" + kResName;
    struct stat st {};
    if (oneFolder) {
        // The resources are where the game reads them already.
    } else if (::stat(source.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            result.error = "the bundle's resources are not a folder";
            return result;
        }
        // A copy stopped earlier left its part behind.
        if (!removeTree(partial)) {
            result.error = "an earlier partial copy cannot be removed";
            return result;
        }
        TreeCopy copy(source, result);
        const bool copied = copy.run(partial);
        if (copied) {
            std::map<std::string, uint64_t> found;
            int others = 0;
            listFiles(partial, "", found, others);
            // The maps must agree in each path and size: a missing file, an extra one or a single
            // byte of difference rejects the copy.
            if (others != 0 || found != copy.files()) {
                result.error = "the copy does not hold every file with its size";
            } else {
                step(eResMoveStep::TREE_CHECKED);
                if (putInPlace(partial, target, result.error)) {
                    // The rename is an entry of the caches folder, so that folder is flushed
                    // before the flag is written.
                    syncPath(caches, O_RDONLY | O_DIRECTORY);
                    step(eResMoveStep::TREE_RENAMED);
                    result.copied = true;
                }
            }
        }
        // An old tree under the target name is left alone here, but its flag is already gone, so
        // the next call copies again.
        if (!result.copied) {
            removeTree(partial);
            if (result.error.empty()) result.error = "the copy failed";
            return result;
        }
    } else if (errno != ENOENT) {
        result.error = "the bundle's resources cannot be read";
        return result;
    }
    const std::string versionPath = caches + "/" + kVersionName;
    // For an empty version the old file has to go: a leftover "1.0" would differ from "" in
    // isResMoved, and each start would copy again.
    const bool recorded = version.empty() ? (::unlink(versionPath.c_str()) == 0 || errno == ENOENT)
                                          : writeFileAtomic(versionPath, version);
    if (!recorded) {
        result.error = "the version cannot be written";
        return result;
    }
    if (!writeFileAtomic(flagPath, flagBytes())) {
        result.error = "the flag cannot be written";
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace GEngine
