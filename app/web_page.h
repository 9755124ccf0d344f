#pragma once

namespace engine {
class World;
class SqlitePreferencesStore;
}  // namespace engine

namespace app {

/// The browser page around the game: the dump and the back key exposed to the page's script
/// (Module.dump(), Module.back()), and the saved preferences copied to the browser's storage.
class WebPage {
public:
    /// Exposes the running world and store to the page; both outlive the page's main loop.
    static void Install(engine::World& world, engine::SqlitePreferencesStore& store);
    /// After each frame: once the store's writer has saved a batch, the data folder goes to
    /// the browser's storage, at most once a second, without waiting for it.
    static void AfterFrame();
    /// Copies the data folder to the browser's storage now (unless a copy is running).
    static void Sync();
};

}  // namespace app
