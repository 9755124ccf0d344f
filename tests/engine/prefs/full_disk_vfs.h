/*
 * Wraps SQLite's default file system in a thin layer that can refuse writes on demand. Registering
 * the object makes it the default, so connections opened afterwards pass through Open(), which
 * places a wrapper in front of the real file and forwards each call to it. The write call alone
 * looks at the shared flag first. Create the object before the connections it should affect.
 */
#pragma once

#include <atomic>
#include <cstring>

#include <sqlite3.h>

namespace engine::testing {

/// While alive, every SQLite connection opened in the process goes through the default file
/// system with one change: while `Fill(true)` holds, every write fails as on a full disk
/// (SQLITE_FULL). Connections must be closed before it goes.
class FullDiskVfs {
public:
    FullDiskVfs() {
        base = sqlite3_vfs_find(nullptr);
        // The copy keeps the default system's other functions, such as delete and access; only
        // opening is replaced.
        vfs = *base;
        vfs.zName = "full-disk";
        // SQLite allocates this many bytes per file, so one block holds the wrapper and, right
        // behind it, the real file.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
        vfs.pAppData = this;
        vfs.xOpen = &Open;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&vfs);
        // Unregistering leaves SQLite to pick another default, so the original is named again
        // explicitly.
        sqlite3_vfs_register(base, 1);
    }
    // SQLite holds the address of vfs, and pAppData points back to this object, so it must stay
    // where it is.
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    /// Makes writes fail (true) or work again (false).
    void Fill(bool on) { full = on; }

private:
    struct File {
        // Must stay the first member: SQLite's sqlite3_file pointer is cast straight to File.
        sqlite3_file base;
        sqlite3_io_methods methods;
        FullDiskVfs* owner;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real(); }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<FullDiskVfs*>(vfs->pAppData);
        File* f = Of(file);
        std::memset(f, 0, sizeof(File));
        f->owner = self;
        // The real system gets its own vfs pointer, not the wrapper's, whose pAppData has been
        // replaced.
        int rc = self->base->xOpen(self->base, name, f->real(), flags, outFlags);
        const sqlite3_io_methods* real = f->real()->pMethods;
        // With no methods set there is nothing to close, and file->pMethods stays null from the
        // memset, which tells SQLite not to call xClose.
        if (!real) return rc;
        // The copy keeps iVersion, so SQLite expects no more than the real file offers. Each
        // function must then be replaced, since the real ones would take the wrapper for their own
        // file.
        f->methods = *real;
        f->methods.xClose = [](sqlite3_file* x) {
            const sqlite3_io_methods* m = Real(x)->pMethods;
            return m->xClose(Real(x));
        };
        f->methods.xRead = [](sqlite3_file* x, void* out, int n, sqlite3_int64 at) {
            return Real(x)->pMethods->xRead(Real(x), out, n, at);
        };
        f->methods.xWrite = [](sqlite3_file* x, const void* in, int n, sqlite3_int64 at) {
            // Nothing reaches the real file, whether it is the database or a journal. Reads,
            // locks, syncs and truncation still go through.
            if (Of(x)->owner->full) return SQLITE_FULL;
            return Real(x)->pMethods->xWrite(Real(x), in, n, at);
        };
        f->methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 size) {
            return Real(x)->pMethods->xTruncate(Real(x), size);
        };
        f->methods.xSync = [](sqlite3_file* x, int flags) {
            return Real(x)->pMethods->xSync(Real(x), flags);
        };
        f->methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* size) {
            return Real(x)->pMethods->xFileSize(Real(x), size);
        };
        f->methods.xLock = [](sqlite3_file* x, int level) {
            return Real(x)->pMethods->xLock(Real(x), level);
        };
        f->methods.xUnlock = [](sqlite3_file* x, int level) {
            return Real(x)->pMethods->xUnlock(Real(x), level);
        };
        f->methods.xCheckReservedLock = [](sqlite3_file* x, int* out) {
            return Real(x)->pMethods->xCheckReservedLock(Real(x), out);
        };
        f->methods.xFileControl = [](sqlite3_file* x, int op, void* arg) {
            return Real(x)->pMethods->xFileControl(Real(x), op, arg);
        };
        f->methods.xSectorSize = [](sqlite3_file* x) {
            return Real(x)->pMethods->xSectorSize(Real(x));
        };
        f->methods.xDeviceCharacteristics = [](sqlite3_file* x) {
            return Real(x)->pMethods->xDeviceCharacteristics(Real(x));
        };
        // The shared-memory calls exist from version 2 of the method table and the fetch calls
        // from version 3.
        if (real->iVersion >= 2) {
            f->methods.xShmMap = [](sqlite3_file* x, int page, int size, int extend,
                                    void volatile** out) {
                return Real(x)->pMethods->xShmMap(Real(x), page, size, extend, out);
            };
            f->methods.xShmLock = [](sqlite3_file* x, int offset, int n, int flags) {
                return Real(x)->pMethods->xShmLock(Real(x), offset, n, flags);
            };
            f->methods.xShmBarrier = [](sqlite3_file* x) {
                Real(x)->pMethods->xShmBarrier(Real(x));
            };
            f->methods.xShmUnmap = [](sqlite3_file* x, int remove) {
                return Real(x)->pMethods->xShmUnmap(Real(x), remove);
            };
        }
        if (real->iVersion >= 3) {
            f->methods.xFetch = [](sqlite3_file* x, sqlite3_int64 at, int n, void** out) {
                return Real(x)->pMethods->xFetch(Real(x), at, n, out);
            };
            f->methods.xUnfetch = [](sqlite3_file* x, sqlite3_int64 at, void* p) {
                return Real(x)->pMethods->xUnfetch(Real(x), at, p);
            };
        }
        // Set even when rc is an error, because SQLite then still closes the file through these
        // methods.
        file->pMethods = &f->methods;
        return rc;
    }

    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    // Atomic, because a test may switch it while a connection writes on another thread.
    std::atomic<bool> full{false};
};

}  // namespace engine::testing
