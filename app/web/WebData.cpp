#include "app/web/WebData.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <utility>

#include "engine/platform/LocalGamesService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/PreferenceStore.h"

namespace zk {
namespace {

std::function<void()>* pendingReady = nullptr;

const char* const kFiles[] = {PreferenceStore::kFileName, LocalNotifications::kFileName, LocalGamesService::kFileName};

}  // namespace
}  // namespace zk

extern "C" EMSCRIPTEN_KEEPALIVE void zk_web_data_loaded(int ok) {
  if (!ok) EM_ASM({ console.error('zembrak: the saved data could not be read from IndexedDB; starting afresh'); });
  std::function<void()>* ready = std::exchange(zk::pendingReady, nullptr);
  if (ready) {
    (*ready)();
    delete ready;
  }
}

namespace zk {

void WebData::Load(std::function<void()> ready) {
  pendingReady = new std::function<void()>(std::move(ready));
  EM_ASM(
      {
        var folder = UTF8ToString($0);
        try {
          FS.mkdir(folder);
          FS.mount(IDBFS, {}, folder);
        } catch (e) {
          console.error('zembrak: no IndexedDB folder', e);
          _zk_web_data_loaded(0);
          return;
        }
        // One write-back at a time; a change during one asks for another after it.
        Module.zkPersist = function() {
          if (Module.zkPersisting) {
            Module.zkPersistAgain = true;
            return;
          }
          Module.zkPersisting = true;
          FS.syncfs(false, function(err) {
            Module.zkPersisting = false;
            if (err) console.error('zembrak: the saved data could not be written to IndexedDB', err);
            Module.zkPersisted = (Module.zkPersisted || 0) + 1;
            if (Module.zkPersistAgain) {
              Module.zkPersistAgain = false;
              Module.zkPersist();
            }
          });
        };
        // The page is going away: no time for syncfs's round trips. The files go
        // straight into one write transaction on the open database, committed
        // before this returns.
        Module.zkPersistNow = function(names) {
          var db = IDBFS.dbs[folder];
          if (!db) {
            Module.zkPersist();
            return;
          }
          try {
            var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            names.forEach(function(name) {
              var path = folder + '/' + name;
              if (!FS.analyzePath(path).exists) return;
              IDBFS.loadLocalEntry(path, function(err, entry) {
                if (!err) store.put(entry, path);
              });
            });
            // Committed now rather than when the page would next be idle: it will not be.
            if (transaction.commit) transaction.commit();
          } catch (e) {
            console.error('zembrak: the saved data could not be written to IndexedDB', e);
          }
        };
        FS.syncfs(true, function(err) { _zk_web_data_loaded(err ? 0 : 1); });
      },
      kFolder);
}

WebData::Stamp WebData::Read(const std::string& file) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) return Stamp{};
  return Stamp{static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
               static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool WebData::Changed() {
  // The files are replaced whole (a new file renamed over the old), so a new
  // inode, size or time marks every write.
  bool changed = false;
  for (size_t i = 0; i < stamps_.size(); ++i) {
    const Stamp now = Read(std::string(kFolder) + "/" + kFiles[i]);
    if (!(now == stamps_[i])) changed = true;
    stamps_[i] = now;
  }
  return changed;
}

void WebData::Baseline() { Changed(); }

void WebData::AfterFrame() {
  if (!Changed()) return;
  // The game's files go into IndexedDB in this frame, as a desktop flush reaches
  // the disk before it returns; the full write-back follows for anything else.
  PersistNow();
  Persist();
}

void WebData::Persist() {
  EM_ASM({
    if (Module.zkPersist) Module.zkPersist();
  });
}

void WebData::PersistNow() {
  EM_ASM(
      {
        if (Module.zkPersistNow) Module.zkPersistNow([UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)]);
      },
      kFiles[0], kFiles[1], kFiles[2]);
}

}  // namespace zk
