#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {
World* current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;  // keeps a long stall from spiralling
}  // namespace

World::World()
    : routines_(std::make_unique<RoutineScheduler>(*this)),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<Input>()) {
    previous_ = current;
    current = this;
}

World::~World() {
    tearingDown_ = true;
    // Everything gets its OnDisable and OnDestroy while all objects still exist.
    for (std::size_t i = 0; i < components_.size(); ++i)
        FinalizeComponent(*components_[i]);
    tweens_->KillAll();
    routines_.reset();
    components_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    objects_.clear();
    current = previous_;
}

bool World::Runs(const Component& c) {
    return c.started_ && c.enabled_ && !c.destroying_ && c.owner_->activeInHierarchy();
}

const World::TypedList& World::Typed(const std::type_info& type, void* (*cast)(Component&)) const {
    for (const auto& list : typed_) {
        if (list->type == &type) return *list;
    }
    // The same class may come with another type_info object (from a shared library).
    for (const auto& list : typed_) {
        if (*list->type == type) return *list;
    }
    auto list = std::make_unique<TypedList>(TypedList{&type, cast, {}});
    typed_.push_back(std::move(list));
    TypedList& made = *typed_.back();
    for (const auto& o : objects_) {
        std::uint64_t number = objectNumbers_.at(o.get());
        for (const auto& c : o->components_) {
            if (void* t = cast(*c)) made.entries.push_back({number, c.get(), t});
        }
    }
    // What each class already seen says about the new list is worked out when next needed.
    return made;
}

const std::vector<std::int8_t>& World::MatchesOf(Component& c) const {
    std::vector<std::int8_t>& m = matches_[&typeid(c)];
    while (m.size() < typed_.size()) {
        m.push_back(typed_[m.size()]->cast(c) != nullptr ? 1 : 0);
    }
    return m;
}

void World::IndexComponent(Component& c) {
    if (typed_.empty()) return;
    const std::vector<std::int8_t>& m = MatchesOf(c);
    std::uint64_t number = objectNumbers_.at(c.owner_);
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (!m[i]) continue;
        TypedList& list = *typed_[i];
        // After every component of the same object or an older one: almost always the end.
        auto at = list.entries.end();
        while (at != list.entries.begin() && std::prev(at)->objectNumber > number)
            --at;
        list.entries.insert(at, {number, &c, list.cast(c)});
    }
}

void World::UnindexDestroyed() {
    for (const auto& list : typed_) {
        std::erase_if(list->entries, [](const TypedEntry& e) { return e.component->destroying_; });
    }
}

World& World::Current() {
    if (!current) throw std::logic_error("no current world");
    return *current;
}

World* World::CurrentOrNull() {
    return current;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    objectNumbers_.emplace(raw, ++objectsMade_);
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Wake in creation order; waking may create more components, which wake at once.
    auto pending = std::move(pendingWake_);
    pendingWake_.clear();
    for (Component* c : pending) {
        if (c->destroying_ || !c->owner_->activeInHierarchy()) continue;
        Wake(*c);
    }
}

void World::OnComponentAdded(Component& c) {
    startsMayChange_ = true;
    components_.push_back(&c);
    IndexComponent(c);
    if (c.phases_ & Component::kFixedUpdatePhase) fixedUpdaters_.push_back(&c);
    if (c.phases_ & Component::kUpdatePhase) updaters_.push_back(&c);
    if (c.phases_ & Component::kLateUpdatePhase) lateUpdaters_.push_back(&c);
    pendingStart_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingWake_.push_back(&c);
        return;
    }
    if (c.owner_->activeInHierarchy()) Wake(c);
}

void World::Wake(Component& c) {
    startsMayChange_ = true;
    if (!c.awoken_) {
        c.awoken_ = true;
        if (container_) c.InjectFrom(*container_);
        c.Awake();
    }
    if (c.enabled_ && !c.onEnableCalled_ && c.owner_->activeInHierarchy() && !c.destroying_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
}

void World::OnActiveChanged(GameObject& o, bool nowActive) {
    startsMayChange_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroying_) continue;
        if (nowActive) {
            if (buildDepth_ > 0 && !c.awoken_) continue;  // EndBuild wakes it
            Wake(c);
        } else {
            if (c.onEnableCalled_) {
                c.onEnableCalled_ = false;
                c.OnDisable();
            }
            routines_->StopAll(&c);
        }
    }
}

void World::OnEnabledChanged(Component& c) {
    startsMayChange_ = true;
    if (!c.awoken_ || c.destroying_ || !c.owner_->activeInHierarchy()) return;
    if (c.enabled_ && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    } else if (!c.enabled_ && c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    MarkDestroying(*object);
    destroyQueue_.push_back(object);
}

void World::MarkDestroying(GameObject& o) {
    o.destroying_ = true;
    for (Transform* child : o.transform().Children())
        MarkDestroying(child->gameObject());
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    // Queued once: the end of the frame frees it, and a second entry would then point at
    // nothing.
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), component) !=
        componentDestroyQueue_.end())
        return;
    componentDestroyQueue_.push_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->transform().SetParent(nullptr);
    object->persistent_ = true;
}

GameObject* World::Find(const std::string& name) const {
    for (auto& o : objects_) {
        if (!o->destroying_ && o->activeInHierarchy() && o->name == name) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_) {
        if (!o->transform().Parent() && !o->destroying_) out.push_back(o.get());
    }
    return out;
}

