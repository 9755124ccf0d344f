#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
}

namespace game {

/// A picture with words drawn in it: the Russian one on a Russian device, else the English one.
class LocalizedImage : public engine::Component {
public:
    engine::WeakRef<engine::Image> image;  // empty: the image on this object
    engine::Sprite ImageRU;
    engine::Sprite ImageENG;

    void Start() override;
};

}  // namespace game
