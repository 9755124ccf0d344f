#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace engine {

/// The service container: each interface is bound to one instance, created on first request.
/// Components receive services in InjectFrom, where they call their own Construct(...).
class Container {
public:
    /// Bind an interface to a factory; the factory may resolve other services.
    template <class I>
    void Bind(std::function<std::shared_ptr<I>(Container&)> factory) {
        bindings_[typeid(I)] = Binding{
            [f = std::move(factory)](Container& c) -> std::any { return std::shared_ptr<I>(f(c)); },
            {}};
    }

    /// Bind an interface to an implementation built from the container (or by default).
    template <class I, class Impl>
    void Bind() {
        Bind<I>([](Container& c) -> std::shared_ptr<I> {
            if constexpr (std::is_constructible_v<Impl, Container&>) {
                return std::make_shared<Impl>(c);
            } else {
                (void)c;
                return std::make_shared<Impl>();
            }
        });
    }

    template <class I>
    void BindInstance(std::shared_ptr<I> instance) {
        bindings_[typeid(I)] = Binding{nullptr, std::any(std::move(instance))};
    }

    template <class I>
    bool IsBound() const {
        return bindings_.count(typeid(I)) != 0;
    }

    /// The one instance; created now if this is the first request. A factory that throws
    /// leaves the interface unbuilt: the next request tries again.
    template <class I>
    std::shared_ptr<I> Resolve() {
        auto it = bindings_.find(typeid(I));
        if (it == bindings_.end()) {
            throw std::logic_error(std::string("no binding for ") + typeid(I).name());
        }
        Binding& b = it->second;
        if (!b.instance.has_value()) {
            if (b.resolving) throw std::logic_error(std::string("cycle at ") + typeid(I).name());
            b.resolving = true;
            // Map nodes never move, but the factory may rebind I: clear the flag on the
            // binding that is there when it returns or throws.
            struct Unmark {
                Container& c;
                ~Unmark() {
                    if (auto again = c.bindings_.find(typeid(I)); again != c.bindings_.end())
                        again->second.resolving = false;
                }
            } unmark{*this};
            std::any made = b.factory(*this);
            Binding& again = bindings_.at(typeid(I));
            again.instance = std::move(made);
            return std::any_cast<std::shared_ptr<I>>(again.instance);
        }
        return std::any_cast<std::shared_ptr<I>>(b.instance);
    }

    /// The one instance, or nothing when I is not bound (an optional service).
    template <class I>
    std::shared_ptr<I> TryResolve() {
        return IsBound<I>() ? Resolve<I>() : nullptr;
    }

private:
    struct Binding {
        std::function<std::any(Container&)> factory;
        std::any instance;
        bool resolving = false;
    };
    std::map<std::type_index, Binding> bindings_;
};

}  // namespace engine
