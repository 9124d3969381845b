/*
 * SQLite's calls pass through here to the default file layer found at the first Install, and those
 * that change a file are counted on the way. Open pairs each real file with a File of ours whose
 * method table leads back to the functions below, which unwrap it and forward the call. Limit and
 * count are shared by the whole process, so changes to the database and to its journal add up in
 * one sequence.
 */
#include "support/kill_vfs.h"

#include <sqlite3.h>
#include <unistd.h>

namespace tl::killvfs {
namespace {

// Null until the first Install, which uses it to tell whether the layer is already registered.
sqlite3_vfs* real = nullptr;
// SQLite keeps the pointer it is given at registration, so this must live as long as the process.
sqlite3_vfs layer;
int limit = 0;
int changes = 0;

// A file of the layer: the real file's state follows ours in the same block.
struct File {
  // Must stay the first member: SQLite holds a pointer to it, and Of() casts that pointer back to
  // the File.
  sqlite3_file base;
  sqlite3_file* realFile() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* f) {
  return reinterpret_cast<File*>(f);
}
sqlite3_file* Real(sqlite3_file* f) {
  return Of(f)->realFile();
}

// Called before the change is forwarded. With a limit of 3, two changes reach the real file and
// the third does not. _exit runs no destructors or exit handlers, so SQLite gets no chance to tidy
// up.
void Change() {
  ++changes;
  if (limit > 0 && changes >= limit) _exit(kKilledExit);
}

// Forwarded calls pass the real file, not ours, because the real methods expect their own state
// behind the pointer.
int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  Change();
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  Change();
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  Change();
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// Version 1 of the file methods: no shared memory (the store keeps a rollback journal) and no
// memory mapping, so every change goes through Write.
const sqlite3_io_methods kMethods = {1,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

// SQLite calls xClose after a failed open if the methods are set. Ours are therefore set just when
// the real layer set its own, so that Close has something to forward to.
int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = Of(f);
  file->base.pMethods = nullptr;
  const int rc = real->xOpen(real, name, file->realFile(), flags, outFlags);
  if (file->realFile()->pMethods != nullptr) file->base.pMethods = &kMethods;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  Change();
  return real->xDelete(real, name, syncDir);
}

}  // namespace

void Install(int n) {
  if (real == nullptr) {
    real = sqlite3_vfs_find(nullptr);
    layer = *real;  // the calls it does not change go to the real layer's own functions
    layer.iVersion = real->iVersion;
    // SQLite allocates this many bytes for each file, which makes the room that realFile() points
    // to.
    layer.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    layer.zName = "touchline-kill";
    layer.pNext = nullptr;
    layer.xOpen = Open;
    layer.xDelete = Delete;
    sqlite3_vfs_register(&layer, 1);
  }
  // Done on every call, so a later Install arms the layer again and counts from zero.
  limit = n;
  changes = 0;
}

int Changes() {
  return changes;
}

}  // namespace tl::killvfs
