/*
 * Instantiates templates under parents looked up by path and remembers the wanted component of
 * each new object in a weak reference. Every Create method clears its previous object first, so
 * calling it again replaces rather than adds. A null result means that the world, the parent, the
 * template or the component was not there.
 */
#include "game/adfree/disable_ads_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/adfree/congrats_window.h"
#include "game/adfree/disable_ads_window.h"
#include "game/adfree/disable_button.h"

namespace game {
namespace {

// Destroys the whole object that carries the component, not just the component. A world already
// tearing down is left to do that itself. The reference is reset either way, so the getter returns
// null right after.
template <class T>
void DestroyObjectOf(engine::WeakRef<T>& ref) {
    if (T* c = ref.Get()) {
        engine::World& world = c->gameObject().world();
        if (!world.IsTearingDown()) world.Destroy(&c->gameObject());
    }
    ref.Reset();
}

}  // namespace

// Goes down one name per turn: "Canvas/Windows" first finds the root "Canvas", then its direct
// child "Windows". The first match at each level is final; a second object of the same name is not
// tried when the rest of the path fails under the first.
engine::GameObject* DisableAdsFactory::FindPath(const std::string& path) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world || path.empty()) return nullptr;
    engine::GameObject* at = nullptr;
    std::size_t start = 0;
    // With `<=`, a path ending in a slash still looks up an empty last name instead of returning
    // the object before the slash.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        engine::GameObject* next = nullptr;
        if (!at) {
            for (engine::GameObject* root : world->RootObjects()) {
                if (root->name == name) {
                    next = root;
                    break;
                }
            }
        } else {
            for (engine::Transform* child : at->transform().Children()) {
                // A child being destroyed can still be listed, and choosing it would hang new
                // objects on a dying parent.
                if (child->gameObject().name == name && !child->gameObject().IsDestroying()) {
                    next = &child->gameObject();
                    break;
                }
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

engine::GameObject* DisableAdsFactory::CreateFromTemplate(const std::string& templateName,
                                                          const std::string& parentPath) {
    engine::World* world = engine::World::CurrentOrNull();
    engine::GameObject* parent = FindPath(parentPath);
    if (!world || !parent || !world->HasTemplate(templateName)) return nullptr;
    return world->Instantiate(templateName, &parent->transform());
}

DisableAdsWindow* DisableAdsFactory::CreateDisableAdsWindow() {
    ClearDisableAdsWindow();
    engine::GameObject* o = CreateFromTemplate(WindowPath, canvasPath);
    if (!o) return nullptr;
    // Hidden here because the offer waits for an Open call, unlike the congratulation window.
    o->SetActive(false);
    window_.Reset(o->GetComponent<DisableAdsWindow>());
    return window_.Get();
}

CongratsWindow* DisableAdsFactory::CreateCongratsWindow() {
    ClearCongratsWindow();
    engine::GameObject* o = CreateFromTemplate(CongratsWindowPath, canvasPath);
    if (!o) return nullptr;
    congrats_.Reset(o->GetComponent<CongratsWindow>());
    return congrats_.Get();
}

DisableButton* DisableAdsFactory::CreateDisableButton() {
    ClearDisableButton();
    engine::GameObject* o = CreateFromTemplate(DisableButtonPath, canvasButtonPath);
    if (!o) return nullptr;
    button_.Reset(o->GetComponent<DisableButton>());
    return button_.Get();
}

void DisableAdsFactory::ClearDisableAdsWindow() {
    DestroyObjectOf(window_);
}

void DisableAdsFactory::ClearCongratsWindow() {
    DestroyObjectOf(congrats_);
}

void DisableAdsFactory::ClearDisableButton() {
    DestroyObjectOf(button_);
}

void DisableAdsFactory::Clear() {
    ClearDisableAdsWindow();
    ClearCongratsWindow();
    ClearDisableButton();
}

}  // namespace game