void World::FinalizeComponent(Component& c) {
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
    if (routines_) routines_->StopAll(&c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    c.destroying_ = true;
}

void World::ProcessDestroyed() {
    // Destruction may request more (OnDestroy destroying others): loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            FinalizeComponent(*c);
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Every object marked, not only the queued trees: a child re-parented out of a dying
        // tree after its Destroy (a picture set free) goes too, and never outlives its owner.
        std::vector<GameObject*> all;
        for (auto& o : objects_) {
            if (o->destroying_) all.push_back(o.get());
        }
        for (GameObject* o : all) {
            for (auto& c : o->components_)
                FinalizeComponent(*c);
        }
        // Detach from surviving parents, then free.
        // Only this pass's objects are freed: one marked by an OnDestroy above still has live
        // components in the phase lists and is finalised in the next pass.
        std::unordered_set<GameObject*> freed(all.begin(), all.end());
        for (GameObject* o : all) {
            if (Transform* p = o->transform().Parent(); p && !freed.count(&p->gameObject())) {
                auto& sib = p->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), &o->transform()), sib.end());
                o->transform().parent_ = nullptr;
            }
        }
        auto isDead = [](Component* c) { return c->destroying_; };
        std::erase_if(components_, isDead);
        std::erase_if(fixedUpdaters_, isDead);
        std::erase_if(updaters_, isDead);
        std::erase_if(lateUpdaters_, isDead);
        std::erase_if(pendingStart_, isDead);
        std::erase_if(pendingWake_, isDead);
        UnindexDestroyed();  // before anything is freed
        for (Component* c : comps) {
            GameObject& owner = *c->owner_;
            if (owner.destroying_) continue;
            std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
        }
        for (GameObject* o : all)
            objectNumbers_.erase(o);
        // `all` is in the order of objects_: one walk takes them out.
        std::size_t next = 0;
        std::erase_if(objects_, [&](const auto& o) {
            if (next < all.size() && o.get() == all[next]) {
                ++next;
                return true;
            }
            return false;
        });
    }
}

void World::RegisterTemplate(const std::string& name, std::function<GameObject*(World&)> f) {
    templates_[name] = std::move(f);
}

Template World::GetTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) throw std::runtime_error("unknown template \"" + name + "\"");
    return Template(name, it->second);
}

GameObject* World::Instantiate(const Template& t, Transform* parent) {
    if (!t.build) return nullptr;
    BeginBuild();
    GameObject* obj = t.build(*this);
    if (obj && parent) obj->transform().SetParent(parent, false);
    EndBuild();
    return obj;
}

GameObject* World::Instantiate(const Template& t, Vector3 position, float rotation,
                               Transform* parent) {
    if (!t.build) return nullptr;
    BeginBuild();
    GameObject* obj = t.build(*this);
    if (obj) {
        if (parent) obj->transform().SetParent(parent, false);
        obj->transform().SetPosition(position);
        obj->transform().SetRotation(rotation);
    }
    EndBuild();
    return obj;
}

GameObject* World::Instantiate(const std::string& templateName, Transform* parent) {
    return Instantiate(GetTemplate(templateName), parent);
}

void World::RegisterScene(const std::string& name, std::function<void(World&)> builder) {
    scenes_[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) throw std::runtime_error("unknown scene \"" + name + "\"");
    if (inFrame_) {
        pendingScene_ = name;
    } else {
        DoLoadScene(name);
    }
}

void World::UnloadScene() {
    for (auto& o : objects_) {
        if (!o->transform().Parent() && !o->persistent_ && !o->destroying_) Destroy(o.get());
    }
    ProcessDestroyed();
}

void World::DoLoadScene(const std::string& name) {
    UnloadScene();
    activeScene_ = name;
    Log::Info("Scene " + name);
    BeginBuild();
    scenes_.at(name)(*this);
    EndBuild();
}

void World::Step(float frameSeconds, const std::function<void()>& draw) {
    inFrame_ = true;
    time_.frameCount++;
    time_.unscaledDeltaTime = frameSeconds;
    time_.deltaTime = frameSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += frameSeconds;

    // 2. Fixed steps on game time.
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    float savedDelta = time_.deltaTime;
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        std::size_t n = fixedUpdaters_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdaters_[i];
            if (Runs(*c)) c->FixedUpdate();
        }
        if (physicsStep) physicsStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = savedDelta;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    // 3. Start for components created since the last frame, then Update.
    // Nothing came, woke, or was switched on or off since the last pass: every component
    // still waiting waits on, and the pass would leave the list as it is.
    if (startsMayChange_) {
        startsMayChange_ = false;
        // Swapped, not moved: both lists keep their storage from frame to frame.
        std::vector<Component*>& pending = startingNow_;
        pending.swap(pendingStart_);
        pendingStart_.clear();
        for (std::size_t i = 0; i < pending.size(); ++i) {
            Component* c = pending[i];
            if (c->destroying_) continue;
            if (c->owner_->destroying_) {
                pendingStart_.push_back(c);  // it goes at the end of this frame
                continue;
            }
            if (!c->enabled_ || !c->owner_->activeInHierarchy() || !c->awoken_) {
                pendingStart_.push_back(c);  // starts once it is live
                continue;
            }
            c->started_ = true;
            c->Start();
        }
        pending.clear();
    }
    {
        std::size_t n = updaters_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = updaters_[i];
            if (Runs(*c)) c->Update();
        }
    }

    // 4. Routines, then tweens.
    routines_->RunUpdatePhase();
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);

    // 5. LateUpdate.
    {
        std::size_t n = lateUpdaters_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = lateUpdaters_[i];
            if (Runs(*c)) c->LateUpdate();
        }
    }

    // 6. Draw.
    if (draw) draw();

    // 7. End of frame.
    routines_->RunEndOfFramePhase();
    ProcessDestroyed();
    input_->EndFrame();
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        DoLoadScene(name);
    }
}

}  // namespace engine
