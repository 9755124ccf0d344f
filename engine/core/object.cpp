/*
 * Numbers objects from 1 and, on destruction, marks their shared token dead.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), token_(std::make_shared<LifeToken>()) {}

Object::~Object() {
    token_->alive = false;
}

}  // namespace engine
